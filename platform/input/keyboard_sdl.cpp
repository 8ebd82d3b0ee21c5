#include "platform/input/Keyboard.h"

#include "platform/input/KeyCodes.h"
#include "platform/window/Window.h"

#include <SDL_scancode.h>

#include <cstring>

namespace platform::input {
namespace {

struct KeyState {
    bool scancodeDown[SDL_NUM_SCANCODES] = {};
    bool simulatedDown[256] = {};
    bool installed = false;
};

KeyState& K() {
    static KeyState k;
    return k;
}

void OnKey(int sdlScancode, bool down) {
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return;
    K().scancodeDown[sdlScancode] = down;
}

}  // namespace

void InstallKeyListener() {
    if (K().installed) return;
    platform::window::SetKeyListener(&OnKey);
    K().installed = true;
}

Keyboard::Keyboard() { InstallKeyListener(); }

DeviceResult Keyboard::GetState(uint8_t state[256]) {
    std::memset(state, 0, 256);
    DeviceResult r = CheckReadable();
    if (r != DeviceResult::Ok) return r;
    const KeyState& k = K();
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        if (!k.scancodeDown[sc]) continue;
        int code = KeyCodeOfScancode(sc);
        if (code) state[code] = 0x80;
    }
    for (int c = 0; c < 256; ++c)
        if (k.simulatedDown[c]) state[c] = 0x80;
    return DeviceResult::Ok;
}

uint32_t SendKeyboardInput(uint32_t count, const KeyboardInput* events) {
    if (!events) return 0;
    uint32_t applied = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const KeyboardInput& e = events[i];
        if (!(e.flags & KEYEVENTF_SCANCODE)) continue;
        int code = (e.scanCode & 0xFF) | ((e.flags & KEYEVENTF_EXTENDEDKEY) ? 0x80 : 0);
        K().simulatedDown[code] = !(e.flags & KEYEVENTF_KEYUP);
        ++applied;
    }
    return applied;
}

void ResetKeyState() {
    KeyState& k = K();
    std::memset(k.scancodeDown, 0, sizeof k.scancodeDown);
    std::memset(k.simulatedDown, 0, sizeof k.simulatedDown);
}

}  // namespace platform::input
