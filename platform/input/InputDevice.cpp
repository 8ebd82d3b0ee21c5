#include "platform/input/InputDevice.h"

namespace platform::input {

bool InputDevice::SetDataFormat() { return !acquired_; }

bool InputDevice::SetCooperativeLevel(HWND window, uint32_t flags) {
    bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
    bool oneScope = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
    if (!oneAccess || !oneScope || !platform::window::IsWindow(window)) return false;
    window_ = window;
    level_ = flags;
    return true;
}

bool InputDevice::HasFocus() const {
    if (!(level_ & DISCL_FOREGROUND)) return true;
    return platform::window::HasKeyboardFocus(window_);
}

DeviceResult InputDevice::Acquire() {
    if (!IsAttached()) {
        acquired_ = false;
        return DeviceResult::Unplugged;
    }
    if (!HasFocus()) return DeviceResult::OtherAppHasPriority;
    acquired_ = true;
    return DeviceResult::Ok;
}

void InputDevice::Unacquire() { acquired_ = false; }

DeviceResult InputDevice::CheckReadable() {
    if (!acquired_) return DeviceResult::NotAcquired;
    if (!IsAttached() || !HasFocus()) {
        acquired_ = false;
        return DeviceResult::InputLost;
    }
    return DeviceResult::Ok;
}

}  // namespace platform::input
