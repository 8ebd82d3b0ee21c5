// One frame of Sorvin, logic and drawing through the library to the 800x450 back buffer and its
// present, headless: the program runs from a new game at level 6 (an enemy every second) for 900
// frames on a hand-driven clock, so no frame waits. Reported as milliseconds a frame.
// Run: build/bench/sorvin/bench_sorvin (SDL_VIDEODRIVER=offscreen is set when none is given).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "Ardek.h"
#include "ArdekLibrary.h"
#include "Enemy.h"
#include "GameState.h"

#include "platform/base/Clock.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Window.h"

namespace {

constexpr int kFrames = 900;
constexpr int kScanEscape = 41;

void RunGame(benchmark::State& state) {
    char tmpl[] = "/tmp/sorvin_bench_XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = tmpl;
    if (std::system(("cp -r '" SORVIN_RUN_DIR "/data' '" + dir + "/'").c_str()) != 0 || chdir(dir.c_str()) != 0) {
        state.SkipWithError("no working folder");
        return;
    }
    platform::base::ManualClock clock(1000);
    platform::base::InstallTestClock(&clock);
    double total = 0;
    for (auto _ : state) {
        platform::window::ResetForTest();
        platform::window::SelectEventDriver("scripted");
        platform::input::ResetKeyState();
        ResetFrameWaitWindows();
        ResetGameState();
        Scene = kSceneStageIntro;
        SceneTimer = 60;  // the new game is set up on the first frame
        KillCount = 150;
        platform::window::ScriptKey(kFrames, kScanEscape, true);
        TheLibrary = new ArdekLibrary();
        auto start = std::chrono::steady_clock::now();
        TheLibrary->Run(nullptr, nullptr, "", 1);
        total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        delete TheLibrary;
        TheLibrary = nullptr;
        state.SetIterationTime(total / 1000.0);
        state.counters["ms_per_frame"] = total / kFrames;
        state.counters["enemies"] = static_cast<double>(EnemyPool.active.size());
    }
    platform::base::InstallTestClock(nullptr);
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(RunGame)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
