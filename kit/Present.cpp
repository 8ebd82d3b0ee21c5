// The back screen shown in the window through the platform's presenter.
#include <memory>

#include "kit/KitState.h"
#include "platform/device/Presenter.h"

namespace kit::detail {

namespace {
std::unique_ptr<platform::device::Presenter> presenter;
}  // namespace

void ClosePresenter() { presenter.reset(); }

void Present() {
    State& s = S();
    if (!s.window) return;
    if (!presenter || !presenter->Matches(s.window)) presenter = std::make_unique<platform::device::Presenter>(s.window);
    // The kit paces its frames itself (Flip), so the presenter does not wait for a refresh.
    presenter->Show(s.screen, false);
}

}  // namespace kit::detail
