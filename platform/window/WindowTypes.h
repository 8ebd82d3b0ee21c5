// The types of platform/window's interface (handles, message parameters, RECT, the window class)
// and the two calls a program makes of it without its window machinery: the message box and the
// cursor. library/WinTypes.h gives them to the games under their Windows names. Main thread only.
#pragma once
#include <cstdint>

namespace platform::window {

struct NativeWindow;  // opaque; one SDL window
using HWND = NativeWindow*;
using HINSTANCE = void*;
using HICON = struct NativeIcon*;
using HDROP = struct DropBatch*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WNDPROC = LRESULT (*)(HWND, uint32_t, WPARAM, LPARAM);

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The window class description (WNDCLASSEXA; cbSize is 48 as on 32-bit Windows).
struct WNDCLASSEXA {
    uint32_t cbSize = 48;
    uint32_t style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    void* hCursor = nullptr;
    void* hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

// Message box (text and caption in CP932). Shown with SDL; where no display can show it, written to
// stderr. Returns 1 (IDOK).
enum : uint32_t { MB_OK = 0, MB_ICONERROR = 0x10, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40 };
int MessageBoxA(HWND owner, const char* sjisText, const char* sjisCaption, uint32_t type);

// Shows or hides the mouse cursor over the program's windows; ignored before the first window is made.
void SetCursorVisible(bool visible);

}  // namespace platform::window
