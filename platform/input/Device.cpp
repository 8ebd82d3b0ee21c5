#include "platform/input/Device.h"

namespace platform::input {

bool Device::SetDataFormat() { return !acquired_; }

bool Device::SetCooperativeLevel(HWND window, uint32_t flags) {
    bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
    bool oneScope = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
    if (!oneAccess || !oneScope || !platform::window::IsWindow(window)) return false;
    window_ = window;
    level_ = flags;
    return true;
}

bool Device::HasFocus() const {
    if (!(level_ & DISCL_FOREGROUND)) return true;
    return platform::window::HasKeyboardFocus(window_);
}

DeviceResult Device::Acquire() {
    if (!IsAttached()) {
        acquired_ = false;
        return DeviceResult::Unplugged;
    }
    if (!HasFocus()) return DeviceResult::OtherAppHasPriority;
    acquired_ = true;
    return DeviceResult::Ok;
}

void Device::Unacquire() { acquired_ = false; }

DeviceResult Device::CheckReadable() {
    if (!acquired_) return DeviceResult::NotAcquired;
    if (!IsAttached() || !HasFocus()) {
        acquired_ = false;
        return DeviceResult::InputLost;
    }
    return DeviceResult::Ok;
}

}  // namespace platform::input
