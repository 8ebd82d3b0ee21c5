// The input object's system mouse, cursor and raw-input mice.
#include "library/input/DirectXInput.h"

#include <cstdint>
#include <cstring>

#include "platform/input/Input.h"
#include "platform/window/Window.h"

namespace pin = platform::input;

namespace {

// a + b held to the int range: raw movements, positions and the area's corners may be anything.
int AddClamped(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    return static_cast<int>(sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : sum);
}

}  // namespace

int DirectXInput::InitializeMouse(HWND window, HINSTANCE) {
    mouseInterface_ = std::make_unique<InputInterface>();
    mouse_ = std::make_unique<pin::Mouse>();
    if (!mouse_->SetDataFormat()) return 3;
    if (!mouse_->SetCooperativeLevel(window, pin::DISCL_NONEXCLUSIVE | pin::DISCL_FOREGROUND)) return 4;
    // The buffer-size property of the original is not needed: the device is read by state.
    mouse_->Acquire();
    mouseReady_ = 1;
    return 0;
}

int DirectXInput::ReadMouse() {
    if (!mouse_) return 2;
    pin::MouseState s;
    pin::DeviceResult r = mouse_->GetState(&s);
    if (r == pin::DeviceResult::InputLost || r == pin::DeviceResult::NotAcquired) {
        // Acquired again also when an earlier attempt failed (the window still had no focus then);
        // otherwise a mouse lost once would never come back.
        mouse_->Acquire();
        return 1;
    }
    if (r != pin::DeviceResult::Ok) return 2;
    wheelGathered_ = s.z;  // the movement since the previous read replaces what was gathered
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.buttons[b]) mouseDown_[b] = 1;
    return 0;
}

int DirectXInput::UpdateMouse() {
    if (ReadMouse() != 0) return 1;
    for (int b = 0; b < kMouseButtons; ++b) {
        StepHold(mouseCounts_[b], mouseDown_[b] > 0);
        mouseDown_[b] = 0;
    }
    wheelLast_ = wheelGathered_;
    wheelGathered_ = 0;
    return 0;
}

HoldFrames DirectXInput::GetMouseButtonFrames(int button) {
    if (button < 0 || button >= kMouseButtons) return 0;
    return mouseCounts_[button];
}

int DirectXInput::GetMouseWheel() { return wheelLast_; }

// The active window of this thread: the game window while it is in the foreground.
HWND DirectXInput::ActiveWindow() const {
    return window_ && platform::window::HasKeyboardFocus(window_) ? window_ : nullptr;
}

int DirectXInput::GetMouseX() {
    int x = 0, y = 0;
    pin::GetCursorPos(&x, &y);
    pin::ScreenToClient(ActiveWindow(), &x, &y);  // without an active window: screen coordinates
    return x;
}

int DirectXInput::GetMouseY() {
    int x = 0, y = 0;
    pin::GetCursorPos(&x, &y);
    pin::ScreenToClient(ActiveWindow(), &x, &y);
    return y;
}

int DirectXInput::SetMousePosition(int x, int y) {
    pin::ClientToScreen(ActiveWindow(), &x, &y);
    pin::SetCursorPos(x, y);
    return 0;
}

int DirectXInput::InitializeRawMice() {
    uint32_t n = 0;
    pin::GetRawInputDeviceList(nullptr, &n, sizeof(pin::RawInputDeviceEntry));
    pin::RawInputDeviceEntry* list = new pin::RawInputDeviceEntry[n > 0 ? n : 1];
    uint32_t got = pin::GetRawInputDeviceList(list, &n, sizeof(pin::RawInputDeviceEntry));
    if (got != n) {
        delete[] list;
        return 1;
    }
    delete[] rawMice_;
    rawMice_ = nullptr;
    rawMouseCount_ = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (list[i].type != pin::RIM_TYPEMOUSE) continue;
        RawMouseRecord* grown = new RawMouseRecord[rawMouseCount_ + 1];
        for (unsigned k = 0; k < rawMouseCount_; ++k) grown[k] = rawMice_[k];
        grown[rawMouseCount_] = RawMouseRecord{};
        grown[rawMouseCount_].device = list[i].device;
        delete[] rawMice_;
        rawMice_ = grown;
        ++rawMouseCount_;
    }
    delete[] list;
    RegisterRawMice();
    return 0;
}

int DirectXInput::RegisterRawMice() {
    if (!window_) return 1;
    pin::RawInputDevice d;
    d.usagePage = 1;
    d.usage = 2;
    d.flags = pin::RIDEV_INPUTSINK | pin::RIDEV_EXINPUTSINK;
    d.target = window_;
    return pin::RegisterRawInputDevices(&d, 1, sizeof d) ? 0 : 2;
}

int DirectXInput::UnregisterRawMice() {
    pin::RawInputDevice d;
    d.usagePage = 1;
    d.usage = 2;
    d.flags = pin::RIDEV_REMOVE;
    d.target = window_;
    return pin::RegisterRawInputDevices(&d, 1, sizeof d) ? 0 : 2;
}

int DirectXInput::OnRawInput(LPARAM rawInput) {
    uint32_t size = 0;
    pin::GetRawInputData(rawInput, pin::RID_INPUT, nullptr, &size, sizeof(pin::RawInputHeader));
    if (size < sizeof(pin::RawInputHeader)) return 2;
    if (rawBufferSize_ < size) {
        delete[] rawBuffer_;
        rawBuffer_ = new uint8_t[size]();
        rawBufferSize_ = size;
    }
    if (pin::GetRawInputData(rawInput, pin::RID_INPUT, rawBuffer_, &size, sizeof(pin::RawInputHeader)) != size)
        return 2;
    pin::RawInput r;
    std::memcpy(&r, rawBuffer_, size < sizeof r ? size : sizeof r);
    if (r.header.type != pin::RIM_TYPEMOUSE || rawMouseCount_ == 0) return 0;
    RawMouseRecord* m = nullptr;
    for (unsigned i = 0; i < rawMouseCount_ && !m; ++i)
        if (rawMice_[i].device == r.header.device) m = &rawMice_[i];
    if (!m) return 0;
    if (r.mouse.flags & pin::MOUSE_MOVE_ABSOLUTE) {
        m->x = r.mouse.lastX;
        m->y = r.mouse.lastY;
    } else {
        m->dx = AddClamped(m->dx, r.mouse.lastX);
        m->dy = AddClamped(m->dy, r.mouse.lastY);
    }
    // Down before up for each button, so an up in the same record wins.
    for (int b = 0; b < kRawMouseButtons; ++b) {
        if (r.mouse.buttonFlags & (1u << (2 * b))) m->held[b] = 1;
        if (r.mouse.buttonFlags & (1u << (2 * b + 1))) m->held[b] = 0;
    }
    return 0;
}

int DirectXInput::UpdateRawMice() {
    for (unsigned i = 0; i < rawMouseCount_; ++i) {
        RawMouseRecord& m = rawMice_[i];
        for (int b = 0; b < kRawMouseButtons; ++b) StepHold(m.counts[b], m.held[b] > 0);
        SetRawMousePosition(static_cast<int>(i), AddClamped(m.x, m.dx), AddClamped(m.y, m.dy));
        m.dx = m.dy = 0;
    }
    return 0;
}

int DirectXInput::SetRawMousePosition(int mouse, int x, int y) {
    if (static_cast<unsigned>(mouse) >= rawMouseCount_) return 0;
    if (x < rawXMin_) x = rawXMin_;
    if (x > rawXMax_) x = rawXMax_;
    if (y < rawYMin_) y = rawYMin_;
    if (y > rawYMax_) y = rawYMax_;
    rawMice_[mouse].x = x;
    rawMice_[mouse].y = y;
    return 0;
}

int DirectXInput::SetRawMouseArea(int x, int y, int width, int height) {
    rawXMin_ = x;
    rawXMax_ = AddClamped(x, width);
    rawYMin_ = y;
    rawYMax_ = AddClamped(y, height);
    return 0;
}

int DirectXInput::GetRawMouseCount() { return static_cast<int>(rawMouseCount_); }

int DirectXInput::GetRawMouseX(int mouse) {
    if (static_cast<unsigned>(mouse) >= rawMouseCount_) return 0;
    return rawMice_[mouse].x;
}

int DirectXInput::GetRawMouseY(int mouse) {
    if (static_cast<unsigned>(mouse) >= rawMouseCount_) return 0;
    return rawMice_[mouse].y;
}

HoldFrames DirectXInput::GetRawMouseButtonFrames(int mouse, int button) {
    if (static_cast<unsigned>(mouse) >= rawMouseCount_ || button < 0 || button >= kRawMouseButtons) return 0;
    return rawMice_[mouse].counts[button];
}
