// Key codes: the Windows input layer's keyboard codes (scan codes of set 1, extended keys with bit 7
// set), 0x01..0xED, by key position. The table from SDL scancodes lives in keycodes_sdl.cpp.
// Any thread (the table is constant).
#pragma once
#include <cstdint>

namespace platform::input {

// Highest code the system defines; codes above it are never produced.
constexpr int kLastKeyCode = 0xED;

// The key code of an SDL scancode (SDL_Scancode value); 0 for a scancode with no key code or out of
// range.
int KeyCodeOfScancode(int sdlScancode);
// The SDL scancode of a key code: the key's main position where two positions give it (Return, not
// the second Return); 0 for a code no key produces.
int ScancodeOfKeyCode(int keyCode);

// Codes named where the library or its tests need them.
enum KeyCode : uint8_t {
    KEY_ESCAPE = 0x01,
    KEY_1 = 0x02,
    KEY_3 = 0x04,
    KEY_0 = 0x0B,
    KEY_TAB = 0x0F,
    KEY_Q = 0x10,
    KEY_RETURN = 0x1C,
    KEY_A = 0x1E,
    KEY_S = 0x1F,
    KEY_Z = 0x2C,
    KEY_X = 0x2D,
    KEY_SPACE = 0x39,
    KEY_UP = 0xC8,
    KEY_LEFT = 0xCB,
    KEY_RIGHT = 0xCD,
    KEY_DOWN = 0xD0,
};

}  // namespace platform::input
