// Game controllers through SDL's joystick API, shaped as the library reads them: an 80-byte state
// with six axes 0..65535 (32767 at rest; 0 for an axis the device lacks), two sliders, four
// point-of-view hats in hundredths of a degree clockwise from up (0xFFFFFFFF centred or absent) and
// 32 button bytes (0x80 down). Each device is polled on its own and fails alone when it is gone.
// Force feedback: a device with SDL haptic support reports kForceFeedback and can play a constant
// force. Main thread only.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/input/InputDevice.h"

namespace platform::input {

struct JoystickState {
    int32_t x = 0, y = 0, z = 0;
    int32_t rx = 0, ry = 0, rz = 0;
    int32_t sliders[2] = {};
    uint32_t pov[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint8_t buttons[32] = {};
};
static_assert(sizeof(JoystickState) == 80);

enum : uint32_t { kForceFeedback = 0x100 };  // JoystickCaps::flags

struct JoystickCaps {
    uint32_t flags = 0;    // kForceFeedback
    uint32_t axes = 0;     // up to 8 (six axes, two sliders)
    uint32_t buttons = 0;  // up to 32
    uint32_t povs = 0;     // up to 4
};

// Starts SDL's joystick subsystem (reference counted; each Joystick holds one too). False when SDL
// cannot start it.
bool StartJoysticks();
void StopJoysticks();

// Attached controllers, in SDL's order; -1 when the subsystem is not running. Hot-plugging is seen
// at the next call.
int JoystickCount();
// Whether controller `index` supports force feedback (without opening it).
bool JoystickHasForceFeedback(int index);

class Joystick : public InputDevice {
public:
    // Null when the controller cannot be opened.
    static std::unique_ptr<Joystick> Open(int index);
    ~Joystick() override;

    bool GetCapabilities(JoystickCaps* out) const;  // false once unplugged
    // Brings the state up to date. Fails as InputDevice says (InputLost once the device is unplugged).
    DeviceResult Poll();
    // The state of the last poll.
    DeviceResult GetState(JoystickState* out);

    // Constant force: magnitude -10000..10000 along the direction (x, y). False without haptic
    // support or when SDL refuses the effect. StopForce ends it.
    bool PlayConstantForce(int magnitude, int x, int y);
    void StopForce();

    struct Impl;

private:
    explicit Joystick(std::unique_ptr<Impl> impl);
    bool IsAttached() const override;
    std::unique_ptr<Impl> impl_;
};

// --- Test seams: controllers made in software through SDL's virtual joysticks. ---
// Returns the new controller's index (as JoystickCount counts), -1 on failure.
int AttachVirtualJoystick(int axes, int buttons, int hats);
bool DetachVirtualJoystick(int index);
// Values as the device reports them: an axis 0..65535 (32768 reads as 32767), a hat in hundredths of a degree (multiples
// of 4500) or -1 centred, a button down or up. Seen at the next Poll.
bool SetVirtualAxis(int index, int axis, int value);
bool SetVirtualHat(int index, int hat, int hundredths);
bool SetVirtualButton(int index, int button, bool down);

}  // namespace platform::input
