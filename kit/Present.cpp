// The back screen shown in the window through the platform's presenter.
#include <memory>

#include "kit/KitState.h"
#include "platform/window/Presenter.h"

namespace kit::detail {

namespace {
std::unique_ptr<platform::window::Presenter> presenter;
}  // namespace

void ClosePresenter() { presenter.reset(); }

void Present() {
    State& s = S();
    if (!s.window) return;
    if (!presenter || !presenter->Matches(s.window)) presenter = std::make_unique<platform::window::Presenter>(s.window);
    // The kit paces its frames itself (Flip), so the presenter does not wait for a refresh.
    presenter->Show(s.screen.Data(), s.screen.Width(), s.screen.Height(), s.screen.Pitch(), false);
}

}  // namespace kit::detail
