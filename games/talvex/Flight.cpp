// The flight: the step of the Play scene in its exact order, coins, smoke, distance and score.
// Replays re-run this step from a stored seed and start, so every operation on doubles and every
// draw of the generator stays in the order given here (see CMakeLists.txt for the floating-point
// flags that keep it so).
#include <cmath>
#include <cstring>

#include "Ardek.h"
#include "Talvex.h"

FlightState Flight = kStandardStart;
Coin Coins[kCoinSlots];
SmokePuff SmokePuffs[kSmokeSlots];
RankingEntry CurrentResult;
RuntimeRand GameRand;

int32_t ToInt32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void ResetFlight() {
    Replay.seed = static_cast<int32_t>(MillisecondClock());
    GameRand.Seed(static_cast<uint32_t>(Replay.seed));
    Flight = kStandardStart;
    std::memset(Coins, 0, sizeof Coins);
    std::memset(SmokePuffs, 0, sizeof SmokePuffs);
    CurrentResult = {0, 0, 0};
    Paused = 0;
}

void SpawnCoin() {
    for (Coin& c : Coins) {
        if (c.active) continue;
        c.phase = 0;
        c.phaseStep = 0.1;
        c.active = 1;
        c.x = GameRand.Next() % 64 + 648;
        c.y = GameRand.Next() % 400 + 24;
        return;
    }
}

void SpawnSmoke() {
    for (SmokePuff& p : SmokePuffs) {
        if (p.life > 0) continue;
        p.life = GameRand.Next() % 9 + 12;
        p.x = 56 - GameRand.Next() % 16;
        p.y = 448;
        return;
    }
}

FlightOutcome FlightStep(bool climbKey, bool diveKey) {
    FlightState& f = Flight;
    FlightOutcome outcome = kFlying;
    f.angle = 0;
    bool climb, dive;
    if (ReplayMode) {
        climb = ClimbTrack[FrameIndex] != 0;
        dive = DiveTrack[FrameIndex] != 0;
    } else {
        ClimbTrack[FrameIndex] = 0;
        DiveTrack[FrameIndex] = 0;
        climb = climbKey;
        dive = diveKey;
    }
    if (climb) {
        ClimbTrack[FrameIndex] = 1;
        if (f.y < 420) f.angle = f.speed <= 3 ? -20 : -30;
        if (f.speed > 3) {
            f.y = f.y - (f.speed / 50 + 2);
            f.speed = f.speed - 0.15;
            if (f.vy > -1) f.vy = -1;
        }
    }
    if (dive) {
        DiveTrack[FrameIndex] = 1;
        if (!f.onGround) {
            f.speed = f.speed + 0.1;
            f.diveFrames += 1;
            f.angle = 30;
            f.y = f.y + 2.5;
        }
    } else {
        f.diveFrames = 0;
    }
    if (FrameIndex < kLastFrameIndex) ++FrameIndex;
    f.x = f.x + f.speed;
    const double height = (f.y + f.vy) + 0.5;
    if (f.vy < 0) f.vy = f.vy + 0.05;
    f.onGround = 0;
    f.y = height;
    if (f.diveFrames > 30) {
        if (f.y + 8 > kGroundY) outcome = kCrashed;
    } else if (f.y + 10 > kGroundY) {
        f.speed = f.speed - 0.2;
        f.y = 438;
        f.onGround = 1;
    }
    if (f.speed < 0) outcome = kStalled;

    // The divisor shrinks the chance as the distance grows; held at 1 or more whatever the distance.
    int32_t divisor = CurrentResult.distance / 2000 + 30;
    if (divisor < 1) divisor = 1;
    if (GameRand.Next() % divisor == 0) SpawnCoin();

    for (int i = 0; i < kCoinSlots; ++i) {
        Coin& c = Coins[i];
        if (c.active) {
            c.phase = c.phase + c.phaseStep;
            c.x = c.x - f.speed;
            const double dx = c.x - 80, dy = c.y - f.y;
            if (dx * dx + dy * dy <= 256) {
                f.speed = f.speed + 0.3;
                if (CurrentResult.coins < INT32_MAX) CurrentResult.coins += 1;
                c.active = 0;
                f.vy = -2.5;
            }
            if (c.x < -8) c.active = 0;
        }
        SmokePuff& p = SmokePuffs[i];
        if (p.life > 0) {
            p.life -= 1;
            p.y = p.y - 1;
            p.x = p.x - f.speed / 1.5;
        }
    }
    return outcome;
}

// Computed in 64 bits and held at the shown maximum: coins x 100000 passes 32 bits long before a
// flight ends.
void UpdateResult() {
    CurrentResult.distance = ToInt32(std::trunc(Flight.x));
    int64_t score = (static_cast<int64_t>(CurrentResult.coins) * 1000 + CurrentResult.distance) * 100;
    if (score > kScoreMax) score = kScoreMax;
    if (score < 0) score = 0;
    CurrentResult.score = static_cast<int32_t>(score);
}

FlightOutcome RunFlightFrame(bool step, bool climbKey, bool diveKey) {
    FlightOutcome outcome = step ? FlightStep(climbKey, diveKey) : kFlying;
    UpdateResult();
    // The ground's smoke chance is drawn in every frame on the ground, paused or not.
    if (Flight.onGround && GameRand.Next() % 2 == 0) SpawnSmoke();
    return outcome;
}

void DrawCoin(const Coin& c) {
    const double f = std::cos(c.phase);
    DrawFacade->DrawRegionStretchedCentered(kTexCoin, ToInt32(c.x), ToInt32(c.y), f > 0 ? 0 : 16, 0, 16, 16,
                                            ToInt32(16 * std::fabs(f)), 16, 0);
}

void DrawField() {
    const int32_t distance = CurrentResult.distance;
    const int planeY = ToInt32(Flight.y);
    DrawFacade->DrawRegion(kTexBack, 0, 0, distance, 0, 640, 480, 0);
    DrawFacade->DrawRegionRotatedDegrees(kTexPlane, 80, planeY, 0, 24 * ((distance / 24) % 3), 72, 24, Flight.angle, 0);
    if (Flight.onGround)
        DrawFacade->DrawRegionCentered(kTexSmoke, 72, planeY, 0, 24 * ((ToInt32(Flight.x + 12) / 46) % 2), 72, 24, 0);
    for (int i = 0; i < kCoinSlots; ++i) {
        if (Coins[i].active) DrawCoin(Coins[i]);
        const SmokePuff& p = SmokePuffs[i];
        if (p.life > 0) {
            DrawFacade->SetTextureOpacity(kTexSmoke, 160 + 4 * p.life);
            DrawFacade->DrawRegionScaledCentered(kTexSmoke, ToInt32(p.x), ToInt32(p.y), 72, 0, 16, 16,
                                                 1.5 / std::sqrt(std::sqrt(static_cast<double>(p.life))), 0);
        }
    }
    DrawFacade->SetTextureOpacity(kTexSmoke, 192);
    DrawFacade->DrawRegion(kTexBack, 0, 448, distance, 448, 640, 32, 0);
}
