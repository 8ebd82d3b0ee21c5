// A recorded flight, saved and played back from its file, repeats itself: the same end state and
// the same number of random values drawn, also when the playback follows a long flight.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

// A flight paused on the ground draws a smoke chance in every paused frame, which its playback
// never pauses to draw: the playback departs from the flight after the pause. Without the pause
// the same inputs play back exactly.
TEST(Resimulation, PauseOnTheGroundMakesThePlaybackDepart) {
    for (int32_t paused : {0, 10}) {
        SCOPED_TRACE(testing::Message() << paused << " paused frames");
        Harness harness{Layout()};
        ResetGame(1);
        Replay.seed = 77;
        GameRand.Seed(77);
        Flight = kStandardStart;
        FrameIndex = 0;
        int32_t pauseAt = -1, pauses = 0;
        for (int32_t step = 0; step < 1500;) {
            if (pauseAt < 0 && Flight.onGround) pauseAt = step;
            if (pauseAt >= 0 && pauses < paused) {
                ++pauses;
                ASSERT_EQ(RunFlightFrame(false, false, false), kFlying);
                continue;
            }
            const Keys k = Weave(step++);
            if (RunFlightFrame(true, k.climb, k.dive) != kFlying) break;
        }
        ASSERT_GE(pauseAt, 0) << "the flight should touch the ground";
        const End recorded = Now();
        const int32_t steps = FrameIndex;
        std::vector<Coin> coins(Coins, Coins + kCoinSlots);
        ASSERT_TRUE(SaveLastReplay());

        ResetGame(99);
        ASSERT_TRUE(LoadLastReplay());
        PlayBack(steps);
        const End played = Now();
        if (paused == 0) {
            ExpectSame(played, recorded);
        } else {
            EXPECT_GE(recorded.draws, played.draws + 10) << "a smoke chance in every paused frame";
            EXPECT_EQ(played.frameIndex, recorded.frameIndex);
            EXPECT_NE(std::memcmp(coins.data(), Coins, sizeof Coins), 0) << "its coins appear elsewhere";
        }
    }
}

}  // namespace
