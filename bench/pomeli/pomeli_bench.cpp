// Pomeli's real code on the kit, headless, in the game's own working data:
// - StageFrame: one frame of a busy stage (stage 2-6 with its own objects, two more turrets by the
//   walker keeping the air full of bullets, two more chasers and two hazard walkers on screen, and
//   the right button held on a circling cursor, so about
//   256 lights, their sparks and the fairy's trail are alive): the mask pass, the walker, the object
//   pass, the visible pass, the effects and the fairy into the back screen, from the clear to the
//   end of the update; the flip's present is timed apart (with a manual clock, so it never waits).
//   Budget: frame and present together, median 1 ms.
// - FlipPacing: sixty flips on the real clock, which the kit holds to 60 a second by itself: the
//   wall time of each run of sixty ("sixty_flips_ms", 1000 expected; "worst_frame_ms" the longest
//   single frame).
// Run: build/bench/pomeli/bench_pomeli.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "games/pomeli/GameMain.h"
#include "games/pomeli/Resources.h"
#include "kit/Seams.h"
#include "platform/base/Clock.h"

namespace {

using bench_support::Median;
using bench_support::Ms;

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 1200;
constexpr double kFrameBudgetMs = 1.0;

// A folder of its own with the game's data linked in, so nothing lands in the working folder.
struct WorkFolder : bench_support::WorkFolder {
    WorkFolder() : bench_support::WorkFolder("bench_pomeli", POMELI_RUN_DIR, {"Graphic", "sound", "stage"}) {}
};

// The cursor circling the middle of the screen with the right button held: a light every frame.
class CirclingMouse : public kit::seam::MouseSource {
public:
    void Position(int* x, int* y) override {
        double a = 0.15 * static_cast<double>(kit::seam::FlipCount());
        *x = 320 + static_cast<int>(120 * std::cos(a));
        *y = 240 + static_cast<int>(120 * std::sin(a));
    }
    int Buttons() override { return kit::kMouseRight; }
    void Warp(int, int) override {}
};

void StageFrame(benchmark::State& state) {
    WorkFolder folder;
    CirclingMouse mouse;
    platform::base::ManualClock clock(1000);
    platform::base::InstallTestClock(&clock);
    kit::seam::UseMouseSource(&mouse);
    kit::SetWindowText("pomeli");
    if (kit::Start() != 0) {
        state.SkipWithError("no window");
        return;
    }
    LoadResources();
    std::vector<double> frameMs, presentMs;
    for (auto _ : state) {
        auto stage = std::make_unique<GameMain>(25);
        stage->State = GameMain::kPlay;
        const double wx = stage->Hero.X - stage->ScrollX, wy = stage->Hero.Y - stage->ScrollY;
        for (int i = 0; i < 2; ++i) stage->PlaceObject(wx - 60 + 120 * i, wy - 150, kListObjects, kTurret, kTurret);
        for (int i = 0; i < 2; ++i) stage->PlaceObject(wx - 250 + 500 * i, wy - 200, kListObjects, kChaser, kChaser);
        for (int i = 0; i < 2; ++i)
            stage->PlaceObject(wx - 200 + 400 * i, wy - 40, kListObjects, kHazardWalker, kHazardWalker);
        frameMs.clear();
        presentMs.clear();
        for (int f = 0; f < kFrames; ++f) {
            // Keep the stage in play: the timing is of a full frame, whatever the walker meets.
            if (stage->State != GameMain::kPlay) stage->State = GameMain::kPlay;
            stage->FrameCounter %= 120;
            const Clock::time_point start = Clock::now();
            kit::ClearBackScreen();
            stage->Update();
            const Clock::time_point drawn = Clock::now();
            kit::Flip();
            presentMs.push_back(Ms(Clock::now() - drawn));
            frameMs.push_back(Ms(drawn - start));
        }
        int lights = 0, objects = 0;
        for (const EfectData& e : stage->Effects) lights += e.Active && e.Kind == kLight;
        for (const EnemyData& o : stage->Objects) objects += o.Active;
        state.counters["lights"] = lights;
        state.counters["objects"] = objects;
    }
    state.counters["frame_median_ms"] = Median(frameMs);
    state.counters["present_median_ms"] = Median(presentMs);
    state.counters["median_ms"] = Median(bench_support::Sums(frameMs, presentMs));
    state.counters["budget_ms"] = kFrameBudgetMs;
    kit::seam::Reset();
    platform::base::InstallTestClock(nullptr);
}
BENCHMARK(StageFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void FlipPacing(benchmark::State& state) {
    if (kit::Start() != 0) {
        state.SkipWithError("no window");
        return;
    }
    std::vector<double> runs;
    double worst = 0;
    kit::Flip();  // the pacing starts here
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        for (int i = 0; i < 60; ++i) {
            kit::ClearBackScreen();
            kit::Flip();
            const Clock::time_point now = Clock::now();
            worst = std::max(worst, Ms(now - last));
            last = now;
        }
        runs.push_back(Ms(Clock::now() - start));
    }
    state.counters["sixty_flips_ms"] = Median(runs);
    state.counters["worst_frame_ms"] = worst;
    kit::seam::Reset();
}
BENCHMARK(FlipPacing)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
