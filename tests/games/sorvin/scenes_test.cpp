// The scene machine through GameFrame: what each scene draws at the frames that matter, the
// moves between scenes, and the game's loading and configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "library/Ardek.h"
#include "games/sorvin/Enemy.h"
#include "tests/games/sorvin/Facades.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/HighScores.h"
#include "games/sorvin/Player.h"
#include "games/sorvin/Scenes.h"
#include "tests/games/sorvin/SorvinFixture.h"
#include "games/sorvin/StageMap.h"
#include "games/sorvin/Status.h"

#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace {

using sorvin_test::Format;
using Log = std::vector<std::string>;

const Log kFrameStart = {"RenderToTexture 0", "ClearTarget FF000000"};
const Log kFrameEnd = {"RenderToScreen", "DrawRegionScaled 0 0 0 0 0 400 225 2.000 0"};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        sorvin_test::ResetGame(99);
        EnemyPool.Refill();
        ItemPool.Refill();
        std::vector<std::string> rows(14);
        rows[13] = std::string(50, '#');
        for (int s = 0; s < 4; ++s) sorvin_test::SetStage(s, rows);
    }
    void TearDown() override { sorvin_test::FreeGame(); }

    // One frame: the keys advance, GameFrame runs; the scene's own drawing is returned, without
    // the frame's fixed start and end.
    Log Frame() {
        f.draw.log.clear();
        f.input.Step();
        EXPECT_EQ(GameFrame(), 0);
        Log l = f.draw.log;
        EXPECT_TRUE(l.size() >= 4 && Log(l.begin(), l.begin() + 2) == kFrameStart &&
                    Log(l.end() - 2, l.end()) == kFrameEnd);
        return l.size() >= 4 ? Log(l.begin() + 2, l.end() - 2) : l;
    }
    // Runs frames until the scene code is about to see SceneTimer = t; a scene that never gets
    // there fails the test after 1000 frames, saying where it was.
    void RunTo(int t) {
        frames.Until([t] { return SceneTimer >= t; }, 1000, Format("scene timer %d", t));
    }
    game_test::TestFrames frames{[this] { return static_cast<int>(Frame().size()); },
                                 [] { return Format("scene %d, scene timer %d", Scene, SceneTimer); }};

    sorvin_test::Facades f;
};

const std::string kLogo = "DrawRegionCentered 2 200 112 0 0 256 128 0";
const std::string kSky = "DrawRegion 3 0 0 0 0 400 225 0";
const std::string kTitle = "DrawRegionCentered 5 200 64 0 0 256 128 0";
const std::string kCredit = "DrawRegionCentered 8 216 112 0 0 256 64 0";
const std::string kBarTop = "FillRectangle 0 0 400 32 FF000000", kBarBottom = "FillRectangle 0 193 400 32 FF000000";

std::string Corner(uint32_t c) { return Format("PushTextureCornerColor 3 %08X", c); }
std::string Walker(int y, int t) {
    return Format("DrawRegionCentered 7 64 %d %d 96 32 32 0", y, 128 + 32 * ((t % 24) / 8));
}

TEST_F(Scenes, OpeningTimeline) {
    struct Step {
        int t;
        Log drawn;
    } steps[] = {
        {0, {"SetTextureOpacity 2 0", kLogo, "SetTextureOpacity 2 255"}},
        {30, {"SetTextureOpacity 2 63", kLogo, "SetTextureOpacity 2 255"}},
        {59, {"SetTextureOpacity 2 246", kLogo, "SetTextureOpacity 2 255"}},
        {60, {kLogo}},
        {90,
         {Corner(0x00FFFFFF), Corner(0x00FFFFFF), Corner(0x00FFFFFF), Corner(0x00FFFFFF), kSky, kLogo, kBarTop,
          kBarBottom}},
        {120,
         {Corner(0x3FFFFFFF), Corner(0x3FFFFFFF), Corner(0x00FFFFFF), Corner(0x00FFFFFF), kSky, kLogo, kBarTop,
          kBarBottom}},
        {150,
         {Corner(0xFFFFFFFF), Corner(0xFFFFFFFF), Corner(0x00FFFFFF), Corner(0x00FFFFFF), kSky,
          "SetTextureTint 3 FFFFFFFF", kLogo, kBarTop, kBarBottom}},
        {180,
         {Corner(0xFFFFFFFF), Corner(0xFFFFFFFF), Corner(0xBFFFFFFF), Corner(0xBFFFFFFF), kSky,
          "SetTextureTint 3 FFFFFFFF", kLogo, kBarTop, kBarBottom}},
        {210, {kSky, kLogo, kBarTop, kBarBottom}},
        {270, {kSky, "SetTextureOpacity 2 63", kLogo, "SetTextureOpacity 2 255", kBarTop, kBarBottom}},
        {300,
         {kSky, "SetTextureOpacity 8 0", "SetTextureOpacity 7 0", kCredit, Walker(96, 300), Walker(128, 300),
          "SetTextureOpacity 8 255", "SetTextureOpacity 7 255", kBarTop, kBarBottom}},
        {360, {kSky, kCredit, Walker(96, 360), Walker(128, 360), kBarTop, kBarBottom}},
        {450,
         {kSky, "SetTextureOpacity 8 63", "SetTextureOpacity 7 63", kCredit, Walker(96, 450), Walker(128, 450),
          "SetTextureOpacity 8 255", "SetTextureOpacity 7 255", "FillRectangle 0 0 400 8 FF000000",
          "FillRectangle 0 217 400 8 FF000000"}},
        {480, {kSky, "SetTextureOpacity 5 0", kTitle, "SetTextureOpacity 5 255"}},
        {540, {kSky, "SetTextureOpacity 5 63", kTitle, "SetTextureOpacity 5 255"}},
        {600, {kSky, kTitle}},
    };
    for (const Step& s : steps) {
        RunTo(s.t);
        ASSERT_EQ(Scene, kSceneOpening);
        EXPECT_EQ(Frame(), s.drawn) << "t = " << s.t;
    }
    EXPECT_EQ(Scene, kSceneTitle);
    EXPECT_EQ(SceneTimer, 1);  // the first frame of the title sees 1
}

TEST_F(Scenes, TitleBlinksAndZCountsOnlyOnItsPressFrame) {
    Scene = kSceneTitle;
    SceneTimer = 1;
    const std::string menu = "DrawRegionCentered 6 200 176 0 0 256 64 0";
    EXPECT_EQ(Frame(), (Log{kSky, kTitle, menu}));
    RunTo(30);
    EXPECT_EQ(Frame(), (Log{kSky, kTitle}));
    RunTo(60);
    EXPECT_EQ(Frame(), (Log{kSky, kTitle, menu}));
}

TEST_F(Scenes, HeldZDoesNotStartTheGameAPressDoes) {
    Scene = kSceneTitle;
    SceneTimer = 1;
    f.input.Set(kKeyZ, 40);
    f.input.Press(kKeyZ);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(Scene, kSceneTitle);
    f.input.Release(kKeyZ);
    Frame();
    Frame();
    f.input.Press(kKeyZ);
    Frame();
    EXPECT_EQ(Scene, kSceneStageIntro);
    EXPECT_EQ(SceneTimer, 1);
    EXPECT_EQ(f.sound.log.back(), "Play 7 0");
}

TEST_F(Scenes, StageIntroStartsANewGameAtSixty) {
    Scene = kSceneStageIntro;
    SceneTimer = 1;
    Score = 4321;
    MusicFrequency = 30000;
    HighScoreTable[0] = 1234;
    EXPECT_EQ(Frame(), (Log{"SetTextureOpacity 3 246", "SetTextureOpacity 5 246", kSky, kTitle,
                            "SetTextureOpacity 3 255", "SetTextureOpacity 5 255"}));
    RunTo(60);
    EXPECT_EQ(Score, 4321);
    f.sound.log.clear();
    EXPECT_EQ(Frame(), Log{});  // nothing drawn on the set-up frame
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(f.sound.log, (Log{"SetFrequency 8 30000"}));
    EXPECT_EQ((ThePlayer.x - 16) % 32, 0);
    EXPECT_EQ((ThePlayer.y - 16) % 32, 0);
    EXPECT_GE(TheStageMap.Tile((ThePlayer.y - 16) / 32, (ThePlayer.x - 16) / 32), 3);
    EXPECT_EQ(ThePlayer.health, 100);
    EXPECT_EQ(Camera.x, std::clamp(ThePlayer.x, 200, 1400));
    EXPECT_EQ(Camera.y, std::clamp(ThePlayer.y, 112, 336));

    Log intro = Frame();  // t = 61: the high scores and the legend
    auto has = [&](const std::string& s) { return std::find(intro.begin(), intro.end(), s) != intro.end(); };
    EXPECT_TRUE(has("DrawRegion 1 150 28 56 0 8 8 0"));   // "H" of HIGH SCORES at x 150, y 32 - 4
    EXPECT_TRUE(has("DrawRegion 1 177 108 8 16 8 8 0"));  // "R" of READY at x 177
    EXPECT_TRUE(has("DrawRegion 1 146 48 24 24 8 8 0"));  // place 1 as glyph 27
    EXPECT_TRUE(has("DrawRegion 1 227 48 32 24 8 8 0"));  // the 2 of 00001234 (glyph 28) at 182 + 9 * 5
    EXPECT_TRUE(has("DrawRegion 1 173 124 8 24 8 8 0"));  // the legend's first glyph, 25

    // The high scores up to t = 179; from 180 the play field fades in.
    RunTo(179);
    intro = Frame();
    EXPECT_TRUE(has("DrawRegion 1 150 28 56 0 8 8 0"));
    intro = Frame();
    EXPECT_FALSE(has("DrawRegion 1 150 28 56 0 8 8 0"));
    ASSERT_FALSE(intro.empty());
    EXPECT_EQ(intro.front(), "SetTextureOpacity 3 0");

    RunTo(300);
    Frame();
    EXPECT_EQ(Scene, kScenePlay);
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_EQ(f.sound.log.back(), "Play 8 1");
}

TEST_F(Scenes, FirstSpawnAtTheSpawnInterval) {
    Scene = kSceneStageIntro;
    SceneTimer = 300;
    ResetPlayer(100, 400);
    Frame();
    ASSERT_EQ(Scene, kScenePlay);
    int spawnedAt = -1;
    while (spawnedAt < 0 && FrameCounter < 400) {
        int fc = FrameCounter;
        Frame();
        if (!EnemyPool.active.empty()) spawnedAt = fc;
    }
    EXPECT_EQ(spawnedAt, 150);  // level 0
    EXPECT_EQ(Scene, kScenePlay);
}

TEST_F(Scenes, PressureTimerEndsThePlayAndTheIrisCloses) {
    Scene = kScenePlay;
    ResetPlayer(300, 400);
    SetCamera(300, 400);
    GameTimer = 1801;
    Frame();
    EXPECT_EQ(Scene, kSceneGameOver);
    EXPECT_EQ(SceneTimer, 1);
    EXPECT_EQ(Log(f.sound.log.end() - 2, f.sound.log.end()), (Log{"Stop 8", "Play 9 0"}));

    const int sx = ScreenX(ThePlayer.x, Camera), sy = ScreenY(ThePlayer.y, Camera);
    struct Step {
        int t, radius;
    } steps[] = {
        {1, static_cast<int>(std::sqrt(double(sx * sx + sy * sy)) * (1 - 1 / 120.0)) + 24},
        {60, static_cast<int>(std::sqrt(double(sx * sx + sy * sy)) * 0.5) + 24},
        {150, 24},
        {210, 6},
        {239, 0},
    };
    for (const Step& s : steps) {
        RunTo(s.t);
        Log l = Frame();
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ(Log(l.begin(), l.begin() + 4),
                  (Log{"RenderToTexture 11", "FillRectangle 0 0 400 225 FF000000",
                       Format("FillCircle %d %d %d FFFFFFFF", sx, sy, s.radius), "RenderToTexture 0"}))
            << "t = " << s.t;
        // The living player turns left and right every 6 frames inside the iris.
        EXPECT_NE(
            std::find(l.begin(), l.end(), Format("DrawRegionCentered 7 %d %d 0 160 32 32 %d", sx, sy, (s.t / 6) % 2)),
            l.end())
            << "t = " << s.t;
        EXPECT_EQ(Log(l.end() - 3, l.end()),
                  (Log{"SetBlendMode 3", "DrawRegion 11 0 0 0 0 400 225 0", "SetBlendMode 0"}));
    }
    // From t = 240 only the words: no iris.
    RunTo(240);
    const Log words = Frame();
    ASSERT_FALSE(words.empty());
    for (const std::string& s : words) EXPECT_EQ(s.compare(0, 13, "DrawRegion 1 "), 0) << s;
    Score = 450;
    for (int i = 0; i < 5; ++i) HighScoreTable[i] = 500 - 100 * i;
    RunTo(360);
    Frame();
    EXPECT_EQ(Scene, kSceneResult);
    EXPECT_EQ(HighScoreTable[1], 450);
    EXPECT_EQ(HighScoreTable[2], 400);
}

TEST_F(Scenes, DeadPlayerShowsTheDownPoseInTheIris) {
    Scene = kSceneGameOver;
    SceneTimer = 10;
    ResetPlayer(300, 400);
    ThePlayer.health = 0;
    ThePlayer.flags = kPlayerDown;
    Log l = Frame();
    const int sx = ScreenX(300, Camera), sy = ScreenY(400, Camera);
    EXPECT_NE(std::find(l.begin(), l.end(), Format("DrawRegionCentered 7 %d %d 0 192 32 32 0", sx, sy)), l.end());
}

TEST_F(Scenes, ResultIgnoresZDuringTheFadeAndReturnsToTheTitleFadeIn) {
    Scene = kSceneResult;
    SceneTimer = 1;
    FrameCounter = 600;
    Score = 1234;
    KillCount = 12;
    GameTimer = 77;
    EnemyPool.active = {3, 4};
    Log l = Frame();
    EXPECT_EQ(l.size(), 9u + 8u + 11u);  // the letters of "YOUR SCORE", eight digits, "PUSH Z RETURN"
    f.input.Press(kKeyZ);
    Frame();
    EXPECT_EQ(FrameCounter, 1);  // the fade started in that frame
    f.input.Release(kKeyZ);
    Frame();
    Frame();
    f.input.Press(kKeyZ);  // pressed during the fade: ignored
    Frame();
    EXPECT_EQ(FrameCounter, 4);
    frames.Until([] { return FrameCounter >= 30; }, 100, "frame counter 30");
    EXPECT_EQ(Frame(), (Log{"SetTextureOpacity 3 63", kSky, "SetTextureOpacity 3 255"}));
    while (Scene == kSceneResult && FrameCounter < 100) Frame();
    EXPECT_EQ(FrameCounter, 1);
    EXPECT_EQ(Scene, kSceneOpening);
    EXPECT_EQ(SceneTimer, 480);
    EXPECT_EQ(KillCount, 0);
    EXPECT_EQ(GameTimer, 0);
    EXPECT_TRUE(EnemyPool.active.empty());
    EXPECT_EQ(EnemyPool.free.size(), 100u);
    EXPECT_EQ(Score, 1234);  // kept until the next game
    EXPECT_EQ(Frame(), (Log{kSky, "SetTextureOpacity 5 0", kTitle, "SetTextureOpacity 5 255"}));
}

TEST_F(Scenes, EscapeEndsTheProgramBeforeAnythingIsDrawn) {
    Scene = kScenePlay;
    f.input.Press(kKeyEscape);
    f.input.Step();
    EXPECT_EQ(GameFrame(), 1);
    EXPECT_TRUE(f.draw.log.empty());
    EXPECT_EQ(SceneTimer, 0);
}

class Loading : public Scenes {
protected:
    sorvin_test::Harness harness{sorvin_test::Layout()};
    void PutStages(int count) {
        for (int n = 1; n <= count; ++n)
            sorvin_test::PutFile("data/stage" + std::to_string(n) + ".dat", std::string(700, '\xFF'));
    }
};

TEST_F(Loading, ConfigureAndLoadInTheirOrder) {
    PutStages(4);
    delete Random;
    Random = nullptr;
    GameConfigure();
    ASSERT_NE(Random, nullptr);
    EXPECT_EQ(f.window.log, (Log{"title Sorvin - Velmora", "size 800 450", "icon ICON_ID"}));
    f.sound.frequency = 44100;
    GameLoad();
    EXPECT_EQ(f.draw.log,
              (Log{"CreateBlankTexture 0 400 225 0", "CreateBlankTexture 11 400 225 0",
                   "LoadTextureFile 1 ./data/font.png 00000000 0", "LoadTextureFile 2 ./data/logo.png 00FFFFFF 0",
                   "LoadTextureFile 3 ./data/sky.png 00000000 0", "LoadTextureFile 4 ./data/chip.png 00000000 0",
                   "LoadTextureFile 6 ./data/menu.png 00000000 0", "LoadTextureFile 7 ./data/chara.png 00000000 0",
                   "LoadTextureFile 5 ./data/title.png 00000000 0", "LoadTextureFile 8 ./data/creators.png 00000000 0",
                   "LoadTextureFile 9 ./data/hpbar.png 00000000 0", "LoadTextureFile 10 ./data/tree.png 00000000 0"}));
    ASSERT_EQ(f.sound.log.size(), 10u);
    EXPECT_EQ(f.sound.log[0], "LoadSoundFile 0 ./data/attack.wav 0");
    EXPECT_EQ(f.sound.log[8], "LoadSoundFile 8 ./data/bgm1.ogg 0");
    EXPECT_EQ(MusicFrequency, 44100);
    EXPECT_EQ(FastMusicFrequency, 44100 + 5512);
    EXPECT_EQ(EnemyPool.free.front(), 0);
    EXPECT_EQ(EnemyPool.free.size(), 100u);
    EXPECT_EQ(ItemPool.free.size(), 20u);
    EXPECT_TRUE(platform::window::MessageBoxLog().empty());
    EXPECT_EQ(TheStageMap.stages[3][0], 255);
    GameRelease();
    EXPECT_EQ(Random, nullptr);
    EXPECT_EQ(sorvin_test::GetFile("score.dat").size(), 20u);
    Random = new MT19937();
}

TEST_F(Loading, MissingThirdStageShowsOneBoxAndOnlyTheFirstTwoArePlayed) {
    TheStageMap.Clear();
    PutStages(2);
    sorvin_test::PutFile("data/stage4.dat", std::string(700, '\xFF'));
    GameLoad();
    EXPECT_EQ(platform::window::MessageBoxLog().size(), 1u);
    EXPECT_FALSE(EndRequested);
    for (int i = 0; i < 40; ++i) {
        StartNewGame();
        ASSERT_LT(TheStageMap.current, 2);
    }
}

TEST_F(Loading, NoPlayableStageEndsTheProgramAfterTheBox) {
    TheStageMap.Clear();
    GameLoad();  // no stage file at all
    EXPECT_EQ(platform::window::MessageBoxLog().size(), 1u);
    f.draw.log.clear();
    EXPECT_EQ(GameFrame(), 1);
    EXPECT_TRUE(f.draw.log.empty());
}

}  // namespace
