// "score.txt": the line byte for byte, reading it back in full, the fallbacks for missing,
// tampered, out-of-range and irregular files (FIFO, folder), and a failed save that keeps the old
// file.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/games/kadrun/KadrunFixture.h"
#include "games/kadrun/Soldier.h"
#include "games/kadrun/Status.h"

namespace {

using kadrun_test::GetFile;
using kadrun_test::PutFile;

class ScoreFile : public ::testing::Test {
protected:
    kadrun_test::Harness harness{kadrun_test::Layout()};
};

TEST_F(ScoreFile, WrittenAsOneShiftJisLineAndReadBackInFull) {
    struct Case {
        int best;
        std::string line;
    } cases[] = {
        {0, "\x81\x77\x91\xab\x8c\x79\x81\x78\x90\xed\x93\xac :    0\x93\x5f"},
        {9999, "\x81\x77\x91\xab\x8c\x79\x81\x78\x90\xed\x93\xac : 9999\x93\x5f"},
        {10000, "\x81\x77\x91\xab\x8c\x79\x81\x78\x90\xed\x93\xac : 10000\x93\x5f"},
        {123456, "\x81\x77\x91\xab\x8c\x79\x81\x78\x90\xed\x93\xac : 123456\x93\x5f"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBestScore(c.best));
        EXPECT_EQ(GetFile("score.txt"), c.line) << c.best;
        EXPECT_EQ(ReadBestScore(), c.best);
        EXPECT_EQ(Soldier(1).bestScore, c.best);
        EXPECT_FALSE(kadrun_test::FileExists("score.txt.new"));
    }
}

TEST_F(ScoreFile, UnreadableLinesReadAsZero) {
    const std::string fixed = "『足軽』戦闘";
    struct Case {
        const char* what;
        std::string bytes;
        int best;
    } cases[] = {
        {"blanks of the format take any white space, also none", fixed + ":\t\n 42点", 42},
        {"a sign", fixed + " : +7点", 7},
        {"the closing character is not needed", fixed + " : 12", 12},
        {"digits end the number", fixed + " : 12x34点", 12},
        {"the largest int", fixed + " : 2147483647点", 2147483647},
        {"empty", "", 0},
        {"the fixed text changed", "『足軽』戦斗 :  350点", 0},
        {"cut in the fixed text", fixed.substr(0, 5), 0},
        {"no colon", fixed + "   350点", 0},
        {"no number", fixed + " : 点", 0},
        {"beyond an int", fixed + " : 2147483648点", 0},
        {"huge", fixed + " : " + std::string(5000, '9'), 0},
        {"negative", fixed + " : -5点", 0},
        {"leading blanks before the fixed text", " " + fixed + " : 5点", 0},
    };
    for (const Case& c : cases) {
        PutFile("score.txt", c.bytes);
        EXPECT_EQ(ReadBestScore(), c.best) << c.what;
    }
    std::remove("score.txt");
    EXPECT_EQ(ReadBestScore(), 0) << "missing";
}

TEST_F(ScoreFile, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(WriteBestScore(350));
    const std::string old = GetFile("score.txt");
    // The new file cannot be made: a folder stands in its place.
    ASSERT_EQ(mkdir("score.txt.new", 0755), 0);
    EXPECT_FALSE(WriteBestScore(9000));
    EXPECT_EQ(GetFile("score.txt"), old);
    EXPECT_EQ(ReadBestScore(), 350);
}

// A FIFO or a folder in the place of "score.txt" reads as a missing file, and in the place of the
// file the save writes first fails the save as any unwritable file does; neither ever waits.
TEST_F(ScoreFile, OnlyRegularFilesAreReadOrWritten) {
    const std::string line = "『足軽』戦闘 :  350点";
    struct Case {
        const char* kind;
        void (*make)(const char* path, const std::string& bytes);
        int read;
        bool saved;
    } cases[] = {
        {"regular file", [](const char* p, const std::string& b) { PutFile(p, b); }, 350, true},
        {"FIFO", [](const char* p, const std::string&) { ASSERT_EQ(mkfifo(p, 0600), 0); }, 0, false},
        {"folder", [](const char* p, const std::string&) { ASSERT_EQ(mkdir(p, 0755), 0); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::filesystem::remove_all("score.txt");
        c.make("score.txt", line);
        EXPECT_EQ(ReadBestScore(), c.read);
        EXPECT_EQ(Soldier(1).bestScore, c.read);
        std::filesystem::remove_all("score.txt");

        PutFile("score.txt", line);
        c.make("score.txt.new", "left over");
        EXPECT_EQ(WriteBestScore(9000), c.saved);
        EXPECT_EQ(ReadBestScore(), c.saved ? 9000 : 350) << "a failed save keeps the old file";
        std::filesystem::remove_all("score.txt.new");
    }
}

}  // namespace
