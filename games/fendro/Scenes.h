// The scene machine: each function runs one frame of its scene and returns the next scene.
#pragma once
#include <cstdint>

int32_t ResetScene();
int32_t TitleScene();
int32_t NewGameScene();
// The round: READY countdown, 30 seconds of play, the results.
int32_t PlayScene();

// The function of the scene `scene` (reset for an unknown number).
int32_t RunScene(int32_t scene);
