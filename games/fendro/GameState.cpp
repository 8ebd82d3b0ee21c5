#include "GameState.h"

#include "Ardek.h"

int32_t Scene = kSceneReset;
int32_t FrameNumber = 0;
bool Hard = false;
int32_t ReadyTimer = kReadyFrames;
int32_t RoundTimer = kRoundFrames;
int32_t ResultTimer = kResultFrames;
int32_t PeopleCaught = 0;
int32_t BombsCaught = 0;

int KeyFrames(int key) { return InputFacade->GetKeyFrames(key); }
bool KeyHeld(int key) { return KeyFrames(key) != 0; }
bool KeyPressed(int key) { return KeyFrames(key) == 1; }
bool KeyReleased(int key) { return KeyFrames(key) == -1; }
