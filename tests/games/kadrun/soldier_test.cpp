// The soldier: the weapon table, jumping, side hits, weapon wear, switching, pickups and the
// training mode's weapon keys.
#include <algorithm>
#include <string>
#include <vector>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "tests/games/kadrun/KadrunFixture.h"
#include "games/kadrun/Soldier.h"

namespace {

using kadrun_test::GameTest;
using Strings = std::vector<std::string>;

class SoldierTest : public GameTest {
protected:
    void Update() {
        keys.Step();
        TheSoldier.Update();
    }
};

TEST_F(SoldierTest, WeaponTableGivesEachTypeItsBoxUsesAndCooldownForTheSoldier) {
    struct Row {
        int type;
        std::string name;
        int anchorX, dy, reach, boxHeight, uses, cooldown;
    } rows[] = {
        {1, "鉄拳", 96, 30, 10, 10, 1000000, 40}, {2, "太刀", 96, 10, 40, 50, 25, 60},
        {3, "脇差", 96, 20, 30, 30, 40, 40},      {4, "長槍", 96, 28, 100, 14, 25, 40},
        {5, "薙刀", 96, -35, 80, 140, 15, 70},    {6, "石礫", 96, 31, 544, 8, 40, 60},
        {7, "強弓", 96, 31, 544, 8, 15, 90},      {8, "竹束", 96, 1, 5, 70, 10, 0},
    };
    for (const Row& r : rows) {
        Weapon w(r.type, 48, 312, 48, 72);
        EXPECT_EQ(w.name, r.name) << "type " << r.type;
        EXPECT_EQ(w.anchorX, r.anchorX) << "type " << r.type;
        EXPECT_EQ(w.anchorY, 312) << "type " << r.type;
        EXPECT_EQ(w.dy, r.dy) << "type " << r.type;
        EXPECT_EQ(w.reach, r.reach) << "type " << r.type;
        EXPECT_EQ(w.boxHeight, r.boxHeight) << "type " << r.type;
        EXPECT_EQ(w.uses, r.uses) << "type " << r.type;
        EXPECT_EQ(w.cooldown, r.cooldown) << "type " << r.type;
    }
    // The reach to the screen's edge and the bamboo's height follow the soldier they are made for.
    EXPECT_EQ(Weapon(6, 100, 0, 40, 50).reach, 500);
    EXPECT_EQ(Weapon(8, 100, 0, 40, 50).boxHeight, 48);
}

TEST_F(SoldierTest, BuiltForTheBattleWithTheLongSwordAndForEveryOtherModeWithTheFist) {
    struct Case {
        int mode, weaponA, cooldown;
    } cases[] = {{kSceneBattle, 2, 60}, {kSceneMenu, 1, 40}, {kSceneTraining, 1, 40}};
    for (const Case& c : cases) {
        Soldier s(c.mode);
        EXPECT_EQ(s.weaponA->type, c.weaponA);
        EXPECT_EQ(s.weaponB->type, kWeaponFist);
        EXPECT_EQ(s.cooldown, c.cooldown);
        EXPECT_EQ(s.x, 48);
        EXPECT_EQ(s.y, 312);
        EXPECT_EQ(s.health, 5);
        EXPECT_EQ(s.hitTimer, 1000);
        EXPECT_EQ(s.activeSlot, 1);
    }
}

TEST_F(SoldierTest, JumpFromABlockUnderTheCeilingStopsAtTheTopKeepingItsSpeed) {
    Obstacles.push_back({0, 96, 200, 96, 0});  // lane 1: he stands at y = 24
    TheSoldier.y = 24;
    keys.Press(kKeyX);
    Update();  // standing: the jump starts
    EXPECT_EQ(TheSoldier.verticalSpeed, -10);
    Update();  // y 14
    Update();  // y 4
    Update();  // y -6: held at the ceiling
    EXPECT_EQ(TheSoldier.y, 0);
    EXPECT_EQ(TheSoldier.jumpFrames, 0);
    EXPECT_EQ(TheSoldier.verticalSpeed, -9);
    for (int rising = 9; rising > 0; --rising) {  // -9 .. -1, one a frame
        Update();
        EXPECT_EQ(TheSoldier.y, 0);
    }
    ASSERT_EQ(TheSoldier.verticalSpeed, 0);
    Update();
    EXPECT_EQ(TheSoldier.y, 0);  // speed 0
    Update();
    EXPECT_EQ(TheSoldier.y, 1);
}

TEST_F(SoldierTest, JumpFramesStayWhileFallingUnlessXWasReleasedOnTheLastStandingFrame) {
    // Standing on a block without X: the next jump's frames are ready.
    Obstacles.push_back({0, 192, 200, 96, 0});
    TheSoldier.y = 120;
    Update();
    EXPECT_EQ(TheSoldier.jumpFrames, 10);
    Obstacles.clear();  // the block is gone: he falls, and can still start a jump in the air
    Update();
    keys.Press(kKeyX);
    Update();
    EXPECT_EQ(TheSoldier.verticalSpeed, -10);
    EXPECT_EQ(TheSoldier.jumpFrames, 9);
}

TEST_F(SoldierTest, EverySideHitCostsOneHealthPointFromTheFirstOn) {
    for (int hit = 1; hit <= 3; ++hit) {
        Obstacles = {{90, 288, 96, 96, 0}};  // lane 3, touching his front
        Update();
        EXPECT_EQ(TheSoldier.health, 5 - hit);
        EXPECT_EQ(TheSoldier.hitTimer, 1);  // 0, then +1 at the end of the update
        EXPECT_TRUE(Obstacles.empty());     // the block broke: he never gets stuck
    }
    EXPECT_EQ(facades.sound.log, Strings(3, "Play 2 0"));
}

TEST_F(SoldierTest, AttackOnceTheCooldownRunsOutAndAgainAfterEachCooldownWhileZIsHeld) {
    TheSoldier = Soldier(kSceneBattle);  // the long sword, cooldown 60
    keys.Press(kKeyZ);
    std::vector<int> attacks;
    for (int frame = 1; frame <= 130; ++frame) {
        facades.sound.log.clear();
        Update();
        if (facades.sound.log == Strings{"Play 3 0"}) attacks.push_back(frame);
    }
    EXPECT_EQ(attacks, (std::vector<int>{60, 120}));
    EXPECT_EQ(TheSoldier.weaponA->uses, 25);  // nothing broken: no use spent
}

TEST_F(SoldierTest, ASwingCostsOneUseHoweverManyBlocksItBreaksAndAWornWeaponBecomesTheFist) {
    TheSoldier.Arm(TheSoldier.weaponA, 7);  // the bow
    TheSoldier.weaponA->uses = 1;
    TheSoldier.cooldown = 1;
    Obstacles = {{200, 288, 96, 96, 0}, {400, 288, 96, 96, 1}};
    keys.Press(kKeyZ);
    Update();
    EXPECT_TRUE(Obstacles.empty());
    EXPECT_EQ(TheSoldier.score, 20);
    EXPECT_EQ(TheSoldier.weaponA->uses, 0);
    EXPECT_EQ(TheSoldier.weaponA->type, 7);
    keys.Release(kKeyZ);
    Update();
    EXPECT_EQ(TheSoldier.weaponA->type, kWeaponFist);
    EXPECT_EQ(TheSoldier.cooldown, 39);  // the fist's 40, then the attack step's count-down
}

TEST_F(SoldierTest, DownAndUpInOneFrameSwitchToBAndBackToA) {
    TheSoldier = Soldier(kSceneBattle);
    TheSoldier.cooldown = 5;
    keys.Press(kKeyDown);
    keys.Press(kKeyUp);
    Update();
    EXPECT_EQ(TheSoldier.activeSlot, 1);
    EXPECT_EQ(TheSoldier.cooldown, 59);  // weapon A's 60, then counted down
    EXPECT_EQ(facades.sound.log, Strings(2, "Play 5 0"));
}

TEST_F(SoldierTest, ASwitchCostsTheFullCooldownOfTheNewWeapon) {
    TheSoldier = Soldier(kSceneBattle);
    keys.Press(kKeyDown);
    Update();
    EXPECT_EQ(TheSoldier.activeSlot, 0);
    EXPECT_EQ(TheSoldier.cooldown, 39);
}

TEST_F(SoldierTest, PickupReplacesTheActiveSlotsWeaponAndAllowsAnAttackAtOnce) {
    TheSoldier.activeSlot = 0;
    TheSoldier.cooldown = 30;
    Pickups = {{60, 320, 48, 48, 4}, {200, 0, 48, 48, 5}};
    keys.Press(kKeyZ);
    Update();
    EXPECT_EQ(TheSoldier.weaponB->type, 4);
    EXPECT_EQ(TheSoldier.weaponA->type, kWeaponFist);
    EXPECT_EQ(Pickups.size(), 1u);
    EXPECT_EQ(Pickups[0].type, 5);
    EXPECT_EQ(TheSoldier.cooldown, 40);  // 0 from the pickup, so the same update attacked: the spear's 40
    EXPECT_EQ(facades.sound.log, (Strings{"Play 5 0", "Play 3 0"}));
}

TEST_F(SoldierTest, TrainingDigitKeysReArmSlotAWithTheFirstPressedDigit) {
    TheSoldier.activeSlot = 0;
    TheSoldier.cooldown = 17;
    keys.Press(kKeyDigit1 + 4);  // 5
    keys.Press(kKeyDigit1 + 2);  // 3, tested first
    keys.Step();
    SelectTrainingWeapon();
    EXPECT_EQ(TheSoldier.weaponA->type, 3);
    EXPECT_EQ(TheSoldier.weaponB->type, kWeaponFist);
    EXPECT_EQ(TheSoldier.cooldown, 17);
    EXPECT_TRUE(facades.sound.log.empty());
    keys.Step();  // still held, not pressed: nothing changes
    SelectTrainingWeapon();
    EXPECT_EQ(TheSoldier.weaponA->type, 3);
    keys.Clear();
    keys.Press(kKeyDigit1 + 7);
    keys.Step();
    SelectTrainingWeapon();
    EXPECT_EQ(TheSoldier.weaponA->type, 8);
    EXPECT_EQ(TheSoldier.weaponA->boxHeight, 70);
}

}  // namespace
