#include "tests/library/input/InputFixture.h"
#include "platform/window/Seams.h"
#include "tests/support/MouseReport.h"

#include <climits>

namespace {

namespace pw = platform::window;
using test_support::MouseReport;
using MouseTest = inputtest::InputFixture;

TEST_F(MouseTest, ButtonsCountInTheirOrderAndTheWheelShowsForOneFrame) {
    pw::ScriptRawMouse(0, MouseReport(0, 0, 0x1, 0));       // left down
    pw::ScriptRawMouse(1, MouseReport(0, 0, 0x2, 0, 120));  // right down, one notch
    pw::ScriptRawMouse(3, MouseReport(0, 0, 0, 0x1, 120));  // left up, two notches in one frame
    pw::ScriptRawMouse(3, MouseReport(0, 0, 0, 0, 120));
    struct Expected {
        HoldFrames left, right;
        int wheel;
    } frames[] = {{1, 0, 0}, {2, 1, 120}, {3, 2, 0}, {-1, 3, 240}, {0, 4, 0}};
    for (const Expected& e : frames) {
        Frame();
        EXPECT_EQ(mouseResult, 0);
        EXPECT_EQ(input->GetMouseButtonFrames(0), e.left);
        EXPECT_EQ(input->GetMouseButtonFrames(1), e.right);
        EXPECT_EQ(input->GetMouseWheel(), e.wheel);
    }
    EXPECT_EQ(input->GetMouseButtonFrames(2), 0);
    EXPECT_EQ(input->GetMouseButtonFrames(8), 0);
    EXPECT_EQ(input->GetMouseButtonFrames(-1), 0);
}

TEST_F(MouseTest, TwoReadsInOneFrameKeepOnlyTheSecondReadsWheel) {
    pw::ScriptRawMouse(0, MouseReport(0, 0, 0, 0, 120));
    pw::MSG m;
    while (pw::PeekMessageA(&m)) pw::DispatchMessageA(&m);
    EXPECT_EQ(input->ReadMouse(), 0);
    EXPECT_EQ(input->UpdateMouse(), 0);
    EXPECT_EQ(input->GetMouseWheel(), 0);
}

TEST_F(MouseTest, CountsFreezeWithoutFocusAndTheMouseComesBack) {
    pw::ScriptRawMouse(0, MouseReport(0, 0, 0x1, 0));
    pw::ScriptActivate(1, false);
    pw::ScriptActivate(3, true);
    struct Expected {
        int result;
        HoldFrames left;
    } frames[] = {
        {0, 1}, {1, 1},  // lost: acquired again (refused, no focus)
        {1, 1},          // still no focus: a further attempt
        {1, 1},          // focus back: acquired in this frame
        {0, 2}, {0, 3},
    };
    for (size_t f = 0; f < std::size(frames); ++f) {
        Frame();
        EXPECT_EQ(mouseResult, frames[f].result) << "frame " << f;
        EXPECT_EQ(input->GetMouseButtonFrames(0), frames[f].left) << "frame " << f;
    }
}

TEST_F(MouseTest, CursorPlacedAndReadInClientCoordinates) {
    EXPECT_EQ(input->SetMousePosition(10, 20), 0);
    EXPECT_EQ(input->GetMouseX(), 10);
    EXPECT_EQ(input->GetMouseY(), 20);
}

TEST_F(MouseTest, RawMouseMovesButtonsAndArea) {
    EXPECT_EQ(input->GetRawMouseCount(), 0);
    EXPECT_EQ(input->GetRawMouseX(0), 0);
    EXPECT_EQ(input->SetRawMousePosition(0, 5, 5), 0);
    EXPECT_EQ(input->GetRawMouseY(0), 0);
    ASSERT_EQ(input->InitializeRawMice(), 0);
    ASSERT_EQ(input->GetRawMouseCount(), 1);

    for (int i = 0; i < 3; ++i) pw::ScriptRawMouse(0, MouseReport(50, -10, 0, 0));
    Frame();
    EXPECT_EQ(input->GetRawMouseX(0), 150);
    EXPECT_EQ(input->GetRawMouseY(0), 0) << "clamped to the area";
    input->SetRawMousePosition(0, 2900, 3100);
    EXPECT_EQ(input->GetRawMouseY(0), 3000);
    for (int i = 0; i < 3; ++i) pw::ScriptRawMouse(1, MouseReport(50, 0, 0, 0));
    Frame();
    EXPECT_EQ(input->GetRawMouseX(0), 3000);

    pw::ScriptRawMouse(2, MouseReport(0, 0, 0x1, 0));  // down and up in one frame: never counted
    pw::ScriptRawMouse(2, MouseReport(0, 0, 0, 0x1));
    pw::ScriptRawMouse(3, MouseReport(0, 0, 0x1, 0));
    pw::ScriptRawMouse(4, MouseReport(0, 0, 0x2 | 0x4, 0x1));  // down and up of different buttons
    const HoldFrames left[] = {0, 1, -1, 0};
    const HoldFrames right[] = {0, 0, 1, 2};
    for (int f = 0; f < 4; ++f) {
        Frame();
        EXPECT_EQ(input->GetRawMouseButtonFrames(0, 0), left[f]) << f;
        EXPECT_EQ(input->GetRawMouseButtonFrames(0, 1), right[f]) << "held stays until released, " << f;
    }
    EXPECT_EQ(input->GetRawMouseButtonFrames(0, 5), 0);
    EXPECT_EQ(input->GetRawMouseButtonFrames(1, 0), 0);

    input->SetRawMouseArea(100, 100, 0, 0);
    Frame();
    EXPECT_EQ(input->GetRawMouseX(0), 100);
    EXPECT_EQ(input->GetRawMouseY(0), 100);
    EXPECT_EQ(input->InitializeRawMice(), 0);
    EXPECT_EQ(input->GetRawMouseButtonFrames(0, 1), 0) << "rebuilt from the device list";
}

// Sums and positions beyond the int range are held at its ends, not wrapped.
TEST_F(MouseTest, RawMovementsPositionsAndAreasPastTheIntRangeAreHeldAtItsEnds) {
    ASSERT_EQ(input->InitializeRawMice(), 0);
    ASSERT_EQ(input->GetRawMouseCount(), 1);
    const struct {
        const char* name;
        int areaX, areaY, areaW, areaH;
        int startX, startY;
        int dx, dy, reports;
        int x, y;
    } cases[] = {
        {"movements summed past the top", 0, 0, 3000, 3000, 10, 10, INT_MAX, INT_MAX, 3, 3000, 3000},
        {"movements summed past the bottom", 0, 0, 3000, 3000, 10, 10, INT_MIN, INT_MIN, 3, 0, 0},
        {"a position moved past the top", 0, 0, INT_MAX, INT_MAX, INT_MAX - 5, INT_MAX - 5, 10, 10, 1, INT_MAX,
         INT_MAX},
        {"a position moved past the bottom", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN + 5, INT_MIN + 5, -10, -10, 1,
         INT_MIN, INT_MIN},
        {"an area whose far corner is past the top", 100, 100, INT_MAX, INT_MAX, 5000, 6000, 0, 0, 0, 5000, 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(input->SetRawMouseArea(c.areaX, c.areaY, c.areaW, c.areaH), 0);
        EXPECT_EQ(input->SetRawMousePosition(0, c.startX, c.startY), 0);
        for (int i = 0; i < c.reports; ++i) pw::ScriptRawMouse(pw::ScriptPumpCount(), MouseReport(c.dx, c.dy, 0, 0));
        Frame();
        EXPECT_EQ(input->GetRawMouseX(0), c.x);
        EXPECT_EQ(input->GetRawMouseY(0), c.y);
    }
}

TEST_F(MouseTest, WheelTurnsPastTheIntRangeAreHeldAtItsEnd) {
    for (int i = 0; i < 2; ++i) pw::ScriptRawMouse(0, MouseReport(0, 0, 0, 0, INT_MAX));
    Frame();
    EXPECT_EQ(input->GetMouseWheel(), INT_MAX);
    // The cursor far outside the window: placed and read without leaving the int range.
    EXPECT_EQ(input->SetMousePosition(INT_MAX, INT_MIN), 0);
    input->GetMouseX();
    input->GetMouseY();
}

TEST_F(MouseTest, RawInputRecordsThatAreNotWhole) {
    EXPECT_EQ(input->OnRawInput(0), 2);
    EXPECT_EQ(input->RegisterRawMice(), 0);
    EXPECT_EQ(input->UnregisterRawMice(), 0);
    DirectXInput fresh;
    EXPECT_EQ(fresh.RegisterRawMice(), 1) << "no window handle";
}

}  // namespace
