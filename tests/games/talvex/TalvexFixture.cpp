#include "tests/games/talvex/TalvexFixture.h"

#include <cstring>

namespace talvex_test {

game_test::HeadlessOptions Layout() {
    game_test::HeadlessOptions o;
    o.name = "talvex";
    o.folders = {"Data"};
    return o;
}

int Facades::Advance() {
    input.Step();
    return GameFrame();
}

std::string Facades::Where() {
    return "scene " + std::to_string(Scene) + ", scene timer " + std::to_string(SceneTimer) + ", selection " +
           std::to_string(Selection) + ", frame index " + std::to_string(FrameIndex);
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
