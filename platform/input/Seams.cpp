#include "platform/input/Seams.h"

#include "platform/input/KeyCodes.h"
#include "platform/window/Seams.h"

namespace platform::input {

void ScriptKeyCode(uint32_t pump, int keyCode, bool down) {
    platform::window::ScriptKey(pump, ScancodeOfKeyCode(keyCode), down);
}

}  // namespace platform::input
