// Kadrun's real code on the real library, headless, with the program's own resources:
// - BusyBattle: one frame of a busy battle: every lane full of blocks (the spawn interval down to
//   one frame), eight pickups on the field, the soldier jumping and swinging under scripted keys,
//   the panel's texts in the 48-pixel gothic face. The game's logic and drawing into the 640 x 480
//   back buffer, and the present, timed apart. Budget: frame and present together, median 1 ms.
// Run: build/bench/kadrun/bench_kadrun. "median_ms" (frame + present) is the figure to hold against
// "budget_ms".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "bench/support/TimedLibrary.h"
#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "games/kadrun/Soldier.h"
#include "library/Ardek.h"
#include "library/lifecycle/ArdekLibrary.h"

#include "platform/input/KeyCodes.h"
#include "platform/input/Seams.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace {

using bench_support::Median;

namespace pin = platform::input;
namespace pw = platform::window;

constexpr int kFrames = 1200;  // 20 s of battle at 60 Hz
constexpr double kBudgetMs = 1.0;
constexpr int32_t kBusyFrame = 59000;  // from here on a block is due every frame
constexpr size_t kPickupsHeld = 8;
// The harness in a folder of its own with the game's data linked in, so no file of the game's folder
// is touched.
game_test::HeadlessOptions Layout() { return bench_support::Layout("bench_kadrun", "", {}); }

class BattleLibrary : public bench_support::TimedLibrary {
public:
    size_t blocks = 0;

    BattleLibrary() : TimedLibrary(kFrames) {}

private:
    // The first frame starts a battle as the menu does, deep into its schedule; from then on the
    // soldier is kept alive and the field stocked with pickups. The first 300 frames fill the lanes.
    void Steer() override {
        if (!started_) {
            started_ = true;
            std::srand(7);
            ResetGameState();
            Scene = kSceneBattle;
            ScrollSpeed = kBattleScrollSpeed;
            ReleaseWeapons();
            TheSoldier = Soldier(kSceneBattle);
            BattleFrame = kBusyFrame;
            ScriptKeys(pw::ScriptPumpCount());
            return;
        }
        TheSoldier.health = 5;
        for (int32_t y = 0; Pickups.size() < kPickupsHeld; y += 40)
            Pickups.push_back({200 + 50 * static_cast<int32_t>(Pickups.size()), y % 336, kPickupSize, kPickupSize,
                               2 + static_cast<int32_t>(Pickups.size() % 7)});
        if (++warm_ == 300) timing_ = true;
        if (timing_) blocks += Obstacles.size();
    }

    // Jumps held for half a second in every second, swings held throughout.
    static void ScriptKeys(uint32_t from) {
        const uint32_t end = from + kFrames + 400;
        pin::ScriptKeyCode(from, pin::KEY_Z, true);
        for (uint32_t p = from; p < end; p += 60) {
            pin::ScriptKeyCode(p, pin::KEY_X, true);
            pin::ScriptKeyCode(p + 30, pin::KEY_X, false);
        }
    }

    bool started_ = false;
    int warm_ = 0;
};

void BusyBattle(benchmark::State& state) {
    game_test::Headless headless(Layout());
    std::vector<double> frames, presents;
    size_t blocks;
    {
        bench_support::HeadlessRun<BattleLibrary> run;
        frames = run->frameMs;
        presents = run->presentMs;
        blocks = run->blocks;
    }

    if (frames.size() < static_cast<size_t>(kFrames)) {
        state.SkipWithError("the run ended before its frames were measured");
        return;
    }
    bench_support::ReportFrames(state, bench_support::Sums(frames, presents), kBudgetMs);
    state.counters["frame_median_ms"] = Median(frames);
    state.counters["present_median_ms"] = Median(presents);
    state.counters["blocks_on_field"] = static_cast<double>(blocks) / frames.size();
}

}  // namespace

BENCHMARK(BusyBattle)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
