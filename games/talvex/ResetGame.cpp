// Every global of the game back to its program-start value, for a second run in one process.
#include <cstring>

#include "Talvex.h"

void ResetGame(uint32_t seed) {
    Scene = kSceneLogo;
    SceneTimer = 0;
    Selection = 0;
    FrameIndex = 0;
    ReplayEndFrame = 0;
    Paused = ReplayMode = ReplayFromBoard = 0;
    ResultSaved = false;
    Flight = kStandardStart;
    std::memset(Coins, 0, sizeof Coins);
    std::memset(SmokePuffs, 0, sizeof SmokePuffs);
    CurrentResult = {0, 0, 0};
    std::memset(&Replay, 0, sizeof Replay);
    std::memset(ClimbTrack, 0, sizeof ClimbTrack);
    std::memset(DiveTrack, 0, sizeof DiveTrack);
    SetDefaultRankings();
    GameRand.Seed(seed);
}
