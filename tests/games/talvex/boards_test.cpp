// The ranking boards: placing, insertion, the profile file, and the board replays moved with
// their entries, on a folder of the test's own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

using namespace talvex_test;

std::string Int32s(const std::vector<int32_t>& v) {
    std::string b;
    for (int32_t x : v)
        for (int i = 0; i < 4; ++i) b += static_cast<char>(static_cast<uint32_t>(x) >> (8 * i));
    return b;
}

TEST(Boards, RankOfByField) {
    struct Case {
        RankingEntry current;
        int board, place;
    };
    // Built-in entries: score 1500000 .. 200000, distance 10000 .. 1000, coins 5 5 4 4 3 3 2 2 1 1.
    const Case cases[] = {
        {{1500000, 0, 0}, 0, 0},  // an equal score goes above
        {{1499999, 0, 0}, 0, 1},    {{199999, 0, 0}, 0, -1}, {{200000, 0, 0}, 0, 9},
        {{0, 9000, 0}, 1, 2},        // equal distance, lower score: below
        {{1400000, 9000, 0}, 1, 1},  // equal distance, score not lower: above
        {{0, 999, 0}, 1, -1},       {{0, 0, 4}, 2, 4},       {{1200000, 0, 4}, 2, 2},
        {{1199999, 0, 4}, 2, 3},    {{0, 0, 6}, 2, 0},
    };
    for (const Case& c : cases) {
        ResetGame(1);
        CurrentResult = c.current;
        EXPECT_EQ(RankOf(c.board), c.place) << c.current.score << " " << c.current.distance << " " << c.current.coins;
    }
}

TEST(Boards, SaveInsertsOnEachBoardAndWrites360Bytes) {
    Harness harness{Layout()};
    ResetGame(1);
    CurrentResult = {300000, 9500, 0};  // board 0 place 8, board 1 place 1, board 2 none
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(RankingBoards[0][8].score, 300000);
    EXPECT_EQ(RankingBoards[0][9].score, 300000);  // the old ninth, moved down
    EXPECT_EQ(RankingBoards[0][9].distance, 2000);
    EXPECT_EQ(RankingBoards[1][1].distance, 9500);
    EXPECT_EQ(RankingBoards[1][2].distance, 9000);
    EXPECT_EQ(RankingBoards[1][9].distance, 2000);  // 1000 dropped out
    EXPECT_EQ(RankingBoards[2][9].coins, 1);
    EXPECT_EQ(RankingBoards[2][0].score, 1500000);
    const std::string file = GetFile("Data/profile.dat");
    ASSERT_EQ(file.size(), 360u);
    EXPECT_EQ(file.substr(8 * 12, 12), Int32s({300000, 9500, 0}));
    EXPECT_EQ(file.substr(120 + 12, 12), Int32s({300000, 9500, 0}));
    EXPECT_EQ(file.substr(240, 12), Int32s({1500000, 10000, 5}));

    ResetGame(1);
    LoadProfile();
    EXPECT_EQ(RankingBoards[1][1].distance, 9500);
    EXPECT_EQ(RankingBoards[0][9].distance, 2000);
}

TEST(Boards, ProfileReading) {
    Harness harness{Layout()};
    struct Case {
        const char* name;
        std::string bytes;
        bool exists;
        RankingEntry first0, second0, first2;
    };
    std::string full;
    for (int i = 0; i < 90; ++i) full += Int32s({i + 1});
    const Case cases[] = {
        {"missing: built-in boards", "", false, {1500000, 10000, 5}, {1400000, 9000, 5}, {1500000, 10000, 5}},
        {"whole file", full, true, {1, 2, 3}, {4, 5, 6}, {61, 62, 63}},
        {"longer: the first 360 bytes", full + "garbage", true, {1, 2, 3}, {4, 5, 6}, {61, 62, 63}},
        // Short: whole values only, the rest built in; a half value is not read.
        {"short in the second entry",
         Int32s({7, 8, 9, 10}) + "\x01\x02",
         true,
         {7, 8, 9},
         {10, 9000, 5},
         {1500000, 10000, 5}},
        {"negative values read as 0",
         Int32s({-5, 8, INT32_MIN}),
         true,
         {0, 8, 0},
         {1400000, 9000, 5},
         {1500000, 10000, 5}},
    };
    for (const Case& c : cases) {
        std::remove("Data/profile.dat");
        if (c.exists) PutFile("Data/profile.dat", c.bytes);
        ResetGame(1);
        for (auto& b : RankingBoards) std::memset(b, 0x77, sizeof b);  // LoadProfile sets defaults where missing
        SetDefaultRankings();
        LoadProfile();
        SCOPED_TRACE(c.name);
        const RankingEntry got[3] = {RankingBoards[0][0], RankingBoards[0][1], RankingBoards[2][0]};
        const RankingEntry want[3] = {c.first0, c.second0, c.first2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].score, want[i].score) << i;
            EXPECT_EQ(got[i].distance, want[i].distance) << i;
            EXPECT_EQ(got[i].coins, want[i].coins) << i;
        }
    }
}

// Seeds mark the replays: place k of board b starts holding seed 1000 b + k.
void PutReplays(const std::vector<int>& places, int board) {
    for (int k : places) {
        Replay.seed = 1000 * board + k;
        ASSERT_TRUE(SaveScoreReplay(board, k));
    }
}

int SeedAt(int board, int place) {
    if (!LoadScoreReplay(board, place)) return -1;
    return Replay.seed;
}

TEST(Boards, ReplaysMoveDownWithTheirEntries) {
    constexpr int kNew = 555;
    struct Case {
        const char* name;
        RankingEntry result;
        std::vector<int> present;  // places of board 0 with a replay before
        std::vector<int> after;    // the seed at each place of board 0 after (-1: no file)
    };
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Case cases[] = {
        {"place 3: 3..8 move to 4..9", {1150000, 0, 0}, all, {0, 1, 2, kNew, 3, 4, 5, 6, 7, 8}},
        {"place 3 with 5 missing: place 6 has no replay",
         {1150000, 0, 0},
         {0, 1, 2, 3, 4, 6, 7, 8, 9},
         {0, 1, 2, kNew, 3, 4, -1, 6, 7, 8}},
        {"place 0 into an empty board", {9000000, 0, 0}, {}, {kNew, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"place 9: only the last is replaced", {250000, 0, 0}, all, {0, 1, 2, 3, 4, 5, 6, 7, 8, kNew}},
        {"no place: nothing moves", {100, 0, 0}, all, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        Harness harness{Layout()};
        ResetGame(1);
        PutReplays(c.present, 0);
        CurrentResult = c.result;
        Replay.seed = kNew;
        ClimbTrack[17] = 1;
        FrameIndex = 321;
        ASSERT_TRUE(SaveProfile());
        SaveFlightReplays();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Replay.seed, kNew);  // the buffers hold the flight again
        EXPECT_EQ(ClimbTrack[17], 1);
        EXPECT_EQ(Replay.frameCount, 321);
        for (int k = 0; k < kPlaces; ++k) EXPECT_EQ(SeedAt(0, k), c.after[k]) << "place " << k;
        EXPECT_EQ(SeedAt(9, 0), -1);
        ASSERT_TRUE(LoadLastReplay());
        EXPECT_EQ(Replay.seed, kNew);
    }
}

// A garbled replay moves with its row and still plays nothing there.
TEST(Boards, GarbledOlderReplayMovesWithItsRow) {
    Harness harness{Layout()};
    ResetGame(1);
    PutReplays({0, 1, 2, 3}, 2);
    PutFile("Data/score201.dat", "short");
    CurrentResult = {0, 0, 6};  // coins: place 0 of board 2
    Replay.seed = 42;
    ASSERT_TRUE(SaveProfile());
    SaveFlightReplays();
    EXPECT_EQ(SeedAt(2, 0), 42);
    EXPECT_EQ(SeedAt(2, 1), 2000);
    EXPECT_EQ(SeedAt(2, 2), -1);
    EXPECT_EQ(GetFile("Data/score202.dat"), "short");
    EXPECT_EQ(SeedAt(2, 3), 2002);
    EXPECT_EQ(SeedAt(2, 4), 2003);
}

// "Data/last.dat" cannot be written: the new place still gets the flight, not an older replay.
TEST(Boards, UnwritableLastReplayStillStoresTheFlight) {
    Harness harness{Layout()};
    ResetGame(1);
    PutReplays({0, 1, 2}, 0);
    mkdir("Data/last.dat", 0755);
    CurrentResult = {9000000, 0, 0};
    Replay.seed = 808;
    ASSERT_TRUE(SaveProfile());
    SaveFlightReplays();
    EXPECT_EQ(SeedAt(0, 0), 808);
    EXPECT_EQ(SeedAt(0, 1), 0);
    EXPECT_EQ(SeedAt(0, 3), 2);
}

}  // namespace
