// The scenes around the flight as tables of frames: for each timer and threshold of the logo, the
// title, the demo's lead-in, the start of a flight, the ranking view and the way back to the
// title, the frames just before, at and after it, with every drawing call of the frame and the
// sounds started or stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"
#include "tests/games/talvex/TalvexLines.h"

namespace {

using namespace talvex_test;
using namespace talvex_lines;

class SceneTable : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(7); }

    // One frame with `keys` pressed in it and no other key down; the lines it drew.
    Lines Frame(std::vector<int> keys = {}) {
        result = facades.FrameWith(keys);
        return facades.draw.log;
    }
    Lines Sounds() const { return facades.sound.log; }

    Harness harness{Layout()};
    Facades facades;
    int result = 0;
};

// 64 specks of the clear colour over the logo, from the game's generator.
Lines Specks(RuntimeRand r) {
    Lines out;
    for (int i = 0; i < 64; ++i) {
        const int a = r.Next() % 106;
        const int b = r.Next() % 136;
        out.push_back(Fill(184 + 2 * b, 134 + 2 * a, 2, 2, kClearColour));
    }
    return out;
}

TEST_F(SceneTable, LogoFadesInHoldsFadesOutAndGoesToTheTitleAt192) {
    struct Case {
        int32_t t;     // the timer in the frame
        int overlay;   // alpha of the black overlay; -1 none
        bool toTitle;  // the frame that leaves for the title
    };
    const Case cases[] = {
        {0, 255, false},   {1, 255, false},   {2, 254, false},  {31, 15, false}, {32, -1, false},
        {96, -1, false},   {97, 0, false},    {98, 0, false},   {100, 1, false}, {159, 248, false},
        {160, 255, false}, {190, 255, false}, {191, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "logo frame " << c.t);
        ResetGame(11);
        Scene = kSceneLogo;
        SceneTimer = c.t;
        CurrentResult = {5, 6, 7};
        const RuntimeRand before = GameRand;
        Lines want = Lines{Clear(), "DrawRegionScaledCentered 6 320 240 0 0 136 106 2.000 0"} + Specks(before);
        if (c.overlay >= 0) want.push_back(Black(c.overlay));
        const Lines got = Frame();
        if (c.toTitle) {
            // The score line of the title's first frame, with the result cleared.
            EXPECT_EQ(got, want + ScoreLine(1500000, 0));
            EXPECT_EQ(Sounds(), (Lines{"StopAll", "Play 1 1"}));
            EXPECT_EQ(Scene, kSceneTitle);
            EXPECT_EQ(SceneTimer, -32);
            EXPECT_EQ(CurrentResult.score + CurrentResult.distance + CurrentResult.coins, 0);
        } else {
            EXPECT_EQ(got, want);
            EXPECT_TRUE(Sounds().empty());
            EXPECT_EQ(Scene, kSceneLogo);
            EXPECT_EQ(SceneTimer, c.t + 1);
        }
    }
}

// The title with the three entries, the coin at the selected one, the board while X is held and
// the fade-in after the logo.
Lines TitleFrame(int32_t t, int selection, bool x) {
    Lines out = {TitlePicture(), LabelCentered(320, 300, 72, 58, 3.0), LabelCentered(320, 330, 8, 40, 3.0),
                 LabelCentered(320, 360, 80, 50, 3.0), CoinCursor(210, 300 + 30 * selection, t)};
    if (x) out = out + Dim() + Board(0, selection, RankOf(selection));
    if (t < 0) out.push_back(Black(t * t / 4));
    return out;
}

TEST_F(SceneTable, TitleFadesInCountsIdleFramesAndMovesTheCursor) {
    struct Case {
        const char* name;
        int32_t t;  // the timer before the frame
        int selection;
        std::vector<int> keys;
        int32_t scene, after;  // scene and timer after the frame
        int selectionAfter;
    };
    const Case cases[] = {
        {"first frame after the logo", -32, 0, {}, kSceneTitle, -31, 0},
        {"fade, last frames", -3, 1, {}, kSceneTitle, -2, 1},
        {"fade of alpha 0", -2, 2, {}, kSceneTitle, -1, 2},
        {"fade over", -1, 0, {}, kSceneTitle, 0, 0},
        {"idle, one frame short of the demo", 598, 1, {}, kSceneTitle, 599, 1},
        {"idle 600: the demo", 599, 1, {}, kSceneDemoLeadIn, 0, 1},
        {"Up wraps to quit", 300, 0, {kKeyUp}, kSceneTitle, 0, 2},
        {"Up", 300, 2, {kKeyUp}, kSceneTitle, 0, 1},
        {"Down wraps to start", 300, 2, {kKeyDown}, kSceneTitle, 0, 0},
        {"Down", 10, 0, {kKeyDown}, kSceneTitle, 0, 1},
        {"Left only restarts the count", 599, 1, {kKeyLeft}, kSceneTitle, 0, 1},
        {"Right only restarts the count", 599, 0, {kKeyRight}, kSceneTitle, 0, 0},
        {"X shows the board of the entry", 40, 1, {kKeyX}, kSceneTitle, 41, 1},
        {"X during the fade", -20, 2, {kKeyX}, kSceneTitle, -19, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame(3);
        Scene = kSceneTitle;
        SceneTimer = c.t;
        Selection = c.selection;
        const Lines got = Frame(c.keys);
        bool x = false;
        for (int k : c.keys) x = x || k == kKeyX;
        EXPECT_EQ(Scene, c.scene);
        EXPECT_EQ(SceneTimer, c.after);
        EXPECT_EQ(Selection, c.selectionAfter);
        EXPECT_EQ(got, Lines{Clear()} + TitleFrame(c.after, c.selectionAfter, x) + ScoreLine());
        EXPECT_TRUE(Sounds().empty()) << "the title music plays on";
        if (c.scene == kSceneDemoLeadIn) {
            EXPECT_TRUE(ReplayMode);
            EXPECT_FALSE(ReplayFromBoard);
            EXPECT_EQ(ReplayEndFrame, kDemoFrames);
            EXPECT_EQ(FrameIndex, 0);
        }
    }
}

TEST_F(SceneTable, TitleEntriesStartAFlightOpenTheRankingOrQuit) {
    // Start: a new flight with its music, the title drawn once more.
    Scene = kSceneTitle;
    SceneTimer = 50;
    Selection = 0;
    CurrentResult = {900, 9, 0};
    ReplayMode = ReplayFromBoard = 1;  // left from a playback
    Lines got = Frame({kKeyZ});
    EXPECT_EQ(Scene, kSceneStartTransition);
    EXPECT_EQ(SceneTimer, 0);
    EXPECT_EQ(Sounds(), (Lines{"StopAll", "Play 0 1"}));
    EXPECT_EQ(got, Lines{Clear()} + TitleFrame(0, 0, false) + ScoreLine(1500000, 0));
    EXPECT_FALSE(ReplayMode || ReplayFromBoard);
    EXPECT_EQ(result, 0);

    // Ranking: board 0, the back entry; no change of music.
    Scene = kSceneTitle;
    SceneTimer = 50;
    Selection = 1;
    ReplayMode = ReplayFromBoard = 1;
    got = Frame({kKeyZ});
    EXPECT_EQ(Scene, kSceneRanking);
    EXPECT_EQ(SceneTimer, 0);
    EXPECT_EQ(Selection, 0);
    EXPECT_EQ(FrameIndex, kBackRow);
    EXPECT_FALSE(ReplayMode || ReplayFromBoard);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(got, Lines{Clear()} + TitleFrame(0, 0, false) + ScoreLine());

    // Quit: the frame ends at once, nothing drawn after the clear.
    Scene = kSceneTitle;
    SceneTimer = 50;
    Selection = 2;
    got = Frame({kKeyZ});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(got, Lines{Clear()});
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(SceneTable, DemoLeadInDarkensTheTitleFor64Frames) {
    struct Case {
        int32_t t;
        int alpha;
    };
    const Case cases[] = {{0, 0}, {3, 0}, {4, 1}, {62, 240}, {63, 248}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lead-in frame " << c.t);
        Scene = kSceneDemoLeadIn;
        SceneTimer = c.t;
        const Lines got = Frame();
        EXPECT_EQ(got, (Lines{Clear(), TitlePicture(), Black(c.alpha)} + ScoreLine()));
        EXPECT_TRUE(Sounds().empty());
        EXPECT_EQ(Scene, c.t == 63 ? kScenePlay : kSceneDemoLeadIn);
        EXPECT_EQ(SceneTimer, c.t == 63 ? -32 : c.t + 1);
    }
}

TEST_F(SceneTable, StartTransitionFliesInThenSlidesTheBackgroundIn) {
    struct Case {
        int32_t t;  // the timer in the frame, after its count
        Lines lines;
    };
    Flight.y = 130.75;
    const auto rotated = [](int x, int y) {
        return Format("DrawRegionRotatedDegrees 0 %d %d 0 0 72 24 -30.000 0", x, y);
    };
    const Case cases[] = {
        {1, {TitlePicture(), "DrawRegionCentered 0 -308 399 0 0 72 24 0"}},
        {59, {TitlePicture(), "DrawRegionCentered 0 388 341 0 0 72 24 0"}},
        {60, {TitlePicture(0), "DrawRegion 3 640 0 0 0 640 480 0", rotated(400, 340)}},
        {61, {TitlePicture(-10), "DrawRegion 3 630 0 0 0 640 480 0", rotated(395, 336)}},
        {119, {TitlePicture(-629), "DrawRegion 3 11 0 0 0 640 480 0", rotated(86, 134)}},
        {120, {TitlePicture(-640), "DrawRegion 3 0 0 0 0 640 480 0", rotated(80, 130)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start frame " << c.t);
        Scene = kSceneStartTransition;
        SceneTimer = c.t - 1;
        const RuntimeRand before = GameRand;
        const Lines got = Frame();
        EXPECT_EQ(got, Lines{Clear()} + c.lines + ScoreLine());
        EXPECT_EQ(Scene, c.t == 120 ? kScenePlay : kSceneStartTransition);
        EXPECT_EQ(SceneTimer, c.t == 120 ? 0 : c.t);
        EXPECT_EQ(GameRand.draws, before.draws) << "no random number is drawn";
        EXPECT_TRUE(Sounds().empty());
    }
}

// The ranking view: the board slides in over 60 frames; Z leaves from where it stands.
TEST_F(SceneTable, RankingSlidesTheBoardInAndLeavesFromWhereItStands) {
    struct Case {
        int32_t t;  // before the frame
        int board, row;
        std::vector<int> keys;
        int boardAfter, rowAfter;
        int32_t scene, after;
    };
    const Case cases[] = {
        {0, 0, kBackRow, {}, 0, kBackRow, kSceneRanking, 1},
        {58, 1, 3, {}, 1, 3, kSceneRanking, 59},
        {59, 2, 9, {}, 2, 9, kSceneRanking, 60},
        {300, 0, 0, {}, 0, 0, kSceneRanking, 301},
        {300, 0, 0, {kKeyUp}, 0, kBackRow, kSceneRanking, 301},
        {300, 0, kBackRow, {kKeyDown}, 0, 0, kSceneRanking, 301},
        {300, 0, 4, {kKeyUp}, 0, 3, kSceneRanking, 301},
        {300, 0, 4, {kKeyDown}, 0, 5, kSceneRanking, 301},
        {300, 0, 4, {kKeyLeft}, 2, 4, kSceneRanking, 301},
        {300, 2, 4, {kKeyRight}, 0, 4, kSceneRanking, 301},
        {300, 1, 4, {kKeyLeft}, 0, 4, kSceneRanking, 301},
        // Z: from a resting board to 0; from a board still sliding in, to 30 - t / 2.
        {60, 0, kBackRow, {kKeyZ}, 0, kBackRow, kSceneBackToTitle, 0},
        {59, 0, kBackRow, {kKeyZ}, 0, kBackRow, kSceneBackToTitle, 0},
        {58, 0, kBackRow, {kKeyZ}, 0, kBackRow, kSceneBackToTitle, 1},
        {9, 1, kBackRow, {kKeyZ}, 1, kBackRow, kSceneBackToTitle, 25},
        {0, 0, kBackRow, {kKeyZ}, 0, kBackRow, kSceneBackToTitle, 30},
        // A row without a replay: Z leaves, and an arrow of the same frame still moves the row.
        {100, 0, 6, {kKeyZ, kKeyDown}, 0, 7, kSceneBackToTitle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ranking frame " << c.t << " board " << c.board << " row " << c.row);
        ResetGame(5);
        CurrentResult = {1300000, 9500, 3};  // rows 2, 1 and 4 of the three boards
        const int mine[3] = {2, 1, 4};
        Scene = kSceneRanking;
        SceneTimer = c.t;
        Selection = c.board;
        FrameIndex = c.row;
        const Lines got = Frame(c.keys);
        EXPECT_EQ(Scene, c.scene);
        EXPECT_EQ(SceneTimer, c.after);
        EXPECT_EQ(Selection, c.boardAfter);
        EXPECT_EQ(FrameIndex, c.rowAfter);
        EXPECT_FALSE(ReplayMode);
        const int32_t t = c.after;  // drawn with the count as Z left it
        const std::string cursor =
            c.rowAfter == kBackRow ? CoinCursor(280, 410, c.after) : CoinCursor(120, 198 + 20 * c.rowAfter, c.after);
        EXPECT_EQ(got, (Lines{Clear(), TitlePicture(), Dim()} +
                        Board(t < 60 ? 8 * t - 480 : 0, c.boardAfter, mine[c.boardAfter]) +
                        LabelCentered(320, 410, 88, 25, 2.0) + cursor + ScoreLine()));
        EXPECT_TRUE(Sounds().empty());
    }
}

// Z on a row with a stored replay: the replay is made the flight at once (its seed, its start with
// no coins), to play once the board has slid out.
TEST_F(SceneTable, RankingZOnAStoredRowStartsItsReplay) {
    Replay.seed = 99;
    ASSERT_TRUE(SaveScoreReplay(2, 4));
    ResetGame(5);
    CurrentResult = {1250000, 9500, 3};  // the last flight: row 4 of the coin board
    Scene = kSceneRanking;
    SceneTimer = 100;
    Selection = 2;
    FrameIndex = 4;
    Lines got = Frame({kKeyZ});
    EXPECT_EQ(Scene, kSceneBackToTitle);
    EXPECT_EQ(SceneTimer, 0);
    EXPECT_EQ(FrameIndex, 0);
    EXPECT_EQ(ReplayEndFrame, kLastFrameIndex);
    EXPECT_TRUE(ReplayMode && ReplayFromBoard);
    EXPECT_EQ(GameRand.state, 99u);
    EXPECT_EQ(CurrentResult.coins, 0);
    EXPECT_EQ(Flight.y, 100);
    // Drawn with the replay's result: no row of the coin board is the current one any more.
    EXPECT_EQ(got, (Lines{Clear(), TitlePicture(), Dim()} + Board(-480, 2, -1) + LabelCentered(320, 410, 88, 25, 2.0) +
                    CoinCursor(120, 198, 0) + ScoreLine()));
    EXPECT_TRUE(Sounds().empty());
}

// Values past what a board shows are drawn at its maximum: score 99999999, distance 99999, coins 9999.
TEST_F(SceneTable, BoardsShowLargeValuesAtTheirMaximum) {
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(testing::Message() << "board " << b);
        ResetGame(5);
        RankingBoards[b][0] = {2000000000, 1234567, 123456};
        RankingBoards[b][1] = {100000000, 100000, 10000};
        RankingBoards[b][2] = {99999999, 99999, 9999};
        Scene = kSceneRanking;
        SceneTimer = 300;
        Selection = b;
        FrameIndex = kBackRow;
        const Lines got = Frame();
        EXPECT_EQ(got, (Lines{Clear(), TitlePicture(), Dim()} + Board(0, b, -1) + LabelCentered(320, 410, 88, 25, 2.0) +
                        CoinCursor(280, 410, 301) + ScoreLine()));
    }
}

// Leaving the ranking view: the board slides up 16 pixels a frame for 30 frames, then the title;
// a stored replay starts instead with the flight music.
TEST_F(SceneTable, BackToTitleSlidesTheBoardOutThenTheTitleOrAReplay) {
    struct Case {
        int32_t t;  // before the frame
        bool replay;
        int32_t scene;
    };
    const Case cases[] = {
        {0, false, kSceneBackToTitle}, {28, false, kSceneBackToTitle}, {29, false, kSceneTitle},
        {0, true, kSceneBackToTitle},  {28, true, kSceneBackToTitle},  {29, true, kSceneStartTransition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "back frame " << c.t << (c.replay ? " with a replay" : ""));
        ResetGame(5);
        Scene = kSceneBackToTitle;
        SceneTimer = c.t;
        Selection = 2;
        ReplayMode = ReplayFromBoard = c.replay;
        Replay.seed = 4242;
        const Lines got = Frame();
        const int32_t t = c.t + 1;
        Lines want = {Clear()};
        if (t < 30) want = want + TitlePicture() + Dim() + Board(-16 * t, 2, RankOf(2));
        EXPECT_EQ(got, want + ScoreLine());
        EXPECT_EQ(Scene, c.scene);
        EXPECT_EQ(SceneTimer, t < 30 ? t : 0);
        EXPECT_EQ(Selection, t < 30 ? 2 : 0);
        if (c.scene == kSceneStartTransition) {
            EXPECT_EQ(Sounds(), (Lines{"StopAll", "Play 0 1"}));
            EXPECT_EQ(GameRand.state, 4242u) << "the replay's seed";
        } else {
            EXPECT_TRUE(Sounds().empty());
        }
    }
}

// The score line: the higher of the best on the score board and the current score.
TEST_F(SceneTable, ScoreLineShowsTheBestOfTheBoardOrTheCurrentScore) {
    struct Case {
        int32_t top, score;
    };
    const Case cases[] = {{1500000, 1499999}, {1500000, 1500000}, {1500000, 1500001}, {0, 0}, {123, 100000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.score);
        ResetGame(5);
        RankingBoards[0][0].score = c.top;
        CurrentResult.score = c.score;
        Scene = kSceneDemoLeadIn;
        SceneTimer = 10;
        const Lines got = Frame();
        EXPECT_EQ(Lines(got.begin() + 3, got.end()), ScoreLine(c.top, c.score));
    }
}

}  // namespace
