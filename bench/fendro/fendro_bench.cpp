// Fendro's real code on the real library, headless, in the game's own working data:
// - BusyRound: one frame of a round at its busiest: every creature slot in use, half of them
//   under the saucer, the beam firing every frame (its heat held off the lock) so that its
//   particles and the flashes of the catches are alive; the game's logic and its drawing into the
//   640 x 480 back buffer,
//   from the start of the frame to the present (the present is counted apart). Budget: median 1 ms.
// Run: build/bench/fendro/bench_fendro. "median_ms" is the figure to hold against "budget_ms".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "bench/support/TimedLibrary.h"
#include "library/Ardek.h"
#include "library/lifecycle/ArdekLibrary.h"
#include "games/fendro/Creatures.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Ufo.h"

#include "platform/input/KeyCodes.h"
#include "platform/input/Seams.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace {

using bench_support::Median;

namespace pin = platform::input;
namespace pw = platform::window;

constexpr int kFrames = 1200;  // 20 s of play at 60 Hz
constexpr double kFrameBudgetMs = 1.0;

// The harness in a folder of its own with the game's data linked in, so no file of the game's folder
// is touched.
game_test::HeadlessOptions Layout() {
    return bench_support::Layout("bench_fendro", FENDRO_RUN_DIR, {"image", "sound"});
}

class RoundLibrary : public bench_support::TimedLibrary {
public:
    bool leftRound = false;

    RoundLibrary() : TimedLibrary(kFrames) {}

private:
    // The title is skipped into a round past its countdown; then the round is held busy.
    void Steer() override {
        if (!started_) {
            started_ = true;
            Scene = kSceneNewGame;
            return;
        }
        if (Scene != kScenePlay) {
            if (timing_) {
                leftRound = true;
                SetRunning(0);
            }
            return;
        }
        if (!timing_) {
            timing_ = true;
            ReadyTimer = 0;
            Script(pw::ScriptPumpCount());
        }
        RoundTimer = 1000;
        TheUfo.Heat = 0;  // never locked
        for (int i = 0; i < kCreatureCount; ++i) {
            Creature& c = CreatureTable[i];
            if (c.Kind != kCreatureFree) continue;
            // Half under the saucer (lifted while the beam fires), half spread round the planet.
            const float spread = (i % 50) / 50.0f * 2 * kPi - kPi;
            c = Creature();
            c.Kind = i % 3 ? kCreaturePerson : kCreatureBomb;
            c.Behaviour = i % 3;
            c.Radius = 150;
            c.Longitude = i % 2 ? TheUfo.Longitude + (i % 7 - 3) * 0.05f : spread;
            c.Polar = i % 2 ? TheUfo.Polar + (i % 5 - 2) * 0.05f : 0.3f + (i % 11) * 0.25f;
            c.Longitude = Wrap(c.Longitude);
        }
    }

    // The beam held all the way; the saucer swings east and west.
    static void Script(uint32_t from) {
        const uint32_t end = from + kFrames + 60;
        pin::ScriptKeyCode(from, pin::KEY_Z, true);
        pin::ScriptKeyCode(end, pin::KEY_Z, false);
        for (uint32_t p = from; p < end; p += 240) {
            pin::ScriptKeyCode(p, pin::KEY_RIGHT, true);
            pin::ScriptKeyCode(p + 120, pin::KEY_RIGHT, false);
            pin::ScriptKeyCode(p + 120, pin::KEY_LEFT, true);
            pin::ScriptKeyCode(p + 240, pin::KEY_LEFT, false);
        }
    }

    bool started_ = false;
};

void BusyRound(benchmark::State& state) {
    game_test::Headless headless(Layout());
    std::vector<double> frames, presents;
    bool leftRound;
    {
        bench_support::HeadlessRun<RoundLibrary> run;
        frames = run->frameMs;
        presents = run->presentMs;
        leftRound = run->leftRound;
    }

    if (leftRound || frames.size() < static_cast<size_t>(kFrames)) {
        state.SkipWithError("the run left the round before its frames were measured");
        return;
    }
    bench_support::ReportFrames(state, frames, kFrameBudgetMs);
    state.counters["present_median_ms"] = Median(presents);
    state.counters["caught"] = PeopleCaught + BombsCaught;
}

}  // namespace

BENCHMARK(BusyRound)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
