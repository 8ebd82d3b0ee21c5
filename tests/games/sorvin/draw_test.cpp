// Sprite drawing: the cells of the player, the enemies and the items by state, and what is not drawn.
#include <gtest/gtest.h>

#include "games/sorvin/Enemy.h"
#include "tests/games/sorvin/Facades.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/Player.h"
#include "tests/games/sorvin/SorvinFixture.h"
#include "games/sorvin/StageMap.h"

namespace {

using sorvin_test::Format;
using Log = std::vector<std::string>;

class Sprites : public ::testing::Test {
protected:
    void SetUp() override {
        sorvin_test::ResetGame(8);
        SetCamera(500, 300);  // world (500, 300) is at screen (200, 112)
    }
    void TearDown() override { sorvin_test::FreeGame(); }
    template <typename T>
    Log Draw(T& thing) {
        f.draw.log.clear();
        thing.Draw(Camera);
        return f.draw.log;
    }
    sorvin_test::Facades f;
};

std::string Cell(int x, int y, int sx, int sy, int mirror, int h = 32) {
    return Format("DrawRegionCentered 7 %d %d %d %d 32 %d %d", x, y, sx, sy, h, mirror);
}

TEST_F(Sprites, PlayerCellsByState) {
    struct Case {
        int flags, timer, attackTimer, facing, weapon;
        Log drawn;
    } cases[] = {
        {0, 0, 0, 0, 0, {Cell(210, 122, 0, 0, 0)}},
        {1, 17, 0, 1, 0, {Cell(210, 122, 64, 32, 1)}},  // walking frame 2
        {2, 5, 0, 0, 0, {Cell(210, 122, 32, 128, 0)}},
        {8, 5, 0, 1, 0, {Cell(210, 122, 32, 160, 1)}},  // knocked back, frame 1
        {16, 0, 0, 0, 0, {Cell(210, 122, 0, 192, 0)}},
        {4, 0, 3, 1, 2, {Cell(210, 114, 64, 224, 1), Cell(210, 122, 0, 64, 1)}},    // wind-up over her head
        {5, 0, 8, 0, 2, {Cell(194, 114, 0, 288, 0), Cell(210, 122, 0, 64, 0)}},     // swing in front, facing left
        {6, 0, 15, 1, 3, {Cell(230, 130, 96, 256, 1), Cell(210, 122, 32, 64, 1)}},  // thrust, facing right
        {24, 0, 0, 0, 0, {}},                                                       // no such state
    };
    for (const Case& c : cases) {
        ResetPlayer(510, 310);
        ThePlayer.flags = c.flags;
        ThePlayer.timer = c.timer;
        ThePlayer.attackTimer = c.attackTimer;
        ThePlayer.facing = c.facing;
        ThePlayer.weapon = c.weapon;
        EXPECT_EQ(Draw(ThePlayer), c.drawn) << "flags " << c.flags << " attack " << c.attackTimer;
    }
}

TEST_F(Sprites, EnemyCellsByState) {
    Enemy e;
    auto set = [&](int type, int flags, int timer, int lastHit = 0) {
        e = Enemy();
        e.alive = 1;
        e.x = 500;
        e.y = 300;
        e.type = type;
        e.flags = flags;
        e.timer = timer;
        e.lastHitTime = lastHit;
        e.facing = 1;
    };
    set(3, kEnemyNormal, 9);
    EXPECT_EQ(Draw(e), (Log{Cell(200, 112, 160, 224, 1)}));  // walking frame 1 of type 3
    set(1, kEnemyResting, 9);
    EXPECT_EQ(Draw(e), (Log{Cell(200, 112, 128, 64, 1)}));
    set(2, kEnemyNormal | kEnemyInAir, 20);
    EXPECT_EQ(Draw(e), (Log{Cell(200, 112, 128, 160, 1)}));
    set(0, kEnemyNormal | kEnemyHurt, 30, 22);  // (30 - 22) / 4 = 2: even, drawn lighter
    EXPECT_EQ(Draw(e), (Log{"SetBlendMode 5", Cell(200, 112, 128, 32, 1), "SetBlendMode 0"}));
    set(0, kEnemyNormal | kEnemyHurt, 30, 26);
    EXPECT_EQ(Draw(e), (Log{Cell(200, 112, 128, 32, 1)}));
    set(4, kEnemyDying, 40, 28);  // explosion frame (40 - 28) / 5 = 2
    EXPECT_EQ(Draw(e), (Log{Cell(200, 112, 64, 320, 1)}));
    set(5, kEnemyVanishing, 30);
    EXPECT_EQ(Draw(e), (Log{"SetTextureOpacity 7 63", Cell(200, 112, 128, 320, 1), "SetTextureOpacity 7 255"}));
    set(2, kEnemyEmerging, 60);  // half grown, trembling 0..4 pixels to the right
    Log l = Draw(e);
    ASSERT_EQ(l.size(), 1u);
    int x = 0, srcX = 0, srcY = 0, h = 0;
    ASSERT_EQ(std::sscanf(l[0].c_str(), "DrawRegionCentered 7 %d 112 %d %d 32 %d 1", &x, &srcX, &srcY, &h), 4) << l[0];
    EXPECT_GE(x, 200);
    EXPECT_LE(x, 204);
    EXPECT_EQ(srcX, 128);
    EXPECT_EQ(srcY, 128);
    EXPECT_EQ(h, 16);
    set(7, kEnemyNormal, 0);
    e.vx = 0;
    e.vy = 4;
    EXPECT_EQ(Draw(e), (Log{"DrawRegionRotated 7 200 112 32 288 32 32 1.571 0"}));

    // Off the view or not alive: nothing.
    struct Where {
        int x, y;
        bool drawn;
    } where[] = {{284, 300, true}, {283, 300, false}, {716, 300, true}, {717, 300, false},
                 {500, 172, true}, {500, 171, false}, {500, 429, true}, {500, 430, false}};
    for (const Where& w : where) {
        set(0, kEnemyNormal, 0);
        e.x = w.x;
        e.y = w.y;
        EXPECT_EQ(Draw(e).size(), w.drawn ? 1u : 0u) << w.x << "," << w.y;
    }
    set(0, kEnemyNormal, 0);
    e.alive = 0;
    EXPECT_TRUE(Draw(e).empty());
}

TEST_F(Sprites, ItemCellsAndTheBlinkBeforeItGoes) {
    Item item;
    item.active = 1;
    item.x = 500;
    item.y = 300;
    struct Case {
        int kind, timer;
        bool drawn;
        int srcX, srcY;
    } cases[] = {{2, 0, true, 64, 224}, {4, 450, true, 32, 352}, {0, 452, true, 0, 224}, {0, 456, false, 0, 0}};
    for (const Case& c : cases) {
        item.kind = c.kind;
        item.timer = c.timer;
        Log l = Draw(item);
        EXPECT_EQ(l, c.drawn ? Log{Cell(200, 112, c.srcX, c.srcY, 0)} : Log{})
            << "kind " << c.kind << " timer " << c.timer;
    }
    item.active = 0;
    item.timer = 0;
    EXPECT_TRUE(Draw(item).empty());
}

}  // namespace
