// Joysticks on SDL2. SDL's joystick events are switched off: the state is pulled by Poll, so an event
// queue that nobody drains (the scripted event driver) never fills. Background events are allowed in
// SDL; whether a device may be read without the window's focus is the cooperative level's business.
#include "platform/input/Joystick.h"

#include <SDL.h>

#include <map>

namespace platform::input {

struct Joystick::Impl {
    SDL_Joystick* sdl = nullptr;
    SDL_Haptic* haptic = nullptr;
    bool hapticStarted = false;
    int effect = -1;
};

namespace {

bool StartSubsystem() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    SDL_JoystickEventState(SDL_IGNORE);
    return true;
}

bool Running() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0; }

// SDL's -32768..32767 onto 0..65535 with SDL's rest (0) at 32767, the middle of the range the
// library expects; both of SDL's lowest values read 0.
int32_t AxisValue(SDL_Joystick* j, int axis) {
    if (axis >= SDL_JoystickNumAxes(j)) return 0;
    int32_t s = SDL_JoystickGetAxis(j, axis);
    return s <= 0 ? (s + 32767 < 0 ? 0 : s + 32767) : s + 32768;
}

Sint16 SdlAxisOf(int value) {
    value = value < 0 ? 0 : value > 65535 ? 65535 : value;
    return static_cast<Sint16>(value <= 32767 ? value - 32767 : value - 32768);
}

uint32_t HatValue(SDL_Joystick* j, int hat) {
    if (hat >= SDL_JoystickNumHats(j)) return 0xFFFFFFFFu;
    switch (SDL_JoystickGetHat(j, hat)) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
    }
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Virtual controllers of the test seam, by SDL instance id, each held open by the seam.
std::map<SDL_JoystickID, SDL_Joystick*>& Virtuals() {
    static std::map<SDL_JoystickID, SDL_Joystick*> v;
    return v;
}

SDL_Joystick* VirtualAt(int index) {
    if (!Running() || index < 0 || index >= SDL_NumJoysticks()) return nullptr;
    auto it = Virtuals().find(SDL_JoystickGetDeviceInstanceID(index));
    return it == Virtuals().end() ? nullptr : it->second;
}

}  // namespace

bool StartJoysticks() { return StartSubsystem(); }

void StopJoysticks() {
    if (Running()) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

int JoystickCount() {
    if (!Running()) return -1;
    SDL_JoystickUpdate();
    int n = SDL_NumJoysticks();
    return n < 0 ? -1 : n;
}

bool JoystickHasForceFeedback(int index) {
    if (!Running() || index < 0 || index >= SDL_NumJoysticks()) return false;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) return false;
    bool ff = SDL_JoystickIsHaptic(j) == SDL_TRUE;
    SDL_JoystickClose(j);
    return ff;
}

std::unique_ptr<Joystick> Joystick::Open(int index) {
    if (!StartSubsystem()) return nullptr;
    SDL_Joystick* j = index >= 0 && index < SDL_NumJoysticks() ? SDL_JoystickOpen(index) : nullptr;
    if (!j) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->sdl = j;
    return std::unique_ptr<Joystick>(new Joystick(std::move(impl)));
}

Joystick::Joystick(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Joystick::~Joystick() {
    StopForce();
    if (impl_->haptic) SDL_HapticClose(impl_->haptic);
    if (impl_->hapticStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    SDL_JoystickClose(impl_->sdl);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool Joystick::IsAttached() const { return SDL_JoystickGetAttached(impl_->sdl) == SDL_TRUE; }

bool Joystick::GetCapabilities(JoystickCaps* out) const {
    if (!out || !IsAttached()) return false;
    SDL_Joystick* j = impl_->sdl;
    *out = JoystickCaps{};
    out->axes = static_cast<uint32_t>(Clamp(SDL_JoystickNumAxes(j), 0, 8));
    out->buttons = static_cast<uint32_t>(Clamp(SDL_JoystickNumButtons(j), 0, 32));
    out->povs = static_cast<uint32_t>(Clamp(SDL_JoystickNumHats(j), 0, 4));
    if (SDL_JoystickIsHaptic(j) == SDL_TRUE) out->flags |= kForceFeedback;
    return true;
}

DeviceResult Joystick::Poll() {
    SDL_JoystickUpdate();
    return CheckReadable();
}

DeviceResult Joystick::GetState(JoystickState* out) {
    DeviceResult r = CheckReadable();
    if (r != DeviceResult::Ok || !out) return r;
    SDL_Joystick* j = impl_->sdl;
    *out = JoystickState{};
    out->x = AxisValue(j, 0);
    out->y = AxisValue(j, 1);
    out->z = AxisValue(j, 2);
    out->rx = AxisValue(j, 3);
    out->ry = AxisValue(j, 4);
    out->rz = AxisValue(j, 5);
    out->sliders[0] = AxisValue(j, 6);
    out->sliders[1] = AxisValue(j, 7);
    for (int h = 0; h < 4; ++h) out->pov[h] = HatValue(j, h);
    int buttons = Clamp(SDL_JoystickNumButtons(j), 0, 32);
    for (int b = 0; b < buttons; ++b) out->buttons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
    return DeviceResult::Ok;
}

bool Joystick::PlayConstantForce(int magnitude, int x, int y) {
    if (SDL_JoystickIsHaptic(impl_->sdl) != SDL_TRUE) return false;
    if (!impl_->haptic) {
        if (!impl_->hapticStarted) {
            if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
            impl_->hapticStarted = true;
        }
        impl_->haptic = SDL_HapticOpenFromJoystick(impl_->sdl);
        if (!impl_->haptic) return false;
    }
    if (!(SDL_HapticQuery(impl_->haptic) & SDL_HAPTIC_CONSTANT)) return false;
    SDL_HapticEffect e{};
    e.type = SDL_HAPTIC_CONSTANT;
    e.constant.direction.type = SDL_HAPTIC_CARTESIAN;
    e.constant.direction.dir[0] = x;
    e.constant.direction.dir[1] = y;
    e.constant.length = SDL_HAPTIC_INFINITY;
    e.constant.level = static_cast<Sint16>(Clamp(magnitude, -10000, 10000) * 32767 / 10000);
    StopForce();
    impl_->effect = SDL_HapticNewEffect(impl_->haptic, &e);
    if (impl_->effect < 0) return false;
    return SDL_HapticRunEffect(impl_->haptic, impl_->effect, 1) == 0;
}

void Joystick::StopForce() {
    if (impl_->haptic && impl_->effect >= 0) {
        SDL_HapticStopEffect(impl_->haptic, impl_->effect);
        SDL_HapticDestroyEffect(impl_->haptic, impl_->effect);
    }
    impl_->effect = -1;
}

int AttachVirtualJoystick(int axes, int buttons, int hats) {
    if (!StartSubsystem()) return -1;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
    SDL_Joystick* j = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!j) {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return -1;
    }
    Virtuals()[SDL_JoystickInstanceID(j)] = j;
    for (int a = 0; a < axes; ++a) SDL_JoystickSetVirtualAxis(j, a, 0);
    for (int h = 0; h < hats; ++h) SDL_JoystickSetVirtualHat(j, h, SDL_HAT_CENTERED);
    SDL_JoystickUpdate();
    return index;
}

bool DetachVirtualJoystick(int index) {
    SDL_Joystick* j = VirtualAt(index);
    if (!j) return false;
    Virtuals().erase(SDL_JoystickInstanceID(j));
    bool ok = SDL_JoystickDetachVirtual(index) == 0;
    SDL_JoystickClose(j);
    SDL_JoystickUpdate();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return ok;
}

bool SetVirtualAxis(int index, int axis, int value) {
    SDL_Joystick* j = VirtualAt(index);
    return j && SDL_JoystickSetVirtualAxis(j, axis, SdlAxisOf(value)) == 0;
}

bool SetVirtualHat(int index, int hat, int hundredths) {
    SDL_Joystick* j = VirtualAt(index);
    if (!j) return false;
    static const Uint8 kHats[] = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                  SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
    Uint8 v = SDL_HAT_CENTERED;
    if (hundredths >= 0 && hundredths < 36000 && hundredths % 4500 == 0) v = kHats[hundredths / 4500];
    return SDL_JoystickSetVirtualHat(j, hat, v) == 0;
}

bool SetVirtualButton(int index, int button, bool down) {
    SDL_Joystick* j = VirtualAt(index);
    return j && SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

}  // namespace platform::input
