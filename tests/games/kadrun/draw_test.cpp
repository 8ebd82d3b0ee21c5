// Drawing: the field with its blocks and pickups, the status panel with the soldier, his hit box
// in its three colours and the weapon rows, and the result screen.
#include <string>
#include <vector>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "tests/games/kadrun/KadrunFixture.h"
#include "games/kadrun/Soldier.h"
#include "games/kadrun/Status.h"

namespace {

using kadrun_test::GameTest;
using Strings = std::vector<std::string>;

class Draw : public GameTest {};

TEST_F(Draw, HitBoxColourShowsTheAttackFrameTheCooldownAndReady) {
    struct Case {
        int cooldown, weaponCooldown;
        uint32_t colour;
    } cases[] = {
        {60, 60, 0xAAFFFF00u}, {59, 60, 0x88FF0000u},  {1, 60, 0x88FF0000u},
        {0, 60, 0x880000FFu},  {-30, 60, 0x880000FFu}, {0, 0, 0xAAFFFF00u},  // the bamboo attacks every frame
        {-1, 0, 0x880000FFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitBoxColour(c.cooldown, c.weaponCooldown), c.colour) << c.cooldown << " of " << c.weaponCooldown;
}

TEST_F(Draw, BattlePanelShowsSoldierHitBoxMarkerTextsAndWeaponRows) {
    kadrun_test::ResetGame(1, kSceneBattle);
    TheSoldier.health = 4;
    TheSoldier.score = 1230;
    TheSoldier.bestScore = 77;
    TheSoldier.cooldown = 60;  // the frame of an attack
    DrawStatusPanel(kSceneBattle);
    EXPECT_EQ(
        facades.draw.log,
        (Strings{"FillRectangle 111 384 322 96 FF00AA00", "DrawRegion 0 48 312 0 96 48 72 0",
                 "FillRectangle 96 322 40 50 AAFFFF00", "FillRectangle 442 384 192 48 FFAAAA00",
                 "DrawText 0 0 384 体力\n 04", "DrawText 0 116 384   得点  1230", "DrawText 0 116 432 最高得点  77",
                 "DrawText 0 442 384 25", "DrawRegion 0 490 384 96 0 48 48 0", "DrawText 0 538 384 太刀",
                 "DrawText 0 442 432 ∞", "DrawRegion 0 490 432 48 0 48 48 0", "DrawText 0 538 432 鉄拳"}));
}

TEST_F(Draw, TrainingPanelShowsOnlyTheMarkerAndTheWeaponRowsBesideTheSoldier) {
    kadrun_test::ResetGame(1, kSceneTraining);
    TheSoldier.activeSlot = 0;
    TheSoldier.hitTimer = 29;  // recently hit
    TheSoldier.cooldown = 3;
    DrawStatusPanel(kSceneTraining);
    EXPECT_EQ(facades.draw.log,
              (Strings{"FillRectangle 111 384 322 96 FF00AA00", "DrawRegion 0 48 312 48 96 48 72 0",
                       "FillRectangle 96 342 10 10 88FF0000", "FillRectangle 442 432 192 48 FFAAAA00",
                       "DrawText 0 442 384 ∞", "DrawRegion 0 490 384 48 0 48 48 0", "DrawText 0 538 384 鉄拳",
                       "DrawText 0 442 432 ∞", "DrawRegion 0 490 432 48 0 48 48 0", "DrawText 0 538 432 鉄拳"}));
}

TEST_F(Draw, FieldIsSkyPanelThenBlocksInTheirColoursThenFramedPickups) {
    Obstacles = {{600, 0, 100, 96, 0}, {300, 96, 96, 96, 1}, {-10, 288, 200, 96, 2}};
    Pickups = {{400, 10, 48, 48, 7}};
    DrawField(kSceneBattle);
    const Strings& log = facades.draw.log;
    ASSERT_GE(log.size(), 9u);
    EXPECT_EQ(log.front(), "FillRectangle 0 0 640 384 FF99D9EA");
    EXPECT_EQ(log[1], "FillRectangle 111 384 322 96 FF00AA00");
    const Strings tail(log.end() - 8, log.end());
    EXPECT_EQ(tail, (Strings{"FillRectangle 600 0 100 96 FF000000", "FillRectangle 603 3 94 90 FF555555",
                             "FillRectangle 300 96 96 96 FF000000", "FillRectangle 303 99 90 90 FF882222",
                             "FillRectangle -10 288 200 96 FF000000", "FillRectangle -7 291 194 90 FF228822",
                             "OutlineRectangle 399 9 49 49 FF000000 1.000 0", "DrawRegion 0 400 10 336 0 48 48 0"}));
}

TEST_F(Draw, ResultShowsTheBestAndTheLastScore) {
    ResultBest = 12345;
    TheSoldier.score = 40;
    DrawResult();
    EXPECT_EQ(facades.draw.log,
              (Strings{"DrawText 0 116 100 最高得点 : 12345点", "DrawText 0 116 150   得点   :   40点",
                       "DrawText 0 32 300 スペースキーで選択画面へ"}));
}

}  // namespace
