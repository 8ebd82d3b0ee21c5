// talvexdemo: records Talvex's attract-mode demo, "Data/Demo.dat", by flying the game's own flight
// code with an autopilot for the scripted inputs. The demo plays back by re-simulating those
// inputs from the seed, so the flight recorded here is exactly the one every build shows.
//
//   talvexdemo OUTPUT_FILE SUMMARY_FILE
//
// Several seeds are flown; the first flight that lasts the demo's length (else the longest) is
// kept. The summary (seed, frames, end state, generator draws) lets the tests check that the game
// replays the file to the same end: one line "seed frames coins distance x y speed draws" with the
// doubles in hexadecimal, taken when the flight reaches the demo's last frame (or ends before).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Talvex.h"

namespace {

constexpr int kSeeds = 64;
constexpr int32_t kFlightFrames = kDemoFrames + 60;  // a little past the demo's end

// Where the plane heads: the nearest coin in front of it, else a cruising height.
void Autopilot(bool* climb, bool* dive) {
    const FlightState& f = Flight;
    double target = 230;
    double best = 1e9;
    for (const Coin& c : Coins) {
        if (!c.active || c.x < 72) continue;
        const double reach = (c.x - 80) / (f.speed > 1 ? f.speed : 1);  // frames until it passes
        if (reach < best && std::fabs(c.y - f.y) < reach * 3.2 + 12) {
            best = reach;
            target = c.y;
        }
    }
    *climb = false;
    *dive = false;
    if (f.y > 396 || (f.y > target + 6 && f.speed > 3.3)) *climb = true;
    else if (f.y < target - 14 && f.diveFrames < 26 && f.y < 360 && f.speed < 9) *dive = true;
}

// One flight from the standard start; returns the frames flown (FrameIndex at the stall, crash or
// the end of the recording).
int32_t Fly(uint32_t seed, int32_t limit) {
    std::memset(ClimbTrack, 0, sizeof ClimbTrack);
    std::memset(DiveTrack, 0, sizeof DiveTrack);
    std::memset(Coins, 0, sizeof Coins);
    std::memset(SmokePuffs, 0, sizeof SmokePuffs);
    Replay.seed = static_cast<int32_t>(seed);
    GameRand.Seed(seed);
    Flight = kStandardStart;
    CurrentResult = {0, 0, 0};
    ReplayMode = 0;
    Paused = 0;
    FrameIndex = 0;
    while (FrameIndex < limit) {
        bool climb, dive;
        Autopilot(&climb, &dive);
        if (RunFlightFrame(true, climb, dive) != kFlying) break;
    }
    return FrameIndex;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: talvexdemo OUTPUT_FILE SUMMARY_FILE\n");
        return 2;
    }
    uint32_t bestSeed = 1;
    int32_t bestFrames = -1;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const int32_t frames = Fly(seed * 7919u, kFlightFrames);
        if (frames > bestFrames) {
            bestFrames = frames;
            bestSeed = seed * 7919u;
        }
        if (frames >= kFlightFrames) break;
    }
    Fly(bestSeed, kFlightFrames);
    SetStandardStart();
    Replay.frameCount = FrameIndex;
    if (!SaveReplayFile(argv[1])) return 1;

    // The state at the demo's last frame, as the game's playback must reach it.
    Fly(bestSeed, kDemoFrames);
    std::FILE* f = std::fopen(argv[2], "w");
    if (!f) {
        std::fprintf(stderr, "talvexdemo: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(f, "%u %d %d %d %a %a %a %llu\n", bestSeed, FrameIndex, CurrentResult.coins, CurrentResult.distance,
                 Flight.x, Flight.y, Flight.speed, static_cast<unsigned long long>(GameRand.draws));
    std::fclose(f);
    std::printf("talvexdemo: seed %u, %d frames, %d coins, distance %d\n", bestSeed, FrameIndex, CurrentResult.coins,
                CurrentResult.distance);
    return 0;
}
