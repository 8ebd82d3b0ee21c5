// platform/window: the subset of the Windows user interface (USER32/SHELL32) that the library and
// the kit call, with the same names and results: window class and window, styles and placement, the
// message queue and window procedure, icons from program resources, dropped files, display geometry.
// Its types, the message box and the cursor are in WindowTypes.h. Main thread only.
// Built on SDL2 video and events: the windows, message box and cursor in window_sdl.cpp, the message
// queue and the table of event drivers in Messages.cpp, the drivers in events_sdl.cpp and
// events_scripted.cpp ("scripted" is for tests, chosen only by name through Seams.h, which neither
// the library nor a game includes). Sizes are pixels; outer sizes include a frame whose metrics are
// fixed here (see AdjustWindowRectEx).
// Presenter.h shows 32-bit pixels in a window (the device's back buffer, the kit's frame).
// Limits: one process-wide message queue; no child windows; menus are not supported.
#pragma once
#include <cstdint>
#include <string>

#include "platform/window/WindowTypes.h"

namespace platform::window {

// Messages delivered to the window procedure (Windows numbers).
enum : uint32_t {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_ACTIVATE = 0x0006,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SETICON = 0x0080,
    WM_INPUT = 0x00FF,
    WM_SYSCOMMAND = 0x0112,
    WM_DROPFILES = 0x0233,
};
// Screen saver: asked of the window procedure with WM_SYSCOMMAND/SC_SCREENSAVE; a result of 1 refuses.
enum : uint32_t { SC_SCREENSAVE = 0xF140 };
enum : uint32_t { WA_INACTIVE = 0, WA_ACTIVE = 1 };
enum : uint32_t { ICON_SMALL = 0, ICON_BIG = 1 };

// Styles (Windows values).
enum : uint32_t {
    WS_POPUP = 0x80000000u,
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
    WS_CAPTION = 0x00C00000u,
    WS_SYSMENU = 0x00080000u,
    WS_THICKFRAME = 0x00040000u,
    WS_MINIMIZEBOX = 0x00020000u,
    WS_MAXIMIZEBOX = 0x00010000u,
};
enum : uint32_t { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002 };
enum : int { GWL_STYLE = -16 };
enum : uint32_t { SWP_SHOWWINDOW = 0x0040 };
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);

struct MSG {
    HWND hwnd = nullptr;
    uint32_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The default window procedure: WM_CLOSE destroys the window (WM_DESTROY follows); everything else 0.
LRESULT DefWindowProcA(HWND, uint32_t msg, WPARAM, LPARAM);
LRESULT CallWindowProcedure(HWND, uint32_t msg, WPARAM, LPARAM);

// Class and window.
bool RegisterClassExA(const WNDCLASSEXA* wc);  // false when refused (or by the test seam)
HWND CreateWindowExA(uint32_t exStyle, const char* className, const char* title, uint32_t style, int x, int y,
                     int outerWidth, int outerHeight, HWND parent, void* menu, HINSTANCE, void* param);
bool DestroyWindow(HWND);
bool IsWindow(HWND);  // false once destroyed
bool ShowWindow(HWND, int cmdShow);
bool UpdateWindow(HWND);
bool SetWindowTextA(HWND, const char* sjisTitle);
std::string GetWindowTitleUtf8(HWND);
int32_t SetWindowLongA(HWND, int index, int32_t value);  // GWL_STYLE only; returns the old value, 0 on failure
bool SetWindowPos(HWND, HWND insertAfter, int x, int y, int outerWidth, int outerHeight, uint32_t flags);
bool MoveWindow(HWND, int x, int y, int outerWidth, int outerHeight, bool repaint);
bool GetClientRect(HWND, RECT* out);  // (0, 0, client w, client h); false without a window
bool GetWindowRect(HWND, RECT* out);  // outer rectangle on the screen
bool AdjustWindowRectEx(RECT* r, uint32_t style, bool menu, uint32_t exStyle);
uint32_t GetLastError();

// The desktop: GetDesktopWindow gives a pseudo window whose client rectangle is the primary display.
HWND GetDesktopWindow();
int GetDisplayCount();
bool GetDisplayBounds(int display, RECT* out);  // false for a display that does not exist

// Focus and activation.
bool HasKeyboardFocus(HWND);
bool HasMouseFocus(HWND);

// Messages. PeekMessageA pumps the event driver and takes one message (any window, PM_REMOVE).
bool PeekMessageA(MSG* out);
bool TranslateMessage(const MSG*);
LRESULT DispatchMessageA(const MSG*);
void PostMessageA(HWND, uint32_t msg, WPARAM, LPARAM);

// Icons: resources of type "ICON" (an image file, any size) named by name or "#number".
HICON LoadIconA(HINSTANCE, const char* name);
HICON LoadIconByNumber(HINSTANCE, int number);
LRESULT SendMessageA(HWND, uint32_t msg, WPARAM, LPARAM);  // WM_SETICON only

// Dropped files: a WM_DROPFILES carries one batch of every file of one drop. A window is made
// refusing drops, and the desktop is told so; DragAcceptFiles with true makes it take them. SDL
// advertises drops for all its windows at once: while one window takes them, all are shown to the
// desktop as taking them, and files dropped on a window that refuses them are ignored.
void DragAcceptFiles(HWND, bool accept);
uint32_t DragQueryFileA(HDROP, uint32_t index, char* buffer, uint32_t size);  // 0xFFFFFFFF: the count
void DragFinish(HDROP);

// Raw mouse input delivered as WM_INPUT; lParam points to one of these during the dispatch.
struct RawMouseInput {
    uint32_t device = 0;       // one system mouse: always 0
    int32_t dx = 0, dy = 0;    // relative motion
    uint32_t buttonsDown = 0;  // bit i: button i went down (left, right, middle, 4, 5)
    uint32_t buttonsUp = 0;    // bit i: button i went up
    int32_t wheel = 0;         // steps of 120
};

// Keys seen by the event driver are handed to this listener (installed by platform/input).
using KeyListener = void (*)(int sdlScancode, bool down);
void SetKeyListener(KeyListener);
// Every mouse report of the event driver, also handed to this listener before its WM_INPUT is posted
// (installed by platform/input, which keeps the system mouse's buttons and wheel).
using MouseListener = void (*)(const RawMouseInput&);
void SetMouseListener(MouseListener);

}  // namespace platform::window
