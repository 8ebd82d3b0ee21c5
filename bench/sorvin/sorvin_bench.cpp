// Sorvin's real code on the real library, headless, in the game's own working data:
// - PlayFrame: one frame of the busiest scene, play with 90 enemies of the pool's 100 on screen, the sky
//   darkened and the trees shaking; the game's logic and its drawing into the 800 x 450 back buffer,
//   from the start of the frame to the present ("median_ms"), the present ("present_median_ms"), and
//   both together ("frame_with_present_median_ms"; budget: 0.6 ms). After the last frame, its back
//   buffer is shown 200 times by the device's present and by the former present (SDL_UpdateTexture
//   into an A8R8G8B8 texture on the same renderer) in turns: "present_former_per_present" is the
//   ratio of their medians in this one run.
// - StartToFirstFrame: a fresh process each time (forked before SDL is started), from making the
//   library object through GameConfigure, the window and device, GameLoad and its present.
//   Budget: 300 ms.
// Run: build/bench/sorvin/bench_sorvin. Frame times are per frame; "frame_with_present_median_ms" is the
// figure to hold against the budget ("budget_ms").
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "bench/support/StartTime.h"
#include "bench/support/TimedLibrary.h"
#include "library/Ardek.h"
#include "library/lifecycle/ArdekLibrary.h"
#include "library/renderer/DirectXDraw9.h"
#include "games/sorvin/Enemy.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/HighScores.h"
#include "games/sorvin/Player.h"
#include "games/sorvin/StageMap.h"
#include "games/sorvin/Status.h"

#include "platform/device/Device.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/Seams.h"
#include "platform/window/NativeAccess.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace {

using bench_support::Median;
using bench_support::Ms;

using Clock = std::chrono::steady_clock;
namespace pin = platform::input;
namespace pw = platform::window;

constexpr int kFrames = 1200;  // 20 s of play at 60 Hz
constexpr int kStarts = 10;
constexpr int kPresentRounds = 200;     // of the former present against the library's
constexpr size_t kCrowd = 90;           // enemies held in play, of the pool's 100
constexpr double kFrameBudgetMs = 0.6;  // a frame with its present
constexpr double kStartBudgetMs = 300.0;
constexpr int32_t kHeldGameTimer = 1600;  // past 1500: darkened sky and shaking trees, short of the end

// The harness in a folder of its own with the game's data linked in, so no file of the game's folder
// is touched.
game_test::HeadlessOptions Layout() { return bench_support::Layout("bench_sorvin", SORVIN_RUN_DIR, {"data"}); }

// Whether the centre of the object is inside the 400 x 225 view.
bool OnScreen(const Entity& e) {
    const int sx = ScreenX(e.x, Camera), sy = ScreenY(e.y, Camera);
    return sx >= 0 && sx < 400 && sy >= 0 && sy < 225;
}

// After the last frame timed, the two presents compared.
class PlayLibrary : public bench_support::TimedLibrary {
public:
    std::vector<int> onScreen;
    bool leftPlay = false;
    std::vector<double> formerPresentMs;
    std::vector<double> comparedPresentMs;

    PlayLibrary() : TimedLibrary(kFrames) {}

    ~PlayLibrary() override {
        if (former_) SDL_DestroyTexture(former_);
    }

private:
    // The present as it was: the back buffer given to SDL_UpdateTexture (the C library's copy of
    // each row) of an A8R8G8B8 streaming texture, converted by the blit onto the window surface.
    void FormerPresent() {
        platform::device::Device* device = TheRenderer ? TheRenderer->GetDevice() : nullptr;
        std::shared_ptr<platform::device::DeviceSurface> back;
        if (!device || device->GetBackBuffer(0, 0, 0, &back) != 0 || !back) return;
        SDL_Window* window = platform::window::SdlWindowOf(TheRenderer->GetWindowHandle());
        SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
        if (!renderer) return;
        const platform::raster::Surface& px = back->Pixels();
        if (!former_) {
            former_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, px.Width(),
                                        px.Height());
            if (!former_) return;
            SDL_SetTextureScaleMode(former_, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(former_, SDL_BLENDMODE_NONE);
        }
        const Clock::time_point t0 = Clock::now();
        SDL_UpdateTexture(former_, nullptr, px.Data(), static_cast<int>(px.Pitch()));
        SDL_RenderCopy(renderer, former_, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        formerPresentMs.push_back(Ms(Clock::now() - t0));
    }

    SDL_Texture* former_ = nullptr;

    // The last frame shown by both presents in turns, each going first every other time.
    void Measured() override {
        platform::device::Device* device = TheRenderer ? TheRenderer->GetDevice() : nullptr;
        if (!device) return;
        for (int i = 0; i < kPresentRounds; ++i) {
            if (i % 2) FormerPresent();
            const Clock::time_point t0 = Clock::now();
            device->Present(nullptr, nullptr, nullptr, nullptr);
            comparedPresentMs.push_back(Ms(Clock::now() - t0));
            if (i % 2 == 0) FormerPresent();
        }
    }

    // Before each frame of the run: the opening is skipped to the stage introduction with a fixed
    // seed; once play starts, the player is scripted and 90 enemies are held within the view.
    void Steer() override {
        if (!started_) {
            started_ = true;
            Random->Seed(7);
            Scene = kSceneStageIntro;
            SceneTimer = 0;
            return;
        }
        if (Scene != kScenePlay) {
            if (timing_) {
                leftPlay = true;
                SetRunning(0);
            }
            return;
        }
        if (!timing_) {
            timing_ = true;
            ScriptPlayer(pw::ScriptPumpCount());
            KillCount = 150;  // the highest level: the strongest enemies, every type
        }
        ThePlayer.health = Player::kFullHealth;
        GameTimer = kHeldGameTimer;
        for (int32_t i : EnemyPool.active) {
            Enemy& e = EnemyPool.records[i];
            if (!OnScreen(e)) Place(e);
        }
        // Some of the pool stays free, for the casters' fireballs.
        while (EnemyPool.active.size() < kCrowd) {
            const int32_t i = EnemyPool.Take();
            if (i < 0) break;
            Place(EnemyPool.records[i]);
            EnemyPool.active.push_back(i);
        }
        int n = 0;
        for (int32_t i : EnemyPool.active) n += OnScreen(EnemyPool.records[i]);
        onScreen.push_back(n);
    }

    void Place(Enemy& e) {
        std::uniform_int_distribution<int> dx(-180, 180), dy(-96, 96);
        e.Spawn(Camera.x + dx(placement_), Camera.y + dy(placement_), kEnemyRandom);
    }

    // Walks right and left in turns, swings every 20 frames and jumps every 90.
    static void ScriptPlayer(uint32_t from) {
        const uint32_t end = from + kFrames + 60;
        for (uint32_t p = from; p < end; p += 240) {
            pin::ScriptKeyCode(p, pin::KEY_RIGHT, true);
            pin::ScriptKeyCode(p + 120, pin::KEY_RIGHT, false);
            pin::ScriptKeyCode(p + 120, pin::KEY_LEFT, true);
            pin::ScriptKeyCode(p + 240, pin::KEY_LEFT, false);
        }
        for (uint32_t p = from + 5; p < end; p += 20) {
            pin::ScriptKeyCode(p, pin::KEY_X, true);
            pin::ScriptKeyCode(p + 2, pin::KEY_X, false);
        }
        for (uint32_t p = from + 40; p < end; p += 90) {
            pin::ScriptKeyCode(p, pin::KEY_Z, true);
            pin::ScriptKeyCode(p + 12, pin::KEY_Z, false);
        }
    }

    bool started_ = false;
    std::mt19937 placement_{12345};
};

void PlayFrame(benchmark::State& state) {
    game_test::Headless headless(Layout());
    ResetGame();
    std::vector<double> frames, presents, formerPresents, compared;
    std::vector<int> crowd;
    bool leftPlay;
    {
        bench_support::HeadlessRun<PlayLibrary> run;
        frames = run->frameMs;
        presents = run->presentMs;
        formerPresents = run->formerPresentMs;
        compared = run->comparedPresentMs;
        crowd = run->onScreen;
        leftPlay = run->leftPlay;
    }

    if (leftPlay || frames.size() < static_cast<size_t>(kFrames)) {
        state.SkipWithError("the run left play before its frames were measured");
        return;
    }
    bench_support::ReportFrames(state, frames, kFrameBudgetMs);
    double enemies = 0;
    for (int n : crowd) enemies += n;
    state.counters["present_median_ms"] = Median(presents);
    state.counters["frame_with_present_median_ms"] = Median(bench_support::Sums(frames, presents));
    if (!formerPresents.empty()) {
        state.counters["present_former_median_ms"] = Median(formerPresents);
        state.counters["present_former_per_present"] = Median(formerPresents) / Median(compared);
    }
    state.counters["enemies_on_screen"] = enemies / crowd.size();
}

// The library object that ends the process at its first present, sending the time since the fork.
class StartLibrary : public ArdekLibrary {
public:
    int WaitForNextFrame(int endFrame) override {
        if (endFrame) EndFrame();
        const bool ok = GetPhase() == kPhaseLoad && GetDeviceState() == 0;
        bench_support::SendStart(ok ? bench_support::SinceFork() : -1.0);
    }
};

void StartToFirstFrame(benchmark::State& state) {
    game_test::Headless headless(Layout());
    bench_support::TimeStarts(
        state,
        [] {
            TheLibrary = new StartLibrary();
            TheLibrary->Run(nullptr, nullptr, "", 1);
        },
        kStartBudgetMs);
}

}  // namespace

// The start-up is registered first: its forks happen before this process has started SDL.
BENCHMARK(StartToFirstFrame)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
