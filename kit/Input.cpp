// The keyboard and the mouse: the system devices of platform/input, or a test's mouse source.
#include "kit/KitState.h"
#include "platform/input/Input.h"

namespace kit {
using detail::S;
namespace pi = platform::input;

namespace {

// Reads a device, acquiring it again after the window lost and regained the focus.
template <class Device, class Out>
bool ReadDevice(std::unique_ptr<Device>& device, Out* out) {
    detail::State& s = S();
    if (!s.started || !s.window) return false;
    if (!device) {
        device = std::make_unique<Device>();
        device->SetDataFormat();
        device->SetCooperativeLevel(s.window, pi::DISCL_NONEXCLUSIVE | pi::DISCL_FOREGROUND);
    }
    if (device->GetState(out) == pi::DeviceResult::Ok) return true;
    return device->Acquire() == pi::DeviceResult::Ok && device->GetState(out) == pi::DeviceResult::Ok;
}

// After a warp the cursor position that the video driver reports may lag until its motion event
// arrives: the warped position is reported until the driver's reading changes.
struct Warp {
    bool pending = false;
    int x = 0, y = 0;            // where the cursor was put
    int staleX = 0, staleY = 0;  // the reading before the warp
};
Warp& W() {
    static Warp w;
    return w;
}

void SystemPosition(int* x, int* y) {
    *x = *y = 0;
    detail::State& s = S();
    if (!s.started || !s.window) return;
    int cx = 0, cy = 0;
    if (!pi::GetCursorPos(&cx, &cy) || !pi::ScreenToClient(s.window, &cx, &cy)) return;
    *x = cx;
    *y = cy;
}

}  // namespace

namespace detail {
void OpenInput() {
    // The devices install the listeners that keep key and button state, so they are made before
    // the first message is pumped.
    uint8_t keys[256];
    pi::MouseState m;
    ReadDevice(S().keyboard, keys);
    ReadDevice(S().mouse, &m);
}

void CloseInput() {
    S().keyboard.reset();
    S().mouse.reset();
    W() = Warp();
}
}  // namespace detail

bool IsKeyDown(int keyCode) {
    if (keyCode < 0 || keyCode > 255) return false;
    uint8_t keys[256];
    if (!ReadDevice(S().keyboard, keys)) return false;
    return (keys[keyCode] & 0x80) != 0;
}

int GetMouseButtons() {
    detail::State& s = S();
    if (s.mouseSource) return s.mouseSource->Buttons() & (kMouseLeft | kMouseRight);
    pi::MouseState m;
    if (!ReadDevice(s.mouse, &m)) return 0;
    // The system's buttons are numbered left, right, middle: the kit's bits are the first two.
    return (m.buttons[0] & 0x80 ? kMouseLeft : 0) | (m.buttons[1] & 0x80 ? kMouseRight : 0);
}

void GetMousePosition(int* x, int* y) {
    int px = 0, py = 0;
    detail::State& s = S();
    if (s.mouseSource) {
        s.mouseSource->Position(&px, &py);
    } else {
        SystemPosition(&px, &py);
        Warp& w = W();
        if (w.pending) {
            if (px == w.staleX && py == w.staleY) {
                px = w.x;
                py = w.y;
            } else {
                w.pending = false;
            }
        }
    }
    if (x) *x = px;
    if (y) *y = py;
}

void WarpMouse(int x, int y) {
    detail::State& s = S();
    if (s.mouseSource) {
        s.mouseSource->Warp(x, y);
        return;
    }
    // Only while the window has the focus: a program in the background never takes the cursor.
    if (!s.started || !s.window || !platform::window::HasKeyboardFocus(s.window)) return;
    Warp& w = W();
    SystemPosition(&w.staleX, &w.staleY);
    int sx = x, sy = y;
    if (!pi::ClientToScreen(s.window, &sx, &sy) || !pi::SetCursorPos(sx, sy)) return;
    w.pending = !(w.staleX == x && w.staleY == y);
    w.x = x;
    w.y = y;
}

namespace seam {
void UseMouseSource(MouseSource* source) { S().mouseSource = source; }
}  // namespace seam

}  // namespace kit
