// Talvex's real code on the real library, headless, in the game's own working data:
// - FlightFrame: one frame of a busy flight, the plane rolling on the ground so that dust and smoke
//   are drawn, with 60 coins spinning on screen and 20 smoke puffs; the game's logic and its
//   drawing into the 640 x 480 back buffer, from the start of the frame to the present (the
//   present is counted apart). Budget: median 1 ms.
// Run: build/bench/talvex/bench_talvex. "median_ms" is the figure to hold against "budget_ms".
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "games/talvex/Talvex.h"
#include "library/Ardek.h"
#include "library/lifecycle/ArdekLibrary.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Seams.h"
#include "platform/window/Seams.h"

namespace {

using bench_support::Median;
using bench_support::Ms;

using Clock = std::chrono::steady_clock;
namespace pw = platform::window;

constexpr int kFrames = 1200;  // 20 s of flight at 60 Hz
constexpr int kCoinsOnScreen = 60;
constexpr int kPuffs = 20;
constexpr double kFrameBudgetMs = 1.0;

// A folder of its own with the game's data linked in, so no file of the game's folder is touched.
struct WorkFolder : bench_support::WorkFolder {
    WorkFolder() : bench_support::WorkFolder("bench_talvex", TALVEX_RUN_DIR, {"Data"}) {}
};

class FlightLibrary : public ArdekLibrary {
public:
    std::vector<double> frameMs, presentMs;

    int BeginFrame() override {
        if (GetPhase() == 4) Steer();
        start_ = Clock::now();
        return ArdekLibrary::BeginFrame();
    }

    int WaitForNextFrame(int endFrame) override {
        const Clock::time_point drawn = Clock::now();
        if (endFrame) EndFrame();
        if (timing_) {
            frameMs.push_back(Ms(drawn - start_));
            presentMs.push_back(Ms(Clock::now() - drawn));
            if (static_cast<int>(frameMs.size()) >= kFrames) SetRunning(0);
        }
        return 0;
    }

private:
    // Before each frame: a live flight held rolling on the ground at speed, its coins and puffs
    // topped up in view.
    void Steer() {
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

    Clock::time_point start_;
    bool timing_ = false;
};

void FlightFrame(benchmark::State& state) {
    WorkFolder folder;
    pw::ResetForTest();
    pw::SelectEventDriver("scripted");
    platform::input::ResetKeyState();
    auto* library = new FlightLibrary();
    TheLibrary = library;
    library->Run(nullptr, nullptr, "", 1);
    const std::vector<double> frames = library->frameMs, presents = library->presentMs;
    delete library;
    TheLibrary = nullptr;
    pw::ResetForTest();
    if (frames.size() < static_cast<size_t>(kFrames) || Scene != kScenePlay) {
        state.SkipWithError("the flight ended before its frames were measured");
        return;
    }
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(frames[i++ % frames.size()] / 1000.0);
    state.counters["median_ms"] = Median(frames);
    state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["present_median_ms"] = Median(presents);
}

}  // namespace

BENCHMARK(FlightFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
