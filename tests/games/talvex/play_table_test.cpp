// The Play scene as a table of frames: a live flight's frame, its pause, the frames that end it in
// a stall or a crash with the sounds stopped; a playback's blinking label, its fade-in and its
// last 30 frames, and where each kind of playback returns to with which music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"
#include "tests/games/talvex/TalvexLines.h"

namespace {

using namespace talvex_test;
using namespace talvex_lines;

class PlayTable : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(21); }
    // One frame of the Play scene from timer `before` with `keys` down (pressed in this frame).
    Lines Frame(int32_t before, std::vector<int> keys = {}) {
        Scene = kScenePlay;
        SceneTimer = before;
        facades.FrameWith(keys);
        return facades.draw.log;
    }
    Lines Sounds() const { return facades.sound.log; }

    Harness harness{Layout()};
    Facades facades;
};

const std::string kPauseLabel = LabelCentered(320, 240, 40, 29, 4.0);
const std::string kReplayLabel = LabelCentered(320, 240, 96, 35, 4.0);
const std::string kDemoLabel = LabelCentered(320, 240, 104, 25, 4.0);

TEST_F(PlayTable, LiveFlightDrawsItsFieldAndPausesWithZ) {
    Coins[7] = {400, 90, 1.2, 0.1, 1};
    SmokePuffs[2] = {50, 447, 9};
    SmokePuffs[3] = {30, 440, 1};
    Lines got = Frame(10);
    EXPECT_EQ(got, Lines{Clear()} + Field() + ScoreLine());
    EXPECT_EQ(FrameIndex, 1);
    EXPECT_EQ(SceneTimer, 11);

    // Z: paused before the step, so nothing moves; the field under the dim overlay and the label.
    const double x = Flight.x;
    got = Frame(11, {kKeyZ});
    EXPECT_TRUE(Paused);
    EXPECT_EQ(Flight.x, x);
    EXPECT_EQ(FrameIndex, 1);
    EXPECT_EQ(got, Lines{Clear()} + Field() + Dim() + kPauseLabel + ScoreLine());
    got = Frame(12);
    EXPECT_TRUE(Paused);
    EXPECT_EQ(got, Lines{Clear()} + Field() + Dim() + kPauseLabel + ScoreLine());
    EXPECT_EQ(SceneTimer, 13) << "the scene's count goes on while paused";
    // Z again: the step of this frame runs.
    got = Frame(13, {kKeyZ});
    EXPECT_FALSE(Paused);
    EXPECT_GT(Flight.x, x);
    EXPECT_EQ(FrameIndex, 2);
    EXPECT_EQ(got, Lines{Clear()} + Field() + ScoreLine());
    EXPECT_TRUE(Sounds().empty());
}

// The plane's three frames change every 24 pixels of distance, the dust's two every 46 (from 12
// pixels before the start); drawn while paused, so the distance is the one set.
TEST_F(PlayTable, PlaneAndDustFramesFollowTheDistance) {
    for (double x : {0.0, 23.9, 24.0, 33.5, 34.0, 47.0, 48.0, 71.0, 72.0, 79.9, 80.0, 137.0, 138.0}) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        ResetGame(21);
        Flight = {x, 438, 3, 0, 0, 0, 1};
        Paused = 1;
        const Lines got = Frame(5);
        EXPECT_EQ(got, Lines{Clear()} + Field() + Dim() + kPauseLabel + ScoreLine());
        EXPECT_EQ(CurrentResult.distance, static_cast<int32_t>(x));
    }
}

TEST_F(PlayTable, StallAndCrashStopEverySoundInTheFrameTheFlightEnds) {
    struct Case {
        const char* name;
        FlightState flight;
        std::vector<int> keys;
        int32_t scene, timer;
    };
    const Case cases[] = {
        {"flying on", {0, 300, 6, 0, 0, 0, 0}, {kKeyDown}, kScenePlay, 1},
        {"stall", {0, 438, 0.1, 0, 0, 0, 1}, {}, kSceneStall, 0},
        {"crash", {0, 437.5, 6, 0, 0, 30, 0}, {kKeyRight}, kSceneCrash, -64},
        {"a dive one frame short of arming", {0, 437.5, 6, 0, 0, 29, 0}, {kKeyDown}, kScenePlay, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame(21);
        Flight = c.flight;
        ResultSaved = true;  // the last flight's
        const Lines got = Frame(0, c.keys);
        EXPECT_EQ(Scene, c.scene);
        EXPECT_EQ(SceneTimer, c.timer);
        EXPECT_EQ(Sounds(), c.scene == kScenePlay ? Lines{} : Lines{"StopAll"});
        EXPECT_EQ(ResultSaved, c.scene == kScenePlay) << "a flight that ends has its result still to save";
        EXPECT_EQ(got, Lines{Clear()} + Field() + ScoreLine());
    }
}

TEST_F(PlayTable, PlaybackLabelBlinksAndTheDemoFadesIn) {
    struct Case {
        int32_t t;  // in the frame
        bool label;
        int fade;  // black overlay of the demo's fade-in; -1 none
    };
    const Case cases[] = {
        {-31, true, 248}, {-1, true, 8},  {0, true, -1},  {35, true, -1},  {36, false, -1},
        {59, false, -1},  {60, true, -1}, {95, true, -1}, {96, false, -1},
    };
    for (bool board : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (board ? "board replay" : "demo") << " frame " << c.t);
            ResetGame(21);
            ReplayMode = 1;
            ReplayFromBoard = board;
            ReplayEndFrame = board ? kLastFrameIndex : kDemoFrames;
            FrameIndex = 1000;
            const Lines got = Frame(c.t - 1, {kKeyDown});  // a playback takes no key as input
            Lines want = Lines{Clear()} + Field();
            if (c.label) want.push_back(board ? kReplayLabel : kDemoLabel);
            if (c.fade >= 0) want.push_back(Black(c.fade));
            EXPECT_EQ(got, want + ScoreLine());
            EXPECT_EQ(DiveTrack[1000], 0);
            EXPECT_EQ(FrameIndex, 1001);
            EXPECT_TRUE(Sounds().empty());
        }
    }
}

TEST_F(PlayTable, PlaybackDarkensOverItsLast30FramesAndReturns) {
    struct Case {
        const char* name;
        bool board;
        int32_t end;    // ReplayEndFrame
        int32_t index;  // FrameIndex before the frame's step
        int fade;       // -1 none
        int32_t scene;  // after the frame
    };
    const Case cases[] = {
        {"demo, 31 frames before its end", false, kDemoFrames, 7168, -1, kScenePlay},
        {"demo, 30 frames before its end", false, kDemoFrames, 7169, 0, kScenePlay},
        {"demo, 29", false, kDemoFrames, 7170, 8, kScenePlay},
        {"demo, last frame before its end", false, kDemoFrames, 7198, 232, kScenePlay},
        {"demo at 7200: the logo", false, kDemoFrames, 7199, 240, kSceneLogo},
        {"demo ended early by Z: the title", false, 500, 499, 240, kSceneTitle},
        {"board replay at its end: the title", true, 500, 499, 240, kSceneTitle},
        {"board replay, 30 before", true, 500, 469, 0, kScenePlay},
        {"board replay, 31 before", true, 500, 468, -1, kScenePlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame(21);
        ReplayMode = 1;
        ReplayFromBoard = c.board;
        ReplayEndFrame = c.end;
        FrameIndex = c.index;
        CurrentResult = {0, 0, 2};
        Selection = 1;
        const Lines got = Frame(0);  // the label shows in this frame
        Lines want = {c.board ? kReplayLabel : kDemoLabel};
        if (c.fade >= 0) want.push_back(Black(c.fade));
        EXPECT_EQ(Scene, c.scene);
        if (c.scene == kScenePlay) {
            EXPECT_EQ(got, Lines{Clear()} + Field() + want + ScoreLine());
            EXPECT_TRUE(Sounds().empty());
        } else if (c.scene == kSceneLogo) {
            EXPECT_EQ(After(got, kGroundStrip), want) << "no score line over the logo's turn";
            EXPECT_EQ(Sounds(), Lines{"StopAll"});
            EXPECT_EQ(SceneTimer, 0);
        } else {
            EXPECT_EQ(After(got, kGroundStrip), want + ScoreLine(1500000, 0));
            EXPECT_EQ(Sounds(), (Lines{"StopAll", "Play 1 1"}));
            EXPECT_EQ(SceneTimer, -32);
            EXPECT_EQ(Selection, 0);
            EXPECT_EQ(FrameIndex, 0);
            EXPECT_EQ(CurrentResult.coins, 0);
        }
    }
}

// Z in a playback ends it 32 frames on, counted from the track index before the step.
TEST_F(PlayTable, ZInAPlaybackSetsItsEnd32FramesOn) {
    for (bool board : {false, true}) {
        ResetGame(21);
        ReplayMode = 1;
        ReplayFromBoard = board;
        ReplayEndFrame = board ? kLastFrameIndex : kDemoFrames;
        FrameIndex = 300;
        Frame(50, {kKeyZ});
        EXPECT_EQ(ReplayEndFrame, 332);
        EXPECT_FALSE(Paused);
        EXPECT_EQ(FrameIndex, 301);
    }
}

}  // namespace
