// High scores: the table update, the score file, and the small rules around the play's status.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "games/sorvin/Enemy.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/HighScores.h"
#include "tests/games/sorvin/SorvinFixture.h"
#include "games/sorvin/Status.h"

namespace {

using Table = std::array<int32_t, 5>;

Table Current() {
    return {HighScoreTable[0], HighScoreTable[1], HighScoreTable[2], HighScoreTable[3], HighScoreTable[4]};
}
void Set(const Table& t) {
    for (int i = 0; i < 5; ++i) HighScoreTable[i] = t[i];
}

TEST(SorvinHighScores, UpdateInsertsAndMovesLowerEntriesDown) {
    struct Case {
        Table before;
        int32_t score;
        Table after;
    } cases[] = {
        {{500, 400, 300, 200, 100}, 450, {500, 450, 400, 300, 200}},  // nothing above the new score is lost
        {{500, 400, 300, 200, 100}, 100, {500, 400, 300, 200, 100}},  // equal to the last: no place
        {{500, 400, 300, 200, 100}, 101, {500, 400, 300, 200, 101}},
        {{500, 400, 300, 200, 100}, 9999, {9999, 500, 400, 300, 200}},
        {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}},  // a score of 0 never enters
        {{0, 0, 0, 0, 0}, 70, {70, 0, 0, 0, 0}},
        {{500, 400, 400, 0, 0}, 400, {500, 400, 400, 400, 0}},  // an equal score goes below its equals
    };
    for (const Case& c : cases) {
        Set(c.before);
        UpdateHighScores(c.score);
        EXPECT_EQ(Current(), c.after) << "score " << c.score;
    }
}

class ScoreFile : public ::testing::Test {
protected:
    void SetUp() override { sorvin_test::ResetGame(); }
    void TearDown() override { sorvin_test::FreeGame(); }
    sorvin_test::Harness harness{sorvin_test::Layout()};
    sorvin_test::Library library;
};

TEST_F(ScoreFile, SavedAsFiveLittleEndianWordsAndReadBackByteForByte) {
    Set({99999999, 0x01020304, 256, 1, 0});
    SaveScores();
    const std::string bytes = sorvin_test::GetFile("score.dat");
    const std::string expected("\xFF\xE0\xF5\x05\x04\x03\x02\x01\x00\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 20);
    EXPECT_EQ(bytes, expected);
    Set({0, 0, 0, 0, 0});
    LoadScores();
    EXPECT_EQ(Current(), (Table{99999999, 0x01020304, 256, 1, 0}));
    SaveScores();
    EXPECT_EQ(sorvin_test::GetFile("score.dat"), expected);
}

TEST_F(ScoreFile, MissingFileKeepsZerosAndIsMadeOnSave) {
    LoadScores();
    EXPECT_EQ(Current(), (Table{0, 0, 0, 0, 0}));
    EXPECT_FALSE(sorvin_test::FileExists("score.dat"));
    SaveScores();
    EXPECT_EQ(sorvin_test::GetFile("score.dat"), std::string(20, '\0'));
}

TEST_F(ScoreFile, ShortFileFillsOnlyTheFirstEntries) {
    sorvin_test::PutFile("score.dat", std::string("\x10\x27\x00\x00\xE8\x03\x00\x00\x05", 9));
    LoadScores();
    EXPECT_EQ(Current(), (Table{10000, 1000, 5, 0, 0}));
}

TEST(SorvinDifficulty, LevelAndSpawnIntervalFromKills) {
    struct Case {
        int kills, level, interval;
    } cases[] = {{0, 0, 150}, {9, 0, 150}, {10, 1, 120}, {29, 2, 120}, {30, 3, 120}, {59, 3, 120},
                 {60, 4, 90}, {89, 4, 90}, {90, 5, 90},  {149, 5, 90}, {150, 6, 60}, {5000, 6, 60}};
    for (const Case& c : cases) {
        KillCount = c.kills;
        UpdateLevel();
        UpdateSpawnInterval();
        EXPECT_EQ(Level, c.level) << c.kills << " kills";
        EXPECT_EQ(SpawnInterval, c.interval) << c.kills << " kills";
    }
    ResetGameState();
}

TEST(SorvinStatus, HealthGaugeClosesAnEighthAFrameAndAtLeastOnePoint) {
    HealthGauge = HealthGaugeState();
    EXPECT_EQ(HealthGauge.shown, 100);
    EXPECT_EQ(HealthGauge.maximum, 100);
    HealthGauge.target = 20;
    std::vector<int> shown;
    while (HealthGauge.shown != HealthGauge.target && shown.size() < 100) {
        EaseHealthGauge();
        shown.push_back(HealthGauge.shown);
    }
    EXPECT_EQ(shown, (std::vector<int>{90, 82, 75, 69, 63, 58, 54, 50, 47, 44, 41, 39, 37, 35, 34,
                                       33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20}));
    HealthGauge.target = 23;
    EaseHealthGauge();
    EXPECT_EQ(HealthGauge.shown, 21);  // upward too, one point when the eighth is below one
    HealthGauge = HealthGaugeState();
}

TEST(SorvinStatus, CentredGlyphTextStart) {
    EXPECT_EQ(GlyphTextCenteredX(5), 177);   // "READY"
    EXPECT_EQ(GlyphTextCenteredX(11), 150);  // "HIGH SCORES"
    EXPECT_EQ(GlyphTextCenteredX(10), 155);  // "YOUR SCORE"
    EXPECT_EQ(GlyphTextCenteredX(0), 200);
}

}  // namespace
