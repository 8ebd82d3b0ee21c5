// Shared set-up of the Talvex tests: the game's state as at program start, the harness in the
// game's layout (a "Data" folder), and stand-ins for the facades the game calls, with keys the test
// holds and releases and frames run on the harness.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "games/talvex/Talvex.h"
#include "tests/support/GameFiles.h"
#include "tests/support/Harness.h"
#include "tests/support/Installed.h"
#include "tests/support/KeyInput.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/WindowLog.h"

namespace talvex_test {

// The harness in the game's layout: a work folder with its "Data" folder.
game_test::HeadlessOptions Layout();
using game_test::Harness;

using game_test::FileExists;
using game_test::GetFile;
using game_test::PutFile;

using game_test::KeyInput;

using SoundLog = game_test::RecordingSound;
using DrawLog = game_test::RecordingDraw;

using WindowLog = game_test::WindowLog;

// Installs the stand-ins in the facade globals for its lifetime.
class Facades {
public:
    Facades() = default;
    Facades(const Facades&) = delete;
    Facades& operator=(const Facades&) = delete;

    // One frame as the run loop makes it: the keys advance, then GameFrame; its result.
    int Frame() { return frames.Next(); }
    // Frames until `done` holds; the frames run. At `limit` frames the test fails, saying where.
    int RunUntil(const std::function<bool()>& done, int limit, const std::string& what = "the condition") {
        return frames.Until(done, limit, what);
    }
    void Hold(int key) { input.down[key] = true; }
    void Release(int key) { input.down[key] = false; }
    // One frame with `keys` pressed in it and no other key down, its calls recorded afresh; its result.
    int FrameWith(const std::vector<int>& keys) {
        draw.log.clear();
        sound.log.clear();
        input.Clear();
        for (int k : keys) Hold(k);
        return Frame();
    }
    // Presses and releases a key over two frames.
    void Tap(int key) {
        Hold(key);
        Frame();
        Release(key);
        Frame();
    }

    KeyInput input;
    SoundLog sound;
    DrawLog draw;
    WindowLog window;
    // The frames run, with the scene and its timer for a run that reaches its limit.
    game_test::TestFrames frames{[this] { return Advance(); }, Where};

private:
    int Advance();
    static std::string Where();
    game_test::Installed<ArdekInputPub> inputSlot_{InputFacade, &input};
    game_test::Installed<ArdekSoundPub> soundSlot_{SoundFacade, &sound};
    game_test::Installed<ArdekDrawPub> drawSlot_{DrawFacade, &draw};
    game_test::Installed<ArdekWindowPub> windowSlot_{WindowFacade, &window};
};

// A flight recorded from `seed` by RunFlightFrame with keys from `keys(frame)`; `frames` steps or
// until it ends. Returns the frames flown.
struct Keys {
    bool climb, dive;
};
int32_t FlyLive(uint32_t seed, int32_t frames, Keys (*keys)(int32_t frame));

}  // namespace talvex_test
