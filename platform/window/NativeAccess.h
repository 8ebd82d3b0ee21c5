// Access to the SDL window behind an HWND, for other platform/ folders only (device, input).
// Forward declaration only: including this header does not bring SDL in.
#pragma once
#include "platform/window/Window.h"

struct SDL_Window;

namespace platform::window {
// The SDL window of a live window; null for null, the desktop, or a destroyed window.
SDL_Window* SdlWindowOf(HWND);
// Ensures SDL's video and event subsystems are up. False (and SDL's error on stderr) when they cannot start.
bool EnsureVideo();
}  // namespace platform::window
