#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/platform/input/InputTestWindow.h"
#include "platform/window/Seams.h"

namespace pin = platform::input;
namespace pw = platform::window;

namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = inputtest::MakeWindow();
        ASSERT_NE(window, nullptr);
        index = pin::AttachVirtualJoystick(6, 12, 1);
        ASSERT_GE(index, 0);
        pad = pin::Joystick::Open(index);
        ASSERT_NE(pad, nullptr);
        ASSERT_TRUE(pad->SetCooperativeLevel(window, pin::DISCL_NONEXCLUSIVE | pin::DISCL_BACKGROUND));
        ASSERT_EQ(pad->Acquire(), pin::DeviceResult::Ok);
    }
    void TearDown() override {
        pad.reset();
        if (index >= 0) pin::DetachVirtualJoystick(index);
        pw::ResetForTest();
    }

    pin::JoystickState Read() {
        pin::JoystickState s;
        EXPECT_EQ(pad->Poll(), pin::DeviceResult::Ok);
        EXPECT_EQ(pad->GetState(&s), pin::DeviceResult::Ok);
        return s;
    }

    pw::HWND window = nullptr;
    int index = -1;
    std::unique_ptr<pin::Joystick> pad;
};

TEST_F(JoystickTest, CapabilitiesOfTheDevice) {
    pin::JoystickCaps caps;
    ASSERT_TRUE(pad->GetCapabilities(&caps));
    EXPECT_EQ(caps.axes, 6u);
    EXPECT_EQ(caps.buttons, 12u);
    EXPECT_EQ(caps.povs, 1u);
    EXPECT_EQ(caps.flags & pin::kForceFeedback, 0u);
    EXPECT_FALSE(pad->PlayConstantForce(5000, 1, 0)) << "no haptic support";
    EXPECT_GE(pin::JoystickCount(), 1);
}

TEST_F(JoystickTest, AtRestAxesSitInTheMiddleAndHatsAreCentred) {
    pin::JoystickState s = Read();
    for (int32_t v : {s.x, s.y, s.z, s.rx, s.ry, s.rz}) EXPECT_EQ(v, 32767);
    EXPECT_EQ(s.sliders[0], 0) << "absent axis";
    for (uint32_t p : s.pov) EXPECT_EQ(p, 0xFFFFFFFFu);
    for (uint8_t b : s.buttons) EXPECT_EQ(b, 0);
}

TEST_F(JoystickTest, AxesInOrderOverTheWholeRange) {
    struct {
        int axis;
        int value;
    } cases[] = {{0, 0}, {1, 65535}, {2, 1000}, {3, 40000}, {4, 32767}, {5, 12345}};
    for (auto c : cases) ASSERT_TRUE(pin::SetVirtualAxis(index, c.axis, c.value));
    pin::JoystickState s = Read();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 65535);
    EXPECT_EQ(s.z, 1000);
    EXPECT_EQ(s.rx, 40000);
    EXPECT_EQ(s.ry, 32767);
    EXPECT_EQ(s.rz, 12345);
}

TEST_F(JoystickTest, HatInHundredthsOfADegreeAndButtons) {
    for (int h : {0, 4500, 9000, 13500, 18000, 22500, 27000, 31500, -1}) {
        ASSERT_TRUE(pin::SetVirtualHat(index, 0, h));
        EXPECT_EQ(Read().pov[0], static_cast<uint32_t>(h)) << h;
    }
    ASSERT_TRUE(pin::SetVirtualButton(index, 0, true));
    ASSERT_TRUE(pin::SetVirtualButton(index, 11, true));
    pin::JoystickState s = Read();
    EXPECT_EQ(s.buttons[0], 0x80);
    EXPECT_EQ(s.buttons[1], 0);
    EXPECT_EQ(s.buttons[11], 0x80);
}

TEST_F(JoystickTest, UnpluggedDeviceFailsAlone) {
    int other = pin::AttachVirtualJoystick(2, 2, 0);
    ASSERT_GE(other, 0);
    auto second = pin::Joystick::Open(other);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->Acquire(), pin::DeviceResult::Ok);
    ASSERT_TRUE(pin::DetachVirtualJoystick(index));
    index = -1;
    pin::JoystickState s;
    EXPECT_EQ(pad->Poll(), pin::DeviceResult::InputLost);
    EXPECT_EQ(pad->Acquire(), pin::DeviceResult::Unplugged);
    EXPECT_FALSE(pad->GetCapabilities(nullptr));
    pin::JoystickCaps caps;
    EXPECT_FALSE(pad->GetCapabilities(&caps));
    EXPECT_EQ(second->Poll(), pin::DeviceResult::Ok);
    EXPECT_EQ(second->GetState(&s), pin::DeviceResult::Ok);
    second.reset();
    // The second device moved to the first index once the first was gone.
    EXPECT_TRUE(pin::DetachVirtualJoystick(0));
}

TEST_F(JoystickTest, ForegroundDeviceIsNotReadWithoutFocus) {
    ASSERT_TRUE(pad->SetCooperativeLevel(window, pin::DISCL_EXCLUSIVE | pin::DISCL_FOREGROUND));
    pw::ScriptActivate(0, false);
    inputtest::Pump();
    EXPECT_EQ(pad->Poll(), pin::DeviceResult::InputLost);
    EXPECT_EQ(pad->Acquire(), pin::DeviceResult::OtherAppHasPriority);
    EXPECT_EQ(pad->Poll(), pin::DeviceResult::NotAcquired);
    pw::ScriptActivate(1, true);
    inputtest::Pump();
    EXPECT_EQ(pad->Acquire(), pin::DeviceResult::Ok);
    EXPECT_EQ(pad->Poll(), pin::DeviceResult::Ok);
}

}  // namespace
