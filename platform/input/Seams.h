// The test seams of platform/input that script keys through platform/window's scripted event
// driver. For tests and benchmarks only; neither the library nor a game includes it. Main thread.
#pragma once
#include <cstdint>

namespace platform::input {

// A key of the scripted event driver given by key code (KeyCodes.h), down or up on that pump.
void ScriptKeyCode(uint32_t pump, int keyCode, bool down);

}  // namespace platform::input
