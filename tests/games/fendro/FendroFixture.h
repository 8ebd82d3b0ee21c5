// Shared set-up of the Fendro tests: the game's state as at program start, a scripted generator,
// recording stand-ins for the facades the game calls (which can also forward to the real
// library), a fresh working folder and the library object on the scripted event driver.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "library/Ardek.h"
#include "games/fendro/Random.h"
#include "tests/support/GameFiles.h"
#include "tests/support/Format.h"
#include "tests/support/Installed.h"
#include "tests/support/KeyInput.h"
#include "tests/support/WindowLog.h"

namespace fendro_test {

using Log = std::vector<std::string>;

// Every piece of game state back to its program-start value; the runtime generator reseeded.
void ResetGame(uint32_t seed = 1);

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

class SoundLog : public ArdekSoundPub {
public:
    bool LoadSoundFile(int number, const char* path, bool stream) override;
    bool Play(int number, bool loop) override;
    Log log;
};

// Records the drawing calls the game makes, one line each; with `forward` set each call also goes
// on to the real drawing facade.
class DrawLog : public ArdekDrawPub {
public:
    int ClearTarget(ArgbColor colour) override;
    int SetBlendMode(int mode) override;
    int LoadTextureFile(int n, const char* path, ArgbColor key, int threaded) override;
    int DrawLineSegment(int x1, int y1, int x2, int y2, ArgbColor colour, double width, int antialias) override;
    int FillRectangleCentered(int x, int y, int w, int h, ArgbColor colour) override;
    int FillCircle(int x, int y, int radius, ArgbColor colour) override;
    int DrawRegionCentered(int n, int x, int y, int srcX, int srcY, int w, int h, int mirror) override;
    int DrawRegionScaledCentered(int n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                 int mirror) override;
    int DrawRegionStretchedRotated(int n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                   double radians, int mirror) override;
    ArgbColor PackColor(int a, int r, int g, int b) override;
    int SetTextureTint(int n, ArgbColor colour) override;
    int SaveScreenshot(const char* path, int format) override;
    int CreateFontOfSize(int f, int size, ArgbColor colour) override;
    int DrawText(int f, int x, int y, const char* format, ...) override __attribute__((format(printf, 5, 6)));
    int DrawTextColored(int f, int x, int y, ArgbColor colour, const char* format, ...) override
        __attribute__((format(printf, 6, 7)));

    // The entries that start with `op`, in order.
    Log Of(const std::string& op) const { return game_test::StartingWith(log, op); }
    // The texts drawn (the part after "text F X Y " / "ctext F X Y C ").
    std::vector<std::string> Texts() const;

    Log log;
    bool forward = false;
};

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

// Runs a test in a folder of its own holding links to the game's image and sound folders.
class WorkFolder : public game_test::WorkFolder {
public:
    WorkFolder();
};

using game_test::FileExists;
using game_test::GetFile;
using game_test::PutFile;

using game_test::Format;

}  // namespace fendro_test
