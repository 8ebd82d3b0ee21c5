// The whole program on the real library, headless, with scripted keys and a manual clock: the
// title, a round steered with the arrows and the beam, a screenshot on a long space hold, Escape.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "games/fendro/Creatures.h"
#include "tests/games/fendro/FendroFixture.h"
#include "tests/support/LibraryProgram.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Ufo.h"

#include "platform/input/KeyCodes.h"

namespace {

namespace pin = platform::input;

uint32_t BigEndian(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        fendro_test::ResetGame();
        harness.where = fendro_test::Where;
    }

    fendro_test::Harness harness{fendro_test::Layout()};
    game_test::LibraryProgram<> program;
};

TEST_F(ProgramRun, TitleRoundScreenshotAndEscape) {
    harness.Hold(30, pin::KEY_Z, 5);         // a short hold: a normal round
    harness.Hold(140, pin::KEY_RIGHT, 120);  // after the countdown: east, north and the beam
    harness.Hold(140, pin::KEY_UP, 20);
    harness.Hold(150, pin::KEY_Z, 60);
    harness.Hold(300, pin::KEY_SPACE, 45);  // one screenshot, at the 30th frame of the hold
    harness.Hold(400, pin::KEY_ESCAPE, 3);
    EXPECT_EQ(harness.Run(program), 0);

    EXPECT_EQ(Scene, kScenePlay);
    EXPECT_FALSE(Hard);
    EXPECT_EQ(ReadyTimer, 0);
    EXPECT_GT(RoundTimer, 1500);
    EXPECT_GT(TheUfo.Longitude, 1.0f);  // steered east
    EXPECT_LT(TheUfo.Polar, kPi / 4);   // and north
    EXPECT_EQ(TheUfo.Heat, 0);          // the beam fired and has cooled again
    EXPECT_GT(FrameNumber, 350);
    EXPECT_LT(FrameNumber, 420);

    const std::string png = fendro_test::GetFile("screenshot.png");
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(BigEndian(png, 16), 640u);
    EXPECT_EQ(BigEndian(png, 20), 480u);
    EXPECT_EQ(png[25], 2);  // truecolour without alpha: opaque
}

// A screenshot that cannot be written is said on stderr, and the screenshot.png there before stays.
TEST(ProgramRunScreenshot, UnwritableScreenshotIsSaidAndTheOlderOneKept) {
    struct Case {
        const char* name;
        bool diskFull;  // else the file beside it cannot be made at all
        const char* said;
    } cases[] = {
        {"disk full", true, "Operation not permitted"},
        {"cannot be made", false, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fendro_test::Harness harness{fendro_test::Layout()};
        harness.where = fendro_test::Where;
        fendro_test::PutFile("screenshot.png", "older");
        if (c.diskFull) {
            game_test::DiskFullAt("screenshot.png.part");
        } else {
            ASSERT_EQ(mkdir("screenshot.png.part", 0755), 0);
        }
        fendro_test::ResetGame();
        game_test::LibraryProgram<> program;
        harness.Hold(30, pin::KEY_SPACE, 35);
        harness.Hold(80, pin::KEY_ESCAPE, 3);
        testing::internal::CaptureStderr();
        EXPECT_EQ(harness.Run(program), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("could not save screenshot.png (" + std::string(c.said) + ")"), std::string::npos) << err;
        EXPECT_EQ(fendro_test::GetFile("screenshot.png"), "older");
        rmdir("screenshot.png.part");
        struct stat st;
        EXPECT_NE(lstat("screenshot.png.part", &st), 0);  // nothing half written is left
    }
}

TEST_F(ProgramRun, HardRoundAfterALongHold) {
    harness.Hold(30, pin::KEY_Z, 90);
    harness.Hold(200, pin::KEY_ESCAPE, 3);
    EXPECT_EQ(harness.Run(program), 0);
    EXPECT_TRUE(Hard);
    EXPECT_EQ(Scene, kScenePlay);
}

}  // namespace
