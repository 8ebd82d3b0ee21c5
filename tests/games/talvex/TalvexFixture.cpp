#include "tests/games/talvex/TalvexFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace talvex_test {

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

WorkFolder::WorkFolder() : game_test::WorkFolder("talvex") { mkdir("Data", 0755); }

int Facades::Frame() {
    input.Step();
    return GameFrame();
}

int32_t FlyLive(uint32_t seed, int32_t frames, Keys (*keys)(int32_t frame)) {
    Replay.seed = static_cast<int32_t>(seed);
    GameRand.Seed(seed);
    Flight = kStandardStart;
    std::memset(Coins, 0, sizeof Coins);
    std::memset(SmokePuffs, 0, sizeof SmokePuffs);
    CurrentResult = {0, 0, 0};
    ReplayMode = 0;
    FrameIndex = 0;
    for (int32_t n = 0; n < frames; ++n) {
        const Keys k = keys(n);
        if (RunFlightFrame(true, k.climb, k.dive) != kFlying) return n + 1;
    }
    return frames;
}

}  // namespace talvex_test
