// The voice of a synthesised sound: one oscillator or noise source with a pitch sweep, vibrato,
// an attack-decay-sustain-release envelope and one-pole filters. Effects are sums of such layers;
// music instruments are layers played at the pitch of each note.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Script.h"

namespace assetgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Layer {
    Wave wave = Wave::Square;
    bool fixedPitch = false;    // f given: the layer ignores the note's pitch
    double f0 = 440, f1 = 440;  // Hz, from the start to the end of the sweep
    bool expSweep = true;
    double sweepTime = -1;  // seconds; < 0: the gate
    double bend = 0;        // semitones added over the sweep time to a note's pitch
    double ratio = 1;       // multiplies a note's pitch
    double duty = 0.5;
    double start = 0;  // seconds after the note (or sound) begins
    double gate = -1;  // seconds held; < 0: the note's own length
    double volume = 0.5;
    double attack = 0.002, decay = 0.0, sustain = 1.0, release = 0.02;
    double vibRate = 0, vibDepth = 0;  // Hz, semitones
    double lp0 = 0, lp1 = 0;           // Hz; 0: no low-pass
    double hp = 0;                     // Hz; 0: no high-pass
    double unison = 0;                 // cents: a second oscillator detuned by this much
    uint32_t seed = 1;
};

// Reads the layer options of a command (wave= f= curve= sweep= bend= ratio= duty= t= dur= vol= a= d= s=
// r= vib= lp= hp= unison= seed=). Unknown keys other than the extra ones given are errors.
Layer ParseLayer(const Command& c, std::initializer_list<const char*> extraKeys = {});

// Seconds from the layer's note start to the end of its release.
double LayerLength(const Layer& layer, double noteLength);

// Adds the layer, sounding a note of pitch `hz` held `noteLength` seconds, to out[0..], scaled by gain.
// The buffer is mono; the note starts at out[0].
void RenderLayer(const Layer& layer, double hz, double noteLength, int rate, float gain, float* out, size_t size);

double NoteFrequency(int midiNote);  // A4 = 69 = 440 Hz

}  // namespace assetgen
