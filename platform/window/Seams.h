// The test seams of platform/window: the event driver chosen by name, scripted events, forced
// failures and the logs. For tests and benchmarks only; neither the library nor a game includes it.
// Main thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace platform::window {

// The event driver: "sdl" (default) or "scripted". Returns false for an unknown name.
bool SelectEventDriver(const char* name);
const char* CurrentEventDriver();
// Scripted events, delivered by PeekMessageA on the pump of the given number (pumps count from 0 at
// SelectEventDriver("scripted")). Close and activation act on the most recently created window.
void ScriptClose(uint32_t pump);
void ScriptActivate(uint32_t pump, bool active);
void ScriptKey(uint32_t pump, int sdlScancode, bool down);
void ScriptDrop(uint32_t pump, const std::vector<std::string>& names);
void ScriptRawMouse(uint32_t pump, const RawMouseInput& m);
uint32_t ScriptPumpCount();
// Makes the next RegisterClassExA or CreateWindowExA fail; or makes CreateWindowExA skip WM_CREATE.
enum class Failure { None, RegisterClass, CreateWindow, CreateWithoutCreateMessage };
void FailNext(Failure);
// Message boxes shown so far (UTF-8 text), for tests.
const std::vector<std::string>& MessageBoxLog();
// Destroys every window and forgets classes, queued messages, the script and the logs (tests only).
void ResetForTest();
// Whether the screen saver is currently allowed by the last answer of the window procedure.
bool ScreenSaverAllowed();

}  // namespace platform::window
