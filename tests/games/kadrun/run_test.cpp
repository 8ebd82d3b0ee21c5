// The whole program on the real library, headless, with scripted keys, a manual clock and the
// program's own resources: menu, training with its weapon keys, battle with held keys, the quit
// entry and Escape. Also the sheet as the game loads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "games/kadrun/Soldier.h"
#include "tests/games/kadrun/KadrunFixture.h"
#include "tests/support/LibraryProgram.h"

#include "platform/input/KeyCodes.h"
#include "platform/image/Image.h"
#include "platform/resources/Resources.h"

namespace {

namespace pin = platform::input;

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        kadrun_test::ResetGame();
        harness.where = kadrun_test::Where;
    }
    void TearDown() override {
        Obstacles.clear();
        Pickups.clear();
    }

    kadrun_test::Harness harness{kadrun_test::Layout()};
    game_test::LibraryProgram<> program;
};

TEST_F(ProgramRun, TrainingWithHeldKeysThenEscape) {
    harness.Hold(20, pin::KEY_DOWN);
    harness.Hold(40, pin::KEY_Z);       // training
    harness.Hold(60, pin::KEY_3);       // weapon A: the short sword
    harness.Hold(80, pin::KEY_DOWN);    // slot B
    harness.Hold(100, pin::KEY_X, 40);  // a held jump
    harness.Hold(100, pin::KEY_Z, 60);  // swings
    harness.Hold(200, pin::KEY_ESCAPE);
    EXPECT_EQ(harness.Run(program), 0);
    EXPECT_EQ(Scene, kSceneTraining);
    EXPECT_EQ(TheSoldier.activeSlot, 0);
    EXPECT_EQ(TheSoldier.y, 312);  // landed again
    EXPECT_EQ(TheSoldier.health, 5);
    EXPECT_GT(TheSoldier.hitTimer, 1150);    // counted up every frame since the mode started
    EXPECT_EQ(TheSoldier.weaponA, nullptr);  // released by GameRelease on the way out
}

TEST_F(ProgramRun, BattleWithHeldKeysThenEscape) {
    harness.Hold(20, pin::KEY_Z);       // battle
    harness.Hold(40, pin::KEY_X, 150);  // jumping all the while
    harness.Hold(40, pin::KEY_Z, 150);  // and swinging
    harness.Hold(300, pin::KEY_ESCAPE);
    EXPECT_EQ(harness.Run(program), 0);
    EXPECT_EQ(Scene, kSceneBattle);  // no battle ends this soon: the first block arrives after 180 frames
    EXPECT_EQ(ScrollSpeed, 3);
    EXPECT_GT(BattleFrame, 250);
    EXPECT_LT(BattleFrame, 300);
    EXPECT_GT(TheSoldier.health, 0);
    EXPECT_TRUE(Obstacles.empty());  // emptied by GameRelease
    EXPECT_FALSE(kadrun_test::FileExists("score.txt"));
}

TEST_F(ProgramRun, QuitEntryEndsTheProgram) {
    harness.Hold(20, pin::KEY_UP);  // from the first entry round to the third
    harness.Hold(40, pin::KEY_Z);
    EXPECT_EQ(harness.Run(program), 0);
    EXPECT_EQ(Scene, kSceneMenu);
    EXPECT_EQ(MenuCursor, 2);
    EXPECT_EQ(TheSoldier.weaponA, nullptr);
    EXPECT_EQ(TheSoldier.weaponB, nullptr);
}

// The sheet: opaque throughout, its background the top-left colour, which the colour key turns
// transparent, found nowhere inside the art; every icon and both soldier frames drawn.
TEST(Sheet, BackgroundIsTheTopLeftColourAndEveryCellHoldsArt) {
    platform::resources::Resource r;
    ASSERT_TRUE(platform::resources::Find("IMAGE", "TEXTURE", &r));
    platform::image::Image sheet;
    ASSERT_TRUE(platform::image::DecodeMemory(r.data, r.size, &sheet));
    ASSERT_GE(sheet.width, 432u);
    ASSERT_GE(sheet.height, 168u);
    auto at = [&](unsigned x, unsigned y) { return sheet.pixels[y * sheet.width + x]; };
    const uint32_t key = at(0, 0);
    for (uint32_t p : sheet.pixels) ASSERT_EQ(p >> 24, 0xFFu);
    struct Cell {
        unsigned x, y, w, h;
    };
    std::vector<Cell> cells = {{0, 96, 48, 72}, {48, 96, 48, 72}};
    for (unsigned t = 1; t <= 8; ++t) cells.push_back({48 * t, 0, 48, 48});
    for (const Cell& c : cells) {
        bool art = false;
        for (unsigned y = c.y; y < c.y + c.h; ++y)
            for (unsigned x = c.x; x < c.x + c.w; ++x) art = art || at(x, y) != key;
        EXPECT_TRUE(art) << "cell at " << c.x << "," << c.y;
    }
    // The icons fill their cells: no key colour inside them (a pickup shows a whole card).
    for (unsigned t = 1; t <= 8; ++t)
        for (unsigned y = 1; y < 47; ++y)
            for (unsigned x = 48 * t + 1; x < 48 * t + 47; ++x) ASSERT_NE(at(x, y), key) << "icon " << t;
    for (const char* name : {"SE1", "SE2", "SE3", "SE4", "SE5", "SE6", "BGM"})
        EXPECT_TRUE(platform::resources::Find("SOUND", name, &r)) << name;
    EXPECT_TRUE(platform::resources::Find("ICON", "GAME_ICON", &r));
}

}  // namespace
