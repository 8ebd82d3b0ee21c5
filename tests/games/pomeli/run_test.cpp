// The whole program headless: the scripted event driver, a manual clock, a scripted mouse. From
// the title through the stage select into a stage, a flick and a light, then Escape.
#include "ClearData.h"
#include "PomeliFixture.h"
#include "platform/input/KeyCodes.h"

namespace {

namespace pin = platform::input;
using pomeli_test::PomeliTest;

class ProgramRun : public PomeliTest {
protected:
    void SetUp() override {
        PomeliTest::SetUp();
        harness.where = [] { return "flip " + std::to_string(kit::seam::FlipCount()); };
    }
};

TEST_F(ProgramRun, EscapeOnTheTitleEndsWithZero) {
    harness.Press(100, pin::KEY_ESCAPE);
    EXPECT_EQ(harness.Run(PomeliMain), 0);
    EXPECT_EQ(kit::seam::FlipCount(), 100u);  // Escape is read at the start of frame 101
    EXPECT_EQ(kit::seam::Window(), nullptr);  // the kit has ended
    ASSERT_NE(CurrentMode.screen, nullptr);
    EXPECT_EQ(dynamic_cast<GameMain*>(CurrentMode.screen), nullptr);
}

TEST_F(ProgramRun, FromTheTitleIntoAStageAndOut) {
    std::vector<pomeli_test::Cell> cells = {{6, 6, 0, kStartMark}};
    for (int c = 0; c < 14; ++c) cells.push_back({c, 7, 1, 0});  // ground across the screen
    pomeli_test::PutFile(StageFileName(10), pomeli_test::StageBytes(cells));
    // Its positions stay inside the area the fairy holds the cursor in, so warps never happen.
    game_test::ScriptedMouse timeline({
        {0, 300, 300, 0},
        {100, 380, 280, 0},
        {102, 380, 280, kit::kMouseLeft},  // the title's upper button
        {104, 380, 280, 0},
        {250, 120, 184, 0},
        {252, 120, 184, kit::kMouseLeft},  // stage button 1 of the stage select
        {254, 120, 184, 0},
        // The walker sets off at once, as the cursor's first step in a new screen is from (0, 0).
        {500, 120, 84, 0},  // an upward flick stops it
        {520, 220, 84, 0},  // a flick to the right: 100 pixels in a frame
        {540, 220, 84, kit::kMouseRight},
        {541, 230, 84, kit::kMouseRight},  // a light under a moving cursor
        {542, 230, 84, 0},
    });
    kit::seam::UseMouseSource(&timeline);
    harness.Press(600, pin::KEY_ESCAPE);
    EXPECT_EQ(harness.Run(PomeliMain), 0);
    EXPECT_TRUE(timeline.warps.empty());
    auto* stage = dynamic_cast<GameMain*>(CurrentMode.screen);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->StageNumber, 10);
    EXPECT_EQ(stage->Hero.Direction, PlayerData::kWalkRight);
    EXPECT_EQ(stage->Hero.Speed, 0);  // on the ground
    EXPECT_LT(stage->Hero.X, 592);
    EXPECT_GT(stage->Hero.X, 288 + 60);
    bool light = false;
    for (const EfectData& e : stage->Effects) light |= e.Active && e.Kind == kLight;
    EXPECT_TRUE(light);
    EXPECT_EQ(ClearFlags[0], 0);
}

}  // namespace
