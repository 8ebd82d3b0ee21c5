#include "library/window/Window.h"

#include "library/Edition.h"
#include "platform/window/Window.h"

#include <cstring>

namespace pw = platform::window;

namespace {
constexpr DWORD kStyleFramed = 0x10CB0000u;     // window type 1
constexpr DWORD kStyleResizable = 0x10CF0000u;  // window type 2
constexpr DWORD kStylePopup = 0x90000000u;      // window types 3 to 5
// The memory device context stands for "WM_CREATE was seen"; nothing draws through it.
char g_memory_dc;
}  // namespace

Window::Window() {
    class_.cbSize = 48;
    class_.lpszClassName = "ARDEKWINDOW";
    p_.style = kStyleFramed;
    p_.exStyle = 0;
    RECT r{0, 0, 640, 480};
    pw::AdjustWindowRectEx(&r, p_.style, false, p_.exStyle);
    p_.width = r.right - r.left;
    p_.height = r.bottom - r.top;
}

Window::~Window() = default;

int Window::InitializeClass(HINSTANCE instance) {
    class_.cbSize = 48;
    class_.style = pw::CS_HREDRAW | pw::CS_VREDRAW;
    class_.lpfnWndProc = pw::DefWindowProcA;
    class_.cbClsExtra = 0;
    class_.cbWndExtra = 0;
    class_.hInstance = instance;
    class_.hIcon = nullptr;  // the system's default icon
    class_.hIconSm = nullptr;
    class_.hCursor = nullptr;  // the arrow
    class_.hbrBackground = nullptr;
    class_.lpszMenuName = nullptr;
    class_.lpszClassName = className_;
    instance_ = instance;
    return 0;
}

int Window::RegisterWindowClass() { return pw::RegisterClassExA(&class_) ? 0 : 1; }

int Window::Create(int cmdShow) {
    if (parent_) p_.style |= pw::WS_CHILD;
    else p_.style &= ~pw::WS_CHILD;
    HWND h = pw::CreateWindowExA(p_.exStyle, class_.lpszClassName, p_.title, p_.style, p_.x, p_.y, p_.width, p_.height,
                                 parent_, menu_, instance_, creationParameter_);
    handle_ = h;
    if (!h) {
        DWORD e = pw::GetLastError();
        return e ? static_cast<int>(e) : 1;
    }
    pw::ShowWindow(h, cmdShow);
    pw::UpdateWindow(h);
    return 0;
}

void Window::OnCreate(HWND window) {
    handle_ = window;
    memoryDc_ = &g_memory_dc;
    if constexpr (edition::rules.acceptsDrops) pw::DragAcceptFiles(window, true);
}

int Window::SaveState() {
    saved_.p = p_;
    saved_.valid = true;
    return 0;
}

int Window::RestoreState() {
    // Nothing was saved: nothing to restore. Handles, the class description and the device context
    // are never part of the copy.
    if (!saved_.valid) return 0;
    p_ = saved_.p;
    saved_.valid = false;
    return pw::SetWindowPos(handle_, p_.insertAfter, p_.x, p_.y, p_.width, p_.height, p_.placementFlags) ? 1 : 0;
}

int Window::ApplyMode(int mode, int display) {
    // An edition without the numbered borderless modes takes the borderless style's value for them,
    // and 4 and 5 only move and size the window, as any mode outside the table does.
    if constexpr (!edition::rules.numberedPopupModes) {
        if (static_cast<DWORD>(mode) == kStylePopup) mode = kModeBorderless;
        else if (mode == kModeBorderless || mode == kModeFullScreen) mode = kModeMove;
    }
    switch (mode) {
    case kModeFramed:
    case kModeResizable: {
        SetWindowType(mode);
        pw::SetWindowLongA(handle_, pw::GWL_STYLE, static_cast<int32_t>(p_.style));
        p_.placementFlags = pw::SWP_SHOWWINDOW;
        p_.insertAfter = nullptr;
        int r = pw::SetWindowPos(handle_, p_.insertAfter, p_.x, p_.y, p_.width, p_.height, p_.placementFlags) ? 1 : 0;
        p_.x = GetX(1);
        p_.y = GetY(1);
        return r;
    }
    case kModeCoverDisplay: {
        SetWindowType(kWindowBorderless);
        RECT r;
        if (GetDisplayRectangle(display, &r) == 0) {
            p_.x = r.left;
            p_.y = r.top;
            p_.width = r.right - r.left;
            p_.height = r.bottom - r.top;
        } else if (pw::GetClientRect(pw::GetDesktopWindow(), &r)) {
            p_.x = 0;
            p_.y = 0;
            p_.width = r.right;
            p_.height = r.bottom;
        }
        pw::SetWindowLongA(handle_, pw::GWL_STYLE, static_cast<int32_t>(p_.style));
        p_.insertAfter = pw::HWND_TOPMOST;
        p_.placementFlags = pw::SWP_SHOWWINDOW;
        return pw::SetWindowPos(handle_, p_.insertAfter, p_.x, p_.y, p_.width, p_.height, p_.placementFlags) ? 1 : 0;
    }
    case kModeBorderless:
    case kModeFullScreen:
        SetWindowType(kWindowPopup);
        pw::SetWindowLongA(handle_, pw::GWL_STYLE, static_cast<int32_t>(p_.style));
        p_.insertAfter = nullptr;
        p_.placementFlags = pw::SWP_SHOWWINDOW;
        return pw::SetWindowPos(handle_, p_.insertAfter, p_.x, p_.y, p_.width, p_.height, p_.placementFlags) ? 1 : 0;
    default: pw::MoveWindow(handle_, p_.x, p_.y, p_.width, p_.height, true); return 0;
    }
}

const char* Window::GetWindowClassName() { return className_; }
const char* Window::GetTitle() { return p_.title; }

int Window::SetTitle(const char* title) {
    if (!title || std::strlen(title) >= kTitleSize) return 1;
    std::strcpy(p_.title, title);
    if (handle_) pw::SetWindowTextA(handle_, p_.title);
    return 0;
}

int Window::SetIconsByName(const char* smallName, const char* largeName) {
    HICON large = pw::LoadIconA(instance_, largeName);
    HICON small = pw::LoadIconA(instance_, smallName);
    class_.hIcon = large;
    class_.hIconSm = small;
    pw::SendMessageA(handle_, pw::WM_SETICON, pw::ICON_BIG, reinterpret_cast<LPARAM>(large));
    pw::SendMessageA(handle_, pw::WM_SETICON, pw::ICON_SMALL, reinterpret_cast<LPARAM>(small));
    return 0;
}

int Window::SetIconsByNumber(int smallNumber, int largeNumber) {
    HICON large = pw::LoadIconByNumber(instance_, largeNumber);
    HICON small = pw::LoadIconByNumber(instance_, smallNumber);
    class_.hIcon = large;
    class_.hIconSm = small;
    pw::SendMessageA(handle_, pw::WM_SETICON, pw::ICON_BIG, reinterpret_cast<LPARAM>(large));
    pw::SendMessageA(handle_, pw::WM_SETICON, pw::ICON_SMALL, reinterpret_cast<LPARAM>(small));
    return 0;
}

DWORD Window::GetStyle() { return p_.style; }

void Window::SetWindowType(int type) {
    switch (type) {
    case kWindowFramed: p_.style = kStyleFramed; break;
    case kWindowResizable: p_.style = kStyleResizable; break;
    case kWindowBorderless:
    case kWindowPopup: p_.style = kStylePopup; break;
    case kWindowFullScreen:
        if constexpr (edition::rules.fullScreenWindowType) p_.style = kStylePopup;
        break;
    default: break;
    }
}

void Window::SetStyle(DWORD style) { p_.style = style; }
DWORD Window::GetExtendedStyle() { return p_.exStyle; }
void Window::SetExtendedStyle(DWORD style) { p_.exStyle = style; }

int Window::GetWidth(int client) {
    if (!client) return p_.width;
    RECT r;
    if (pw::GetClientRect(handle_, &r)) return r.right - r.left;
    // No window yet: the client width the stored outer size will give.
    RECT frame{0, 0, 0, 0};
    pw::AdjustWindowRectEx(&frame, p_.style, false, p_.exStyle);
    return p_.width - (frame.right - frame.left);
}

int Window::GetHeight(int client) {
    if (!client) return p_.height;
    RECT r;
    if (pw::GetClientRect(handle_, &r)) return r.bottom - r.top;
    RECT frame{0, 0, 0, 0};
    pw::AdjustWindowRectEx(&frame, p_.style, false, p_.exStyle);
    return p_.height - (frame.bottom - frame.top);
}

void Window::SetWidth(int width) { p_.width = width == 0 ? 640 : width; }
void Window::SetHeight(int height) { p_.height = height == 0 ? 480 : height; }

int Window::SetOuterSize(int width, int height) {
    SetWidth(width);
    SetHeight(height);
    // Bit 1: the width was stored as given; bit 0: the height was.
    return (width != 0 ? 2 : 0) | (height != 0 ? 1 : 0);
}

int Window::SetClientSize(int width, int height) {
    RECT r{0, 0, width, height};
    pw::AdjustWindowRectEx(&r, p_.style, false, p_.exStyle);
    return SetOuterSize(r.right - r.left, r.bottom - r.top);
}

int Window::GetX(int client) {
    if (!client) return p_.x;
    RECT r;
    return pw::GetClientRect(handle_, &r) ? r.left : 0;
}

int Window::GetY(int client) {
    if (!client) return p_.y;
    RECT r;
    return pw::GetClientRect(handle_, &r) ? r.top : 0;
}

void Window::SetX(int x) { p_.x = x; }
void Window::SetY(int y) { p_.y = y; }

int Window::SetPosition(int x, int y) {
    SetX(x);
    SetY(y);
    return 0;
}

HWND Window::GetHandle() { return handle_; }
void Window::SetHandle(HWND window) { handle_ = window; }
HWND Window::GetParentHandle() { return parent_; }
void Window::SetParentHandle(HWND parent) { parent_ = parent; }

WNDCLASSEXA* Window::GetClassDescription(WNDCLASSEXA* out) {
    if (out) *out = class_;
    return out;
}

WNDCLASSEXA Window::SetClassDescription(const WNDCLASSEXA& description) {
    class_ = description;
    return class_;
}

HMENU Window::GetMenuHandle() { return menu_; }
HINSTANCE Window::GetInstanceHandle() { return instance_; }

int Window::SetWindowProcedure(WNDPROC procedure) {
    class_.lpfnWndProc = procedure;
    return 0;
}

void* Window::GetCreationParameter() { return creationParameter_; }

int Window::SetDropCallback(void (*callback)(int)) {
    dropCallback_ = callback;
    return 0;
}

const char* Window::GetDroppedFile(int index) {
    if (!currentDrop_ || index < 0 || index >= dropCount_) return nullptr;
    pw::DragQueryFileA(currentDrop_, static_cast<uint32_t>(index), dropName_, kDropNameSize);
    return dropName_;
}

int Window::OnDropFiles(HDROP drop) {
    currentDrop_ = drop;
    dropCount_ = 0;
    if (dropCallback_) {
        dropCount_ = static_cast<int>(pw::DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0));
        dropCallback_(dropCount_);
    }
    pw::DragFinish(drop);
    currentDrop_ = nullptr;
    dropCount_ = 0;
    return 0;
}

int GetDisplayGeometry(int display, int* x, int* y, int* width, int* height) {
    if (x) *x = 0;
    if (y) *y = 0;
    if (width) *width = 0;
    if (height) *height = 0;
    RECT r;
    if (!pw::GetDisplayBounds(display, &r)) return 1;
    if (x) *x = r.left;
    if (y) *y = r.top;
    if (width) *width = r.right - r.left;
    if (height) *height = r.bottom - r.top;
    return 0;
}

int GetDisplayRectangle(int display, RECT* out) {
    if (!out) return 3;
    int x, y, w, h;
    int r = GetDisplayGeometry(display, &x, &y, &w, &h);
    if (r == 0) *out = RECT{x, y, x + w, y + h};
    return r;
}
