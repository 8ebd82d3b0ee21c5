// Stage maps: tile collision on small maps, spawn cells, camera, tile scroll and stage files.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>

#include "library/Ardek.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/Player.h"
#include "tests/games/sorvin/Facades.h"
#include "tests/games/sorvin/SorvinFixture.h"
#include "games/sorvin/Player.h"
#include "games/sorvin/StageMap.h"

#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace {

using sorvin_test::SetStage;

struct CollideCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y, vy;
    bool drop;
    int nx, ny;
    bool inAir;
};

std::string Row(int from, int to, char ch) { return std::string(from, '.') + std::string(to - from + 1, ch); }

class Collision : public ::testing::TestWithParam<CollideCase> {};

TEST_P(Collision, ResolvesTheBox) {
    const CollideCase& c = GetParam();
    sorvin_test::ResetGame();
    SetStage(0, c.rows);
    int32_t nx = -1, ny = -1;
    bool air = TheStageMap.Collide(c.x, c.y, c.vy, &nx, &ny, c.drop);
    EXPECT_EQ(nx, c.nx);
    EXPECT_EQ(ny, c.ny);
    EXPECT_EQ(air, c.inAir);
    sorvin_test::FreeGame();
}

std::vector<std::string> Rows(std::initializer_list<std::pair<int, std::string>> rows) {
    std::vector<std::string> out(14);
    for (auto& [r, s] : rows) out[r] = s;
    return out;
}

const std::string kFloor(50, '#');
const std::string kPlatforms(11, '=');

INSTANTIATE_TEST_SUITE_P(
    Sorvin, Collision,
    ::testing::Values(
        CollideCase{"StandingOnAFloor", Rows({{13, kFloor}}), 100, 400, 0, false, 100, 400, false},
        CollideCase{"SunkIntoAFloorIsPutOnTop", Rows({{13, kFloor}}), 100, 404, 4, false, 100, 400, false},
        CollideCase{"FreeFall", Rows({{13, kFloor}}), 100, 300, 4, false, 100, 300, true},
        CollideCase{"HeadInACeilingIsPushedBelowIt", Rows({{5, kFloor}}), 100, 200, -5, false, 100, 208, true},
        CollideCase{"CeilingWinsOverAFloorUnderTheBox", Rows({{5, kFloor}, {6, kFloor}}), 100, 200, 0, false, 100, 208,
                    true},
        CollideCase{"WallOnTheLeft", Rows({{11, "..#"}, {12, "..#"}, {13, kFloor}}), 100, 400, 0, false, 106, 400,
                    false},
        CollideCase{"WallOnTheRight", Rows({{11, Row(5, 5, '#')}, {12, Row(5, 5, '#')}, {13, kFloor}}), 165, 400, 0,
                    false, 150, 400, false},
        CollideCase{"LandsOnAPlatformInItsTopNinePixels", Rows({{10, kPlatforms}}), 100, 313, 3, false, 100, 304,
                    false},
        CollideCase{"FallsPastAPlatformBelowItsTopNinePixels", Rows({{10, kPlatforms}}), 100, 314, 3, false, 100, 314,
                    true},
        CollideCase{"RisingThroughAPlatformIsNotPutOnTop", Rows({{10, kPlatforms}}), 100, 309, -3, false, 100, 309,
                    false},
        CollideCase{"DropPassesThroughAPlatform", Rows({{10, kPlatforms}}), 100, 309, 3, true, 100, 309, true},
        CollideCase{"DropStillStandsOnSolidGround", Rows({{13, kFloor}}), 100, 402, 1, true, 100, 400, false},
        CollideCase{"OnePlatformCornerIsEnoughToStand", Rows({{10, "...="}}), 95, 304, 0, false, 95, 304, false},
        CollideCase{"OnePlatformCornerStandsWithoutBeingPutOnTop", Rows({{10, "...="}}), 95, 308, 3, false, 95, 308,
                    false},
        CollideCase{"CornerPushedSidewaysTheShorterWay", Rows({{10, Row(5, 5, '#')}}), 152, 308, 0, false, 150, 308,
                    true},
        CollideCase{"CornerTiePushesVertically", Rows({{10, Row(5, 5, '#')}}), 152, 306, 0, false, 152, 304, false},
        CollideCase{"TwoCornerPushesAddUp", Rows({{8, "....#"}, {9, Row(5, 5, '#')}}), 152, 300, 0, false, 150, 304,
                    true},
        CollideCase{"BesideTheStageMeetsNothing", Rows({{13, kFloor}}), 2000, 400, 0, false, 2000, 400, true},
        CollideCase{"BelowTheStageMeetsNothing", Rows({{13, kFloor}}), 100, 470, 8, false, 100, 470, true},
        CollideCase{"JustAboveTheTopRowStillMeetsRowZero", Rows({{0, kFloor}}), 100, -10, 0, false, 100, 48, true}),
    [](const ::testing::TestParamInfo<CollideCase>& info) { return info.param.name; });

TEST(SorvinStage, SpawnCellsAreCentresOfCellsOfThreeOrMore) {
    sorvin_test::ResetGame(3);
    SetStage(0, Rows({{2, "##o##"}, {7, Row(40, 40, '9')}, {13, std::string(49, '#') + "."}}));
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 300; ++i) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(TheStageMap.RandomSpawnCell(&x, &y));
        seen.insert({x, y});
    }
    // Every empty cell is a candidate too, so mostly air; scenery of value 3 and 9 qualify.
    for (auto [x, y] : seen) {
        int c = (x - 16) / 32, r = (y - 16) / 32;
        ASSERT_EQ((x - 16) % 32, 0);
        ASSERT_EQ((y - 16) % 32, 0);
        EXPECT_GE(TheStageMap.Tile(r, c), 3) << "cell " << r << "," << c;
    }
    EXPECT_GT(seen.size(), 200u);
    sorvin_test::FreeGame();
}

TEST(SorvinStage, SpawnSearchEndsOnAStageWithoutSpawnCells) {
    sorvin_test::ResetGame();
    SetStage(1, Rows({{13, kFloor}}));
    // Stage 0 is all solid, as a missing file leaves it.
    int32_t x = 7, y = 9;
    EXPECT_FALSE(TheStageMap.RandomSpawnCell(&x, &y));
    EXPECT_EQ(x, 7);
    // Stage choice skips it, every time.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(TheStageMap.ChooseStage());
        ASSERT_EQ(TheStageMap.current, 1);
    }
    for (int i = 0; i < 700; ++i) TheStageMap.stages[1][i] = i % 3;  // solid and platforms only
    EXPECT_FALSE(TheStageMap.ChooseStage());
    sorvin_test::FreeGame();
}

TEST(SorvinStage, StageChoiceAmongFourFullStagesIsOneRollOfFour) {
    sorvin_test::ResetGame(11);
    for (int s = 0; s < 4; ++s) SetStage(s, {});
    std::mt19937 ref(11);
    for (int i = 0; i < 20; ++i) {
        TheStageMap.ChooseStage();
        EXPECT_EQ(TheStageMap.current, static_cast<int>((ref() >> 1) % 4u));
    }
    sorvin_test::FreeGame();
}

// SetCamera limits the camera to 200..1400 and 112..336, at each bound and one past it;
// FollowCamera closes an eighth of the distance, truncated, under the same limits.
TEST(SorvinStage, CameraIsSetAndFollowsWithinItsLimits) {
    struct Case {
        const char* how;
        int fromX, fromY;  // the camera before FollowCamera; unused by SetCamera
        int x, y;          // the point set, or the player followed
        int cx, cy;
    } cases[] = {
        {"set", 0, 0, 199, 111, 200, 112},        {"set", 0, 0, 200, 112, 200, 112},
        {"set", 0, 0, 201, 113, 201, 113},        {"set", 0, 0, 1399, 335, 1399, 335},
        {"set", 0, 0, 1400, 336, 1400, 336},      {"set", 0, 0, 1401, 337, 1400, 336},
        {"follow", 600, 200, 607, 193, 600, 200},  // less than 8 pixels away: left where it is
        {"follow", 600, 200, 608, 184, 601, 198}, {"follow", 1395, 330, 1600, 447, 1400, 336},
        {"follow", 205, 115, 0, 0, 200, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << " " << c.x << "," << c.y);
        if (c.how[0] == 's') {
            SetCamera(c.x, c.y);
        } else {
            Camera.x = c.fromX;
            Camera.y = c.fromY;
            ThePlayer.x = c.x;
            ThePlayer.y = c.y;
            FollowCamera();
        }
        EXPECT_EQ(Camera.x, c.cx);
        EXPECT_EQ(Camera.y, c.cy);
    }
}

TEST(SorvinStage, TileScrollFromTheCamera) {
    struct Case {
        int cx, cy, column, row, ox, oy;
    } cases[] = {
        {200, 112, 0, 0, 0, 0},
        {1400, 336, 37, 7, -16, 0},
        {231, 143, 0, 0, -31, -31},
        {232, 144, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Camera.x = c.cx;
        Camera.y = c.cy;
        UpdateTileScroll();
        EXPECT_EQ(TileScroll.column, c.column);
        EXPECT_EQ(TileScroll.row, c.row);
        EXPECT_EQ(TileScroll.offsetX, c.ox);
        EXPECT_EQ(TileScroll.offsetY, c.oy);
    }
}

TEST(SorvinStage, FollowCameraClosesAnEighthAndLeavesLessThanEightPixels) {
    struct Case {
        int dx, dy;  // the player's offset from the camera centre
        int mx, my;  // how far the camera moves
    } cases[] = {
        {7, 0, 0, 0},   {0, 7, 0, 0},    {-7, -7, 0, 0},  {8, 0, 1, 0},
        {-8, 0, -1, 0}, {0, -15, 0, -1}, {80, 40, 10, 5}, {-81, 16, -10, 2},
    };
    sorvin_test::ResetGame();
    for (const Case& c : cases) {
        SetCamera(500, 300);
        ThePlayer.x = 500 + c.dx;
        ThePlayer.y = 300 + c.dy;
        FollowCamera();
        EXPECT_EQ(Camera.x, 500 + c.mx) << c.dx << "," << c.dy;
        EXPECT_EQ(Camera.y, 300 + c.my) << c.dx << "," << c.dy;
    }
    sorvin_test::FreeGame();
}

// Every cell of the view that lies inside the stage and is not empty is drawn at its place, and
// nothing else: at the right and bottom edges the view's last column and rows lie past the stage.
TEST(SorvinStage, DrawStageMapDrawsTheVisibleCellsInsideTheStage) {
    sorvin_test::ResetGame();
    sorvin_test::Facades f;
    auto value = [](int r, int c) { return 3 + (r * 50 + c) % 200; };
    for (int r = 0; r < StageMap::kRows; ++r)
        for (int c = 0; c < StageMap::kColumns; ++c) TheStageMap.stages[1][r * 50 + c] = uint8_t(value(r, c));
    TheStageMap.current = 1;
    auto cell = [&](int x, int y, int r, int c) {
        return sorvin_test::Format("DrawRegion 4 %d %d %d 0 32 32 0", x, y, 32 * value(r, c));
    };
    struct Case {
        int cx, cy;
        size_t draws;
        std::string first, last;
    } cases[] = {
        {200, 112, 14 * 9, cell(0, 0, 0, 0), cell(416, 256, 8, 13)},
        {231, 143, 14 * 9, cell(-31, -31, 0, 0), cell(385, 225, 8, 13)},
        {1400, 336, 13 * 7, cell(-16, 0, 7, 37), cell(368, 192, 13, 49)},    // column 50 and rows 14, 15 lie outside
        {1399, 335, 13 * 8, cell(-15, -31, 6, 37), cell(369, 193, 13, 49)},  // rows 6..13
        {1352, 112, 14 * 9, cell(0, 0, 0, 36), cell(416, 256, 8, 49)},       // the last column just inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cx << "," << c.cy);
        Camera.x = c.cx;
        Camera.y = c.cy;
        UpdateTileScroll();
        f.draw.log.clear();
        DrawStageMap();
        const auto& log = f.draw.log;
        ASSERT_EQ(log.size(), c.draws);
        EXPECT_EQ(log.front(), c.first);
        EXPECT_EQ(log.back(), c.last);
    }
    // Empty cells are not drawn.
    SetStage(1, {"", "", "", ".....9"});
    Camera.x = 200;
    Camera.y = 112;
    UpdateTileScroll();
    f.draw.log.clear();
    DrawStageMap();
    EXPECT_EQ(f.draw.log, (std::vector<std::string>{"DrawRegion 4 160 96 288 0 32 32 0"}));
    sorvin_test::FreeGame();
}

class StageFiles : public ::testing::Test {
protected:
    void SetUp() override { sorvin_test::ResetGame(); }
    void TearDown() override { sorvin_test::FreeGame(); }
    sorvin_test::Harness harness{sorvin_test::Layout()};
    sorvin_test::Library library;
};

TEST_F(StageFiles, FourFilesFillTheFourStages) {
    for (int n = 1; n <= 4; ++n)
        sorvin_test::PutFile("data/stage" + std::to_string(n) + ".dat", std::string(700, static_cast<char>(10 * n)));
    EXPECT_TRUE(LoadStages());
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(TheStageMap.stages[s][0], 10 * (s + 1));
        EXPECT_EQ(TheStageMap.stages[s][699], 10 * (s + 1));
    }
    EXPECT_TRUE(platform::window::MessageBoxLog().empty());
}

TEST_F(StageFiles, MissingFileShowsTheErrorBoxOnceAndStopsThere) {
    sorvin_test::PutFile("data/stage1.dat", std::string(700, 'A'));
    sorvin_test::PutFile("data/stage2.dat", std::string(700, 'B'));
    sorvin_test::PutFile("data/stage4.dat", std::string(700, 'D'));
    EXPECT_FALSE(LoadStages());
    ASSERT_EQ(platform::window::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::window::MessageBoxLog()[0], "ステージファイルの読み込みに失敗");
    EXPECT_EQ(TheStageMap.stages[1][0], 'B');
    EXPECT_EQ(TheStageMap.stages[2][0], 0);
    EXPECT_EQ(TheStageMap.stages[3][0], 0);  // stage 4 is not read after the failure
}

TEST_F(StageFiles, ShortFileFillsOnlyTheStartOfItsStage) {
    for (int n = 1; n <= 4; ++n)
        sorvin_test::PutFile("data/stage" + std::to_string(n) + ".dat", std::string(n == 2 ? 120 : 700, 'x'));
    EXPECT_TRUE(LoadStages());
    EXPECT_EQ(TheStageMap.stages[1][119], 'x');
    EXPECT_EQ(TheStageMap.stages[1][120], 0);
}

}  // namespace
