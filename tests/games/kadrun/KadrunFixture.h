// Shared set-up of the Kadrun tests: the recording stand-ins installed for the facades the game calls, the game's
// state as at program start with a seeded generator, and the harness in the game's layout.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "tests/support/GameFiles.h"
#include "tests/support/Harness.h"
#include "tests/support/Format.h"
#include "tests/support/Installed.h"
#include "tests/support/KeyInput.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/WindowLog.h"

namespace kadrun_test {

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
    KeyInput input;
    SoundLog sound;
    DrawLog draw;
    WindowLog window;

private:
    game_test::Installed<ArdekInputPub> inputSlot_{InputFacade, &input};
    game_test::Installed<ArdekSoundPub> soundSlot_{SoundFacade, &sound};
    game_test::Installed<ArdekDrawPub> drawSlot_{DrawFacade, &draw};
    game_test::Installed<ArdekWindowPub> windowSlot_{WindowFacade, &window};
};

// The harness in the game's layout: a work folder of its own, so "score.txt" is the test's.
game_test::HeadlessOptions Layout();
using game_test::Harness;
// Where the game is (scene, battle frame, the soldier), for a run that reaches its limit.
std::string Where();

using game_test::FileExists;
using game_test::GetFile;
using game_test::PutFile;

// Every piece of game state back to its program-start value (the soldier rebuilt for `mode`,
// reading "score.txt" of the current folder), the generator seeded.
void ResetGame(unsigned seed = 1, int mode = 0);

using game_test::Format;

// A test with the stand-ins, the harness and a fresh game.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override;
    // One frame of the scene machine after the keys have advanced; its result.
    int Frame() { return frames.Next(); }
    // Frames until `done` holds; the frames run. At `limit` frames the test fails, saying where.
    int RunUntil(const std::function<bool()>& done, int limit, const std::string& what = "the condition") {
        return frames.Until(done, limit, what);
    }
    Harness harness{Layout()};
    Facades facades;
    KeyInput& keys = facades.input;
    // The frames run: keys scripted by frame with frames.At, then the keys advance and a frame runs.
    game_test::TestFrames frames{[this] { return Advance(); }, Where};

private:
    int Advance();
};

}  // namespace kadrun_test
