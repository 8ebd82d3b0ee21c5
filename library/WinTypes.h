// The Windows types the library's interfaces use, and the few Windows functions the games call
// themselves (message box, cursor, the millisecond clock and sleep), mapped onto platform/.
#pragma once
#include <cstdint>

#include "platform/base/Clock.h"
#include "platform/window/WindowTypes.h"

using HWND = platform::window::HWND;
using HINSTANCE = platform::window::HINSTANCE;
using HMODULE = platform::window::HINSTANCE;
using HDROP = platform::window::HDROP;
using HICON = platform::window::HICON;
using WPARAM = platform::window::WPARAM;
using LPARAM = platform::window::LPARAM;
using LRESULT = platform::window::LRESULT;
using WNDPROC = platform::window::WNDPROC;
using RECT = platform::window::RECT;
using WNDCLASSEXA = platform::window::WNDCLASSEXA;
using DWORD = uint32_t;
using UINT = uint32_t;
using BOOL = int;
using HANDLE = void*;
using HMENU = void*;
using HDC = void*;

#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif

using platform::window::MessageBoxA;
using platform::window::MB_OK;
using platform::window::MB_ICONERROR;
using platform::window::MB_ICONWARNING;
using platform::window::MB_ICONINFORMATION;
using platform::base::Sleep;
inline DWORD timeGetTime() { return platform::base::TimeGetTime(); }
inline DWORD GetTickCount() { return platform::base::TickCount(); }
// Shows (TRUE) or hides the cursor. The display count is not kept: 0 after showing, -1 after hiding.
inline int ShowCursor(BOOL show) {
    platform::window::SetCursorVisible(show != 0);
    return show ? 0 : -1;
}
