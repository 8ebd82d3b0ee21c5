// The back screen shown in the window through the platform's presenter: of the client area's size,
// it is copied straight into the window's surface.
#include "kit/KitState.h"
#include "platform/window/Presenter.h"

namespace kit::detail {

namespace {
// Let go of by ClosePresenter before the window closes. A program that exits without it (its X
// connection lost, say) leaves it alone: its destructor would reach window state already destroyed.
platform::window::Presenter* presenter = nullptr;
}  // namespace

void ClosePresenter() {
    delete presenter;
    presenter = nullptr;
}

void Present() {
    State& s = S();
    if (!s.window) return;
    if (!presenter || !presenter->Matches(s.window)) {
        delete presenter;
        presenter = new platform::window::Presenter(s.window);
    }
    // The kit paces its frames itself (Flip), so the presenter does not wait for a refresh.
    const platform::raster::Surface& screen = Screen();
    presenter->Show(screen.Data(), screen.Width(), screen.Height(), screen.Pitch(), false);
}

}  // namespace kit::detail
