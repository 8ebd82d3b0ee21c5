#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/platform/input/InputTestWindow.h"
#include "platform/window/Seams.h"
#include "tests/support/MouseReport.h"

namespace pin = platform::input;
namespace pw = platform::window;
using test_support::MouseReport;

namespace {

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = inputtest::MakeWindow();
        ASSERT_NE(window, nullptr);
        mouse = std::make_unique<pin::Mouse>();
        pin::ResetMouseState();
        ASSERT_TRUE(mouse->SetCooperativeLevel(window, pin::DISCL_NONEXCLUSIVE | pin::DISCL_FOREGROUND));
        ASSERT_EQ(mouse->Acquire(), pin::DeviceResult::Ok);
    }
    void TearDown() override { pw::ResetForTest(); }

    pw::HWND window = nullptr;
    std::unique_ptr<pin::Mouse> mouse;
};

TEST_F(MouseTest, ButtonsInTheSystemsOrderAndWheelGatheredBetweenReads) {
    pw::ScriptRawMouse(0, MouseReport(3, 4, 0x1, 0, 120));         // left down, one notch away
    pw::ScriptRawMouse(0, MouseReport(1, 0, 0x4, 0, 120));         // middle down, another notch
    pw::ScriptRawMouse(1, MouseReport(0, 0, 0x2 | 0x10, 0x1, 0));  // right and 5 down, left up
    pw::ScriptRawMouse(2, MouseReport(0, 0, 0, 0, -120));
    struct Expected {
        int x, y, z;
        uint8_t buttons[5];
    } expected[] = {
        {4, 4, 240, {0x80, 0, 0x80, 0, 0}},
        {0, 0, 0, {0, 0x80, 0x80, 0, 0x80}},
        {0, 0, -120, {0, 0x80, 0x80, 0, 0x80}},
        {0, 0, 0, {0, 0x80, 0x80, 0, 0x80}},
    };
    for (int frame = 0; frame < 4; ++frame) {
        inputtest::Pump();
        pin::MouseState s;
        ASSERT_EQ(mouse->GetState(&s), pin::DeviceResult::Ok);
        EXPECT_EQ(s.x, expected[frame].x) << frame;
        EXPECT_EQ(s.y, expected[frame].y) << frame;
        EXPECT_EQ(s.z, expected[frame].z) << frame;
        for (int b = 0; b < 5; ++b) EXPECT_EQ(s.buttons[b], expected[frame].buttons[b]) << frame << " button " << b;
    }
}

TEST_F(MouseTest, ReadFailsWithoutFocusAndDropsWhatWasGathered) {
    pw::ScriptRawMouse(0, MouseReport(0, 0, 0, 0, 120));
    pw::ScriptActivate(0, false);
    pw::ScriptActivate(1, true);
    inputtest::Pump();
    pin::MouseState s;
    EXPECT_EQ(mouse->GetState(&s), pin::DeviceResult::InputLost);
    inputtest::Pump();
    EXPECT_EQ(mouse->GetState(&s), pin::DeviceResult::NotAcquired);
    ASSERT_EQ(mouse->Acquire(), pin::DeviceResult::Ok);
    ASSERT_EQ(mouse->GetState(&s), pin::DeviceResult::Ok);
    EXPECT_EQ(s.z, 0);
}

TEST_F(MouseTest, CursorInClientCoordinatesOfTheWindow) {
    int x = 10, y = 20;
    ASSERT_TRUE(pin::ClientToScreen(window, &x, &y));
    pw::RECT r;
    ASSERT_TRUE(pw::GetWindowRect(window, &r));
    EXPECT_GT(x, 10);
    EXPECT_GT(y, 20);
    ASSERT_TRUE(pin::SetCursorPos(x, y));
    int cx = 0, cy = 0;
    ASSERT_TRUE(pin::GetCursorPos(&cx, &cy));
    EXPECT_EQ(cx, x);
    EXPECT_EQ(cy, y);
    ASSERT_TRUE(pin::ScreenToClient(window, &cx, &cy));
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 20);
    int ux = 7, uy = 8;
    EXPECT_FALSE(pin::ScreenToClient(nullptr, &ux, &uy));
    EXPECT_EQ(ux, 7);
    EXPECT_EQ(uy, 8);
}

TEST(RawInput, OneSystemMouseInTheDeviceList) {
    uint32_t n = 0;
    EXPECT_EQ(pin::GetRawInputDeviceList(nullptr, &n, sizeof(pin::RawInputDeviceEntry)), 0u);
    ASSERT_EQ(n, 1u);
    pin::RawInputDeviceEntry list[2];
    uint32_t small = 0;
    EXPECT_EQ(pin::GetRawInputDeviceList(list, &small, sizeof list[0]), 0xFFFFFFFFu);
    EXPECT_EQ(small, 1u);
    EXPECT_EQ(pin::GetRawInputDeviceList(list, &n, 8), 0xFFFFFFFFu) << "entry size checked";
    n = 2;
    ASSERT_EQ(pin::GetRawInputDeviceList(list, &n, sizeof list[0]), 1u);
    EXPECT_EQ(list[0].type, pin::RIM_TYPEMOUSE);
    EXPECT_NE(list[0].device, nullptr);
}

TEST(RawInput, RecordOfAMouseReport) {
    pw::RawMouseInput m = MouseReport(-5, 7, 0x1 | 0x10, 0x2, -240);
    auto handle = reinterpret_cast<pw::LPARAM>(&m);
    uint32_t size = 0;
    ASSERT_EQ(pin::GetRawInputData(handle, pin::RID_INPUT, nullptr, &size, sizeof(pin::RawInputHeader)), 0u);
    ASSERT_EQ(size, sizeof(pin::RawInput));
    pin::RawInput r;
    uint32_t tooSmall = size - 1;
    EXPECT_EQ(pin::GetRawInputData(handle, pin::RID_INPUT, &r, &tooSmall, sizeof(pin::RawInputHeader)), 0xFFFFFFFFu);
    EXPECT_EQ(pin::GetRawInputData(handle, pin::RID_INPUT, &r, &size, 8), 0xFFFFFFFFu);
    EXPECT_EQ(pin::GetRawInputData(0, pin::RID_INPUT, &r, &size, sizeof(pin::RawInputHeader)), 0xFFFFFFFFu);
    ASSERT_EQ(pin::GetRawInputData(handle, pin::RID_INPUT, &r, &size, sizeof(pin::RawInputHeader)), size);
    uint32_t n = 1;
    pin::RawInputDeviceEntry e;
    pin::GetRawInputDeviceList(&e, &n, sizeof e);
    EXPECT_EQ(r.header.type, pin::RIM_TYPEMOUSE);
    EXPECT_EQ(r.header.device, e.device);
    EXPECT_EQ(r.mouse.flags, pin::MOUSE_MOVE_RELATIVE);
    EXPECT_EQ(r.mouse.lastX, -5);
    EXPECT_EQ(r.mouse.lastY, 7);
    // left down (0x1), right up (0x8), button 5 down (0x100), wheel
    EXPECT_EQ(r.mouse.buttonFlags, 0x1 | 0x8 | 0x100 | pin::RI_MOUSE_WHEEL);
    EXPECT_EQ(static_cast<int16_t>(r.mouse.buttonData), -240);
}

TEST(RawInput, RegistrationNeedsALiveTargetWindow) {
    pw::HWND window = inputtest::MakeWindow();
    ASSERT_NE(window, nullptr);
    pin::RawInputDevice d;
    d.usagePage = 1;
    d.usage = 2;
    d.flags = pin::RIDEV_INPUTSINK | pin::RIDEV_EXINPUTSINK;
    d.target = window;
    EXPECT_TRUE(pin::RegisterRawInputDevices(&d, 1, sizeof d));
    EXPECT_FALSE(pin::RegisterRawInputDevices(&d, 1, 12));
    d.target = nullptr;
    EXPECT_FALSE(pin::RegisterRawInputDevices(&d, 1, sizeof d)) << "an input sink needs a target";
    d.flags = pin::RIDEV_REMOVE;
    EXPECT_TRUE(pin::RegisterRawInputDevices(&d, 1, sizeof d));
    pw::ResetForTest();
}

}  // namespace
