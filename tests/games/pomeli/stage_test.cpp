// Stage files, the walker's start and the collision mask drawn in the frame's order.
#include "PomeliFixture.h"
#include "Resources.h"

namespace {

using pomeli_test::Cell;
using pomeli_test::PomeliTest;
using pomeli_test::PutFile;

TEST(StageFiles, NamesByStageNumber) {
    const std::pair<int, const char*> cases[] = {
        {10, "stage/stage1-1.dat"}, {16, "stage/stage1-7.dat"}, {20, "stage/stage2-1.dat"},
        {25, "stage/stage2-6.dat"}, {26, "stage1-1.dat"},
    };
    for (auto [n, name] : cases) EXPECT_EQ(StageFileName(n), name) << n;
}

TEST_F(PomeliTest, LayersAreReadColumnByColumnLittleEndian) {
    std::string bytes(kStageFileBytes, '\0');
    // Element 50 * 2 + 1 is column 2, row 1.
    bytes[2 * 101] = 3;
    bytes[2 * 102 + 1] = 0x01;        // 256: no tile
    bytes[kCells * 2 + 2 * 151] = 2;  // a goal at column 3, row 1
    PutFile("stage/stage1-3.dat", bytes);
    GameMain stage(12);
    EXPECT_EQ(stage.TileLayer[CellIndex(2, 1)], 3);
    EXPECT_EQ(stage.TileLayer[CellIndex(2, 2)], 256);
    EXPECT_EQ(stage.ObjectLayer[CellIndex(3, 1)], 2);
    ASSERT_TRUE(stage.Objects[0].Active);
    EXPECT_EQ(stage.Objects[0].Kind, kGoal);
    EXPECT_EQ(stage.Objects[0].X, 48 * 3 + 24);
    EXPECT_EQ(stage.Objects[0].Y, 48 * 1 + 24);
    EXPECT_FALSE(stage.Objects[1].Active);
    stage.DrawStage();
    EXPECT_EQ(kit::ReadPixel(96, 48), 0xFFFFFF);  // the tile's mask at column 2, row 1
    EXPECT_EQ(kit::ReadPixel(143, 95), 0xFFFFFF);
    EXPECT_NE(kit::ReadPixel(144, 48), 0xFFFFFF);
    EXPECT_NE(kit::ReadPixel(100, 100), 0xFFFFFF);  // 256 draws nothing
}

TEST_F(PomeliTest, ShortStageFilesLeaveTheRestEmptyAndStage2_7ReadsTheFallback) {
    std::string bytes = pomeli_test::StageBytes({{0, 0, 1, 0}, {49, 49, 2, 0}, {1, 0, 0, 2}});
    PutFile("stage1-1.dat", bytes.substr(0, kCells * 2 + 1));  // the tiles and half an object
    GameMain stage(26);
    EXPECT_EQ(stage.TileLayer[0], 1);
    EXPECT_EQ(stage.TileLayer[kCells - 1], 2);
    EXPECT_EQ(stage.ObjectLayer[CellIndex(1, 0)], 0);
    EXPECT_FALSE(stage.Objects[0].Active);
}

TEST_F(PomeliTest, AMissingStageIsEmptyAndTheWalkerKeepsItsDefaults) {
    GameMain stage(21);
    EXPECT_EQ(stage.Hero.X, 320);
    EXPECT_EQ(stage.Hero.Y, 240);
    EXPECT_EQ(stage.ScrollX, 0);
    for (int i = 0; i < kCells; ++i) ASSERT_EQ(stage.TileLayer[i], 0);
}

TEST_F(PomeliTest, WalkerStartByStartCells) {
    struct Case {
        std::vector<std::pair<int, int>> starts;  // (c, r), placed in index order
        double x, y, scrollX, scrollY;
    };
    const Case cases[] = {
        {{{3, 2}}, 144, 96, 0, 0},
        {{{20, 5}}, 400, 240, -560, 0},
        {{{9, 9}}, 400, 400, -32, -32},
        {{{1, 1}, {20, 5}}, 400, 240, -560, 0},
        {{{9, 9}, {20, 5}}, 368, 208, -592, -32},  // the second start goes on from the first's scroll
    };
    for (const Case& k : cases) {
        std::vector<Cell> cells;
        for (auto [c, r] : k.starts) cells.push_back({c, r, 0, kStartMark});
        auto stage = Stage(10, cells);
        EXPECT_EQ(stage->Hero.X, k.x);
        EXPECT_EQ(stage->Hero.Y, k.y);
        EXPECT_EQ(stage->ScrollX, k.scrollX);
        EXPECT_EQ(stage->ScrollY, k.scrollY);
        // Each start cell also becomes a start mark object at its cell's centre.
        EXPECT_EQ(stage->Objects[0].Kind, kStartMark);
        EXPECT_TRUE(stage->Objects[k.starts.size() - 1].Active);
        EXPECT_FALSE(stage->Objects[k.starts.size()].Active);
    }
}

TEST_F(PomeliTest, OnlyTiles1To7DrawAndAreSolid) {
    std::vector<Cell> cells;
    const int values[] = {1, 4, 7, 8, 17, -1, 300, 0};
    for (int i = 0; i < 8; ++i) cells.push_back({i, 0, values[i], 0});
    auto stage = Stage(10, cells);
    stage->DrawStage();
    for (int i = 0; i < 8; ++i) {
        bool solid = values[i] >= 1 && values[i] <= 7;
        EXPECT_EQ(kit::ReadPixel(48 * i + 24, 24) == 0xFFFFFF, solid) << values[i];
    }
    stage->Draw();
    EXPECT_EQ(kit::ReadPixel(24, 24), static_cast<int>(pomeli_test::kVisibleTile));
    EXPECT_EQ(kit::ReadPixel(48 * 3 + 24, 24), static_cast<int>(pomeli_test::kFarBackground));
}

TEST_F(PomeliTest, ScrolledOutGroundIsNotSolid) {
    auto stage = Stage(10, {{0, 0, 1, 0}});
    stage->ScrollX = -48;
    stage->DrawStage();
    EXPECT_EQ(kit::ReadPixel(0, 10), static_cast<int>(pomeli_test::kFarBackground));
    EXPECT_EQ(kit::ReadPixel(-1, 10), -1);
}

}  // namespace
