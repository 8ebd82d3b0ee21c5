// The flight step: one step from a given state with given inputs, against the state it must give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

// A generator state whose next value leaves the coin chance alone (value % 30 != 0).
constexpr uint32_t kNoCoinSeed = 1;  // first value 41

struct StepCase {
    const char* name;
    FlightState in;
    bool climb, dive;
    FlightState out;
    FlightOutcome outcome;
};

// Fields: x, y, speed, vy, angle, dive frames, on ground.
const StepCase kSteps[] = {
    {"coasting: rises by vy, falls half a pixel, vy eases",
     {0, 100, 6, -2, 0, 0, 0},
     false,
     false,
     {6, 98.5, 6, -1.95, 0, 0, 0},
     kFlying},
    {"climb above 3: lift by speed/50+2, speed -0.15, vy held at -1 or below",
     {0, 100, 6, -0.5, 0, 0, 0},
     true,
     false,
     {5.85, 100 - (6.0 / 50 + 2) - 1 + 0.5, 5.85, -0.95, -30, 0, 0},
     kFlying},
    {"climb keeps a vy already below -1",
     {0, 100, 6, -2, 0, 0, 0},
     true,
     false,
     {5.85, 100 - (6.0 / 50 + 2) - 2 + 0.5, 5.85, -1.95, -30, 0, 0},
     kFlying},
    {"climb at speed 3: angle -20, no lift, no cost",
     {0, 100, 3, 0, 0, 0, 0},
     true,
     false,
     {3, 100.5, 3, 0, -20, 0, 0},
     kFlying},
    {"climb low at 420 or below: lift without the angle",
     {0, 420, 6, 0, 0, 0, 0},
     true,
     false,
     {5.85, 420 - (6.0 / 50 + 2) - 1 + 0.5, 5.85, -0.95, 0, 0, 0},
     kFlying},
    {"dive in the air: speed +0.1, count +1, angle 30, 2.5 down",
     {0, 100, 6, 0, 0, 4, 0},
     false,
     true,
     {6.1, 103, 6.1, 0, 30, 5, 0},
     kFlying},
    {"dive on the ground: nothing, the count kept",
     {0, 438, 6, 0, 0, 7, 1},
     false,
     true,
     {6, 438, 5.8, 0, 0, 7, 1},
     kFlying},
    {"no dive input clears the count", {0, 100, 6, 0, 0, 20, 0}, false, false, {6, 100.5, 6, 0, 0, 0, 0}, kFlying},
    {"landing: within 10 of the ground, speed -0.2, held at 438",
     {0, 437.6, 6, 0, 0, 0, 0},
     false,
     false,
     {6, 438, 5.8, 0, 0, 0, 1},
     kFlying},
    {"climbing off the ground: no longer on it, the angle kept low",
     {0, 438, 6, 0, 0, 0, 1},
     true,
     false,
     {5.85, 438 - (6.0 / 50 + 2) - 1 + 0.5, 5.85, -0.95, 0, 0, 0},
     kFlying},
    {"just above the ground: no landing", {0, 437.4, 6, 0, 0, 0, 0}, false, false, {6, 437.9, 6, 0, 0, 0, 0}, kFlying},
    {"the 31st dive frame near the ground crashes",
     {0, 437.5, 6, 0, 0, 30, 0},
     false,
     true,
     {6.1, 440.5, 6.1, 0, 30, 31, 0},
     kCrashed},
    {"exactly 8 above the ground is no crash",
     {0, 437, 6, 0, 0, 30, 0},
     false,
     true,
     {6.1, 440, 6.1, 0, 30, 31, 0},
     kFlying},
    {"an armed dive high up skips the ground test",
     {0, 200, 6, 0, 0, 31, 0},
     false,
     true,
     {6.1, 203, 6.1, 0, 30, 32, 0},
     kFlying},
    {"an armed dive not yet within 8 of the ground",
     {0, 436, 6, 0, 0, 31, 0},
     false,
     true,
     {6.1, 439, 6.1, 0, 30, 32, 0},
     kFlying},
    {"speed below 0 on the ground stalls",
     {0, 438, 0.1, 0, 0, 0, 1},
     false,
     false,
     {0.1, 438, 0.1 - 0.2, 0, 0, 0, 1},
     kStalled},
    {"speed down to exactly 0 is no stall",
     {0, 438, 0.2, 0, 0, 0, 1},
     false,
     false,
     {0.2, 438, 0, 0, 0, 0, 1},
     kFlying},
    {"a stall replaces a crash of the same frame",
     {0, 437.5, -0.2, 0, 0, 30, 0},
     false,
     true,
     {-0.1, 440.5, -0.1, 0, 30, 31, 0},
     kStalled},
    {"vy keeps its first value that is not negative",
     {0, 100, 6, -0.02, 0, 0, 0},
     false,
     false,
     {6, 100 - 0.02 + 0.5, 6, -0.02 + 0.05, 0, 0, 0},
     kFlying},
};

TEST(FlightStep, Table) {
    for (const StepCase& c : kSteps) {
        ResetGame(kNoCoinSeed);
        Flight = c.in;
        const FlightOutcome outcome = FlightStep(c.climb, c.dive);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_DOUBLE_EQ(Flight.x, c.out.x);
        EXPECT_DOUBLE_EQ(Flight.y, c.out.y);
        EXPECT_DOUBLE_EQ(Flight.speed, c.out.speed);
        EXPECT_DOUBLE_EQ(Flight.vy, c.out.vy);
        EXPECT_EQ(Flight.angle, c.out.angle);
        EXPECT_EQ(Flight.diveFrames, c.out.diveFrames);
        EXPECT_EQ(Flight.onGround, c.out.onGround);
        EXPECT_EQ(FrameIndex, 1);
        EXPECT_EQ(ClimbTrack[0], c.climb ? 1 : 0);
        EXPECT_EQ(DiveTrack[0], c.dive ? 1 : 0);
        EXPECT_EQ(GameRand.draws, 1u);  // the coin chance only
    }
}

TEST(FlightStep, CoinsAreTakenWithin16PixelsAndLeaveBelowMinus8) {
    struct Case {
        double x, y;  // the coin before the step (the plane moves 6 and sits at y 100.5 after)
        bool taken, stays;
    };
    const Case cases[] = {
        {86, 100.5, true, false},       // dead centre after moving
        {86 + 16, 100.5, true, false},  // 16 away: taken
        {86 + 17, 100.5, false, true},
        {86, 100.5 + 16, true, false},
        {86 + 12, 100.5 - 12, false, true},  // 12^2 + 12^2 > 256
        {-1.9, 0, false, true},              // -7.9 after moving
        {-2.1, 0, false, false},             // -8.1: leaves
    };
    for (const Case& c : cases) {
        ResetGame(kNoCoinSeed);
        Flight = {0, 100, 6, 0, 0, 0, 0};
        Coins[5] = {c.x, c.y, 0, 0.1, 1};
        FlightStep(false, false);
        SCOPED_TRACE(testing::Message() << "coin at " << c.x << ", " << c.y);
        EXPECT_EQ(CurrentResult.coins, c.taken ? 1 : 0);
        EXPECT_EQ(Coins[5].active, c.stays ? 1 : 0);
        EXPECT_DOUBLE_EQ(Coins[5].phase, 0.1);
        EXPECT_DOUBLE_EQ(Flight.speed, c.taken ? 6.3 : 6);
        EXPECT_DOUBLE_EQ(Flight.vy, c.taken ? -2.5 : 0);
    }
}

TEST(FlightStep, TakenCoinSpeedsTheSlotsAfterIt) {
    ResetGame(kNoCoinSeed);
    Flight = {0, 100, 6, 0, 0, 0, 0};
    Coins[0] = {300, 50, 0, 0.1, 1};
    Coins[1] = {86, 100.5, 0, 0.1, 1};
    Coins[2] = {300, 50, 0, 0.1, 1};
    SmokePuffs[0] = {50, 448, 5};
    SmokePuffs[3] = {50, 448, 5};
    FlightStep(false, false);
    EXPECT_DOUBLE_EQ(Coins[0].x, 294);
    EXPECT_DOUBLE_EQ(Coins[2].x, 300 - 6.3);
    EXPECT_DOUBLE_EQ(SmokePuffs[0].x, 50 - 6 / 1.5);
    EXPECT_DOUBLE_EQ(SmokePuffs[3].x, 50 - 6.3 / 1.5);
    EXPECT_EQ(SmokePuffs[3].life, 4);
    EXPECT_DOUBLE_EQ(SmokePuffs[3].y, 447);
}

// Finds a seed whose first value passes the coin chance with this divisor and with neither
// neighbour (for a divisor above 1).
uint32_t SeedForCoin(int divisor) {
    for (uint32_t s = 1;; ++s) {
        RuntimeRand r;
        r.Seed(s);
        const int v = r.Next();
        if (v % divisor != 0) continue;
        if (divisor == 1 || (v % (divisor + 1) != 0 && v % (divisor - 1) != 0)) return s;
    }
}

TEST(FlightStep, CoinChanceByDistance) {
    struct Case {
        int32_t distance;
        int divisor;
    };
    // 30 at the start, one more for every 2000; a distance the game cannot reach still divides by 1.
    const Case cases[] = {{0, 30}, {1999, 30}, {2000, 31}, {4000, 32}, {-60000, 1}, {INT32_MIN, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        const uint32_t seed = SeedForCoin(c.divisor);
        ResetGame(seed);
        CurrentResult.distance = c.distance;
        FlightStep(false, false);
        EXPECT_EQ(GameRand.draws, 3u);  // the chance, then x and y
        EXPECT_EQ(Coins[0].active, 1);
        EXPECT_GE(Coins[0].x, 648 - 6);
        EXPECT_LE(Coins[0].x, 711 - 6);
        EXPECT_GE(Coins[0].y, 24);
        EXPECT_LE(Coins[0].y, 423);
        if (c.divisor > 1) {
            ResetGame(seed);
            CurrentResult.distance = c.distance + 2000;  // the next divisor: no coin
            FlightStep(false, false);
            EXPECT_EQ(GameRand.draws, 1u);
        }
    }
}

// A coin appears at x 648..711, y 24..423 and a smoke puff at x 41..56 on the ground with a life of
// 12..20, each value a draw of the generator in this order.
TEST(FlightStep, SpawnsTakeTheirPlaceFromTheGenerator) {
    for (uint32_t seed : {1u, 2u, 3u, 77u, 4711u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ResetGame(seed);
        RuntimeRand r = GameRand;
        Coins[0].active = 1;
        SpawnCoin();
        const double x = r.Next() % 64 + 648, y = r.Next() % 400 + 24;
        EXPECT_EQ(Coins[1].x, x);
        EXPECT_EQ(Coins[1].y, y);
        EXPECT_EQ(Coins[1].phase, 0);
        EXPECT_EQ(Coins[1].phaseStep, 0.1);
        EXPECT_EQ(Coins[1].active, 1);
        SmokePuffs[0].life = 3;
        SpawnSmoke();
        const int life = r.Next() % 9 + 12;
        const double px = 56 - r.Next() % 16;
        EXPECT_EQ(SmokePuffs[1].life, life);
        EXPECT_EQ(SmokePuffs[1].x, px);
        EXPECT_EQ(SmokePuffs[1].y, 448);
        EXPECT_EQ(GameRand.draws, 4u);
    }
}

TEST(FlightStep, FullPoolsDrawNothingMore) {
    const uint32_t seed = SeedForCoin(30);
    ResetGame(seed);
    for (Coin& c : Coins) c = {5000, 0, 0, 0.1, 1};
    FlightStep(false, false);
    EXPECT_EQ(GameRand.draws, 1u);

    ResetGame(1);
    Flight = {0, 438, 6, 0, 0, 0, 1};
    for (SmokePuff& p : SmokePuffs) p = {0, 0, 50};
    RunFlightFrame(false, false, false);  // paused on the ground: the smoke chance alone
    EXPECT_EQ(GameRand.draws, 1u);
}

TEST(FlightStep, FrameIndexStopsAtTheLastEntry) {
    ResetGame(1);
    FrameIndex = kLastFrameIndex;
    FlightStep(true, true);
    EXPECT_EQ(FrameIndex, kLastFrameIndex);
    EXPECT_EQ(ClimbTrack[kLastFrameIndex], 1);
    FlightStep(false, false);
    EXPECT_EQ(ClimbTrack[kLastFrameIndex], 0);  // rewritten each frame
}

TEST(FlightResult, ScoreAndDistanceHeldInRange) {
    struct Case {
        double x;
        int32_t coins;
        int32_t distance, score;
    };
    const Case cases[] = {
        {1234.9, 3, 1234, 423400},    {0, 999, 0, 99900000}, {5e9, 0, INT32_MAX, kScoreMax},  // a distance past 32 bits
        {100, 30000, 100, kScoreMax},  // coins x 100000 past 32 bits
        {std::nan(""), 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetGame(1);
        Flight.x = c.x;
        CurrentResult.coins = c.coins;
        UpdateResult();
        EXPECT_EQ(CurrentResult.distance, c.distance) << c.x;
        EXPECT_EQ(CurrentResult.score, c.score) << c.x;
    }
}

TEST(FlightResult, SmokeOnTheGroundAlsoWhilePaused) {
    ResetGame(0);  // first value 38: even, so a puff
    Flight = {0, 438, 6, 0, 0, 0, 1};
    RunFlightFrame(false, false, false);
    EXPECT_GE(SmokePuffs[0].life, 12);
    EXPECT_LE(SmokePuffs[0].life, 20);
    EXPECT_EQ(SmokePuffs[0].y, 448);
    EXPECT_EQ(GameRand.draws, 3u);
}

}  // namespace
