// The system mouse and the cursor. Buttons and wheel come from the event driver's mouse reports
// (both drivers), kept here; buttons are numbered left, right, middle, 4, 5; the wheel counts in
// steps of 120 per notch. The cursor functions use screen coordinates, the client area's top-left
// corner being the window's position. Main thread only.
#pragma once
#include <cstdint>

#include "platform/input/InputDevice.h"

namespace platform::input {

// Installs the mouse listener with platform/window (idempotent; opening a mouse does it too).
void InstallMouseListener();

struct MouseState {
    int32_t x = 0, y = 0;     // movement since the previous read
    int32_t z = 0;            // wheel movement since the previous read, 120 per notch
    uint8_t buttons[8] = {};  // 0x80 while down
};
static_assert(sizeof(MouseState) == 20);

class Mouse : public InputDevice {
public:
    Mouse();
    // Fills the state and starts the next gathering of movement. Fails as InputDevice says (state cleared,
    // gathered movement dropped).
    DeviceResult GetState(MouseState* out);
};

// Cursor position in screen coordinates; false (0, 0) when video cannot start.
bool GetCursorPos(int* x, int* y);
// Moves the cursor (where the video driver cannot place it on the screen, within the window last
// named to ScreenToClient or ClientToScreen). False when refused.
bool SetCursorPos(int x, int y);
// Screen to client coordinates of a window and back; false, coordinates unchanged, for a window that
// is not live.
bool ScreenToClient(HWND window, int* x, int* y);
bool ClientToScreen(HWND window, int* x, int* y);

// Test seam: forgets the buttons down and the gathered movement.
void ResetMouseState();

}  // namespace platform::input
