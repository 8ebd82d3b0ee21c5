// One report of the system mouse as the scripted event driver delivers it
// (platform::window::ScriptRawMouse).
#pragma once
#include <cstdint>

#include "platform/window/Window.h"

namespace test_support {

// Motion (dx, dy), the buttons that went down and up (bit i: button i: left, right, middle, 4, 5)
// and the wheel in steps of 120.
inline platform::window::RawMouseInput MouseReport(int dx, int dy, uint32_t down, uint32_t up, int wheel = 0) {
    platform::window::RawMouseInput m;
    m.dx = dx;
    m.dy = dy;
    m.buttonsDown = down;
    m.buttonsUp = up;
    m.wheel = wheel;
    return m;
}

}  // namespace test_support
