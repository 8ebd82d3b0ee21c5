// Every global of the game back to its program-start value, for a second run in one process.
#include "Creatures.h"
#include "GameState.h"
#include "Random.h"
#include "Ufo.h"

void ResetGame(uint32_t seed) {
    Scene = kSceneReset;
    FrameNumber = 0;
    Hard = false;
    ReadyTimer = kReadyFrames;
    RoundTimer = kRoundFrames;
    ResultTimer = kResultFrames;
    PeopleCaught = BombsCaught = 0;
    ResetUfo();
    InitializeCreatureTable();
    InitializeEffectTable();
    TheRuntimeRandom.Seed(seed);
    Random = &TheRuntimeRandom;
}
