// The callbacks and the scene machine: the title and its hard mode, the round's timers and texts,
// the results, and the frame's own keys (slow motion, the screenshot, Escape).
#include <gtest/gtest.h>

#include <algorithm>

#include "games/fendro/Creatures.h"
#include "tests/games/fendro/FendroFixture.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Scenes.h"
#include "games/fendro/Ufo.h"

#include "platform/base/Clock.h"

namespace {

using fendro_test::Log;

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

class Scenes : public ::testing::Test {
protected:
    void SetUp() override { fendro_test::ResetGame(); }
    fendro_test::Facades f;
};

TEST_F(Scenes, ConfigureAndLoad) {
    GameConfigure();
    EXPECT_EQ(f.window.log, (Log{"title Fendro", "icon GAME_ICON"}));
    Scene = kScenePlay;
    FrameNumber = 99;
    GameLoad();
    EXPECT_EQ(f.draw.log,
              (Log{"CreateFontOfSize 0 10 FFFFFFFF", "CreateFontOfSize 1 16 FFFFFFFF", "CreateFontOfSize 2 32 FFFFFFFF",
                   "CreateFontOfSize 3 64 FFFFFFFF", "LoadTextureFile 0 image/ufo.png FF000000 0"}));
    EXPECT_EQ(f.sound.log, (Log{"LoadSoundFile 0 sound/gw.ogg 0", "LoadSoundFile 1 sound/ufoAtc1.wav 0",
                                "LoadSoundFile 2 sound/ufoAtc2.wav 0", "LoadSoundFile 3 sound/getP.wav 0",
                                "LoadSoundFile 4 sound/getB.wav 0", "Play 0 1"}));
    EXPECT_EQ(Scene, kSceneReset);
    EXPECT_EQ(FrameNumber, 0);
}

TEST_F(Scenes, ZHeldLongerThan80FramesStartsAHardRound) {
    struct Case {
        int held;
        bool hard, pink;  // pink: the title in the last frame of the hold (Hard of the frame before)
    } cases[] = {{1, false, false}, {80, false, false}, {81, true, false}, {82, true, true}, {200, true, true}};
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        Scene = kSceneTitle;
        for (int i = 1; i <= c.held; ++i) {
            f.input.Set(kKeyZ, i);
            f.draw.log.clear();
            ASSERT_EQ(TitleScene(), kSceneTitle);
        }
        EXPECT_EQ(f.draw.log[0],
                  fendro_test::Format("DrawTextColored 3 64 64 %s Fendro", c.pink ? "FFFF99AA" : "FF9999FF"));
        f.input.Set(kKeyZ, -1);
        EXPECT_EQ(TitleScene(), kSceneNewGame) << c.held;
        EXPECT_EQ(Hard, c.hard) << c.held;
        f.input.Set(kKeyZ, 0);
        EXPECT_EQ(RunScene(kSceneNewGame), kScenePlay);
        f.draw.log.clear();
        RunScene(kScenePlay);
        EXPECT_EQ(f.draw.Of("FillCircle 320 240 150"),
                  Log{fendro_test::Format("FillCircle 320 240 150 %s", c.hard ? "F1994321" : "F9438999")});
    }
}

TEST_F(Scenes, TitleTextsBlinkAndXQuitsAtTheNextFrame) {
    Scene = kSceneTitle;
    FrameNumber = 20;
    GameFrame();
    EXPECT_EQ(f.draw.Texts(), (std::vector<std::string>{"Fendro", "Velmora/Fendro", "Xキーで終了", "60.50_    20"}));
    // The start line shows in frames 21..39 of every 40.
    for (int32_t frame : {20, 21, 39, 40, 41, 60, 61, 79, 80}) {
        FrameNumber = frame;
        f.draw.log.clear();
        GameFrame();
        EXPECT_EQ(Has(f.draw.Texts(), "Zキーでスタート"), frame % 40 > 20) << frame;
    }
    FrameNumber = 21;
    f.draw.log.clear();
    GameFrame();
    EXPECT_TRUE(Has(f.draw.Texts(), "Zキーでスタート"));
    f.input.Set(kKeyX, 1);
    EXPECT_EQ(GameFrame(), 0);
    EXPECT_EQ(Scene, kSceneQuit);
    f.draw.log.clear();
    EXPECT_EQ(GameFrame(), 1);
    EXPECT_EQ(f.draw.log, Log{"ClearTarget FF000000"});  // cleared, then nothing more
    EXPECT_EQ(FrameNumber, 23);
}

TEST_F(Scenes, EscapeEndsAnySceneAtOnce) {
    for (int32_t scene : {kSceneReset, kSceneTitle, kSceneNewGame, kScenePlay}) {
        fendro_test::ResetGame();
        Scene = scene;
        f.input.Set(kKeyEscape, 1);
        EXPECT_EQ(GameFrame(), 1) << scene;
        EXPECT_EQ(FrameNumber, 0);
        f.input.Set(kKeyEscape, 2);  // only the press counts
        EXPECT_EQ(GameFrame(), 0) << scene;
    }
}

TEST_F(Scenes, RoundAndResultTimersWithTheirTexts) {
    const std::string people = "吸い込んだ人々：0", bombs = "吸い込んだ爆弾：0", score = "スコア：0";
    const std::string hint = "Zキーで人々（緑）を吸い込んでしまおう！";
    Scene = kSceneNewGame;
    std::vector<std::vector<std::string>> texts;  // by frame of play
    Log clock;                                    // the round's clock in its second frame
    for (int frame = 0; frame < 1 + 80 + 1800 + 300 + 1; ++frame) {
        f.draw.log.clear();
        ASSERT_EQ(GameFrame(), 0);
        texts.push_back(f.draw.Texts());
        if (frame == 82) clock = f.draw.Of("DrawText 2");
    }
    EXPECT_EQ(clock, Log{"DrawText 2 400 50 29,59"});
    // Frame 0 is the new game; 1..80 the countdown; 81..1880 the round; 1881..2180 the results.
    EXPECT_TRUE(Has(texts[1], "READY!"));
    EXPECT_TRUE(Has(texts[80], "READY!"));
    EXPECT_TRUE(Has(texts[80], hint));
    EXPECT_FALSE(Has(texts[81], "READY!"));
    EXPECT_TRUE(Has(texts[81], "30,00"));
    EXPECT_TRUE(Has(texts[82], "29,59"));
    EXPECT_TRUE(Has(texts[1880], "0,01"));
    EXPECT_TRUE(Has(texts[1880], hint));
    EXPECT_FALSE(Has(texts[1881], hint));
    struct Lines {
        int frame;
        bool people, bombs, score;
    } lines[] = {{1881, false, false, false}, {1931, false, false, false}, {1932, true, false, false},
                 {1992, true, true, false},   {2062, true, true, true},    {2180, true, true, true}};
    for (const Lines& l : lines) {
        EXPECT_EQ(Has(texts[l.frame], people), l.people) << l.frame;
        EXPECT_EQ(Has(texts[l.frame], bombs), l.bombs) << l.frame;
        EXPECT_EQ(Has(texts[l.frame], score), l.score) << l.frame;
    }
    EXPECT_FALSE(Has(texts[1991], bombs));
    EXPECT_FALSE(Has(texts[2061], score));
    EXPECT_EQ(Scene, kSceneReset);      // back to the title the frame after
    EXPECT_EQ(texts[2181].size(), 1u);  // the frame-rate line only
}

TEST_F(Scenes, ReadyCountdownGrowsAGreyGlow) {
    Scene = kSceneNewGame;
    GameFrame();
    f.draw.log.clear();
    GameFrame();  // READY with 80 frames left
    Log tail(f.draw.log.end() - 6, f.draw.log.end() - 1);
    EXPECT_EQ(tail, (Log{"DrawText 3 300 100 READY!", "SetBlendMode 1", "DrawRegionCentered 0 320 100 0 0 64 64 0",
                         "SetTextureTint 0 009B9B9B", "DrawRegionScaledCentered 0 320 100 0 0 64 64 9.000 0"}));
    EXPECT_EQ(ReadyTimer, 79);
}

TEST_F(Scenes, ScoreIsPeopleLessBombs) {
    Scene = kScenePlay;
    ReadyTimer = RoundTimer = 0;
    ResultTimer = 100;
    PeopleCaught = 7;
    BombsCaught = 9;
    GameFrame();
    EXPECT_TRUE(Has(f.draw.Texts(), "スコア：-2"));
}

TEST_F(Scenes, OneScreenshotPerSpaceHold) {
    Scene = kSceneTitle;
    auto hold = [&](int frames) {
        for (int i = 1; i <= frames; ++i) {
            f.input.Set(kKeySpace, i);
            GameFrame();
        }
        f.input.Set(kKeySpace, -1);
        GameFrame();
        f.input.Set(kKeySpace, 0);
        GameFrame();
    };
    hold(29);
    EXPECT_TRUE(f.draw.Of("SaveScreenshot").empty());
    hold(30);
    EXPECT_EQ(f.draw.Of("SaveScreenshot"), Log{"SaveScreenshot screenshot.png 3"});
    hold(200);
    EXPECT_EQ(f.draw.Of("SaveScreenshot").size(), 2u);
    // Taken of the frame as drawn so far: after the scene, before the frame-rate line.
    f.draw.log.clear();
    f.input.Set(kKeySpace, 30);
    GameFrame();
    ASSERT_GE(f.draw.log.size(), 2u);
    EXPECT_EQ(f.draw.log[f.draw.log.size() - 2], "SaveScreenshot screenshot.png 3");
}

TEST_F(Scenes, TabSlowsTheFrameButTimersCountFrames) {
    fendro_test::Harness harness{fendro_test::Layout()};
    platform::base::ManualClock& clock = harness.clock;
    Scene = kSceneTitle;
    for (int frames : {0, 1, 40, -1}) {
        f.input.Set(kKeyTab, frames);
        const uint64_t before = clock.sleptTotal;
        GameFrame();
        EXPECT_EQ(clock.sleptTotal - before, frames ? 80u : 0u) << frames;
    }
    EXPECT_EQ(FrameNumber, 4);
}

}  // namespace
