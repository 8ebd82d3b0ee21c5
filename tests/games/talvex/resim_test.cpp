// A recorded flight, saved and played back from its file, repeats itself: the same end state and
// the same number of random values drawn, also when the playback follows a long flight.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

using namespace talvex_test;

// Climbs and dives in turns, with a long coast: coins are met, the ground is touched.
Keys Weave(int32_t n) {
    const int32_t phase = n % 240;
    return {phase < 30 || (phase >= 150 && phase < 170), phase >= 60 && phase < 80};
}

struct End {
    FlightState flight;
    RankingEntry result;
    int32_t frameIndex;
    uint64_t draws;
};

End Now() { return {Flight, CurrentResult, FrameIndex, GameRand.draws}; }

void ExpectSame(const End& a, const End& b) {
    EXPECT_EQ(std::memcmp(&a.flight.x, &b.flight.x, sizeof(double) * 5), 0) << a.flight.x << " " << b.flight.x;
    EXPECT_EQ(a.flight.diveFrames, b.flight.diveFrames);
    EXPECT_EQ(a.flight.onGround, b.flight.onGround);
    EXPECT_EQ(a.result.score, b.result.score);
    EXPECT_EQ(a.result.distance, b.result.distance);
    EXPECT_EQ(a.result.coins, b.result.coins);
    EXPECT_EQ(a.frameIndex, b.frameIndex);
    EXPECT_EQ(a.draws, b.draws);
}

// Plays the buffers back for `frames` steps, or until the flight ends.
void PlayBack(int32_t frames) {
    StartReplay();
    ReplayMode = 1;
    FrameIndex = 0;
    for (int32_t n = 0; n < frames; ++n)
        if (RunFlightFrame(true, false, false) != kFlying) return;
}

TEST(Resimulation, RecordedFlightRepeatsFromItsFile) {
    Harness harness{Layout()};
    ResetGame(1);
    const int32_t flown = FlyLive(4711, 20000, Weave);
    const End recorded = Now();
    ASSERT_GT(recorded.result.coins, 0) << "the flight should meet coins";
    ASSERT_TRUE(SaveLastReplay());

    ResetGame(99);
    ASSERT_TRUE(LoadLastReplay());
    PlayBack(flown);
    ExpectSame(Now(), recorded);
}

TEST(Resimulation, PlaybackRightAfterALongFlight) {
    Harness harness{Layout()};
    ResetGame(1);
    const int32_t flown = FlyLive(31337, 1500, Weave);
    const End recorded = Now();
    ASSERT_TRUE(SaveLastReplay());

    // A long live flight leaves a distance well past 2000 in the current result.
    FlyLive(5, 3000, [](int32_t n) { return Keys{n % 20 < 8, n % 20 >= 14}; });
    ASSERT_GT(CurrentResult.distance, 4000);
    ASSERT_TRUE(LoadLastReplay());
    PlayBack(flown);
    ExpectSame(Now(), recorded);
}

// Kept as it is: a flight paused on the ground draws smoke chances that its playback does not.
TEST(Resimulation, PauseOnTheGroundDrawsMoreThanThePlayback) {
    Harness harness{Layout()};
    ResetGame(1);
    FlyLive(8, 2000, [](int32_t) { return Keys{false, false}; });  // glides down and rolls
    ASSERT_TRUE(Flight.onGround);
    const uint64_t before = GameRand.draws;
    for (int i = 0; i < 10; ++i) RunFlightFrame(false, false, false);
    EXPECT_GE(GameRand.draws - before, 10u);  // a smoke chance in every paused frame
}

}  // namespace
