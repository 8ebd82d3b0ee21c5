// A window on the scripted event driver for the device tests, and one round of message dispatch.
#pragma once
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace inputtest {

inline platform::window::HWND MakeWindow() {
    namespace w = platform::window;
    w::ResetForTest();
    w::SelectEventDriver("scripted");
    w::WNDCLASSEXA wc;
    wc.lpfnWndProc = w::DefWindowProcA;
    wc.lpszClassName = "INPUTTEST";
    w::RegisterClassExA(&wc);
    return w::CreateWindowExA(0, "INPUTTEST", "input", w::WS_CAPTION | w::WS_SYSMENU, 100, 50, 326, 266, nullptr,
                              nullptr, nullptr, nullptr);
}

// One pump of the event driver (the scripted events of the next pump number) and its messages.
inline void Pump() {
    platform::window::MSG m;
    while (platform::window::PeekMessageA(&m)) platform::window::DispatchMessageA(&m);
}

}  // namespace inputtest
