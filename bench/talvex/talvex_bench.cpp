// Talvex's real code on the real library, headless, in the game's own working data:
// - FlightFrame: one frame of a busy flight, the plane rolling on the ground so that dust and smoke
//   are drawn, with 60 coins spinning on screen and 20 smoke puffs; the game's logic and its
//   drawing into the 640 x 480 back buffer, from the start of the frame to the present (the
//   present is counted apart). Budget: median 1 ms.
// Run: build/bench/talvex/bench_talvex. "median_ms" is the figure to hold against "budget_ms".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "bench/support/TimedLibrary.h"
#include "games/talvex/Talvex.h"
#include "library/Ardek.h"
#include "library/lifecycle/ArdekLibrary.h"

namespace {

using bench_support::Median;

constexpr int kFrames = 1200;  // 20 s of flight at 60 Hz
constexpr int kCoinsOnScreen = 60;
constexpr int kPuffs = 20;
constexpr double kFrameBudgetMs = 1.0;

// The harness in a folder of its own with the game's data linked in, so no file of the game's folder
// is touched.
game_test::HeadlessOptions Layout() { return bench_support::Layout("bench_talvex", TALVEX_RUN_DIR, {"Data"}); }

class FlightLibrary : public bench_support::TimedLibrary {
public:
    FlightLibrary() : TimedLibrary(kFrames) {}

private:
    // Before each frame: a live flight held rolling on the ground at speed, its coins and puffs
    // topped up in view.
    void Steer() override {
        if (!timing_) {
            timing_ = true;
            GameRand.Seed(7);
            Scene = kScenePlay;
            SceneTimer = 0;
            ReplayMode = 0;
            Paused = 0;
            Flight = {0, 438, 6, 0, 0, 0, 1};
        }
        Flight.speed = 6;
        Flight.y = 438;
        int active = 0;
        for (Coin& c : Coins) active += c.active;
        for (int i = 0; i < kCoinSlots && active < kCoinsOnScreen; ++i) {
            Coin& c = Coins[i];
            if (c.active) continue;
            c = {40.0 + (i * 53) % 600, 30.0 + (i * 37) % 380, 0.1 * i, 0.1, 1};
            ++active;
        }
        for (int i = 0; i < kPuffs; ++i)
            if (SmokePuffs[i].life <= 0) SmokePuffs[i] = {56.0 - i % 16, 448, 12 + i % 9};
    }
};

void FlightFrame(benchmark::State& state) {
    game_test::Headless headless(Layout());
    std::vector<double> frames, presents;
    {
        bench_support::HeadlessRun<FlightLibrary> run;
        frames = run->frameMs;
        presents = run->presentMs;
    }
    if (frames.size() < static_cast<size_t>(kFrames) || Scene != kScenePlay) {
        state.SkipWithError("the flight ended before its frames were measured");
        return;
    }
    bench_support::ReportFrames(state, frames, kFrameBudgetMs);
    state.counters["present_median_ms"] = Median(presents);
}

}  // namespace

BENCHMARK(FlightFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
