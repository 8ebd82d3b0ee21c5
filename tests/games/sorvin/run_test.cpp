// The whole program on the real library, headless, with scripted keys: from the opening through
// the title into play, then Escape; the high scores are saved on the way out.
#include <gtest/gtest.h>

#include <string>

#include "library/Ardek.h"
#include "games/sorvin/Enemy.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/HighScores.h"
#include "games/sorvin/Player.h"
#include "tests/games/sorvin/SorvinFixture.h"
#include "tests/support/Format.h"
#include "games/sorvin/StageMap.h"

#include "platform/input/KeyCodes.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace {

namespace pin = platform::input;
namespace pw = platform::window;

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        sorvin_test::ResetGame();
        delete Random;
        Random = nullptr;
        // Four stages: a floor, a wall at each end and air above.
        std::string stage(700, '\xFF');
        for (int c = 0; c < 50; ++c) stage[13 * 50 + c] = 0;
        for (int n = 1; n <= 4; ++n) sorvin_test::PutFile("data/stage" + std::to_string(n) + ".dat", stage);
        harness.where = [] { return game_test::Format("scene %d, frame counter %d", Scene, FrameCounter); };
    }

    sorvin_test::Harness harness{sorvin_test::Layout()};
};

TEST_F(ProgramRun, OpeningTitlePlayAndEscape) {
    sorvin_test::PutFile("score.dat", std::string("\x10\x27\x00\x00", 4));  // a short file: 10000, then zeros
    sorvin_test::Library library;
    harness.Hold(300, pin::KEY_Z, 2);         // during the opening: no effect
    harness.Hold(650, pin::KEY_Z, 2);         // on the title: the stage introduction starts
    harness.Hold(1000, pin::KEY_RIGHT, 120);  // in play: walk right
    harness.Hold(1060, pin::KEY_X, 2);        // and swing
    harness.Hold(1300, pin::KEY_ESCAPE, 2);
    EXPECT_EQ(harness.Run(library), 0);

    EXPECT_EQ(Scene, kScenePlay);
    EXPECT_EQ(ThePlayer.facing, 1);
    EXPECT_EQ(ThePlayer.y, 400);  // on the floor
    EXPECT_GT(FrameCounter, 300);
    EXPECT_LT(FrameCounter, 400);
    EXPECT_EQ(Random, nullptr);  // released
    const std::string saved = sorvin_test::GetFile("score.dat");
    EXPECT_EQ(saved, std::string("\x10\x27\x00\x00", 4) + std::string(16, '\0'));
    EXPECT_TRUE(pw::MessageBoxLog().empty());
}

TEST_F(ProgramRun, MissingStageFileShowsTheBoxAndTheGameStillPlays) {
    std::remove("data/stage2.dat");
    sorvin_test::Library library;
    harness.Hold(650, pin::KEY_Z, 2);
    harness.Hold(1100, pin::KEY_ESCAPE, 2);
    EXPECT_EQ(harness.Run(library), 0);
    ASSERT_EQ(pw::MessageBoxLog().size(), 1u);
    EXPECT_EQ(Scene, kScenePlay);
    EXPECT_EQ(TheStageMap.current, 0);  // the only stage with a cell to start on
    EXPECT_EQ(sorvin_test::GetFile("score.dat").size(), 20u);
}

// No stage with a cell to start on: one error box, and the first frame ends the program. Either
// every stage loads but is all wall, or the first file is missing (its box is the only one).
TEST(ProgramRunWithoutStage, NoStageToStartOnEndsTheProgramAfterOneBox) {
    for (bool firstMissing : {false, true}) {
        sorvin_test::Harness harness{sorvin_test::Layout()};
        sorvin_test::ResetGame();
        delete Random;  // the program makes its own
        Random = nullptr;
        const std::string wall(700, '\0');
        for (int n = 1; n <= 4; ++n) sorvin_test::PutFile("data/stage" + std::to_string(n) + ".dat", wall);
        if (firstMissing) std::remove("data/stage1.dat");
        sorvin_test::Library library;
        EXPECT_EQ(harness.Run(library), 0) << firstMissing;
        EXPECT_EQ(pw::MessageBoxLog().size(), 1u) << firstMissing;
        EXPECT_EQ(FrameCounter, 0) << "the first frame ends the program";
        EXPECT_EQ(sorvin_test::GetFile("score.dat").size(), 20u) << "the scores are still saved";
    }
}

}  // namespace
