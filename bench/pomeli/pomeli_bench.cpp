// Pomeli's real code on the kit, in the game's own working data, under the X server of DISPLAY when one is set
// (else headless on SDL's offscreen driver):
// - StageFrame: one frame of a busy stage (stage 2-6 with its own objects, two more turrets by the
//   walker keeping the air full of bullets, two more chasers and two hazard walkers on screen, and
//   the right button held on a circling cursor, so about
//   256 lights, their sparks and the fairy's trail are alive): the mask pass, the walker, the object
//   pass, the visible pass, the effects and the fairy into the back screen, from the clear to the
//   end of the update; the flip's present is timed apart (with a manual clock, so it never waits).
//   Budget: frame and present together, median 1 ms.
// - StagePlayCpu: the same stage played in real time at 60 frames a second for 15 s, under the real X
//   server when DISPLAY is set: the process's processor time as a share of one core ("cpu_percent";
//   target 5).
// - StartToFirstFrame: a fresh process (forked) from the program's first line to its first present
//   ("median_ms"; budget 100).
// - FlipPacing: sixty flips on the real clock, which the kit holds to 60 a second by itself: the
//   wall time of each run of sixty ("sixty_flips_ms", 1000 expected; "worst_frame_ms" the longest
//   single frame).
// Run: build/bench/pomeli/bench_pomeli.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "bench/support/StartTime.h"
#include "games/pomeli/GameMain.h"
#include "games/pomeli/GameMode.h"
#include "games/pomeli/Resources.h"
#include "kit/Seams.h"
#include "tests/support/KitHeadless.h"

namespace {

// A real X server where there is one, so the present is measured as players get it; the
// benchmarks' main makes the rest headless. Set before main runs.
const bool kOnDisplay = std::getenv("DISPLAY") && setenv("SDL_VIDEODRIVER", "x11", 0) == 0;

using bench_support::Median;
using bench_support::Ms;

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 1200;
constexpr double kFrameBudgetMs = 1.0;

// The harness in a folder of its own with the game's data linked in, so nothing lands in the
// working folder.
game_test::HeadlessOptions Layout() {
    return bench_support::Layout("bench_pomeli", POMELI_RUN_DIR, {"Graphic", "sound", "stage"});
}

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

// Start to the first presented frame: a fresh process each time (forked before SDL is started) runs
// the program from its first line; the kit's present ends it there, sending the time since the fork.
constexpr int kStarts = 20;
constexpr double kStartBudgetMs = 100;

void StartToFirstFrame(benchmark::State& state) {
    game_test::Headless headless(Layout());
    bench_support::TimeStarts(
        state,
        [] {
            kit::seam::OnPresent([] { bench_support::SendStart(bench_support::SinceFork()); });
            PomeliMain();
        },
        kStartBudgetMs);
}
// Registered first: its forks happen before this process has started SDL.
BENCHMARK(StartToFirstFrame)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);

// Stage 2-6 in play with two more turrets, chasers and hazard walkers round the walker.
std::unique_ptr<GameMain> BusyStage() {
    auto stage = std::make_unique<GameMain>(25);
    stage->State = GameMain::kPlay;
    const double wx = stage->Hero.X - stage->ScrollX, wy = stage->Hero.Y - stage->ScrollY;
    for (int i = 0; i < 2; ++i) stage->PlaceObject(wx - 60 + 120 * i, wy - 150, kListObjects, kTurret, kTurret);
    for (int i = 0; i < 2; ++i) stage->PlaceObject(wx - 250 + 500 * i, wy - 200, kListObjects, kChaser, kChaser);
    for (int i = 0; i < 2; ++i)
        stage->PlaceObject(wx - 200 + 400 * i, wy - 40, kListObjects, kHazardWalker, kHazardWalker);
    return stage;
}

// The kit started in the guard's window with the circling mouse and every resource loaded; false,
// with the run skipped, when no window opens.
bool StartWithResources(benchmark::State& state, CirclingMouse& mouse) {
    kit::seam::UseMouseSource(&mouse);
    kit::SetWindowText("pomeli");
    if (kit::Start() != 0) {
        state.SkipWithError("no window");
        return false;
    }
    LoadResources();
    return true;
}

// Keeps the stage in play: the timing is of a full frame, whatever the walker meets.
void KeepInPlay(GameMain& stage) {
    if (stage.State != GameMain::kPlay) stage.State = GameMain::kPlay;
    stage.FrameCounter %= 120;
}

// The process's processor time so far (all its threads), from /proc as a player's tools read it.
double ProcessCpuSeconds() {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Fields 14 and 15 (user and system ticks) follow the command name's closing parenthesis.
    const char* p = std::strrchr(buf, ')');
    unsigned long long utime = 0, stime = 0;
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void StageFrame(benchmark::State& state) {
    game_test::HeadlessOptions layout = Layout();
    layout.manualClock = true;  // the present is timed alone: the flip never waits
    layout.clockStart = 1000;
    layout.frameLimit = 0;
    game_test::KitHeadless headless(layout);
    CirclingMouse mouse;
    if (!StartWithResources(state, mouse)) return;
    std::vector<double> frameMs, presentMs;
    for (auto _ : state) {
        std::unique_ptr<GameMain> stage = BusyStage();
        frameMs.clear();
        presentMs.clear();
        for (int f = 0; f < kFrames; ++f) {
            KeepInPlay(*stage);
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
}
BENCHMARK(StageFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// The busy stage played in real time for 15 s: the kit holds it to 60 frames a second, and the
// process's processor time over the wall time is the share of one core it takes ("cpu_percent";
// target: 5). Under a real X server when DISPLAY is set, as the game is played.
void StagePlayCpu(benchmark::State& state) {
    game_test::HeadlessOptions layout = Layout();
    layout.scriptedEvents = false;  // the window's own events, as in play
    game_test::KitHeadless headless(layout);
    CirclingMouse mouse;
    if (!StartWithResources(state, mouse)) return;
    constexpr int kPlayFrames = 15 * kit::kFrameRate;
    for (auto _ : state) {
        std::unique_ptr<GameMain> stage = BusyStage();
        for (int f = 0; f < 60; ++f) {  // the pacing under way first
            kit::ClearBackScreen();
            stage->Update();
            kit::Flip();
        }
        const double cpu0 = ProcessCpuSeconds();
        const Clock::time_point start = Clock::now();
        for (int f = 0; f < kPlayFrames; ++f) {
            KeepInPlay(*stage);
            kit::ProcessMessages();
            kit::ClearBackScreen();
            stage->Update();
            kit::Flip();
        }
        const double wall = Ms(Clock::now() - start) / 1000.0, cpu = ProcessCpuSeconds() - cpu0;
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["fps"] = kPlayFrames / wall;
    }
    state.counters["target_percent"] = 5;
}
BENCHMARK(StagePlayCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

void FlipPacing(benchmark::State& state) {
    game_test::KitHeadless headless(Layout());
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
}
BENCHMARK(FlipPacing)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
