// Test seams of the kit: headless runs with a scripted mouse, the sound output pulled by hand and
// the state put back between tests. Tests and benchmarks only; a game includes Kit.h alone.
#pragma once
#include <cstdint>

#include "kit/Kit.h"
#include "platform/window/Window.h"

namespace kit::seam {

// Where the kit reads the mouse. The default source is the system mouse through platform/input.
class MouseSource {
public:
    virtual ~MouseSource() = default;
    virtual void Position(int* x, int* y) = 0;  // client pixels
    virtual int Buttons() = 0;                  // kMouseLeft | kMouseRight
    virtual void Warp(int x, int y) = 0;
};
// Installs a source (null: the system mouse again). The kit does not own it.
void UseMouseSource(MouseSource* source);

// The sound output Start opens: "sdl" (the default, also null) or "pull" (mixed only by PullAudio).
void SetAudioDriver(const char* name);
// Pull output: mixes the next frames (stereo 16-bit at 44100 Hz) into out; 0 on other outputs.
uint32_t PullAudio(int16_t* out, uint32_t frames);
// Whether a sound output is open.
bool HasAudio();

// The kit's window; null before Start.
platform::window::HWND Window();

// Flips since Start.
uint64_t FlipCount();
// Called at the end of every flip, once its present is made (null: nothing). Benchmarks time the
// first frame with it.
void OnPresent(void (*hook)());

// Ends the kit and puts every setting back to its value at program start.
void Reset();

}  // namespace kit::seam
