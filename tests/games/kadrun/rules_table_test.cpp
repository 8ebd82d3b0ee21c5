// Kadrun's battle rules frame by frame, as tables: the spawning schedule of blocks and pickups, a
// held and a tapped jump, a fall, a head bump under a block, a pickup scrolling into reach, the
// frames after a side hit, and the sounds at every change of scene.
#include <cstdlib>
#include <string>
#include <vector>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "games/kadrun/Scenes.h"
#include "games/kadrun/Soldier.h"
#include "tests/games/kadrun/KadrunFixture.h"

namespace {

using kadrun_test::Format;
using kadrun_test::GameTest;
using Strings = std::vector<std::string>;

// One frame of the soldier: his top edge, vertical speed and jump frames after the update, and
// whether the jump sound played in it.
struct Step {
    int y, speed, jumpFrames;
    bool jumpSound;
};

class RulesTable : public GameTest {
protected:
    // Runs one update a row of `steps`, X let go before update `releaseAt` (counted from 0).
    void ExpectSteps(const std::vector<Step>& steps, int releaseAt) {
        for (size_t i = 0; i < steps.size(); ++i) {
            if (static_cast<int>(i) == releaseAt) keys.Release(kKeyX);
            const Strings sounds = Update();
            const Step& s = steps[i];
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            EXPECT_EQ(TheSoldier.y, s.y);
            EXPECT_EQ(TheSoldier.verticalSpeed, s.speed);
            EXPECT_EQ(TheSoldier.jumpFrames, s.jumpFrames);
            EXPECT_EQ(sounds, s.jumpSound ? Strings{"Play 4 0"} : Strings{});
        }
    }
    void SetUp() override {
        kadrun_test::ResetGame(1, kSceneBattle);
        Scene = kSceneBattle;
        ScrollSpeed = 3;
    }
    // One soldier update after the keys advanced; the sounds it played.
    Strings Update() {
        facades.sound.log.clear();
        keys.Step();
        TheSoldier.Update();
        return facades.sound.log;
    }
};

TEST_F(RulesTable, BlocksComeEveryIntervalAndPickupsEvery900Frames) {
    struct Case {
        int32_t frame;  // BattleFrame of the update
        bool block, pickup;
    };
    const Case cases[] = {
        {0, true, true},       {1, false, false},    {59, false, false},   {60, true, false},    {61, false, false},
        {120, true, false},    {899, false, false},  {900, true, true},    {901, false, false},  {960, true, false},
        {999, false, false},   {1000, false, false}, {1003, true, false},  {1062, true, false},  {1800, false, true},
        {1799, false, false},  {1801, false, false}, {2700, false, true},  {2029, false, false}, {2030, true, false},
        {58999, false, false}, {59000, true, false}, {59001, true, false}, {60000, true, false}, {62999, true, false},
        {63000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle frame " << c.frame);
        Obstacles.clear();
        Pickups.clear();
        BattleFrame = c.frame;
        std::srand(17);
        UpdateBattle();
        // The random numbers of a spawn: lane, width and colour of a block, then y and type of a
        // pickup.
        std::srand(17);
        if (c.block) {
            const int lane = std::rand() % 4, width = std::rand() % 288 + 96, colour = std::rand() % 3;
            ASSERT_EQ(Obstacles.size(), 1u);
            EXPECT_EQ(Obstacles[0].x, 637);
            EXPECT_EQ(Obstacles[0].y, lane * 96);
            EXPECT_EQ(Obstacles[0].width, width);
            EXPECT_EQ(Obstacles[0].height, 96);
            EXPECT_EQ(Obstacles[0].colour, colour);
        } else {
            EXPECT_TRUE(Obstacles.empty());
        }
        if (c.pickup) {
            const int y = std::rand() % 336, type = std::rand() % 7 + 2;
            ASSERT_EQ(Pickups.size(), 1u);
            EXPECT_EQ(Pickups[0].x, 637);
            EXPECT_EQ(Pickups[0].y, y);
            EXPECT_EQ(Pickups[0].width, 48);
            EXPECT_EQ(Pickups[0].height, 48);
            EXPECT_EQ(Pickups[0].type, type);
        } else {
            EXPECT_TRUE(Pickups.empty());
        }
        EXPECT_EQ(BattleFrame, c.frame + 1);
    }
}

TEST_F(RulesTable, HeldXLiftsTenPixelsForTenFramesThenTheSoldierDecelerates) {
    keys.Press(kKeyX);
    ExpectSteps(
        {
            {312, -10, 9, true}, {302, -10, 8, true}, {292, -10, 7, true}, {282, -10, 6, true}, {272, -10, 5, true},
            {262, -10, 4, true}, {252, -10, 3, true}, {242, -10, 2, true}, {232, -10, 1, true}, {222, -10, 0, true},
            {212, -9, 0, false}, {203, -8, 0, false}, {195, -7, 0, false}, {188, -6, 0, false}, {182, -5, 0, false},
            {177, -4, 0, false}, {173, -3, 0, false}, {170, -2, 0, false}, {168, -1, 0, false}, {167, 0, 0, false},
            {167, 1, 0, false},  {168, 2, 0, false},  {170, 3, 0, false},
        },
        -1);
}

TEST_F(RulesTable, TappedXLiftsOneFrameAndTheReleaseEndsTheJump) {
    keys.Press(kKeyX);
    ExpectSteps(
        {
            {312, -10, 9, true},
            {302, -9, 0, false},  // released: no more lift
            {293, -8, 0, false},
            {285, -7, 0, false},
            {278, -6, 0, false},
            {272, -5, 0, false},
            {267, -4, 0, false},
            {263, -3, 0, false},
            {260, -2, 0, false},
            {258, -1, 0, false},
            {257, 0, 0, false},
            {257, 1, 0, false},
        },
        1);
}

TEST_F(RulesTable, FallGainsOnePixelAFrameUpToTenAndLandsOnTheFloor) {
    TheSoldier.y = 100;
    std::vector<Step> steps = {
        {100, 1, 0, false}, {101, 2, 0, false},  {103, 3, 0, false},  {106, 4, 0, false},
        {110, 5, 0, false}, {115, 6, 0, false},  {121, 7, 0, false},  {128, 8, 0, false},
        {136, 9, 0, false}, {145, 10, 0, false}, {155, 10, 0, false}, {165, 10, 0, false},
    };
    for (int y = 175; y <= 305; y += 10) steps.push_back({y, 10, 0, false});
    steps.push_back({312, 0, 10, false});  // on the floor: the jump frames are ready again
    ExpectSteps(steps, -1);
}

// Under a block the head stops him: the jump is over even while X stays held, and he stays at the
// block's underside until his speed turns downward.
TEST_F(RulesTable, HeadBumpEndsTheJumpAndHoldsHimUnderTheBlock) {
    Obstacles = {{0, 192, 200, 96, 0}};  // lane 2: its underside at 288
    keys.Press(kKeyX);
    ExpectSteps(
        {
            {312, -10, 9, true},
            {302, -10, 8, true},
            {292, -10, 7, true},
            {288, -9, 0, false},  // 282: the head meets the underside
            {288, -8, 0, false},
            {288, -7, 0, false},
            {288, -6, 0, false},
            {288, -5, 0, false},
            {288, -4, 0, false},
            {288, -3, 0, false},
            {288, -2, 0, false},
            {288, -1, 0, false},
            {288, 0, 0, false},
            {288, 1, 0, false},  // still touching the underside
            {289, 2, 0, false},  // falling, X still held: no new jump in the air
            {291, 3, 0, false},
        },
        -1);
    EXPECT_EQ(Obstacles.size(), 1u) << "a head bump breaks nothing";
    EXPECT_EQ(TheSoldier.health, 5);
}

// A block landed on from above holds him, and the jump frames are ready on it.
TEST_F(RulesTable, LandingOnABlockStandsOnItsTop) {
    Obstacles = {{0, 288, 200, 96, 0}};  // lane 3: top at 288, he stands at 216
    TheSoldier.y = 190;
    ExpectSteps({{190, 1, 0, false},
                 {191, 2, 0, false},
                 {193, 3, 0, false},
                 {196, 4, 0, false},
                 {200, 5, 0, false},
                 {205, 6, 0, false},
                 {211, 7, 0, false},
                 {216, 0, 10, false},
                 {216, 0, 10, false}},
                -1);
    EXPECT_EQ(Obstacles.size(), 1u);
}

// Blocks and pickups leave in the update that takes their right edge past the left edge.
TEST_F(RulesTable, RecordsLeaveInTheUpdateTheirRightEdgePassesTheLeftEdge) {
    BattleFrame = 1;
    Obstacles = {{-94, 0, 96, 96, 0}, {-93, 96, 96, 96, 1}};
    Pickups = {{-46, 0, 48, 48, 2}, {-45, 100, 48, 48, 3}};
    UpdateBattle();
    ASSERT_EQ(Obstacles.size(), 1u);
    EXPECT_EQ(Obstacles[0].x, -96);
    ASSERT_EQ(Pickups.size(), 1u);
    EXPECT_EQ(Pickups[0].x, -48);
    UpdateBattle();
    EXPECT_TRUE(Obstacles.empty());
    EXPECT_TRUE(Pickups.empty());
}

// X let go in his last frame on a block leaves no jump for the fall after it; kept held, or not
// touched, he may still start a jump in the air.
TEST_F(RulesTable, ReleaseOnTheLastStandingFrameLeavesNoJumpInTheAir) {
    struct Case {
        int lastStandingX;  // X's count in his last frame on the block
        bool jumps;
    };
    const Case cases[] = {{-1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "X " << c.lastStandingX << " on the block");
        kadrun_test::ResetGame(1, kSceneBattle);
        Obstacles = {{0, 288, 200, 96, 0}};
        TheSoldier.y = 216;
        keys.Clear();
        keys.Set(kKeyX, c.lastStandingX);
        TheSoldier.Update();
        EXPECT_EQ(TheSoldier.jumpFrames, c.jumps ? 10 : 0);
        Obstacles.clear();  // the block has gone: he falls
        keys.Set(kKeyX, 0);
        TheSoldier.Update();
        facades.sound.log.clear();
        keys.Set(kKeyX, 1);
        TheSoldier.Update();
        EXPECT_EQ(TheSoldier.verticalSpeed, c.jumps ? -10 : 2);
        EXPECT_EQ(TheSoldier.jumpFrames, c.jumps ? 9 : 0);
        EXPECT_EQ(facades.sound.log, c.jumps ? Strings{"Play 4 0"} : Strings{});
    }
}

// Pickups appear anywhere from y 0 to 335 as any weapon of types 2 to 8.
TEST_F(RulesTable, PickupTakesItsHeightAndTypeFromTheGenerator) {
    bool types[9] = {};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Pickups.clear();
        std::srand(seed);
        const int y = std::rand() % 336, type = std::rand() % 7 + 2;
        std::srand(seed);
        SpawnPickup();
        ASSERT_EQ(Pickups.size(), 1u);
        EXPECT_EQ(Pickups[0].y, y) << "seed " << seed;
        EXPECT_EQ(Pickups[0].type, type) << "seed " << seed;
        types[type] = true;
    }
    for (int t = 2; t <= 8; ++t) EXPECT_TRUE(types[t]) << "type " << t << " never came";
}

// A pickup scrolls 3 pixels a frame; it is taken when it touches him (edges meeting count).
TEST_F(RulesTable, PickupIsTakenTheFrameItTouchesAndAnAttackMayFollowAtOnce) {
    struct Case {
        int x, y;    // the pickup before the frame
        int frames;  // battle frames until it is taken; 0: never in these 12 frames
    };
    const Case cases[] = {
        {102, 300, 2},                                                             // 99, then 96 touches his right edge
        {101, 300, 2}, {100, 300, 2}, {99, 300, 1}, {105, 300, 3}, {102, 264, 2},  // its bottom on his top edge
        {102, 263, 0},                                                             // one pixel above him
        {102, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pickup at " << c.x << ", " << c.y);
        kadrun_test::ResetGame(1, kSceneBattle);
        Scene = kSceneBattle;
        ScrollSpeed = 3;
        BattleFrame = 1;  // no spawns
        Pickups = {{c.x, c.y, 48, 48, 4}};
        TheSoldier.cooldown = 30;
        int taken = 0;
        for (int f = 1; f <= 12 && !taken; ++f) {
            facades.sound.log.clear();
            keys.Step();
            UpdateBattle();
            if (Pickups.empty()) taken = f;
            EXPECT_EQ(TheSoldier.weaponA->type, taken ? 4 : 2) << "frame " << f;
            if (taken) {
                EXPECT_EQ(facades.sound.log, Strings{"Play 5 0"});
                EXPECT_EQ(TheSoldier.cooldown, -1) << "0 from the pickup, then counted down";
            } else {
                EXPECT_TRUE(facades.sound.log.empty());
            }
        }
        EXPECT_EQ(taken, c.frames);
    }
    // With Z held, the frame of the pickup already swings the new weapon.
    kadrun_test::ResetGame(1, kSceneBattle);
    BattleFrame = 1;
    ScrollSpeed = 3;
    Pickups = {{99, 300, 48, 48, 3}};
    TheSoldier.cooldown = 30;
    keys.Press(kKeyZ);
    keys.Step();
    facades.sound.log.clear();
    UpdateBattle();
    EXPECT_EQ(facades.sound.log, (Strings{"Play 5 0", "Play 3 0"}));
    EXPECT_EQ(TheSoldier.cooldown, 40);
}

// A side hit: one health point, the hit sound, and the hurt picture for the 30 frames after it.
TEST_F(RulesTable, SideHitCostsHealthAndShowsTheHurtSoldierFor30Frames) {
    Scene = kSceneBattle;
    BattleFrame = 1;
    Obstacles = {{99, 288, 96, 96, 0}};  // 96 after the scroll: touching his front
    facades.sound.log.clear();
    facades.draw.log.clear();
    Frame();
    EXPECT_EQ(TheSoldier.health, 4);
    EXPECT_TRUE(Obstacles.empty());
    EXPECT_EQ(facades.sound.log, Strings{"Play 2 0"});
    struct Case {
        int frame;  // frames after the hit's frame
        int hitTimer;
        bool hurt;
    };
    const Case cases[] = {{0, 1, true}, {1, 2, true}, {27, 28, true}, {28, 29, true}, {29, 30, false}, {40, 41, false}};
    int at = 0;
    for (const Case& c : cases) {
        while (at < c.frame) {
            facades.draw.log.clear();
            BattleFrame = 1;
            Obstacles.clear();
            Frame();
            ++at;
        }
        SCOPED_TRACE(testing::Message() << c.frame << " frames after the hit");
        EXPECT_EQ(TheSoldier.hitTimer, c.hitTimer);
        EXPECT_EQ(facades.draw.Of("DrawRegion 0 48 312"),
                  Strings{Format("DrawRegion 0 48 312 %d 96 48 72 0", c.hurt ? 48 : 0)});
    }
    EXPECT_EQ(TheSoldier.health, 4);
    // The hit timer stops at 10000.
    TheSoldier.hitTimer = 9999;
    Update();
    EXPECT_EQ(TheSoldier.hitTimer, 10000);
    Update();
    EXPECT_EQ(TheSoldier.hitTimer, 10000);
}

// The weapon's hit box goes with the soldier: drawn from where the update left him.
TEST_F(RulesTable, HitBoxFollowsTheSoldier) {
    struct Case {
        int y;  // before the frame, standing still in the air or on the floor
        int drawnTop;
    };
    const Case cases[] = {{312, 322}, {100, 111}, {0, 11}};  // the long sword: 10 below his top
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "soldier at " << c.y);
        kadrun_test::ResetGame(1, kSceneBattle);
        Scene = kSceneBattle;
        BattleFrame = 1;
        TheSoldier.y = c.y;
        TheSoldier.verticalSpeed = c.y == 312 ? 0 : 1;
        facades.draw.log.clear();
        Frame();
        EXPECT_EQ(facades.draw.Of("FillRectangle 96"),
                  Strings{Format("FillRectangle 96 %d 40 50 88FF0000", c.drawnTop)});
    }
}

// The sounds of every change of scene, in the frame of the change.
TEST_F(RulesTable, SoundsAtEverySceneChange) {
    struct Case {
        const char* name;
        int32_t scene, cursor;
        std::vector<int> keys;
        int health;
        int32_t next;
        Strings sounds;
    };
    const Case cases[] = {
        {"menu to battle", kSceneMenu, 0, {kKeyZ}, 5, kSceneBattle, {"Play 5 0", "Play 10 1"}},
        {"menu to training", kSceneMenu, 1, {kKeyZ}, 5, kSceneTraining, {"Play 5 0", "Play 10 1"}},
        {"menu, quit", kSceneMenu, 2, {kKeyZ}, 5, kSceneMenu, {}},
        {"battle to result: the music plays on", kSceneBattle, 0, {}, 0, kSceneResult, {}},
        {"result to reset", kSceneResult, 0, {kKeySpace}, 0, kSceneReset, {"Play 5 0"}},
        {"training to reset", kSceneTraining, 0, {kKeySpace}, 5, kSceneReset, {}},
        {"reset to menu: the music stops", kSceneReset, 2, {}, 5, kSceneMenu, {"Stop 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kadrun_test::ResetGame(1, c.scene == kSceneMenu ? kSceneMenu : kSceneBattle);
        Scene = c.scene;
        MenuCursor = c.cursor;
        BattleFrame = 1;
        TheSoldier.health = c.health;
        keys.Clear();
        for (int k : c.keys) keys.Press(k);
        facades.sound.log.clear();
        Frame();
        EXPECT_EQ(Scene, c.next);
        EXPECT_EQ(facades.sound.log, c.sounds);
        if (c.scene == kSceneMenu && c.next != kSceneMenu) {
            EXPECT_EQ(BattleFrame, 0) << "a mode starts its count from 0";
        }
    }
}

}  // namespace
