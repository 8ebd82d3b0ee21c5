// The system keyboard. platform/input owns the key state: the event driver (SDL or scripted) hands
// every key down/up by SDL scancode to the listener installed here, and simulated key presses
// (SendKeyboardInput) land in the same state, so the program sees them as keys. Reads return a
// snapshot of the keys down at that moment: a key pressed and released between two reads is not
// seen. Main thread only.
#pragma once
#include <cstdint>

#include "platform/input/InputDevice.h"

namespace platform::input {

// Installs the key listener with platform/window (idempotent; opening a keyboard does it too).
void InstallKeyListener();

class Keyboard : public InputDevice {
public:
    Keyboard();
    // Fills 256 bytes, 0x80 for every key code down, 0 otherwise. Fails (state cleared) when not
    // acquired or lost; see InputDevice.
    DeviceResult GetState(uint8_t state[256]);
};

// A simulated key event (the system's keyboard INPUT record).
enum : uint32_t { KEYEVENTF_EXTENDEDKEY = 0x1, KEYEVENTF_KEYUP = 0x2, KEYEVENTF_SCANCODE = 0x8 };
struct KeyboardInput {
    uint16_t virtualKey = 0;
    uint16_t scanCode = 0;
    uint32_t flags = 0;
    uint32_t time = 0;
    uintptr_t extraInfo = 0;
};
// Applies the events in order to the program's own key state; only scan-code events act: the key
// code is the scan code's low byte, with bit 7 set for an extended key. Returns the count applied.
uint32_t SendKeyboardInput(uint32_t count, const KeyboardInput* events);

// Test seam: forgets every key down (SDL scancodes and simulated keys).
void ResetKeyState();

}  // namespace platform::input
