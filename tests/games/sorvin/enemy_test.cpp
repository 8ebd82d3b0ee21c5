// Enemies and items: each type's script over a few hundred frames, damage and kills, fireballs,
// the pools and their list walk, items, and the spawning rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "games/sorvin/Enemy.h"
#include "tests/games/sorvin/Facades.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/Player.h"
#include "tests/games/sorvin/SorvinFixture.h"
#include "games/sorvin/StageMap.h"

namespace {

using sorvin_test::SetStage;

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        sorvin_test::ResetGame(21);
        EnemyPool.Refill();
        ItemPool.Refill();
        ResetPlayer(1500, 100);  // far from everything
        std::vector<std::string> rows(14);
        rows[13] = std::string(50, '#');
        SetStage(0, rows);
    }
    void TearDown() override { sorvin_test::FreeGame(); }

    Enemy& Spawn(int x, int y, int type, int facing = 1) {
        int32_t i = EnemyPool.Take();
        Enemy& e = EnemyPool.records[i];
        e.Spawn(x, y, type);
        e.facing = facing;
        EnemyPool.active.push_back(i);
        return e;
    }
    // Runs the emergence out: 61 updates emerging, the 62nd ends it.
    void Emerge(Enemy& e) {
        for (int i = 0; i < 62; ++i) e.Update(TheStageMap);
    }
    int Plays(int sound) const {
        return static_cast<int>(
            std::count(f.sound.log.begin(), f.sound.log.end(), sorvin_test::Format("Play %d 0", sound)));
    }

    sorvin_test::Facades f;
};

TEST_F(EnemyTest, StrengthByTypeAndLevel) {
    struct Case {
        int type, level, health, contact;
    } cases[] = {{0, 0, 1, 5},  {2, 3, 1, 5},  {4, 4, 2, 10}, {0, 6, 4, 20},  {1, 0, 2, 10},
                 {3, 5, 4, 20}, {5, 0, 3, 20}, {5, 4, 4, 80}, {5, 6, 6, 120}, {7, 6, 100, 20}};
    for (const Case& c : cases) {
        Level = c.level;
        Enemy e;
        e.Spawn(100, 100, c.type);
        EXPECT_EQ(e.health, c.health) << "type " << c.type << " level " << c.level;
        EXPECT_EQ(e.contactDamage, c.contact) << "type " << c.type << " level " << c.level;
        EXPECT_EQ(e.flags, c.type == 7 ? kEnemyNormal : kEnemyEmerging);
        EXPECT_EQ(e.alive, 1);
    }
}

TEST_F(EnemyTest, RandomTypeByLevel) {
    struct Case {
        int level;
        std::set<int> types;
    } cases[] = {{0, {0}}, {1, {0, 1}}, {2, {0, 1, 2, 3, 4}}, {3, {0, 1, 2, 3, 4, 5}}, {6, {0, 1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        Level = c.level;
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            Enemy e;
            e.Spawn(100, 100, kEnemyRandom);
            seen.insert(e.type);
        }
        EXPECT_EQ(seen, c.types) << "level " << c.level;
    }
}

TEST_F(EnemyTest, EmergenceTakesSixtyTwoUpdates) {
    Enemy& e = Spawn(100, 400, kEnemyWalker);
    for (int i = 0; i < 61; ++i) ASSERT_TRUE(e.Update(TheStageMap));
    EXPECT_EQ(e.flags, kEnemyEmerging);
    EXPECT_EQ(e.x, 100);
    e.Update(TheStageMap);
    EXPECT_EQ(e.flags, kEnemyNormal);
    EXPECT_EQ(e.timer, 2);
}

TEST_F(EnemyTest, WalkerTurnsAtWallsAndTheStageEnds) {
    std::vector<std::string> rows(14);
    rows[11] = rows[12] = std::string(12, '.') + "#";  // wall at x 384..415
    rows[13] = std::string(50, '#');
    SetStage(0, rows);
    Enemy& e = Spawn(100, 400, kEnemyWalker);
    Emerge(e);
    int lo = e.x, hi = e.x;
    for (int i = 0; i < 700; ++i) {
        ASSERT_TRUE(e.Update(TheStageMap));
        lo = std::min(lo, e.x);
        hi = std::max(hi, e.x);
        ASSERT_EQ(e.y, 400);
    }
    EXPECT_EQ(hi, 374);  // the step into the wall is taken back
    EXPECT_EQ(lo, 16);
}

TEST_F(EnemyTest, WalkerFallsOffALedgeAndLedgeTurnerTurnsThere) {
    std::vector<std::string> rows(14);
    rows[10] = std::string(10, '#');  // ledge x 0..319, top y 320
    rows[13] = std::string(50, '#');
    for (int type : {kEnemyWalker, kEnemyLedgeTurner}) {
        SetStage(0, rows);
        Enemy& e = Spawn(100, 304, type);
        Emerge(e);
        int hi = 0;
        for (int i = 0; i < 500; ++i) {
            e.Update(TheStageMap);
            hi = std::max(hi, e.x);
        }
        if (type == kEnemyWalker) {
            EXPECT_EQ(e.y, 400) << "walker on the floor";
            EXPECT_FALSE(e.flags & kEnemyInAir);
            EXPECT_GT(hi, 330);
        } else {
            EXPECT_EQ(e.y, 304) << "ledge turner still on the ledge";
            EXPECT_EQ(hi, 329);  // the step that puts both bottom corners past the edge is taken back
        }
    }
}

TEST_F(EnemyTest, RestingWalkerStopsForNinetyOneUpdatesThenGoesRight) {
    Enemy& e = Spawn(400, 400, kEnemyRester, 0);
    Emerge(e);
    int lastX = e.x, still = 0, longest = 0;
    bool rested = false;
    for (int i = 0; i < 400; ++i) {
        e.Update(TheStageMap);
        rested = rested || e.flags == kEnemyResting;
        still = e.x == lastX ? still + 1 : 0;
        longest = std::max(longest, still);
        lastX = e.x;
    }
    EXPECT_TRUE(rested);
    EXPECT_EQ(longest, 91);
    EXPECT_EQ(e.facing, 1);
}

TEST_F(EnemyTest, HopperHopsAndLandsAgain) {
    Enemy& e = Spawn(400, 400, kEnemyHopper);
    Emerge(e);
    int top = 400;
    for (int i = 0; i < 400; ++i) {
        e.Update(TheStageMap);
        top = std::min(top, e.y);
    }
    EXPECT_LT(top, 340);
    EXPECT_EQ(e.y, 400);
}

TEST_F(EnemyTest, FloaterKeepsItsHeightForGood) {
    Enemy& e = Spawn(400, 200, kEnemyFloater);
    Emerge(e);
    int x0 = e.x;
    for (int i = 0; i < 300; ++i) {
        e.Update(TheStageMap);
        ASSERT_EQ(e.y, 200);
    }
    EXPECT_NE(e.x, x0);
}

TEST_F(EnemyTest, EnemySpawnedInTheAirFallsAfterItsEmergence) {
    Enemy& e = Spawn(400, 200, kEnemyWalker);
    Emerge(e);
    EXPECT_EQ(e.y, 200);
    for (int i = 0; i < 100; ++i) e.Update(TheStageMap);
    EXPECT_EQ(e.y, 400);
}

// A caster vanishes for 61 updates (its timer 1..61) and emerges again elsewhere for 61 updates
// (its timer 1, 3, .. 121), every time.
TEST_F(EnemyTest, CasterCastsVanishesAndEmergesElsewhere) {
    Random->Seed(4);
    ResetPlayer(600, 400);
    Enemy& e = Spawn(100, 400, kEnemyCaster);
    int vanished = 0, reemerged = 0;
    int prev = e.flags, run = 0;
    bool afterVanishing = false;
    std::set<int> vanishRuns, emergeRuns;
    for (int i = 0; i < 6000; ++i) {
        UpdateEnemies(TheStageMap);
        ThePlayer.flags = 0;  // contact does not matter here
        if (e.flags == kEnemyVanishing && prev != kEnemyVanishing) ++vanished;
        if (e.flags == kEnemyEmerging && prev == kEnemyVanishing) {
            ++reemerged;
            EXPECT_EQ(e.timer, 1);
            EXPECT_EQ((e.x - 16) % 32, 0);
            EXPECT_EQ((e.y - 16) % 32, 0);
        }
        if (e.flags != prev) {
            if (prev == kEnemyVanishing) vanishRuns.insert(run);
            if (prev == kEnemyEmerging && afterVanishing) emergeRuns.insert(run);
            afterVanishing = prev == kEnemyVanishing;
            run = 0;
        }
        ++run;
        prev = e.flags;
    }
    EXPECT_GE(vanished, 10);
    EXPECT_GE(reemerged, 10);
    EXPECT_EQ(vanishRuns, std::set<int>{61});
    EXPECT_EQ(emergeRuns, std::set<int>{61});
    EXPECT_GE(Plays(kSndFire), 1);
}

TEST_F(EnemyTest, FireballAimsAtThePlayerAndLeavesOutsideTheStage) {
    struct Case {
        int x, y, vx, vy, facing;
    } cases[] = {{100, 300, 4, 0, 1}, {500, 0, 0, 4, 0}, {600, 400, -2, -2, 0}, {400, 400, 2, -2, 1}};
    ResetPlayer(500, 300);
    for (const Case& c : cases) {
        Enemy e;
        e.Spawn(c.x, c.y, kEnemyFireball);
        EXPECT_EQ(e.vx, c.vx) << c.x << "," << c.y;
        EXPECT_EQ(e.vy, c.vy) << c.x << "," << c.y;
        EXPECT_EQ(e.facing, c.facing) << c.x << "," << c.y;
    }
    ResetPlayer(1700, 290);
    Enemy e;
    e.Spawn(1600, 290, kEnemyFireball);
    EXPECT_EQ(e.vx, 4);
    e.Damage(50, 1);
    EXPECT_EQ(e.health, 100);  // takes no damage
    int updates = 1;
    while (updates < 100 && e.Update(TheStageMap)) ++updates;
    EXPECT_EQ(updates, 5);  // 1604 ... 1620
    EXPECT_EQ(e.alive, 0);
}

TEST_F(EnemyTest, KillScoresWhenTheExplosionEnds) {
    Level = 6;
    MusicFrequency = 22050;
    Enemy& e = Spawn(400, 400, kEnemyCaster);
    Emerge(e);
    GameTimer = 1300;
    e.Damage(6, 7);
    EXPECT_EQ(e.flags, kEnemyDying);
    EXPECT_EQ(KillCount, 1);
    EXPECT_EQ(GameTimer, 0);
    EXPECT_EQ(f.sound.log.back(), "Play 2 0");
    EXPECT_NE(std::find(f.sound.log.begin(), f.sound.log.end(), "SetFrequency 8 22050"), f.sound.log.end());
    for (int i = 0; i < 19; ++i) ASSERT_TRUE(e.Update(TheStageMap)) << i;
    EXPECT_EQ(Score, 0);
    EXPECT_FALSE(e.Update(TheStageMap));
    EXPECT_EQ(Score, 440);
    Score = kScoreLimit - 10;
    Enemy& g = Spawn(400, 400, kEnemyWalker);
    Emerge(g);
    g.Damage(9, 1);
    for (int i = 0; i < 20; ++i) g.Update(TheStageMap);
    EXPECT_EQ(Score, kScoreLimit);
}

TEST_F(EnemyTest, OneHitPerAttackAndTheHitSoundIsNotRestarted) {
    Enemy& e = Spawn(400, 400, kEnemyCaster);
    Emerge(e);
    e.Damage(1, 5);
    e.Damage(1, 5);
    EXPECT_EQ(e.health, 2);
    EXPECT_TRUE(e.flags & kEnemyHurt);
    f.sound.playing[kSndHit] = true;
    e.Damage(1, 6);  // a new attack hits while it still flashes
    EXPECT_EQ(e.health, 1);
    EXPECT_EQ(Plays(kSndHit), 1);
    for (int i = 0; i < 62; ++i) e.Update(TheStageMap);
    EXPECT_FALSE(e.flags & kEnemyHurt);
}

TEST_F(EnemyTest, FireballTakingAnIndexFreedInTheSameWalkStaysActive) {
    // A seed whose first roll of 5 is 0, so the caster casts at once.
    uint32_t seed = 1;
    while ((std::mt19937(seed)() >> 1) % 5 != 0) ++seed;
    sorvin_test::ResetGame(seed);
    std::vector<std::string> rows(14);
    rows[13] = std::string(50, '#');
    SetStage(0, rows);
    ResetPlayer(1000, 400);
    EnemyPool.free.clear();
    EnemyPool.active = {0, 1};
    Enemy& gone = EnemyPool.records[0];
    gone.Spawn(1616, 100, kEnemyFireball);
    gone.vx = 8;  // leaves this frame
    gone.vy = 0;
    Enemy& caster = EnemyPool.records[1];
    caster.Spawn(400, 400, kEnemyCaster);
    caster.flags = kEnemyNormal;
    caster.facing = 1;
    caster.timer = 180;

    UpdateEnemies(TheStageMap);
    EXPECT_EQ(EnemyPool.active, (std::deque<int32_t>{1, 0}));
    EXPECT_TRUE(EnemyPool.free.empty());
    EXPECT_EQ(gone.alive, 1);
    EXPECT_EQ(gone.type, kEnemyFireball);
    EXPECT_EQ(gone.x, 401);  // cast from the caster's new position, not yet moved
    UpdateEnemies(TheStageMap);
    EXPECT_EQ(gone.x, 401 + gone.vx);
}

TEST_F(EnemyTest, FullPoolStartsNoEnemyAndNoFireball) {
    for (int i = 0; i < 100; ++i) Spawn(400, 400, kEnemyWalker);
    EXPECT_TRUE(EnemyPool.free.empty());
    FrameCounter = 150;
    SpawnEnemies();
    SpawnFireball(100, 100);
    EXPECT_EQ(EnemyPool.active.size(), 100u);
}

TEST_F(EnemyTest, SpawnsOnlyAtMultiplesOfTheIntervalAfterZero) {
    SpawnInterval = 150;
    struct Case {
        int frame;
        bool spawns;
    } cases[] = {{-1, false}, {0, false}, {1, false}, {149, false}, {150, true}, {300, true}, {301, false}};
    for (const Case& c : cases) {
        size_t before = EnemyPool.active.size();
        FrameCounter = c.frame;
        SpawnEnemies();
        EXPECT_EQ(EnemyPool.active.size() - before, c.spawns ? 1u : 0u) << "frame " << c.frame;
    }
    const Enemy& e = EnemyPool.records[EnemyPool.active.back()];
    EXPECT_EQ(e.flags, kEnemyEmerging);
    EXPECT_GE(TheStageMap.Tile((e.y - 16) / 32, (e.x - 16) / 32), 3);
}

TEST_F(EnemyTest, ItemKindsHealthFortyPercentEachWeaponFifteen) {
    int counts[5] = {};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        Item item;
        item.RollKind();
        ASSERT_GE(item.kind, 0);
        ASSERT_LE(item.kind, 4);
        ++counts[item.kind];
    }
    EXPECT_NEAR(counts[4] / double(n), 0.40, 0.015);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(counts[k] / double(n), 0.15, 0.015) << "weapon " << k;
}

TEST_F(EnemyTest, ItemLastsSixHundredFramesAndIsPickedUpWithinThirtyTwo) {
    SpawnItem(700, 400);
    Item& item = ItemPool.records[ItemPool.active.front()];
    int updates = 0;
    while (updates < 1000 && item.Update(TheStageMap)) ++updates;
    EXPECT_EQ(updates, 600);

    struct Case {
        int kind, health, dx, dy;
        bool taken;
        int healthAfter, weaponAfter;
    } cases[] = {
        {4, 50, 31, 31, true, 60, 0},   {4, 95, 0, 0, true, 100, 0},    {4, 100, 0, 0, true, 100, 0},
        {2, 100, -31, 0, true, 100, 2}, {3, 100, 32, 0, false, 100, 0}, {1, 100, 0, -32, false, 100, 0},
    };
    for (const Case& c : cases) {
        ResetPlayer(700, 400);
        ThePlayer.health = c.health;
        ThePlayer.flags = kPlayerDown;  // her state does not matter
        Score = 0;
        item.active = 1;
        item.timer = 0;
        item.kind = c.kind;
        item.x = 700 + c.dx;
        item.y = 400 + c.dy;
        CheckItemPickup(item);
        EXPECT_EQ(item.active, c.taken ? 0 : 1);
        EXPECT_EQ(ThePlayer.health, c.healthAfter);
        EXPECT_EQ(ThePlayer.weapon, c.weaponAfter);
        EXPECT_EQ(Score, c.taken ? 50 : 0);
    }
}

TEST_F(EnemyTest, FullItemPoolLeavesNoItem) {
    for (int i = 0; i < 20; ++i) SpawnItem(100, 100);
    EXPECT_TRUE(ItemPool.free.empty());
    SpawnItem(100, 100);
    EXPECT_EQ(ItemPool.active.size(), 20u);
}

}  // namespace
