// The input object: set-up, the keyboard and the hold-count step. Gamepads and the
// gamepad-to-keyboard keys are in DirectXInputGamepads.cpp, the mice in DirectXInputMice.cpp.
#include "library/input/DirectXInput.h"

#include <cstdint>
#include <cstring>

#include "platform/input/Input.h"

namespace pin = platform::input;

// A started input layer. The gamepads' one holds SDL's joystick subsystem; keyboard and mouse need
// nothing beyond the window's events.
DirectXInput::InputInterface::~InputInterface() {
    if (joysticks) pin::StopJoysticks();
}

GamepadRecord::GamepadRecord() {
    for (int& m : keyMap) m = -1;
}

DirectXInput::DirectXInput() = default;

DirectXInput::~DirectXInput() {
    for (int i = 0; i < kMaxGamepads; ++i)
        if (gamepadDevices_[i] && gamepads_[i].present) gamepadDevices_[i]->Unacquire();
    for (auto& d : gamepadDevices_) d.reset();
    keyboard_.reset();
    mouse_.reset();
    keyboardInterface_.reset();
    gamepadInterface_.reset();
    mouseInterface_.reset();
    delete[] rawMice_;
    delete[] rawBuffer_;
    for (int i = 0; i < kForceEffectSlots; ++i) {
        delete forceEffects_[i];
        delete forceParameters_[i];
    }
}

HWND DirectXInput::GetWindowHandle() { return window_; }

int DirectXInput::Initialize(HWND window, HINSTANCE instance) {
    SetGamepadToKeyboard(0);
    InitializeKeyboard(window, instance);
    InitializeGamepads(window, instance);
    InitializeMouse(window, instance);
    return 0;
}

int DirectXInput::InitializeKeyboard(HWND window, HINSTANCE) {
    keyboardInterface_ = std::make_unique<InputInterface>();
    keyboard_ = std::make_unique<pin::Keyboard>();
    if (!keyboard_->SetDataFormat()) return 3;
    if (!keyboard_->SetCooperativeLevel(window, pin::DISCL_NONEXCLUSIVE | pin::DISCL_FOREGROUND)) return 4;
    keyboard_->Acquire();
    keyboardReady_ = 1;
    return 0;
}

int DirectXInput::ReadKeyboard() {
    uint8_t state[kKeyTableSize];
    if (!keyboard_) return 1;
    if (keyboard_->GetState(state) != pin::DeviceResult::Ok) {
        // One attempt per frame to take the keyboard back after a focus change.
        keyboard_->Acquire();
        return 1;
    }
    for (int k = 0; k <= kLastCountedKey; ++k)
        if (state[k] & 0x80) keys_[k].down = 1;
    return 0;
}

int DirectXInput::UpdateKeyboard() {
    if (ReadKeyboard() != 0) return 1;
    for (int k = 0; k <= kLastCountedKey; ++k) {
        StepHold(keys_[k].frames, keys_[k].down > 0);
        keys_[k].down = 0;
    }
    return 0;
}

HoldFrames DirectXInput::GetKeyFrames(int key) {
    if (key < 0 || key > kLastCountedKey) return 0;
    return keys_[key].frames;
}

int DirectXInput::IsKeyRepeatFrame(int key, int start, int interval) {
    return IsRepeatFrame(GetKeyFrames(key), start, interval);
}

int DirectXInput::GetLatestKey() {
    int best = -1;
    HoldFrames bestFrames = 0;
    for (int k = 0; k <= kLastCountedKey; ++k) {
        HoldFrames n = keys_[k].frames;
        if (n > 0 && (best < 0 || n < bestFrames)) {
            best = k;
            bestFrames = n;
        }
    }
    return best;
}
