// The system mouse on the event driver's reports, and the cursor on SDL's mouse state.
#include "platform/input/Mouse.h"

#include "platform/window/NativeAccess.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace platform::input {
namespace {

struct MouseTrack {
    bool down[8] = {};
    int32_t dx = 0, dy = 0, wheel = 0;
    bool installed = false;
    uint32_t lastWindowId = 0;  // SDL id of the reference window for drivers without a global cursor
};

MouseTrack& M() {
    static MouseTrack m;
    return m;
}

// a + b held to the int32 range: movements and positions from reports or callers may be anything.
int32_t AddClamped(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    return static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : sum);
}

void OnMouse(const platform::window::RawMouseInput& in) {
    MouseTrack& m = M();
    m.dx = AddClamped(m.dx, in.dx);
    m.dy = AddClamped(m.dy, in.dy);
    m.wheel = AddClamped(m.wheel, in.wheel);
    for (int b = 0; b < 8; ++b) {
        if (in.buttonsDown & (1u << b)) m.down[b] = true;
        if (in.buttonsUp & (1u << b)) m.down[b] = false;
    }
}

void DropGathered() {
    MouseTrack& m = M();
    m.dx = m.dy = m.wheel = 0;
}

// Offscreen and dummy video know no screen: the cursor lives inside a window.
bool HasGlobalCursor() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::strcmp(d, "offscreen") != 0 && std::strcmp(d, "dummy") != 0;
}

}  // namespace

void InstallMouseListener() {
    if (M().installed) return;
    platform::window::SetMouseListener(&OnMouse);
    M().installed = true;
}

Mouse::Mouse() { InstallMouseListener(); }

DeviceResult Mouse::GetState(MouseState* out) {
    MouseState s;
    DeviceResult r = CheckReadable();
    if (r != DeviceResult::Ok) {
        DropGathered();
        if (out) *out = s;
        return r;
    }
    MouseTrack& m = M();
    s.x = m.dx;
    s.y = m.dy;
    s.z = m.wheel;
    for (int b = 0; b < 8; ++b) s.buttons[b] = m.down[b] ? 0x80 : 0;
    DropGathered();
    if (out) *out = s;
    return DeviceResult::Ok;
}

bool GetCursorPos(int* x, int* y) {
    int cx = 0, cy = 0;
    bool ok = platform::window::EnsureVideo();
    if (ok) {
        SDL_Window* ref = SDL_GetMouseFocus();
        if (!ref && !HasGlobalCursor() && M().lastWindowId) ref = SDL_GetWindowFromID(M().lastWindowId);
        if (ref) {
            int wx = 0, wy = 0;
            SDL_GetMouseState(&cx, &cy);
            SDL_GetWindowPosition(ref, &wx, &wy);
            cx = AddClamped(cx, wx);
            cy = AddClamped(cy, wy);
        } else {
            SDL_GetGlobalMouseState(&cx, &cy);
        }
    }
    if (x) *x = cx;
    if (y) *y = cy;
    return ok;
}

bool SetCursorPos(int x, int y) {
    if (!platform::window::EnsureVideo()) return false;
    if (HasGlobalCursor()) return SDL_WarpMouseGlobal(x, y) == 0;
    SDL_Window* ref = SDL_GetWindowFromID(M().lastWindowId);
    if (!ref) return false;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(ref, &wx, &wy);
    SDL_WarpMouseInWindow(ref, AddClamped(x, -int64_t{wx}), AddClamped(y, -int64_t{wy}));
    return true;
}

bool ScreenToClient(HWND window, int* x, int* y) {
    SDL_Window* w = platform::window::SdlWindowOf(window);
    if (!w || !x || !y) return false;
    M().lastWindowId = SDL_GetWindowID(w);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    *x = AddClamped(*x, -int64_t{wx});
    *y = AddClamped(*y, -int64_t{wy});
    return true;
}

bool ClientToScreen(HWND window, int* x, int* y) {
    SDL_Window* w = platform::window::SdlWindowOf(window);
    if (!w || !x || !y) return false;
    M().lastWindowId = SDL_GetWindowID(w);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    *x = AddClamped(*x, wx);
    *y = AddClamped(*y, wy);
    return true;
}

void ResetMouseState() {
    MouseTrack& m = M();
    std::memset(m.down, 0, sizeof m.down);
    DropGathered();
}

}  // namespace platform::input
