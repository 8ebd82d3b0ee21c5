// The back screen shown in the window: copied straight into the window's surface, or, where the
// window's surface refuses that, through the platform's stretching presenter.
#include "kit/KitState.h"
#include "platform/window/Presenter.h"
#include "platform/window/SurfacePresenter.h"

namespace kit::detail {

namespace {
// Let go of by ClosePresenter before the window closes. A program that exits without it (its X
// connection lost, say) leaves them alone: their destructors would reach window state already
// destroyed.
platform::window::SurfacePresenter* direct = nullptr;
platform::window::Presenter* presenter = nullptr;
bool directRefused = false;  // for the window direct belongs to
}  // namespace

void ClosePresenter() {
    delete direct;
    direct = nullptr;
    delete presenter;
    presenter = nullptr;
    directRefused = false;
}

void Present() {
    State& s = S();
    if (!s.window) return;
    const platform::raster::Surface& screen = Screen();
    if (!direct || !direct->Matches(s.window)) {
        delete direct;
        direct = new platform::window::SurfacePresenter(s.window);
        directRefused = false;
    }
    if (!directRefused) {
        if (direct->Show(screen.Data(), screen.Width(), screen.Height(), screen.Pitch())) return;
        directRefused = true;
    }
    if (!presenter || !presenter->Matches(s.window)) {
        delete presenter;
        presenter = new platform::window::Presenter(s.window);
    }
    // The kit paces its frames itself (Flip), so the presenter does not wait for a refresh.
    presenter->Show(screen.Data(), screen.Width(), screen.Height(), screen.Pitch(), false);
}

}  // namespace kit::detail
