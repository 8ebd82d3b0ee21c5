// The scene machine: the menu's cursor and its three entries, mode starts, training, the result
// screen, the reset and Escape.
#include <string>
#include <vector>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "tests/games/kadrun/KadrunFixture.h"
#include "games/kadrun/Scenes.h"
#include "games/kadrun/Soldier.h"

namespace {

using kadrun_test::GameTest;
using Strings = std::vector<std::string>;

class Scenes : public GameTest {};

TEST_F(Scenes, MenuCursorWrapsBothWaysAndEveryMovePlaysTheCursorSound) {
    struct Case {
        int from, key, to;
    } cases[] = {
        {0, kKeyUp, 2}, {1, kKeyUp, 0}, {2, kKeyUp, 1}, {0, kKeyDown, 1}, {1, kKeyDown, 2}, {2, kKeyDown, 0},
    };
    for (const Case& c : cases) {
        MenuCursor = c.from;
        facades.sound.log.clear();
        keys.Clear();
        keys.Press(c.key);
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(MenuCursor, c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(facades.sound.log, Strings{"Play 0 0"});
        // Held in the next frame: no second move.
        Frame();
        EXPECT_EQ(MenuCursor, c.to);
    }
}

TEST_F(Scenes, MenuDrawsTheBarUnderTheCursorAndTheFourTexts) {
    MenuCursor = 2;
    Frame();
    EXPECT_EQ(facades.draw.log,
              (Strings{"ClearTarget FF000000", "FillRectangle 0 350 640 48 FFAA0000", "DrawText 1 176 50 Kadrun",
                       "DrawText 0 152 250 『足軽』戦闘", "DrawText 0 272 300 特訓", "DrawText 0 272 350 終了"}));
}

TEST_F(Scenes, ZWithDownOnTheFirstEntryStartsTheBattleAndMovesTheCursorUntilTheReset) {
    kadrun_test::PutFile("score.txt", "『足軽』戦闘 :  350点");
    keys.Press(kKeyZ);
    keys.Press(kKeyDown);
    Frame();
    EXPECT_EQ(Scene, kSceneBattle);
    EXPECT_EQ(ScrollSpeed, 3);
    EXPECT_EQ(MenuCursor, 1);
    EXPECT_EQ(facades.sound.log, (Strings{"Play 5 0", "Play 10 1", "Play 0 0"}));
    EXPECT_EQ(facades.draw.Of("FillRectangle").front(), "FillRectangle 0 300 640 48 FFAA0000");  // the menu, once more
    // The soldier was rebuilt for the battle and read the best score again.
    EXPECT_EQ(TheSoldier.weaponA->type, 2);
    EXPECT_EQ(TheSoldier.bestScore, 350);

    Scene = 3;  // any scene number without a scene of its own resets
    Obstacles.push_back({100, 0, 100, 96, 0});
    Pickups.push_back({100, 0, 48, 48, 2});
    facades.sound.log.clear();
    facades.draw.log.clear();
    Frame();
    EXPECT_EQ(Scene, kSceneMenu);
    EXPECT_EQ(MenuCursor, 0);
    EXPECT_TRUE(Obstacles.empty());
    EXPECT_TRUE(Pickups.empty());
    EXPECT_EQ(facades.sound.log, Strings{"Stop 10"});
    EXPECT_EQ(facades.draw.log, Strings{"ClearTarget FF000000"});  // the reset draws nothing
}

TEST_F(Scenes, TrainingStartsWithTheFistAndKeepsTheScrollSpeed) {
    MenuCursor = 1;
    ScrollSpeed = 3;  // left from an earlier battle
    TheSoldier.score = 99;
    keys.Press(kKeyZ);
    Frame();
    EXPECT_EQ(Scene, kSceneTraining);
    EXPECT_EQ(ScrollSpeed, 3);
    EXPECT_EQ(TheSoldier.weaponA->type, kWeaponFist);
    EXPECT_EQ(TheSoldier.score, 0);
    EXPECT_EQ(BattleFrame, 0);
}

TEST_F(Scenes, ZOnTheQuitEntryEndsTheProgramBeforeAnythingIsDrawn) {
    MenuCursor = 2;
    keys.Press(kKeyZ);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(facades.draw.log, Strings{"ClearTarget FF000000"});
    EXPECT_TRUE(facades.sound.log.empty());
    // GameRelease releases the weapons even though no mode was started.
    GameRelease();
    EXPECT_EQ(TheSoldier.weaponA, nullptr);
    EXPECT_EQ(TheSoldier.weaponB, nullptr);
}

TEST_F(Scenes, EscapeEndsTheProgramWhileHeldAndInTheFrameOfItsReleaseAfterTheFrameIsDrawn) {
    struct Case {
        int scene, frames, result;
    } cases[] = {
        {kSceneMenu, 1, 1},     {kSceneMenu, 40, 1},   {kSceneMenu, -1, 1}, {kSceneMenu, 0, 0},
        {kSceneTraining, 1, 1}, {kSceneResult, -1, 1}, {kSceneReset, 5, 1},
    };
    for (const Case& c : cases) {
        kadrun_test::ResetGame(1, c.scene);
        Scene = c.scene;
        keys.Clear();
        keys.Set(kKeyEscape, c.frames);
        facades.draw.log.clear();
        EXPECT_EQ(RunFrame(), c.result) << "scene " << c.scene << " escape " << c.frames;
        if (c.scene == kSceneMenu) {
            EXPECT_EQ(facades.draw.log.size(), 6u);
        }  // the menu was drawn
    }
}

TEST_F(Scenes, SpaceHeldInTrainingLeavesAfterThatFramesUpdateAndTheMenuComesTheFrameAfterNext) {
    kadrun_test::ResetGame(1, kSceneTraining);
    Scene = kSceneTraining;
    TheSoldier.y = 100;  // in the air: the update of this frame still moves him
    keys.Press(kKeySpace);
    keys.Set(kKeySpace, 7);  // held for a while already
    RunFrame();
    EXPECT_EQ(Scene, kSceneReset);
    EXPECT_EQ(TheSoldier.y, 100);  // speed 0 in the first frame
    EXPECT_EQ(TheSoldier.verticalSpeed, 1);
    EXPECT_FALSE(facades.draw.Of("DrawRegion 0 48 100").empty());  // the field of this frame, soldier included
    facades.draw.log.clear();
    Frame();
    EXPECT_EQ(Scene, kSceneMenu);
    EXPECT_EQ(facades.draw.log, Strings{"ClearTarget FF000000"});
    facades.draw.log.clear();
    Frame();
    EXPECT_EQ(facades.draw.log.size(), 6u);
}

TEST_F(Scenes, ResultIsLeftWithSpacePressedNotHeld) {
    Scene = kSceneResult;
    keys.Set(kKeySpace, 2);
    RunFrame();
    EXPECT_EQ(Scene, kSceneResult);
    EXPECT_TRUE(facades.sound.log.empty());
    keys.Set(kKeySpace, 1);
    RunFrame();
    EXPECT_EQ(Scene, kSceneReset);
    EXPECT_EQ(facades.sound.log, Strings{"Play 5 0"});
}

TEST_F(Scenes, CallbacksSetTheWindowAndLoadEveryResourceOfTheProgram) {
    GameConfigure();
    EXPECT_EQ(facades.window.log, (Strings{"title Kadrun", "icon GAME_ICON"}));
    GameLoad();
    EXPECT_EQ(facades.draw.log,
              (Strings{"LoadTextureResource 0 0 TEXTURE 00FFFFFF 0", "CreateFontWithFace 0 ＭＳ ゴシック 48 FFFFFFFF",
                       "CreateFontWithFace 1 ＭＳ ゴシック 96 FFFFFF00"}));
    EXPECT_EQ(facades.sound.log,
              (Strings{"LoadSoundResource 10 0 BGM", "LoadSoundResource 0 0 SE1", "LoadSoundResource 1 0 SE2",
                       "LoadSoundResource 2 0 SE3", "LoadSoundResource 3 0 SE4", "LoadSoundResource 4 0 SE5",
                       "LoadSoundResource 5 0 SE6", "SetVolume 10 100"}));
}

}  // namespace
