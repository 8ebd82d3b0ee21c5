// Blocks and pickups: spawning and lanes, the contact pass, the attack's hit box, the sweeps and
// the battle update around them.
#include <cstdlib>
#include <string>
#include <vector>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "tests/games/kadrun/KadrunFixture.h"
#include "games/kadrun/Soldier.h"

namespace {

using kadrun_test::GameTest;
using Strings = std::vector<std::string>;

class BattleTest : public GameTest {
protected:
    void SetUp() override {
        kadrun_test::ResetGame(1, kSceneBattle);
        Scene = kSceneBattle;
        ScrollSpeed = 3;
    }
};

TEST_F(BattleTest, SpawnIntervalShrinksEveryThousandFramesAndNeverReachesZero) {
    struct Case {
        int frame, interval;
    } cases[] = {{0, 60},    {999, 60},  {1000, 59}, {58999, 2},     {59000, 1},
                 {59999, 1}, {60000, 1}, {70000, 1}, {2147483646, 1}};
    for (const Case& c : cases) EXPECT_EQ(ObstacleInterval(c.frame), c.interval) << "frame " << c.frame;
}

TEST_F(BattleTest, NewBlockTakesTheFirstFreeLaneFromTheRandomOneOrIsSkippedWhenAllAreBusy) {
    std::srand(3);
    const int first = std::rand() % 4;
    struct Case {
        std::vector<int> busy;
        int lane;  // -1: no block
    } cases[] = {
        {{}, first},
        {{first}, (first + 1) % 4},
        {{first, (first + 1) % 4, (first + 2) % 4}, (first + 3) % 4},  // round past lane 3 to lane 0
        {{0, 1, 2, 3}, -1},
    };
    for (const Case& c : cases) {
        Obstacles.clear();
        for (int l : c.busy) Obstacles.push_back({600, l * 96, 41, 96, 0});  // reaches 641: busy
        std::srand(3);
        SpawnObstacle();
        if (c.lane < 0) {
            EXPECT_EQ(Obstacles.size(), c.busy.size());
        } else {
            ASSERT_EQ(Obstacles.size(), c.busy.size() + 1);
            EXPECT_EQ(Obstacles.back().y, c.lane * 96) << c.busy.size() << " busy lanes";
        }
    }
    // A block that ends exactly at the right edge no longer keeps its lane busy.
    Obstacles = {{600, first * 96, 40, 96, 0}};
    std::srand(3);
    SpawnObstacle();
    EXPECT_EQ(Obstacles.back().y, first * 96);
}

struct Block {
    int x, y;
};

TEST_F(BattleTest, ContactPassStandsHitsTheHeadOrBreaksTheBlock) {
    struct Case {
        const char* what;
        int soldierY;
        std::vector<Block> blocks;  // 96 x 96 each
        int result, y;
        std::vector<int> left;  // x of the blocks left, in order
    } cases[] = {
        {"stands with his feet 11 into the top", 288 - 72 + 11, {{60, 288}}, kContactStand, 216, {60}},
        {"runs into the side 12 into the top", 288 - 72 + 12, {{60, 288}}, kContactSide, 228, {}},
        {"head 11 into the underside", 192 - 11, {{60, 96}}, kContactHead, 192, {60}},
        {"side when the head is 12 in", 192 - 12, {{60, 96}}, kContactSide, 180, {}},
        {"touching the top still stands", 288 - 72, {{96, 288}}, kContactStand, 216, {96}},
        {"one pixel apart is no contact", 100, {{97, 100}}, kContactNone, 100, {97}},
        {"the block that moves into a freed place is not tested",
         260,
         {{60, 260}, {70, 260}, {80, 260}},
         kContactSide,
         260,
         {70}},
        {"after a stand a further overlapping block is a side hit",
         288 - 72,
         {{60, 288}, {0, 200}},
         kContactSide,
         216,
         {60}},
        {"after a side hit no stand", 288 - 72 + 5, {{0, 250}, {300, 0}, {60, 288}}, kContactSide, 221, {300}},
        {"a second stand", 288 - 72, {{0, 288}, {60, 288}}, kContactStand, 216, {0, 60}},
        {"after a stand a block at his head is a side hit", 288 - 72, {{60, 288}, {0, 131}}, kContactSide, 216, {60}},
        {"a block whose right edge meets his left edge still holds him",
         288 - 72,
         {{-48, 288}},
         kContactStand,
         216,
         {-48}},
        {"one pixel further left it does not", 288 - 72, {{-49, 288}}, kContactNone, 216, {-49}},
    };
    for (const Case& c : cases) {
        Obstacles.clear();
        for (const Block& b : c.blocks) Obstacles.push_back({b.x, b.y, 96, 96, 0});
        TheSoldier.y = c.soldierY;
        EXPECT_EQ(CollideObstacles(), c.result) << c.what;
        EXPECT_EQ(TheSoldier.y, c.y) << c.what;
        std::vector<int> left;
        for (const Obstacle& o : Obstacles) left.push_back(o.x);
        EXPECT_EQ(left, c.left) << c.what;
    }
}

TEST_F(BattleTest, PickupPassSkipsThePickupThatMovesIntoAFreedPlace) {
    Pickups = {{60, 320, 48, 48, 3}, {70, 320, 48, 48, 4}, {80, 320, 48, 48, 5}};
    CollidePickups();
    ASSERT_EQ(Pickups.size(), 1u);
    EXPECT_EQ(Pickups[0].type, 4);
    EXPECT_EQ(TheSoldier.weaponA->type, 5);  // the last applied
}

TEST_F(BattleTest, StonesBreakTheOldestBlockInReachAndEveryOtherWeaponAllOfThem) {
    // Oldest first: a far block in lane 3, a near one in lane 3, one in lane 2 out of the line.
    const std::vector<Obstacle> field = {{500, 288, 96, 96, 0}, {190, 288, 96, 96, 1}, {150, 192, 96, 96, 2}};
    struct Case {
        int type;
        std::vector<int> left;  // x of the blocks left
        int points;
        int sounds;
    } cases[] = {
        {6, {190, 150}, 10, 1},      // the stones: the oldest, not the nearest
        {7, {150}, 20, 2},           // the bow: every block along its line
        {4, {500, 150}, 10, 1},      // the spear: only what its 100 pixels reach
        {5, {500, 190}, 20, 1},      // the naginata reaches up into lane 2 but only 80 pixels ahead
        {1, {500, 190, 150}, 0, 0},  // the fist reaches 106
    };
    for (const Case& c : cases) {
        Obstacles = field;
        TheSoldier.Arm(TheSoldier.weaponA, c.type);
        TheSoldier.activeSlot = 1;
        facades.sound.log.clear();
        EXPECT_EQ(HitObstacles(c.type), c.points) << "type " << c.type;
        std::vector<int> left;
        for (const Obstacle& o : Obstacles) left.push_back(o.x);
        EXPECT_EQ(left, c.left) << "type " << c.type;
        EXPECT_EQ(facades.sound.log, Strings(c.sounds, "Play 1 0")) << "type " << c.type;
    }
}

TEST_F(BattleTest, BlocksGiveFortyToTenPointsByLane) {
    for (int lane = 0; lane < 4; ++lane) {
        Obstacles = {{100, lane * 96, 96, 96, 0}};
        TheSoldier.y = lane * 96;
        TheSoldier.Arm(TheSoldier.weaponA, 3);
        EXPECT_EQ(HitObstacles(3), (4 - lane) * 10) << "lane " << lane;
    }
}

TEST_F(BattleTest, SweepsRemoveOnlyWhatHasLeftTheField) {
    Obstacles = {{-97, 0, 96, 96, 0}, {-96, 96, 96, 96, 0}, {10, 0, 96, 96, 0}};
    Pickups = {{-49, 0, 48, 48, 2}, {-48, 0, 48, 48, 3}};
    SweepObstacles();
    SweepPickups();
    ASSERT_EQ(Obstacles.size(), 2u);
    EXPECT_EQ(Obstacles[0].x, -96);
    ASSERT_EQ(Pickups.size(), 1u);
    EXPECT_EQ(Pickups[0].type, 3);
}

TEST_F(BattleTest, SoldierOnABlockFallsWhenItsRightEdgePassesBelowHisLeftEdge) {
    BattleFrame = 1;                      // no spawns
    Obstacles = {{-40, 288, 96, 96, 0}};  // right edge at 56
    TheSoldier.y = 216;
    UpdateBattle();  // edge 53: still under him
    EXPECT_EQ(TheSoldier.y, 216);
    UpdateBattle();  // edge 50
    UpdateBattle();  // edge 47: gone from under him
    UpdateBattle();
    EXPECT_GT(TheSoldier.y, 216);
}

TEST_F(BattleTest, BattleEndsWhenHealthIsGoneAndTheRestOfThatUpdateStillRuns) {
    kadrun_test::PutFile("score.txt", "『足軽』戦闘 :  500点");
    kadrun_test::ResetGame(1, kSceneBattle);
    Scene = kSceneBattle;
    ScrollSpeed = 3;
    BattleFrame = 5;
    TheSoldier.health = 0;
    TheSoldier.score = 620;
    // A block in reach of a swing in this very frame.
    Obstacles = {{130, 288, 96, 96, 0}};
    TheSoldier.cooldown = 1;
    keys.Press(kKeyZ);
    keys.Step();
    UpdateBattle();
    EXPECT_EQ(Scene, kSceneResult);
    EXPECT_EQ(ResultBest, 620);
    EXPECT_EQ(TheSoldier.bestScore, 620);
    EXPECT_EQ(kadrun_test::GetFile("score.txt"), "『足軽』戦闘 :  620点");
    EXPECT_EQ(TheSoldier.score, 630);  // the swing of the same frame still counts
    EXPECT_EQ(BattleFrame, 6);
    // A lower score keeps the best but the file is written all the same.
    std::remove("score.txt");
    TheSoldier.score = 10;
    UpdateBattle();
    EXPECT_EQ(ResultBest, 620);
    EXPECT_EQ(kadrun_test::GetFile("score.txt"), "『足軽』戦闘 :  620点");
}

}  // namespace
