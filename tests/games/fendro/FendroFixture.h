// Shared set-up of the Fendro tests: the game's state as at program start, a scripted generator,
// recording stand-ins for the facades the game calls (which can also forward to the real
// library), and the harness in the game's layout.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Random.h"
#include "tests/support/GameFiles.h"
#include "tests/support/Harness.h"
#include "tests/support/Format.h"
#include "tests/support/Installed.h"
#include "tests/support/KeyInput.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/WindowLog.h"

namespace fendro_test {

using Log = std::vector<std::string>;

// Every piece of game state back to its program-start value; the runtime generator reseeded.
inline void ResetGame(uint32_t seed = 1) { ::ResetGame(seed); }

// Hands out the queued values in order (0 once they run out) and counts every draw.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int32_t> v = {}) : values(std::move(v)) { old_ = Random, Random = this; }
    ~ScriptedRandom() override { Random = old_; }
    int32_t Next() override;
    std::deque<int32_t> values;
    int draws = 0;

private:
    RandomSource* old_;
};

using game_test::KeyInput;

using SoundLog = game_test::RecordingSound;
// With `forward` set each call also goes on to the real drawing facade.
using DrawLog = game_test::RecordingDraw;

class SystemStub : public ArdekSystemPub {
public:
    double GetMeasuredFrameRate() override { return rate; }
    double rate = 60.5;
};

using WindowStub = game_test::WindowLog;

// Installs the stand-ins in the facade globals for its lifetime.
class Facades {
public:
    Facades() = default;
    Facades(const Facades&) = delete;
    Facades& operator=(const Facades&) = delete;

    KeyInput input;
    SoundLog sound;
    DrawLog draw;
    SystemStub system;
    WindowStub window;

private:
    game_test::Installed<ArdekInputPub> inputSlot_{InputFacade, &input};
    game_test::Installed<ArdekSoundPub> soundSlot_{SoundFacade, &sound};
    game_test::Installed<ArdekDrawPub> drawSlot_{DrawFacade, &draw};
    game_test::Installed<ArdekSystemPub> systemSlot_{SystemFacade, &system};
    game_test::Installed<ArdekWindowPub> windowSlot_{WindowFacade, &window};
};

// The harness in the game's layout: a work folder with links to the game's image and sound folders.
game_test::HeadlessOptions Layout();
using game_test::Harness;
// Where the game is (scene, frame, timers), for a run that reaches its limit.
std::string Where();

using game_test::FileExists;
using game_test::GetFile;
using game_test::PutFile;

using game_test::Format;

}  // namespace fendro_test
