// The scene machine on stand-in facades: what the program loads, the result screen's save, the
// ranking view's replay start, and the demo played to its end (the frames of each scene are
// tables in scenes_table_test, play_table_test and result_table_test).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

using namespace talvex_test;

class Scenes : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(1); }
    Harness harness{Layout()};
    Facades facades;

    // The result screen of a live flight that ended with `result`, at frame `timer`.
    void ResultScreen(RankingEntry result, int32_t timer) {
        Scene = kSceneStall;
        SceneTimer = timer;
        ReplayMode = 0;
        ResultSaved = false;
        CurrentResult = result;
        Replay.seed = 4321;
        FrameIndex = 600;
    }
};

TEST_F(Scenes, GameConfigureAndLoad) {
    GameConfigure();
    ASSERT_EQ(facades.window.log.size(), 2u);
    EXPECT_EQ(facades.window.log[0],
              "title \x83Q\x81[\x83\x80\x83^\x83"
              "C\x83g\x83\x8B");  // ゲームタイトル in Shift-JIS
    EXPECT_EQ(facades.window.log[1], "icon MULTI_ICON");
    GameLoad();
    EXPECT_EQ(Scene, kSceneLogo);
    // 00FFFFFF keys out the top-left colour; the title picture and the background keep every pixel.
    EXPECT_EQ(facades.draw.log, (std::vector<std::string>{
                                    "LoadTextureFile 0 Data/Talvex.png 00FFFFFF 0",
                                    "LoadTextureFile 1 Data/Coin.png 00FFFFFF 0",
                                    "LoadTextureFile 2 Data/Title.png 00000000 0",
                                    "LoadTextureFile 3 Data/Back.png 00000000 0",
                                    "LoadTextureFile 4 Data/Moji.png 00FFFFFF 0",
                                    "LoadTextureFile 5 Data/Smoke.png 00FFFFFF 0",
                                    "LoadTextureFile 6 Data/dotlogo.png 00FFFFFF 0",
                                }));
    EXPECT_EQ(facades.sound.log,
              (std::vector<std::string>{"LoadSoundFile 0 Data/rulvo.ogg 1", "LoadSoundFile 1 Data/qz72.ogg 1"}));
}

// Z in the very frame in which the timer reaches 150 jumps to the carousel; the result is still
// saved, once.
TEST_F(Scenes, ZAtFrame150StillSavesOnce) {
    struct Case {
        int32_t timer;  // before the frame
        bool z;
        int32_t after;
    };
    const Case cases[] = {{149, true, 270}, {148, true, 150}, {10, true, 150}, {149, false, 150}};
    for (const Case& c : cases) {
        std::remove("Data/profile.dat");
        std::remove("Data/last.dat");
        ResetGame(1);
        ResultScreen({1600000, 100, 16}, c.timer);
        if (c.z) facades.Hold(kKeyZ);
        facades.Frame();
        facades.Release(kKeyZ);
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << (c.z ? " with Z" : ""));
        EXPECT_EQ(SceneTimer, c.after);
        EXPECT_EQ(GetFile("Data/profile.dat").size(), 360u);
        EXPECT_EQ(GetFile("Data/last.dat").size(), static_cast<size_t>(kReplayBytes));
        EXPECT_EQ(RankingBoards[0][0].score, 1600000);
        std::remove("Data/profile.dat");
        for (int i = 0; i < 5; ++i) facades.Frame();
        EXPECT_FALSE(FileExists("Data/profile.dat"));  // not saved again
    }
}

TEST_F(Scenes, PlaybackResultSavesNothing) {
    ResultScreen({1600000, 100, 16}, 149);
    ReplayMode = 1;
    ReplayFromBoard = 1;
    for (int i = 0; i < 3; ++i) facades.Frame();
    EXPECT_FALSE(FileExists("Data/profile.dat"));
    EXPECT_FALSE(FileExists("Data/last.dat"));
}

// A profile that cannot be written moves no replay, so the boards and the replays still match.
TEST_F(Scenes, FailedProfileWriteMovesNoReplay) {
    Replay.seed = 77;
    ASSERT_TRUE(SaveScoreReplay(0, 3));
    mkdir("Data/profile.dat", 0755);  // a folder where the file should be: the rename fails
    ResultScreen({2000000, 20000, 9}, 149);
    facades.Frame();
    EXPECT_EQ(RankingBoards[0][0].score, 1500000);
    EXPECT_FALSE(FileExists("Data/last.dat"));
    EXPECT_FALSE(FileExists("Data/score000.dat"));
    ASSERT_TRUE(LoadScoreReplay(0, 3));
    EXPECT_EQ(Replay.seed, 77);
}

// Z with an arrow in one frame: the replay starts at track index 0, not on a moved row.
TEST_F(Scenes, RankingZWithAnArrowStartsTheReplayInStep) {
    for (int arrow : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}) {
        ResetGame(1);
        Replay.seed = 99;
        ASSERT_TRUE(SaveScoreReplay(1, 4));
        Scene = kSceneRanking;
        SceneTimer = 100;
        Selection = 1;
        FrameIndex = 4;
        facades.Hold(kKeyZ);
        facades.Hold(arrow);
        facades.Frame();
        facades.Release(kKeyZ);
        facades.Release(arrow);
        SCOPED_TRACE(arrow);
        EXPECT_EQ(Scene, kSceneBackToTitle);
        EXPECT_EQ(FrameIndex, 0);
        EXPECT_EQ(Selection, 1);
        EXPECT_EQ(ReplayEndFrame, kLastFrameIndex);
        EXPECT_TRUE(ReplayMode && ReplayFromBoard);
        facades.RunUntil([] { return Scene != kSceneBackToTitle; }, 100);
        EXPECT_EQ(Scene, kSceneStartTransition);
        EXPECT_EQ(FrameIndex, 0);
    }
}

// The demo, played by the title's idle count from the file the build recorded, ends where the
// recorder's flight was at the same frame.
TEST(Demo, ReplaysToItsRecordedEnd) {
    std::ifstream summary(TALVEX_DEMO_SUMMARY);
    uint32_t seed = 0;
    int32_t frames = 0, coins = 0, distance = 0;
    std::string x, y, speed;
    unsigned long long draws = 0;
    ASSERT_TRUE(summary >> seed >> frames >> coins >> distance >> x >> y >> speed >> draws);
    ASSERT_EQ(frames, kDemoFrames) << "the demo should fly its whole length";

    Harness harness{Layout()};
    PutFile("Data/Demo.dat", GetFile(TALVEX_DEMO_FILE));
    Facades facades;
    ResetGame(12345);
    Scene = kSceneTitle;
    SceneTimer = 590;
    facades.RunUntil([] { return Scene == kScenePlay; }, 200);
    EXPECT_EQ(Replay.seed, static_cast<int32_t>(seed));
    facades.RunUntil([] { return Scene != kScenePlay; }, kDemoFrames + 100);
    EXPECT_EQ(Scene, kSceneLogo);
    EXPECT_EQ(FrameIndex, kDemoFrames);
    EXPECT_EQ(CurrentResult.coins, coins);
    EXPECT_EQ(CurrentResult.distance, distance);
    EXPECT_EQ(Flight.x, std::strtod(x.c_str(), nullptr));
    EXPECT_EQ(Flight.y, std::strtod(y.c_str(), nullptr));
    EXPECT_EQ(Flight.speed, std::strtod(speed.c_str(), nullptr));
    EXPECT_EQ(GameRand.draws, draws);
}

}  // namespace
