// The acquire model shared by the keyboard, mouse and joystick devices, as the library's input code
// expects it: a device is bound to a window with a cooperative level, acquired, and read by state.
// A foreground device reads only while its window has the keyboard focus; losing the focus loses the
// device (the next read reports InputLost) until it is acquired again. Exclusive levels act as
// non-exclusive ones (no other program shares these devices). Main thread only.
#pragma once
#include <cstdint>

#include "platform/window/Window.h"

namespace platform::input {

using HWND = platform::window::HWND;

// Cooperative-level flags (the system's values).
enum : uint32_t {
    DISCL_EXCLUSIVE = 0x1,
    DISCL_NONEXCLUSIVE = 0x2,
    DISCL_FOREGROUND = 0x4,
    DISCL_BACKGROUND = 0x8,
};

enum class DeviceResult {
    Ok,
    InputLost,            // the device was lost since the last read (focus change, device reset)
    NotAcquired,          // read without acquiring first
    OtherAppHasPriority,  // acquire refused: a foreground device whose window has no focus
    Unplugged,            // the device is gone
};

class InputDevice {
public:
    virtual ~InputDevice() = default;
    // Refused (false) while the device is acquired; the state layout itself is fixed per device.
    bool SetDataFormat();
    // Binds the device to a window. False for a window that is not live, or for flags that do not
    // name exactly one of EXCLUSIVE/NONEXCLUSIVE and one of FOREGROUND/BACKGROUND.
    bool SetCooperativeLevel(HWND window, uint32_t flags);
    // Ok when acquired (also when it already was); OtherAppHasPriority or Unplugged otherwise.
    DeviceResult Acquire();
    void Unacquire();
    bool IsAcquired() const { return acquired_; }

protected:
    // Before every read: Ok while readable; otherwise why not (and the device is no longer acquired).
    DeviceResult CheckReadable();
    virtual bool IsAttached() const { return true; }

private:
    bool HasFocus() const;
    HWND window_ = nullptr;
    uint32_t level_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    bool acquired_ = false;
};

}  // namespace platform::input
