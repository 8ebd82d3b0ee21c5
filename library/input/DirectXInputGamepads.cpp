// The input object's gamepads, force-effect descriptions and gamepad-to-keyboard keys.
#include "library/input/DirectXInput.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "platform/input/Input.h"

namespace pin = platform::input;

namespace {

constexpr int kStickThreshold = 300;  // per mille
constexpr int kCalibrationPolls = 8;  // a device that cannot be polled at all is not waited for
constexpr int kAcquireRetries = 8;    // acquiring again while the device reports it lost

// Truncation toward zero that stays defined for values no int holds (a range of 0 divides by 0).
int TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(v);
}

void AcquireWhileLost(pin::Joystick* d) {
    for (int i = 0; i < kAcquireRetries; ++i)
        if (d->Acquire() != pin::DeviceResult::InputLost) return;
}

pin::KeyboardInput KeyEvent(int scanCode, bool up, bool extendedForHighCodes, uint32_t time) {
    pin::KeyboardInput e;
    e.virtualKey = 0;
    e.scanCode = static_cast<uint16_t>(scanCode & 0xFFFF);
    e.flags = pin::KEYEVENTF_SCANCODE;
    if (extendedForHighCodes && scanCode >= 112) e.flags |= pin::KEYEVENTF_EXTENDEDKEY;
    if (up) e.flags |= pin::KEYEVENTF_KEYUP;
    e.time = time;
    e.extraInfo = 0;  // no message extra information on this platform
    return e;
}

// Key events of one send, gathered in batches of kKeyEventBatch: a full batch goes out at once and a
// new one begins, so no event of a frame is dropped (a lost key-up would leave its key held for ever).
// Events are sent only while sending is enabled; the last batch goes when the object ends.
class KeyBatch {
public:
    KeyBatch(DirectXInput& input, bool sending) : input_(input), sending_(sending) {}
    ~KeyBatch() { Flush(); }
    KeyBatch(const KeyBatch&) = delete;
    KeyBatch& operator=(const KeyBatch&) = delete;
    void Add(int scanCode, bool up) {
        if (n_ == kKeyEventBatch) Flush();
        events_[n_++] = KeyEvent(scanCode, up, true, 1);
    }

private:
    void Flush() {
        if (sending_ && n_ > 0) input_.SendInputEvents(n_, events_);
        n_ = 0;
    }
    DirectXInput& input_;
    bool sending_;
    int n_ = 0;
    pin::KeyboardInput events_[kKeyEventBatch];
};

}  // namespace

bool OnGamepadFound(int index, DirectXInput* input) {
    if (input->enumeratedCount_ >= kMaxGamepads) return false;
    auto device = pin::Joystick::Open(index);
    if (!device) return true;  // go on with the next controller without counting
    input->gamepadDevices_[input->enumeratedCount_++] = std::move(device);
    return input->enumeratedCount_ < kMaxGamepads;
}

int DirectXInput::SetForceFeedback(int on) {
    if (!gamepadsReady_) forceFeedback_ = on;
    return 0;
}

int DirectXInput::GetForceFeedback() { return forceFeedback_; }

int DirectXInput::InitializeGamepads(HWND window, HINSTANCE) {
    window_ = window;
    if (!pin::StartJoysticks()) return 1;
    gamepadInterface_ = std::make_unique<InputInterface>();
    gamepadInterface_->joysticks = true;
    if (forceFeedback_) {
        forceAxes_[0] = 0;  // X axis offset
        forceAxes_[1] = 4;  // Y axis offset
        static const int32_t kDirections[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            forceDirections_[i][0] = kDirections[i][0];
            forceDirections_[i][1] = kDirections[i][1];
        }
        for (int i = 0; i < kForceEffectSlots; ++i) {
            delete forceEffects_[i];
            delete forceParameters_[i];
            forceEffects_[i] = nullptr;
            forceParameters_[i] = nullptr;
        }
        PrepareForceEffect(0, 1, 1);
    }
    int found = pin::JoystickCount();
    if (found < 0) {
        gamepadInterface_.reset();
        return 2;
    }
    for (int i = 0; i < found; ++i) {
        if (forceFeedback_ && !pin::JoystickHasForceFeedback(i)) continue;
        if (!OnGamepadFound(i, this)) break;
    }
    ConfigureGamepads(0);
    gamepadsReady_ = 1;
    return 0;
}

// The count is the number of pads present after the configuration, whichever of them were
// configured before, acquired or not: a device configured again is never counted twice.
int DirectXInput::ConfigureGamepads(int keepExisting) {
    int start = keepExisting ? static_cast<int>(gamepadCount_) : 0;
    struct Recount {
        DirectXInput& in;
        ~Recount() {
            unsigned n = 0;
            for (int i = 0; i < in.enumeratedCount_ && i < kMaxGamepads; ++i) n += in.gamepads_[i].present ? 1u : 0u;
            in.gamepadCount_ = n;
        }
    } recount{*this};
    for (int i = start; i < enumeratedCount_; ++i) {
        pin::Joystick* d = gamepadDevices_[i].get();
        GamepadRecord& g = gamepads_[i];
        if (!d) continue;
        if (!d->SetDataFormat()) {
            // Refused because the device is acquired from an earlier configuration.
            d->Unacquire();
            if (!d->SetDataFormat()) {
                g.present = 0;  // refused again: left out after one retry
                continue;
            }
        }
        uint32_t level = forceFeedback_       ? pin::DISCL_EXCLUSIVE | pin::DISCL_FOREGROUND
                         : gamepadToKeyboard_ ? pin::DISCL_NONEXCLUSIVE | pin::DISCL_BACKGROUND
                                              : pin::DISCL_NONEXCLUSIVE | pin::DISCL_FOREGROUND;
        if (!d->SetCooperativeLevel(window_, level)) {
            gamepadInterface_.reset();
            return 2;
        }
        pin::JoystickCaps caps;
        g.caps.size = 44;
        if (!d->GetCapabilities(&caps)) {
            g.present = 0;
            continue;
        }
        g.caps.flags = caps.flags;
        g.caps.axes = caps.axes;
        g.caps.buttons = caps.buttons;
        g.caps.povs = caps.povs;
        // The range request of the original names no axis (object 4), so devices keep their own
        // range 0..65535; the centre measured below normalises them.
        d->Acquire();
        g.present = 1;
        if (caps.axes >= 1) CalibrateGamepad(i);
    }
    return 0;
}

int DirectXInput::SetGamepadCenter(int pad, int centre, int range) {
    if (pad < 0 || pad >= kMaxGamepads) return 0;
    gamepads_[pad].centre = centre;
    gamepads_[pad].range = range;
    return 0;
}

int DirectXInput::CalibrateGamepad(int pad) {
    if (pad < 0 || pad >= kMaxGamepads || !gamepads_[pad].present || !gamepadDevices_[pad]) return 1;
    pin::Joystick* d = gamepadDevices_[pad].get();
    bool polled = false;
    for (int attempt = 0; attempt < kCalibrationPolls; ++attempt) {
        if (d->Poll() == pin::DeviceResult::Ok) {
            polled = true;
            break;
        }
        AcquireWhileLost(d);
    }
    // Never readable (a foreground device while the window is in the background): assume the rest
    // position of the device's range, so the pad reads sensibly once it can be read.
    if (!polled) return SetGamepadCenter(pad, 32767, 65535);
    pin::JoystickState s;
    if (d->GetState(&s) != pin::DeviceResult::Ok) s = pin::JoystickState{};
    int ly = s.y;
    if (ly == 0) return SetGamepadCenter(pad, 0, 1000);
    return SetGamepadCenter(pad, ly, 2 * static_cast<int64_t>(ly) + 2 > 65535 ? 65535 : 2 * ly);
}

int DirectXInput::ComputeAxis(const GamepadRecord& g, int32_t v) const {
    double value = g.centre != 0 ? (static_cast<double>(v) - g.centre) / g.centre * 1000.0
                                 : static_cast<double>(v) / g.range * 1000.0;
    return TruncateToInt(value);
}

int DirectXInput::PressGamepadButton(int pad, int button) {
    if (pad >= 0 && pad < kMaxGamepads && button >= 0 && button < kGamepadValues) gamepads_[pad].values[button] = 1;
    return 1;
}

int DirectXInput::ReadGamepad(int pad) {
    if (pad < 0 || pad >= kMaxGamepads || !gamepads_[pad].present || !gamepadDevices_[pad]) return 1;
    pin::Joystick* d = gamepadDevices_[pad].get();
    if (d->Poll() != pin::DeviceResult::Ok) {
        AcquireWhileLost(d);
        return 2;
    }
    pin::JoystickState s;
    if (d->GetState(&s) != pin::DeviceResult::Ok) return 3;
    GamepadRecord& g = gamepads_[pad];
    g.values[24] = ComputeAxis(g, s.x);
    g.values[25] = ComputeAxis(g, s.y);
    g.values[26] = ComputeAxis(g, s.rx);
    g.values[27] = ComputeAxis(g, s.ry);
    g.values[28] = ComputeAxis(g, s.z);
    g.values[29] = ComputeAxis(g, s.rz);
    const int x = g.values[24], y = g.values[25];
    if (g.hatMode) {
        switch (s.pov[0]) {
        case 0: PressGamepadButton(pad, 0); break;
        case 4500:
            PressGamepadButton(pad, 0);
            PressGamepadButton(pad, 3);
            break;
        case 9000: PressGamepadButton(pad, 3); break;
        case 13500:
            PressGamepadButton(pad, 1);
            PressGamepadButton(pad, 3);
            break;
        case 18000: PressGamepadButton(pad, 1); break;
        case 22500:
            PressGamepadButton(pad, 1);
            PressGamepadButton(pad, 2);
            break;
        case 27000: PressGamepadButton(pad, 2); break;
        case 31500:
            PressGamepadButton(pad, 0);
            PressGamepadButton(pad, 2);
            break;
        default: break;  // centred (-1) or between the eight directions
        }
    } else {
        if (y < -kStickThreshold) PressGamepadButton(pad, 0);
        if (y > kStickThreshold) PressGamepadButton(pad, 1);
        if (x < -kStickThreshold) PressGamepadButton(pad, 2);
        if (x > kStickThreshold) PressGamepadButton(pad, 3);
    }
    for (int k = 0; k < 12; ++k)
        if (s.buttons[k]) PressGamepadButton(pad, 4 + k);
    if (y < -kStickThreshold) PressGamepadButton(pad, 18);
    if (y > kStickThreshold) PressGamepadButton(pad, 19);
    if (x < -kStickThreshold) PressGamepadButton(pad, 16);
    if (x > kStickThreshold) PressGamepadButton(pad, 17);
    return 0;
}

int DirectXInput::UpdateGamepads() {
    int notRead = 0;
    const unsigned count = gamepadCount_ < kMaxGamepads ? gamepadCount_ : kMaxGamepads;
    for (unsigned pad = 0; pad < count; ++pad) {
        GamepadRecord& g = gamepads_[pad];
        if (ReadGamepad(static_cast<int>(pad)) != 0) {
            ++notRead;  // counts and values stay as they were
        } else {
            for (int b = 0; b < kGamepadCountedButtons; ++b) {
                StepHold(g.counts[b], g.values[b] > 0);
                g.values[b] = 0;
            }
        }
        UpdateGamepadKeyHolds(static_cast<int>(pad));
    }
    return notRead;
}

HoldFrames DirectXInput::GetGamepadButtonFrames(int pad, int button) {
    if (static_cast<unsigned>(pad) >= gamepadCount_ || pad >= kMaxGamepads) return 0;
    if (button < 0 || button >= kGamepadValues) return 0;
    return gamepads_[pad].counts[button];
}

int DirectXInput::GetGamepadValue(int pad, int index) {
    if (static_cast<unsigned>(pad) >= gamepadCount_ || pad >= kMaxGamepads) return 0;
    if (index < 0 || index >= kGamepadValues) return 0;
    return gamepads_[pad].values[index];
}

int DirectXInput::GetGamepadCount() { return static_cast<int>(gamepadCount_); }

int DirectXInput::GetLatestGamepadButton(int pad) {
    if (static_cast<unsigned>(pad) >= gamepadCount_ || pad >= kMaxGamepads) return -1;
    int best = -1;
    HoldFrames bestFrames = 0;
    for (int b = 0; b < 16; ++b) {
        HoldFrames n = gamepads_[pad].counts[b];
        if (n > 0 && (best < 0 || n < bestFrames)) {
            best = b;
            bestFrames = n;
        }
    }
    return best;
}

int DirectXInput::HasGamepadForceFeedback(int pad) {
    if (pad < 0 || pad >= kMaxGamepads || !gamepads_[pad].present) return 0;
    return (gamepads_[pad].caps.flags & pin::kForceFeedback) ? 1 : 0;
}

int DirectXInput::SetGamepadHatMode(int pad, int on) {
    if (pad < 0 || pad >= kMaxGamepads || !gamepads_[pad].present) return -1;
    gamepads_[pad].hatMode = on ? 1 : 0;
    return gamepads_[pad].hatMode;
}

int DirectXInput::PrepareForceEffect(int effect, int x, int y) {
    if (effect < 0 || effect >= kForceEffectSlots) return 1;
    if (!forceEffects_[effect]) {
        forceEffects_[effect] = new (std::nothrow) ForceEffectDescription{};
        if (!forceEffects_[effect]) return 2;
    } else {
        *forceEffects_[effect] = ForceEffectDescription{};
    }
    if (!forceParameters_[effect]) {
        forceParameters_[effect] = new (std::nothrow) ConstantForce{};
        if (!forceParameters_[effect]) return 3;
    }
    ForceEffectDescription& e = *forceEffects_[effect];
    e.size = sizeof(ForceEffectDescription);
    e.flags = 0x12;            // cartesian directions, axes named by offset
    e.duration = 0xFFFFFFFFu;  // infinite
    e.samplePeriod = 0;
    e.gain = 10000;
    e.triggerButton = 0xFFFFFFFFu;  // no trigger
    e.triggerRepeatInterval = 0;
    e.axisCount = 2;
    e.axes = forceAxes_;
    e.direction = forceDirections_[(x != 0 ? 2 : 0) + (y != 0 ? 1 : 0)];
    e.envelope = nullptr;
    e.typeSpecificSize = sizeof(ConstantForce);
    e.typeSpecific = forceParameters_[effect];
    e.startDelay = 0;
    return 0;
}

const ForceEffectDescription* DirectXInput::GetForceEffectDescription(int effect) const {
    if (effect < 0 || effect >= kForceEffectSlots) return nullptr;
    return forceEffects_[effect];
}

// A key whose key-down was sent gets its key-up now, before its button stops standing for it:
// otherwise it would stay held where the events went.
void DirectXInput::ReleaseGamepadKeys(int pad, int button) {
    KeyBatch batch(*this, sendingEnabled_ != 0);
    for (int p = pad < 0 ? 0 : pad; p < kMaxGamepads && (pad < 0 || p == pad); ++p) {
        GamepadRecord& g = gamepads_[p];
        for (int b = button < 0 ? 0 : button; b < kGamepadKeyButtons && (button < 0 || b == button); ++b) {
            if (g.keyStates[b] != -1) continue;
            if (g.keyMap[b] >= 0) batch.Add(g.keyMap[b], true);
            g.keyStates[b] = 0;
        }
    }
}

int DirectXInput::SetGamepadToKeyboard(int on) {
    if (!on) ReleaseGamepadKeys(-1, -1);
    gamepadToKeyboard_ = on;
    return on;
}

int DirectXInput::ClearGamepadKeyMap(int pad) {
    if (pad < 0 || pad >= kMaxGamepads) return 0;
    ReleaseGamepadKeys(pad, -1);
    GamepadRecord& g = gamepads_[pad];
    for (int b = 0; b < kGamepadKeyButtons; ++b) {
        g.keyMap[b] = -1;
        g.keyHolds[b] = 0;
        g.keyStates[b] = 0;
    }
    return 0;
}

int DirectXInput::MapGamepadButtonToKey(int pad, int button, int scanCode) {
    if (pad < 0 || pad >= kMaxGamepads || !gamepads_[pad].present) return 1;
    if (button < 0 || button >= kGamepadKeyButtons) return 1;
    if (gamepads_[pad].keyMap[button] != scanCode) ReleaseGamepadKeys(pad, button);
    gamepads_[pad].keyMap[button] = scanCode;
    return 0;
}

int DirectXInput::UpdateGamepadKeyHolds(int pad) {
    if (!gamepadToKeyboard_ || pad < 0 || pad >= kMaxGamepads) return 0;
    GamepadRecord& g = gamepads_[pad];
    for (int b = 0; b < kGamepadKeyButtons; ++b)
        if (g.counts[b] > 0) ++g.keyHolds[b];
    return 0;
}

int DirectXInput::SendGamepadKeys() {
    KeyBatch batch(*this, sendingEnabled_ != 0);
    auto add = [&](int s, bool up) { batch.Add(s, up); };
    if (gamepadToKeyboard_) {
        const unsigned count = gamepadCount_ < kMaxGamepads ? gamepadCount_ : kMaxGamepads;
        for (unsigned pad = 0; pad < count; ++pad) {
            GamepadRecord& g = gamepads_[pad];
            for (int b = 0; b < kGamepadKeyButtons; ++b) {
                int s = g.keyMap[b];
                if (s >= 0) {
                    if (g.keyHolds[b] > 0) {
                        add(s, false);
                        g.keyStates[b] = -1;
                        // Into the program's own key state, counted by the keyboard update that follows.
                        if (!sendingEnabled_ && s < kKeyTableSize && keys_[s].down < INT32_MAX) ++keys_[s].down;
                    } else if (g.keyStates[b] == -1) {
                        add(s, true);
                        g.keyStates[b] = 0;
                    }
                }
                g.keyHolds[b] = 0;
            }
        }
    }
    return 0;
}

int DirectXInput::SendInputEvents(int count, const pin::KeyboardInput* events) {
    if (count > 0) pin::SendKeyboardInput(static_cast<uint32_t>(count), events);
    return 0;
}

int DirectXInput::SendKeyEvent(int scanCode, int down) {
    pin::KeyboardInput e = KeyEvent(scanCode, down == 0, false, 0);
    pin::SendKeyboardInput(1, &e);
    return 0;
}

int DirectXInput::FocusTargetWindow(HWND target, int on) {
    // The program's window is the only one its key events reach; there is no other thread's input to
    // attach to, so only the sending switch remains.
    if (on) {
        if (target) sendingEnabled_ = 1;
    } else if (target) {
        ReleaseGamepadKeys(-1, -1);  // the keys held where the events went go up while they still can
        sendingEnabled_ = 0;
    }
    return 0;
}
