#include "library/lifecycle/ArdekLibrary.h"
#include "library/input/DirectXInput.h"
#include "library/Globals.h"
#include "library/window/Window.h"
#include "platform/window/Window.h"

namespace pw = platform::window;

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case pw::WM_CREATE:
        if (TheWindow) TheWindow->OnCreate(window);
        break;
    case pw::WM_CLOSE:
    case pw::WM_DESTROY:
        if (TheLibrary) TheLibrary->SetRunning(0);
        break;
    case pw::WM_ACTIVATE:
        if (TheLibrary) TheLibrary->SetActive((wParam & 0xFFFF) != 0 ? 1 : 0);
        break;
    case pw::WM_INPUT:
        if (TheInput) TheInput->OnRawInput(lParam);
        break;
    case pw::WM_SYSCOMMAND:
        if (wParam == pw::SC_SCREENSAVE && TheLibrary && TheLibrary->IsScreenSaverAllowed() == 0) return 1;
        break;
    case pw::WM_DROPFILES:
        if (TheWindow) TheWindow->OnDropFiles(reinterpret_cast<HDROP>(wParam));
        break;
    default: break;
    }
    return pw::DefWindowProcA(window, message, wParam, lParam);
}
