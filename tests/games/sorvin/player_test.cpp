// The player: jumps, dropping through platforms, the attack, knock-back, down time and death.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/sorvin/Enemy.h"
#include "tests/games/sorvin/Facades.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/Player.h"
#include "tests/games/sorvin/SorvinFixture.h"
#include "games/sorvin/StageMap.h"

namespace {

using sorvin_test::SetStage;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sorvin_test::ResetGame(5);
        std::vector<std::string> rows(14);
        rows[10] = std::string(20, '.') + std::string(10, '=');  // platform at x 640..959, top y 320
        rows[13] = std::string(50, '#');                         // floor, top y 416
        SetStage(0, rows);
        ResetPlayer(100, 400);
    }
    void TearDown() override { sorvin_test::FreeGame(); }

    // One frame: the keys advance, then the player's update.
    bool Frame() {
        f.input.Step();
        return ThePlayer.Update(TheStageMap);
    }

    int CountPlays(int sound) const {
        return static_cast<int>(
            std::count(f.sound.log.begin(), f.sound.log.end(), sorvin_test::Format("Play %d 0", sound)));
    }

    sorvin_test::Facades f;
};

TEST_F(PlayerTest, StandsOnTheFloor) {
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ThePlayer.y, 400);
    EXPECT_EQ(ThePlayer.flags, 0);
}

TEST_F(PlayerTest, JumpHeightDependsOnHowLongZIsHeld) {
    struct Case {
        int holdFrames;  // Z is released in the update after this many updates with it down
        int rise;
    } cases[] = {{1000, 108}, {1, 16}, {3, 31}};
    for (const Case& c : cases) {
        ResetPlayer(100, 400);
        int top = 400, frame = 0;
        bool landed = false;
        f.input.Press(kKeyZ);
        for (; frame < 200 && !landed; ++frame) {
            if (frame == c.holdFrames) f.input.Release(kKeyZ);
            Frame();
            top = std::min(top, ThePlayer.y);
            landed = frame > 0 && ThePlayer.flags == 0;
        }
        f.input.Release(kKeyZ);
        Frame();
        Frame();
        EXPECT_EQ(400 - top, c.rise) << "Z held " << c.holdFrames;
        EXPECT_TRUE(landed);
        EXPECT_EQ(ThePlayer.y, 400);
    }
    EXPECT_EQ(CountPlays(kSndJump), 3);
}

TEST_F(PlayerTest, DownAndZOnTheFloorNeitherDropsNorJumps) {
    Frame();
    f.input.Press(kKeyDown);
    f.input.Press(kKeyZ);
    Frame();
    // Two pixels down, and the same frame's collision puts her back on the floor.
    EXPECT_EQ(ThePlayer.y, 400);
    EXPECT_EQ(ThePlayer.flags, 0);
    EXPECT_EQ(CountPlays(kSndJump), 0);
}

// The fall frame by frame: through the platform on Down and Z (the drop timer counting 1..9, so the
// drop flag is on for eight collisions), and off the platform's edge (the air timer starting at 8),
// each down to the floor at the fall limit. A row is the player after one update, from the first in
// the air: her y, vertical speed and drop timer; the last row stands on the floor.
TEST_F(PlayerTest, FallsFrameByFrameThroughThePlatformAndOffItsEdge) {
    struct Row {
        int y, vy, drop;
    };
    struct Case {
        const char* name;
        int x;
        std::vector<int> keys;
        std::vector<Row> rows;
    } cases[] = {
        {"drop through", 700, {kKeyDown, kKeyZ}, {{306, 2, 2}, {308, 2, 3}, {310, 2, 4}, {313, 3, 5}, {316, 3, 6},
                                                  {319, 3, 7}, {323, 4, 8}, {327, 4, 9}, {331, 4, 0}, {336, 5, 0},
                                                  {341, 5, 0}, {346, 5, 0}, {352, 6, 0}, {358, 6, 0}, {364, 6, 0},
                                                  {371, 7, 0}, {378, 7, 0}, {385, 7, 0}, {393, 8, 0}, {400, 0, 0}}},
        {"off the edge", 968, {kKeyRight}, {{304, 0, 0}, {304, 0, 0}, {305, 1, 0}, {306, 1, 0}, {307, 1, 0},
                                            {309, 2, 0}, {311, 2, 0}, {313, 2, 0}, {316, 3, 0}, {319, 3, 0},
                                            {322, 3, 0}, {326, 4, 0}, {330, 4, 0}, {334, 4, 0}, {339, 5, 0},
                                            {344, 5, 0}, {349, 5, 0}, {355, 6, 0}, {361, 6, 0}, {367, 6, 0},
                                            {374, 7, 0}, {381, 7, 0}, {388, 7, 0}, {396, 8, 0}, {400, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlayer(c.x, 304);
        f.input.Clear();
        Frame();
        ASSERT_EQ(ThePlayer.flags, 0);
        for (int key : c.keys) f.input.Press(key);
        std::vector<Row> rows;
        for (int i = 0; i < 60 && (rows.empty() || ThePlayer.flags & kPlayerInAir); ++i) {
            Frame();
            if (rows.empty() && !(ThePlayer.flags & kPlayerInAir)) continue;  // not yet off the edge
            rows.push_back({ThePlayer.y, ThePlayer.vy, ThePlayer.dropTimer});
        }
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].y, c.rows[i].y) << "frame " << i;
            EXPECT_EQ(rows[i].vy, c.rows[i].vy) << "frame " << i;
            EXPECT_EQ(rows[i].drop, c.rows[i].drop) << "frame " << i;
        }
        EXPECT_EQ(ThePlayer.flags, 0);
    }
}

TEST_F(PlayerTest, AttackLastsTwentyOneFramesAndAJumpCancelsIt) {
    f.input.Press(kKeyX);
    std::vector<int> timers;
    for (int i = 0; i < 23; ++i) {
        Frame();
        timers.push_back((ThePlayer.flags & kPlayerAttacking) ? ThePlayer.attackTimer : 0);
    }
    std::vector<int> expected;
    for (int t = 1; t <= 21; ++t) expected.push_back(t);
    expected.push_back(0);
    expected.push_back(0);  // X still held: no second attack without a new press
    EXPECT_EQ(timers, expected);
    EXPECT_EQ(CountPlays(kSndAttack), 1);

    f.input.Release(kKeyX);
    Frame();
    Frame();
    f.input.Press(kKeyX);
    f.input.Press(kKeyZ);
    Frame();
    EXPECT_EQ(CountPlays(kSndAttack), 2);  // started, then cancelled by the jump
    EXPECT_EQ(ThePlayer.flags, kPlayerInAir);
}

TEST_F(PlayerTest, WalkingAnimatesOnlyWhileJustWalking) {
    f.input.Press(kKeyRight);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(ThePlayer.flags, kPlayerWalking);
    EXPECT_EQ(ThePlayer.facing, 1);
    EXPECT_EQ(ThePlayer.x, 100 + 2 * 9);  // the speed is applied from the next frame
    int timer = ThePlayer.timer;
    f.input.Press(kKeyX);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ThePlayer.timer, timer);
    f.input.Press(kKeyLeft);  // left wins when both are held
    Frame();
    EXPECT_EQ(ThePlayer.facing, 0);
    EXPECT_EQ(ThePlayer.vx, -2);
}

Enemy& Toucher(int index, int x, int y, int damage) {
    Enemy& e = EnemyPool.records[index];
    e.x = x;
    e.y = y;
    e.alive = 1;
    e.flags = kEnemyNormal;
    e.type = kEnemyWalker;
    e.health = 1;
    e.contactDamage = damage;
    return e;
}

TEST_F(PlayerTest, KnockBackThenDownThenUpAgain) {
    Enemy& a = Toucher(0, 110, 400, 30);
    Enemy& b = Toucher(1, 95, 400, 30);
    CheckEnemyContact(a);
    CheckEnemyContact(b);  // she is knocked back already: nothing more
    EXPECT_EQ(ThePlayer.health, 70);
    EXPECT_EQ(ThePlayer.flags, kPlayerKnockedBack);
    EXPECT_EQ(ThePlayer.vy, -5);
    EXPECT_EQ(CountPlays(kSndDamage), 1);

    int updates = 0;
    while (ThePlayer.flags == kPlayerKnockedBack && updates < 100) {
        ASSERT_TRUE(Frame());
        ++updates;
    }
    EXPECT_EQ(updates, 32);            // lands long before; leaves at timer 31
    EXPECT_EQ(ThePlayer.x, 100 + 32);  // pushed backwards one pixel a frame (facing left)
    EXPECT_EQ(ThePlayer.flags, kPlayerDown);
    EXPECT_EQ(CountPlays(kSndHit), 1);
    f.input.Press(kKeyZ);  // keys are not read while down
    updates = 0;
    while (ThePlayer.flags == kPlayerDown && updates < 100) {
        ASSERT_TRUE(Frame());
        ++updates;
    }
    EXPECT_EQ(updates, 62);
    EXPECT_EQ(ThePlayer.flags, 0);
}

TEST_F(PlayerTest, DeathEndsTheUpdateAfterTheDownTime) {
    Enemy& a = Toucher(0, 100, 400, 150);
    CheckEnemyContact(a);
    EXPECT_EQ(ThePlayer.health, 0);  // never below 0
    int updates = 0;
    while (Frame() && updates < 200) ++updates;
    EXPECT_EQ(updates, 32 + 61);  // the 62nd update of the down time returns false
    EXPECT_EQ(ThePlayer.flags, kPlayerDown);
}

TEST_F(PlayerTest, WeaponHitPointByAttackPhase) {
    struct Case {
        int attackTimer, facing, dx, dy;
        bool hit;
    } cases[] = {
        {3, 1, 31, -8 + 31, true}, {3, 1, 32, -8, false},       {3, 0, -31, -8, true},
        {8, 1, 16 + 31, -8, true}, {8, 0, 16 + 31, -8, false},  {8, 0, -16 - 31, -8, true},
        {15, 1, 20 + 31, 0, true}, {15, 1, 20 + 31, 32, false}, {15, 0, -20 - 31, 31, true},
    };
    for (const Case& c : cases) {
        ResetPlayer(500, 300);
        ThePlayer.flags = kPlayerAttacking;
        ThePlayer.attackTimer = c.attackTimer;
        ThePlayer.facing = c.facing;
        ThePlayer.weapon = 2;
        ThePlayer.attackId = 1234;
        Enemy& e = Toucher(0, 500 + c.dx, 300 + c.dy, 0);
        e.health = 10;
        e.lastHitId = 0;
        CheckEnemyContact(e);
        EXPECT_EQ(e.health, c.hit ? 7 : 10)
            << "timer " << c.attackTimer << " facing " << c.facing << " at " << c.dx << "," << c.dy;
        CheckEnemyContact(e);  // the same attack hits once
        EXPECT_EQ(e.health, c.hit ? 7 : 10);
    }
}

TEST_F(PlayerTest, EnemyKilledByTheSwingStillHurtsOnContact) {
    ThePlayer.flags = kPlayerAttacking;
    ThePlayer.attackTimer = 2;
    ThePlayer.attackId = 9;
    Enemy& e = Toucher(0, 110, 400, 10);
    CheckEnemyContact(e);
    EXPECT_EQ(e.flags, kEnemyDying);
    EXPECT_EQ(ThePlayer.flags, kPlayerKnockedBack);
    EXPECT_EQ(ThePlayer.health, 90);

    // Emerging, dying and vanishing enemies neither take hits nor hurt.
    for (int flags : {kEnemyDying, kEnemyEmerging, kEnemyVanishing}) {
        ResetPlayer(100, 400);
        ThePlayer.flags = kPlayerAttacking;
        ThePlayer.attackTimer = 2;
        ThePlayer.attackId = 77;
        Enemy& g = Toucher(1, 100, 400, 10);
        g.flags = flags;
        CheckEnemyContact(g);
        EXPECT_EQ(ThePlayer.health, 100);
        EXPECT_EQ(g.health, 1);
    }
}

TEST_F(PlayerTest, HeldAtTheBottomOverAnOpenRowAndCannotJump) {
    SetStage(0, {});
    ResetPlayer(100, 432);
    Frame();
    f.input.Press(kKeyZ);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(ThePlayer.y, 432);
        EXPECT_EQ(ThePlayer.flags, kPlayerInAir);
    }
    EXPECT_EQ(CountPlays(kSndJump), 0);
}

}  // namespace
