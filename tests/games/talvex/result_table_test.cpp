// The result screen after a stall or a crash as a table of frames: the crash's flash, the panel's
// rows appearing at their frames, the save at 150, the rise from 210 to 270, the carousel, what Z
// does at each frame, and the fade of a playback with the music of the scene it returns to.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"
#include "tests/games/talvex/TalvexLines.h"

namespace {

using namespace talvex_test;
using namespace talvex_lines;

// Results and the places they take on boards 0 (score), 1 (distance) and 2 (coins) of the
// built-in boards.
struct Result {
    RankingEntry entry;
    int places[3];
};
const Result kSecondRows = {{1250000, 9500, 3}, {2, 1, 4}};
const Result kDistanceRecord = {{1050000, 10500, 0}, {4, 0, -1}};
const Result kNowhere = {{150000, 500, 1}, {-1, -1, -1}};
const Result kTwoRecords = {{2000000, 5000, 15}, {0, 5, 0}};
// Past what the panel shows: distance 999999, coins 9999, points 99999999.
const Result kHuge = {{99999999, 1234567, 12345}, {0, 0, 0}};

enum Playback { kLive, kBoardReplay, kDemo };

class ResultTable : public ::testing::Test {
protected:
    // The screen at `before` (the timer ahead of the frame), the frame run with `keys` pressed.
    Lines Frame(int scene, int32_t before, const Result& r, Playback playback, std::vector<int> keys = {},
                int selection = 0) {
        ResetGame(9);
        std::remove("Data/profile.dat");
        Scene = scene;
        SceneTimer = before;
        Selection = selection;
        CurrentResult = r.entry;
        ResultSaved = before >= 150;
        ReplayMode = playback != kLive;
        ReplayFromBoard = playback == kBoardReplay;
        Flight = {5000, 201.5, 0, 0, 0, 0, 0};
        Coins[3] = {300.5, 120.25, 0.4, 0.1, 1};
        Coins[40] = {-5, 400, 2.0, 0.1, 1};
        SmokePuffs[1] = {40, 440, 6};  // not drawn on this screen
        field = ResultField(scene);    // as it stands: the frame that returns to the title clears the result
        facades.FrameWith(keys);
        return facades.draw.log;
    }
    Lines Sounds() const { return facades.sound.log; }

    Lines field;
    Harness harness{Layout()};
    Facades facades;
};

TEST_F(ResultTable, LivePanelRowsAppearAtTheirFramesThenRiseIntoTheBoard) {
    struct Case {
        int scene;
        int32_t t;  // in the frame
        const Result* r;
        int lift;    // -1: at rest
        int board;   // y of the rising board, or -1
        bool flash;  // the crash's white overlay instead of the panel
    };
    const Case cases[] = {
        {kSceneCrash, -63, &kSecondRows, -1, -1, true},      {kSceneCrash, -1, &kSecondRows, -1, -1, true},
        {kSceneCrash, 0, &kSecondRows, -1, -1, false},       {kSceneStall, 1, &kSecondRows, -1, -1, false},
        {kSceneStall, 30, &kSecondRows, -1, -1, false},      {kSceneStall, 31, &kDistanceRecord, -1, -1, false},
        {kSceneStall, 90, &kTwoRecords, -1, -1, false},      {kSceneCrash, 91, &kTwoRecords, -1, -1, false},
        {kSceneStall, 150, &kNowhere, -1, -1, false},        {kSceneStall, 151, &kSecondRows, -1, -1, false},
        {kSceneStall, 180, &kHuge, -1, -1, false},           {kSceneCrash, 209, &kDistanceRecord, -1, -1, false},
        {kSceneStall, 210, &kSecondRows, 0, 480, false},     {kSceneCrash, 211, &kTwoRecords, 8, 472, false},
        {kSceneStall, 269, &kDistanceRecord, 472, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " frame " << c.t << " result " << c.r->entry.score);
        const Lines got = Frame(c.scene, c.t - 1, *c.r, kLive);
        Lines want = Lines{Clear()} + field + Dim();
        if (c.flash) {
            want.push_back(White(255 - (c.t + 64) * (c.t + 64) / 16));
        } else if (c.lift < 0) {
            want = want + ResultPanel(c.t, 0, false, c.r->places);
        } else {
            want = want + ResultPanel(c.t, c.lift, true, c.r->places) + Board(c.board, 0, c.r->places[0]);
        }
        EXPECT_EQ(got, want + ScoreLine());
        EXPECT_EQ(SceneTimer, c.t);
        EXPECT_EQ(Scene, c.scene);
        EXPECT_TRUE(Sounds().empty());
        // The result is saved in the frame at 150, not before.
        EXPECT_EQ(FileExists("Data/profile.dat"), c.t == 150) << "saved";
    }
}

TEST_F(ResultTable, CarouselTurnsWithTheArrowsFromFrame270) {
    struct Case {
        std::vector<int> keys;
        int from, to;
    };
    const Case cases[] = {{{}, 0, 0},         {{kKeyLeft}, 0, 2}, {{kKeyUp}, 2, 1},   {{kKeyRight}, 2, 0},
                          {{kKeyDown}, 0, 1}, {{kKeyDown}, 1, 2}, {{kKeyLeft}, 1, 0}, {{kKeyUp, kKeyDown}, 1, 1}};
    for (int32_t t : {270, 500}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "frame " << t << " board " << c.from << " keys " << c.keys.size());
            const Lines got = Frame(kSceneStall, t - 1, kSecondRows, kLive, c.keys, c.from);
            EXPECT_EQ(Selection, c.to);
            EXPECT_EQ(got, (Lines{Clear()} + field + Dim() + Board(0, c.to, kSecondRows.places[c.to]) + ScoreLine()));
        }
    }
    // Before 270 the arrows turn nothing.
    Frame(kSceneStall, 268, kSecondRows, kLive, {kKeyRight}, 0);
    EXPECT_EQ(Selection, 0);
}

TEST_F(ResultTable, ZJumpsTo150ThenTo270AndLeavesAfter270WithTheTitleMusic) {
    struct Case {
        int32_t before;
        int32_t after;
        bool leaves;
    };
    const Case cases[] = {
        {-64, 150, false}, {10, 150, false},  {148, 150, false}, {149, 270, false}, {150, 270, false},
        {208, 270, false}, {209, 210, false}, {268, 269, false}, {269, 270, false}, {270, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Z at frame " << c.before + 1);
        const Lines got = Frame(kSceneCrash, c.before, kSecondRows, kLive, {kKeyZ});
        EXPECT_EQ(SceneTimer, c.after);
        EXPECT_EQ(Scene, c.leaves ? kSceneBackToTitle : kSceneCrash);
        EXPECT_EQ(Sounds(), c.leaves ? (Lines{"StopAll", "Play 1 1"}) : Lines{});
        // A jump past 150 saves the result in the same frame.
        EXPECT_EQ(FileExists("Data/profile.dat"), c.before < 150) << "saved";
        Lines want = Lines{Clear()} + field + Dim();
        const int32_t t = c.after;
        if (t < 210) want = want + ResultPanel(t, 0, false, kSecondRows.places);
        else if (t < 270)
            want = want + ResultPanel(t, 8 * (t - 210), true, kSecondRows.places) +
                   Board(8 * (270 - t), 0, kSecondRows.places[0]);
        else want = want + Board(0, 0, kSecondRows.places[0]);
        EXPECT_EQ(got, want + ScoreLine());
    }
}

// A playback shows no panel: its screen darkens and it returns to the title (a board replay, with
// the title music) or to the logo (the demo) at frame 63.
TEST_F(ResultTable, PlaybackFadesToBlackAndReturnsAtFrame63) {
    struct Case {
        int scene;
        int32_t t;
        Playback playback;
    };
    const Case cases[] = {
        {kSceneCrash, -63, kBoardReplay}, {kSceneCrash, -1, kDemo}, {kSceneStall, 1, kBoardReplay},
        {kSceneStall, 62, kBoardReplay},  {kSceneCrash, 62, kDemo}, {kSceneStall, 63, kBoardReplay},
        {kSceneCrash, 63, kBoardReplay},  {kSceneStall, 63, kDemo}, {kSceneCrash, 63, kDemo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " frame " << c.t << " playback " << c.playback);
        const Lines got = Frame(c.scene, c.t - 1, kSecondRows, c.playback);
        Lines want = Lines{Clear()} + field + Black(c.t * c.t / 16);
        if (c.t < 63) {
            if (c.t < 0) want.push_back(White(255 - (c.t + 64) * (c.t + 64) / 16));
            EXPECT_EQ(got, want + ScoreLine());
            EXPECT_EQ(Scene, c.scene);
            EXPECT_TRUE(Sounds().empty());
        } else if (c.playback == kBoardReplay) {
            // Back on the title at -32, its fade-in already white-flashed over this frame.
            EXPECT_EQ(got, want + White(191) + ScoreLine(1500000, 0));
            EXPECT_EQ(Scene, kSceneTitle);
            EXPECT_EQ(SceneTimer, -32);
            EXPECT_EQ(Sounds(), (Lines{"StopAll", "Play 1 1"}));
            EXPECT_FALSE(ReplayMode || ReplayFromBoard);
            EXPECT_EQ(CurrentResult.score, 0);
        } else {
            EXPECT_EQ(got, want) << "the logo's frame has no score line";
            EXPECT_EQ(Scene, kSceneLogo);
            EXPECT_EQ(SceneTimer, 0);
            EXPECT_EQ(Sounds(), Lines{"StopAll"});
        }
        EXPECT_FALSE(FileExists("Data/profile.dat")) << "a playback saves nothing";
    }
}

}  // namespace
