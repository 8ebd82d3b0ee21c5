// The player's saucer: steering round the planet, the beam with its heat and the lock-out while
// it cools, and its drawing.
#pragma once
#include "Body.h"

struct Ufo : Body {
    static constexpr float kStartRadius = 214.0f;
    static constexpr float kStartPolar = kPi / 4;
    static constexpr int32_t kHeatLimit = 150;  // this many frames of fire lock the beam

    bool BeamOn = false;    // the beam fires in this frame
    int32_t Heat = 0;       // 0..kHeatLimit
    bool BeamReady = true;  // false while the beam cools down after a lock

    Ufo() {
        Radius = kStartRadius;
        Polar = kStartPolar;
    }
};

extern Ufo TheUfo;

// The saucer and the camera as at a new game.
void ResetUfo();
// The arrows steer (while the round or its countdown runs); Z fires the beam.
void ControlUfo();
void MoveUfo();
// Alpha blending is on when it starts and when it ends; the texture's tint is left white.
void DrawUfo();
