// The whole program headless: the scripted event driver, a manual clock, a scripted mouse. From
// the title through the stage select into a stage, a flick and a light, then Escape.
#include "ClearData.h"
#include "PomeliFixture.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/Seams.h"
#include "platform/base/Clock.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace {

namespace pin = platform::input;
namespace pw = platform::window;
using pomeli_test::PomeliTest;

// A mouse that follows a timeline of frames (flips so far). Its positions stay inside the area the
// fairy holds the cursor in, so warps never happen.
class TimelineMouse : public kit::seam::MouseSource {
public:
    struct Step {
        uint64_t frame;
        int x, y, buttons;
    };
    explicit TimelineMouse(std::vector<Step> steps) : steps_(std::move(steps)) {}
    void Position(int* x, int* y) override {
        *x = Now().x;
        *y = Now().y;
    }
    int Buttons() override { return Now().buttons; }
    void Warp(int, int) override { ADD_FAILURE() << "warped"; }

private:
    const Step& Now() const {
        uint64_t f = kit::seam::FlipCount();
        size_t i = 0;
        while (i + 1 < steps_.size() && steps_[i + 1].frame <= f) ++i;
        return steps_[i];
    }
    std::vector<Step> steps_;
};

class ProgramRun : public PomeliTest {
protected:
    void SetUp() override {
        PomeliTest::SetUp();
        platform::base::InstallTestClock(&clock);
        pw::ResetForTest();
        pw::SelectEventDriver("scripted");
    }
    void TearDown() override {
        kit::seam::UseMouseSource(nullptr);
        platform::base::InstallTestClock(nullptr);
        pw::ResetForTest();
        pw::SelectEventDriver("sdl");
        delete CurrentMode.screen;
        CurrentMode.screen = nullptr;
        PomeliTest::TearDown();
    }
    platform::base::ManualClock clock{1000};
};

TEST_F(ProgramRun, EscapeOnTheTitleEndsWithZero) {
    pin::ScriptKeyCode(100, pin::KEY_ESCAPE, true);
    EXPECT_EQ(PomeliMain(), 0);
    EXPECT_EQ(kit::seam::FlipCount(), 100u);  // Escape is read at the start of frame 101
    EXPECT_EQ(kit::seam::Window(), nullptr);  // the kit has ended
    ASSERT_NE(CurrentMode.screen, nullptr);
    EXPECT_EQ(dynamic_cast<GameMain*>(CurrentMode.screen), nullptr);
}

TEST_F(ProgramRun, FromTheTitleIntoAStageAndOut) {
    std::vector<pomeli_test::Cell> cells = {{6, 6, 0, kStartMark}};
    for (int c = 0; c < 14; ++c) cells.push_back({c, 7, 1, 0});  // ground across the screen
    pomeli_test::PutFile(StageFileName(10), pomeli_test::StageBytes(cells));
    TimelineMouse timeline({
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
    pin::ScriptKeyCode(600, pin::KEY_ESCAPE, true);
    EXPECT_EQ(PomeliMain(), 0);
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
