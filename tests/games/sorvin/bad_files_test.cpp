// Damaged, hostile and odd files in Sorvin's working folder: each gives the documented fallback,
// never a crash or a hang, and a save never leaves less than the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "games/sorvin/GameState.h"
#include "games/sorvin/HighScores.h"
#include "games/sorvin/StageMap.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"
#include "tests/games/sorvin/SorvinFixture.h"

namespace {

using Table = std::array<int32_t, 5>;
Table Current() {
    return {HighScoreTable[0], HighScoreTable[1], HighScoreTable[2], HighScoreTable[3], HighScoreTable[4]};
}

std::string Le32s(std::initializer_list<int64_t> values) {
    std::string s;
    for (int64_t v : values)
        for (int b = 0; b < 4; ++b) s += char(uint32_t(v) >> (8 * b));
    return s;
}

// Makes path into one kind of bad file.
using Maker = std::function<void(const std::string& path)>;
Maker Bytes(std::string b) {
    return [b](const std::string& p) { sorvin_test::PutFile(p, b); };
}
Maker Folder() {
    return [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); };
}
Maker Fifo() {
    return [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); };
}
Maker Missing() {
    return [](const std::string&) {};
}
// A sparse file of the size, its first bytes given.
Maker Huge(std::string first, off_t size) {
    return [first, size](const std::string& p) {
        sorvin_test::PutFile(p, first);
        ASSERT_EQ(truncate(p.c_str(), size), 0);
    };
}

// What fn writes to stderr, through a pipe (a file would be held to the test's file size limit).
std::string StderrOf(const std::function<void()>& fn) {
    int p[2];
    if (pipe(p) != 0) return "no pipe";
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(p[1], 2);
    close(p[1]);
    fn();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(p[0]);
    return out;
}

class SorvinBadFiles : public ::testing::Test {
protected:
    void SetUp() override { sorvin_test::ResetGame(); }
    void TearDown() override { sorvin_test::FreeGame(); }
    sorvin_test::Harness harness{sorvin_test::Layout()};
    sorvin_test::Library library;
};

TEST_F(SorvinBadFiles, ScoreFileGivesTheTableItCanShow) {
    const struct {
        const char* name;
        Maker make;
        Table expected;
    } cases[] = {
        {"missing", Missing(), {0, 0, 0, 0, 0}},
        {"empty", Bytes(""), {0, 0, 0, 0, 0}},
        {"one byte", Bytes("\x07"), {7, 0, 0, 0, 0}},
        {"cut in the third entry", Bytes(Le32s({10000, 1000}) + "\x05"), {10000, 1000, 5, 0, 0}},
        {"huge", Huge(Le32s({500, 400, 300, 200, 100}), off_t(1) << 30), {500, 400, 300, 200, 100}},
        {"out of range", Bytes(Le32s({-1, INT32_MIN, 100000000, INT32_MAX, 12})), {0, 0, kScoreLimit, kScoreLimit, 12}},
        {"garbage", Bytes(std::string(20, '\xA5')), {0, 0, 0, 0, 0}},  // 0xA5A5A5A5 is negative
        {"folder", Folder(), {0, 0, 0, 0, 0}},
        {"fifo", Fifo(), {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("score.dat");
        rmdir("score.dat");
        c.make("score.dat");
        HighScoreTable[0] = HighScoreTable[1] = HighScoreTable[2] = HighScoreTable[3] = HighScoreTable[4] = 0;
        LoadScores();
        EXPECT_EQ(Current(), c.expected);
    }
}

TEST_F(SorvinBadFiles, StageFileGivesItsBytesOrTheErrorBox) {
    const struct {
        const char* name;
        Maker make;
        bool loads;
        int bytes;  // of stage 2 read from the file ('y'); the rest stays 0
    } cases[] = {
        {"missing", Missing(), false, 0},
        {"empty", Bytes(""), true, 0},
        {"one byte", Bytes("y"), true, 1},
        {"cut", Bytes(std::string(350, 'y')), true, 350},
        {"huge", Huge(std::string(700, 'y'), off_t(1) << 30), true, 700},
        {"folder", Folder(), false, 0},
        {"fifo", Fifo(), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sorvin_test::ResetGame();
        const size_t boxes = platform::window::MessageBoxLog().size();
        for (int n : {1, 3, 4}) sorvin_test::PutFile("data/stage" + std::to_string(n) + ".dat", std::string(700, 'x'));
        std::remove("data/stage2.dat");
        rmdir("data/stage2.dat");
        c.make("data/stage2.dat");
        EXPECT_EQ(LoadStages(), c.loads);
        EXPECT_EQ(platform::window::MessageBoxLog().size() - boxes, c.loads ? 0u : 1u);
        EXPECT_EQ(TheStageMap.stages[0][699], 'x');
        for (int i : {0, c.bytes - 1, c.bytes, 699})
            if (i >= 0 && i < 700) {
                EXPECT_EQ(TheStageMap.stages[1][i], i < c.bytes ? 'y' : 0) << "tile " << i;
            }
    }
}

// The save goes beside the score file and replaces it only when complete.
TEST_F(SorvinBadFiles, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const std::string old = Le32s({900, 800, 700, 600, 500});
    const struct {
        const char* name;
        std::function<void()> before, after;  // set the failure up, take it down
    } cases[] = {
        {"the new file cannot be made", [] { ASSERT_EQ(mkdir("score.dat.new", 0755), 0); },
         [] { rmdir("score.dat.new"); }},
        {"the disk fills while writing",
         [] {
             signal(SIGXFSZ, SIG_IGN);
             rlimit r{};
             getrlimit(RLIMIT_FSIZE, &r);
             r.rlim_cur = 10;
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &r), 0);
         },
         [] {
             rlimit r{};
             getrlimit(RLIMIT_FSIZE, &r);
             r.rlim_cur = r.rlim_max;
             setrlimit(RLIMIT_FSIZE, &r);
             signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sorvin_test::PutFile("score.dat", old);
        HighScoreTable[0] = 123456;
        bool saved = true;
        const std::string said = StderrOf([&] {
            c.before();
            saved = SaveScores();
            c.after();
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(sorvin_test::GetFile("score.dat"), old);
        EXPECT_NE(said.find("score.dat"), std::string::npos) << said;
    }
    EXPECT_FALSE(sorvin_test::FileExists("score.dat.new"));

    EXPECT_TRUE(SaveScores());
    EXPECT_EQ(sorvin_test::GetFile("score.dat").substr(0, 4), Le32s({123456}));
    EXPECT_FALSE(sorvin_test::FileExists("score.dat.new"));
}

}  // namespace
