// Talvex's files as a regular file, a FIFO or a folder: the profile, the demo and the replays read
// as written or as missing files, and a save whose new file cannot be made keeps the old one. None
// of them waits for a FIFO's other end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

using namespace talvex_test;

using game_test::FileKind;
using game_test::kFileKinds;

TEST(TalvexFileKinds, ProfileReadsAsWrittenOrAsMissing) {
    Harness harness{Layout()};
    ResetGame(1);
    CurrentResult = {1600000, 12000, 9};
    ASSERT_TRUE(SaveProfile());
    const std::string saved = GetFile(kProfilePath);
    for (const FileKind& k : kFileKinds) {
        SCOPED_TRACE(k.name);
        std::filesystem::remove_all(kProfilePath);
        ASSERT_TRUE(k.make(kProfilePath, saved));
        ResetGame(1);
        LoadProfile();
        EXPECT_EQ(RankingBoards[0][0].score, k.regular ? 1600000 : 1500000) << "else the built-in boards";
    }
}

TEST(TalvexFileKinds, DemoAndReplaysReadAsWrittenOrAsMissing) {
    Harness harness{Layout()};
    ResetGame(1);
    Replay.seed = 4321;
    ASSERT_TRUE(SaveLastReplay());
    const std::string replay = GetFile(kLastPath);
    std::filesystem::remove(kLastPath);
    for (const FileKind& k : kFileKinds) {
        SCOPED_TRACE(k.name);
        for (const char* path : {kDemoPath, "Data/score102.dat", kLastPath}) {
            ASSERT_TRUE(k.make(path, replay));
            ResetGame(1);
            Replay.seed = 1;
            EXPECT_EQ(LoadReplayFile(path), k.regular) << path;
            EXPECT_EQ(Replay.seed, k.regular ? 4321 : 1) << path;
            std::filesystem::remove_all(path);
        }
        ASSERT_TRUE(k.make(kDemoPath, replay));
        ResetGame(1);
        Replay.seed = 1;
        LoadDemo();
        EXPECT_EQ(Replay.seed, k.regular ? 4321 : 1);
        EXPECT_EQ(LoadScoreReplay(1, 2), false) << "missing";
        std::filesystem::remove_all(kDemoPath);
    }
}

TEST(TalvexFileKinds, SaveWhoseNewFileIsNoRegularFileKeepsTheOldOne) {
    Harness harness{Layout()};
    ResetGame(1);
    ASSERT_TRUE(SaveProfile());
    const std::string oldProfile = GetFile(kProfilePath);
    Replay.seed = 77;
    ASSERT_TRUE(SaveLastReplay());
    const std::string oldReplay = GetFile(kLastPath);
    for (const FileKind& k : kFileKinds) {
        SCOPED_TRACE(k.name);
        const std::string profileNew = std::string(kProfilePath) + ".new";
        const std::string replayNew = std::string(kLastPath) + ".new";
        ASSERT_TRUE(k.make(profileNew, "left over"));
        ASSERT_TRUE(k.make(replayNew, "left over"));
        ResetGame(1);
        CurrentResult = {1700000, 13000, 10};
        Replay.seed = 88;
        EXPECT_EQ(SaveProfile(), k.regular);
        EXPECT_EQ(SaveLastReplay(), k.regular);
        if (k.regular) {
            EXPECT_NE(GetFile(kProfilePath), oldProfile);
        } else {
            EXPECT_EQ(GetFile(kProfilePath), oldProfile);
            EXPECT_EQ(GetFile(kLastPath), oldReplay);
        }
        std::filesystem::remove_all(profileNew);
        std::filesystem::remove_all(replayNew);
        PutFile(kProfilePath, oldProfile);
        PutFile(kLastPath, oldReplay);
    }
}

}  // namespace
