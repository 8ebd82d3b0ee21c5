// Saving a flight's result when a write fails at any step: each ranking row keeps the replay of
// its own flight or has none, and the failure is said on stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

using namespace talvex_test;

constexpr int kNew = 777;
// Place 3 of board 0 (score), 4 of board 1 (distance) and 0 of board 2 (coins).
constexpr RankingEntry kResult = {1150000, 6500, 6};
constexpr int kPlaceOf[kBoards] = {3, 4, 0};

std::string ReplayName(int board, int place) {
    char path[32];
    ReplayPath(path, board, place);
    return path;
}

// A write to `path` that finds the disk full (once: the failed write removes the link).
void DiskFullFor(const std::string& path) { game_test::DiskFullAt(path + ".new"); }
// A folder with a file in it where `path` is: it can be neither written, renamed over nor removed
// (though it can itself be renamed).
void Blocked(const std::string& path) {
    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
    PutFile(path + "/x", "x");
}

int SeedAt(int board, int place) { return LoadScoreReplay(board, place) ? Replay.seed : -1; }

TEST(ResultSaves, EveryRowKeepsItsOwnReplayWhateverWriteFails) {
    struct Case {
        const char* name;
        std::vector<std::string> diskFull, blocked;
        bool boardsMove;
        std::vector<std::pair<int, int>> withoutReplay;  // (board, place) left with none
        std::string said;                                // on stderr
    };
    const Case cases[] = {
        {"nothing fails", {}, {}, true, {}, ""},
        {"profile.dat: disk full", {"Data/profile.dat"}, {}, false, {}, "Data/profile.dat"},
        {"last.dat: disk full once", {"Data/last.dat"}, {}, true, {}, "Data/last.dat"},
        {"last.dat: never written", {}, {"Data/last.dat.new"}, true, {}, "Data/last.dat"},
        {"new place of the score board: disk full", {ReplayName(0, 3)}, {}, true, {{0, 3}}, ReplayName(0, 3)},
        {"new place of the distance board: disk full", {ReplayName(1, 4)}, {}, true, {{1, 4}}, ReplayName(1, 4)},
        {"new place of the coin board: disk full", {ReplayName(2, 0)}, {}, true, {{2, 0}}, ReplayName(2, 0)},
        {"move into place 9 fails", {}, {ReplayName(0, 9)}, true, {{0, 9}}, ReplayName(0, 9)},
        {"a folder in place 5 moves down with its row", {}, {ReplayName(1, 5)}, true, {{1, 6}}, ""},
        {"every replay write fails",
         {},
         {"Data/last.dat.new", ReplayName(0, 3) + ".new", ReplayName(1, 4) + ".new", ReplayName(2, 0) + ".new"},
         true,
         {{0, 3}, {1, 4}, {2, 0}},
         ReplayName(2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness{Layout()};
        ResetGame(1);
        for (int b = 0; b < kBoards; ++b)
            for (int k = 0; k < kPlaces; ++k) {
                Replay.seed = 1000 * b + k;
                ASSERT_TRUE(SaveScoreReplay(b, k));
            }
        const std::vector<RankingEntry> before(&RankingBoards[0][0], &RankingBoards[0][0] + kBoards * kPlaces);
        for (const std::string& p : c.diskFull) DiskFullFor(p);
        for (const std::string& p : c.blocked) Blocked(p);
        CurrentResult = kResult;
        Replay.seed = kNew;
        testing::internal::CaptureStderr();
        if (SaveProfile()) SaveFlightReplays();  // as the result scene saves
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.said.empty()) EXPECT_EQ(err, "");
        else EXPECT_NE(err.find(c.said), std::string::npos) << err;
        for (int b = 0; b < kBoards; ++b) {
            const int p = kPlaceOf[b];
            for (int k = 0; k < kPlaces; ++k) {
                // Whose flight the row shows, by where it stood before.
                const int from = !c.boardsMove || k < p ? k : k == p ? -1 : k - 1;
                const RankingEntry& want = from < 0 ? kResult : before[b * kPlaces + from];
                const RankingEntry& row = RankingBoards[b][k];
                EXPECT_TRUE(row.score == want.score && row.distance == want.distance && row.coins == want.coins)
                    << "board " << b << " row " << k;
                bool lost = false;
                for (auto [lb, lk] : c.withoutReplay) lost = lost || (lb == b && lk == k);
                EXPECT_EQ(SeedAt(b, k), lost ? -1 : from < 0 ? kNew : 1000 * b + from) << "board " << b << " row " << k;
            }
        }
        // No file is left half made.
        for (int b = 0; b < kBoards; ++b)
            for (int k = 0; k < kPlaces; ++k) {
                const std::string temp = ReplayName(b, k) + ".new";
                struct stat st;
                EXPECT_TRUE(lstat(temp.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) << temp;
            }
    }
}

}  // namespace
