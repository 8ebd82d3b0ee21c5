// The window subset on SDL2. Windows semantics kept on purpose: WM_CREATE reaches the window
// procedure inside CreateWindowExA; WM_CLOSE's default handling destroys the window and sends
// WM_DESTROY; a destroyed window's handle stays valid as a value (calls on it fail).
#include "platform/base/Text.h"
#include "platform/resources/Resources.h"
#include "platform/window/NativeAccess.h"
#include "platform/window/WindowState.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

namespace platform::window {
namespace {

enum { kFixedFrame = 3, kSizingFrame = 8, kCaption = 23 };
enum : uint32_t { ERROR_CLASS_DOES_NOT_EXIST = 1411, ERROR_INVALID_WINDOW_HANDLE = 1400, ERROR_CANNOT_CREATE = 1 };

void FrameOf(uint32_t style, int* frame, int* caption) {
    bool popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
    *frame = popup ? 0 : ((style & WS_THICKFRAME) ? kSizingFrame : kFixedFrame);
    *caption = ((style & WS_CAPTION) == WS_CAPTION) ? kCaption : 0;
}

// Places the SDL window so that its client area sits inside the stored outer rectangle.
void Place(NativeWindow* w) {
    int frame, caption;
    FrameOf(w->style, &frame, &caption);
    int cw = w->outerW - 2 * frame;
    int ch = w->outerH - 2 * frame - caption;
    if (cw < 1) cw = 1;
    if (ch < 1) ch = 1;
    SDL_SetWindowBordered(w->sdl, ((w->style & WS_CAPTION) == WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(w->sdl, (w->style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(w->sdl, cw, ch);
    SDL_SetWindowPosition(w->sdl, w->x + frame, w->y + frame + caption);
}

bool IsHeadlessDriver(const char* name) { return strcasecmp(name, "offscreen") == 0 || strcasecmp(name, "dummy") == 0; }

// Whether the video driver hint (SDL_VIDEODRIVER, a comma-separated list) names the driver.
bool DriverAskedFor(const char* name) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked) return false;
    const std::string list = asked;
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (strcasecmp(list.substr(start, end - start).c_str(), name) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// The system asks the window whether the screen saver may start, about once a second; the
// question is sent to the window procedure (not queued), and an answer of 1 refuses.
void AskScreenSaver() {
    State& s = S();
    NativeWindow* w = LatestWindow();
    if (!w) return;
    uint32_t now = SDL_GetTicks();
    if (s.askedScreenSaver && now - s.lastScreenSaverAsk < 1000) return;
    s.askedScreenSaver = true;
    s.lastScreenSaverAsk = now;
    if (CallWindowProcedure(w, WM_SYSCOMMAND, SC_SCREENSAVE, 0) == 1) {
        s.screenSaverAllowed = false;
        if (s.videoUp) SDL_DisableScreenSaver();
    }
}

bool EnsureVideo() {
    State& s = S();
    if (s.videoUp) return true;
    // Windows present through SDL's software renderer into a plain framebuffer (platform/device).
    // The hint is set here, before the audio thread exists: SDL's hints must not change while
    // another SDL thread reads them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Made now for the same reason: creating a renderer would otherwise add this hint to SDL's
    // list while the audio thread walks it. The device paces vertical sync itself.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "window: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    // With no display SDL falls back to a headless driver by itself, and the program would run
    // unseen until killed. A headless driver is used only when it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && IsHeadlessDriver(driver) && !DriverAskedFor(driver)) {
        std::fprintf(stderr,
                     "window: no display to open a window on (SDL chose its \"%s\" driver); set DISPLAY, or "
                     "SDL_VIDEODRIVER=%s to run without a window\n",
                     driver, driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_DisableScreenSaver();
    s.videoUp = true;
    return true;
}

void UpdateDropEvents() {
    State& s = S();
    if (!s.videoUp) return;
    bool wanted = false;
    for (const auto& w : s.windows) wanted = wanted || (Live(w.get()) && w->acceptsDrops);
    // Dropped text is never taken; while its events were on, SDL would advertise drops regardless.
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    SDL_EventState(SDL_DROPFILE, wanted ? SDL_ENABLE : SDL_DISABLE);
}

SDL_Window* SdlWindowOf(HWND h) {
    NativeWindow* w = Live(h);
    return w ? w->sdl : nullptr;
}

LRESULT DefWindowProcA(HWND h, uint32_t msg, WPARAM wp, LPARAM) {
    if (msg == WM_CLOSE) {
        DestroyWindow(h);
        return 0;
    }
    if (msg == WM_SYSCOMMAND && wp == SC_SCREENSAVE) {
        S().screenSaverAllowed = true;
        if (S().videoUp) SDL_EnableScreenSaver();
    }
    return 0;
}

LRESULT CallWindowProcedure(HWND h, uint32_t msg, WPARAM wp, LPARAM lp) {
    if (!h || h->desktop) return 0;
    if (h->proc) return h->proc(h, msg, wp, lp);
    return DefWindowProcA(h, msg, wp, lp);
}

bool RegisterClassExA(const WNDCLASSEXA* wc) {
    State& s = S();
    if (s.failNext == Failure::RegisterClass) {
        s.failNext = Failure::None;
        return false;
    }
    if (!wc || !wc->lpszClassName || wc->cbSize != 48) return false;
    for (auto& c : s.classes)
        if (strcasecmp(c.name.c_str(), wc->lpszClassName) == 0) return false;  // already registered
    s.classes.push_back({wc->lpszClassName, *wc});
    return true;
}

HWND CreateWindowExA(uint32_t exStyle, const char* className, const char* title, uint32_t style, int x, int y,
                     int outerWidth, int outerHeight, HWND parent, void*, HINSTANCE, void* param) {
    State& s = S();
    Failure f = s.failNext;
    s.failNext = Failure::None;
    const ClassEntry* cls = nullptr;
    for (auto& c : s.classes)
        if (className && strcasecmp(c.name.c_str(), className) == 0) cls = &c;
    if (!cls) {
        s.lastError = ERROR_CLASS_DOES_NOT_EXIST;
        return nullptr;
    }
    if (f == Failure::CreateWindow || !EnsureVideo()) {
        s.lastError = ERROR_CANNOT_CREATE;
        return nullptr;
    }
    auto w = std::make_unique<NativeWindow>();
    w->style = style;
    w->exStyle = exStyle;
    w->x = x;
    w->y = y;
    w->outerW = outerWidth;
    w->outerH = outerHeight;
    w->proc = cls->wc.lpfnWndProc;
    int frame, caption;
    FrameOf(style, &frame, &caption);
    int cw = outerWidth - 2 * frame, ch = outerHeight - 2 * frame - caption;
    std::string t = base::Cp932ToUtf8(title ? title : "");
    // Made without drops; WM_CREATE's DragAcceptFiles turns them on for a window that takes them.
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    w->sdl = SDL_CreateWindow(t.c_str(), x + frame, y + frame + caption, cw < 1 ? 1 : cw, ch < 1 ? 1 : ch, flags);
    if (!w->sdl) {
        std::fprintf(stderr, "window: cannot create a window: %s\n", SDL_GetError());
        s.lastError = ERROR_CANNOT_CREATE;
        UpdateDropEvents();
        return nullptr;
    }
    if (cls->wc.hIcon && cls->wc.hIcon->surface) SDL_SetWindowIcon(w->sdl, cls->wc.hIcon->surface);
    HWND h = w.get();
    s.windows.push_back(std::move(w));
    s.scriptedFocus = true;
    (void)parent;
    (void)param;
    if (f != Failure::CreateWithoutCreateMessage) CallWindowProcedure(h, WM_CREATE, 0, 0);
    UpdateDropEvents();  // back on for the other windows that take drops
    if (style & WS_VISIBLE) SDL_ShowWindow(h->sdl);
    return h;
}

bool DestroyWindow(HWND h) {
    NativeWindow* w = Live(h);
    if (!w) return false;
    CallWindowProcedure(w, WM_DESTROY, 0, 0);
    SDL_DestroyWindow(w->sdl);
    w->sdl = nullptr;
    w->destroyed = true;
    UpdateDropEvents();
    return true;
}

bool IsWindow(HWND h) { return Live(h) != nullptr; }

bool ShowWindow(HWND h, int cmdShow) {
    NativeWindow* w = Live(h);
    if (!w) return false;
    if (cmdShow == 0) SDL_HideWindow(w->sdl);
    else SDL_ShowWindow(w->sdl);
    return true;
}

bool UpdateWindow(HWND h) { return Live(h) != nullptr; }

bool SetWindowTextA(HWND h, const char* title) {
    NativeWindow* w = Live(h);
    if (!w) return false;
    SDL_SetWindowTitle(w->sdl, base::Cp932ToUtf8(title ? title : "").c_str());
    return true;
}

std::string GetWindowTitleUtf8(HWND h) {
    NativeWindow* w = Live(h);
    return w ? SDL_GetWindowTitle(w->sdl) : "";
}

int32_t SetWindowLongA(HWND h, int index, int32_t value) {
    NativeWindow* w = Live(h);
    if (!w || index != GWL_STYLE) return 0;
    int32_t old = static_cast<int32_t>(w->style);
    w->style = static_cast<uint32_t>(value);
    SDL_SetWindowBordered(w->sdl, ((w->style & WS_CAPTION) == WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(w->sdl, (w->style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    return old;
}

bool SetWindowPos(HWND h, HWND insertAfter, int x, int y, int outerWidth, int outerHeight, uint32_t flags) {
    NativeWindow* w = Live(h);
    if (!w) return false;
    w->x = x;
    w->y = y;
    w->outerW = outerWidth;
    w->outerH = outerHeight;
    Place(w);
    SDL_SetWindowAlwaysOnTop(w->sdl, insertAfter == HWND_TOPMOST ? SDL_TRUE : SDL_FALSE);
    if (flags & SWP_SHOWWINDOW) SDL_ShowWindow(w->sdl);
    return true;
}

bool MoveWindow(HWND h, int x, int y, int outerWidth, int outerHeight, bool) {
    NativeWindow* w = Live(h);
    if (!w) return false;
    w->x = x;
    w->y = y;
    w->outerW = outerWidth;
    w->outerH = outerHeight;
    Place(w);
    return true;
}

bool GetClientRect(HWND h, RECT* out) {
    if (!out) return false;
    if (h && h->desktop) {
        RECT r;
        if (!GetDisplayBounds(0, &r)) return false;
        *out = RECT{0, 0, r.right - r.left, r.bottom - r.top};
        return true;
    }
    NativeWindow* w = Live(h);
    if (!w) return false;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w->sdl, &cw, &ch);
    *out = RECT{0, 0, cw, ch};
    return true;
}

bool GetWindowRect(HWND h, RECT* out) {
    NativeWindow* w = Live(h);
    if (!w || !out) return false;
    *out = RECT{w->x, w->y, w->x + w->outerW, w->y + w->outerH};
    return true;
}

bool AdjustWindowRectEx(RECT* r, uint32_t style, bool, uint32_t) {
    if (!r) return false;
    int frame, caption;
    FrameOf(style, &frame, &caption);
    r->left -= frame;
    r->right += frame;
    r->top -= frame + caption;
    r->bottom += frame;
    return true;
}

uint32_t GetLastError() { return S().lastError; }

HWND GetDesktopWindow() {
    State& s = S();
    s.desktopWindow.desktop = true;
    return &s.desktopWindow;
}

int GetDisplayCount() {
    if (!EnsureVideo()) return 0;
    int n = SDL_GetNumVideoDisplays();
    return n < 0 ? 0 : n;
}

bool GetDisplayBounds(int display, RECT* out) {
    if (!out || !EnsureVideo()) return false;
    if (display < 0 || display >= SDL_GetNumVideoDisplays()) return false;
    SDL_Rect r;
    if (SDL_GetDisplayBounds(display, &r) != 0) return false;
    *out = RECT{r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}

HICON LoadIconA(HINSTANCE, const char* name) {
    if (!name) return nullptr;
    State& s = S();
    std::string key = name;
    auto it = s.icons.find(key);
    if (it != s.icons.end()) return it->second.get();
    resources::Resource r;
    if (!resources::Find("ICON", name, &r)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(r.data, static_cast<int>(r.size));
    SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surf) return nullptr;
    auto icon = std::make_unique<NativeIcon>();
    icon->surface = surf;
    HICON h = icon.get();
    s.icons[key] = std::move(icon);
    return h;
}

HICON LoadIconByNumber(HINSTANCE inst, int number) {
    std::string name = "#" + std::to_string(number & 0xFFFF);
    return LoadIconA(inst, name.c_str());
}

LRESULT SendMessageA(HWND h, uint32_t msg, WPARAM, LPARAM lp) {
    NativeWindow* w = Live(h);
    if (!w) return 0;
    if (msg == WM_SETICON) {
        HICON icon = reinterpret_cast<HICON>(lp);
        if (icon && icon->surface) SDL_SetWindowIcon(w->sdl, icon->surface);
        return 0;
    }
    return CallWindowProcedure(h, msg, 0, lp);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, uint32_t type) {
    std::string t = base::Cp932ToUtf8(text ? text : "");
    std::string c = base::Cp932ToUtf8(caption ? caption : "");
    S().boxes.push_back(t);
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    const char* driver = S().videoUp ? SDL_GetCurrentVideoDriver() : nullptr;
    bool canShow =
        driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 && !S().driver->testOnly;
    if (canShow) {
        uint32_t flags = (type & 0xF0) == MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                         : (type & 0xF0) == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                                           : SDL_MESSAGEBOX_INFORMATION;
        SDL_ShowSimpleMessageBox(flags, c.c_str(), t.c_str(), SdlWindowOf(owner));
    }
    return 1;
}

void SetCursorVisible(bool visible) {
    if (S().videoUp) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void FailNext(Failure f) { S().failNext = f; }
const std::vector<std::string>& MessageBoxLog() { return S().boxes; }
bool ScreenSaverAllowed() { return S().screenSaverAllowed; }

void ResetForTest() {
    State& s = S();
    for (auto& w : s.windows) {
        if (!w->destroyed && w->sdl) SDL_DestroyWindow(w->sdl);
        w->sdl = nullptr;
        w->destroyed = true;
    }
    s.windows.clear();
    s.classes.clear();
    s.queue.clear();
    s.rawInputs.clear();
    s.drops.clear();
    ResetScript();
    s.lastPeekEmpty = true;
    s.scriptedFocus = true;
    s.failNext = Failure::None;
    s.boxes.clear();
    s.askedScreenSaver = false;
}

void PlaceWindow(NativeWindow* w) { Place(w); }

}  // namespace platform::window
