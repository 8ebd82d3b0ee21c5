#include "tests/library/input/InputFixture.h"
#include "platform/window/Seams.h"

namespace {

// SDL scancodes (USB usage numbers) of the keys used here.
enum { SC_Z = 29, SC_X = 27, SC_A = 4, SC_B = 5 };

using KeyboardTest = inputtest::InputFixture;
namespace pw = platform::window;

TEST_F(KeyboardTest, CountsFreezeInFramesTheKeyboardCannotBeRead) {
    struct Step {
        int key;    // scancode going down (+) or up (-), 0 none
        int focus;  // -1 none, 0 lost, 1 back
        int result;
        HoldFrames z;
    } frames[] = {
        {SC_Z, -1, 0, 1}, {0, -1, 0, 2}, {0, 0, 1, 2},  // focus lost: nothing changes
        {-SC_Z, 1, 1, 2},                               // focus back: acquired again in this frame, read in the next
        {0, -1, 0, -1},   {0, 0, 1, -1},                // the release value lasts one more frame
        {0, 1, 1, -1},    {0, -1, 0, 0},
    };
    for (uint32_t f = 0; f < std::size(frames); ++f) {
        if (frames[f].key) pw::ScriptKey(f, frames[f].key > 0 ? frames[f].key : -frames[f].key, frames[f].key > 0);
        if (frames[f].focus >= 0) pw::ScriptActivate(f, frames[f].focus == 1);
    }
    for (uint32_t f = 0; f < std::size(frames); ++f) {
        Frame();
        EXPECT_EQ(keyboardResult, frames[f].result) << "frame " << f;
        EXPECT_EQ(input->GetKeyFrames(0x2C), frames[f].z) << "frame " << f;
    }
}

TEST_F(KeyboardTest, KeysDownBetweenUpdatesAndRightAfterRelease) {
    pw::ScriptKey(0, SC_X, true);
    pw::ScriptKey(0, SC_X, false);  // down and up between two updates: not seen
    pw::ScriptKey(0, SC_Z, true);
    pw::ScriptKey(1, SC_Z, false);
    pw::ScriptKey(2, SC_Z, true);
    const HoldFrames z[] = {1, -1, 0, 1, 2};
    for (int f = 0; f < 5; ++f) {
        Frame();
        EXPECT_EQ(input->GetKeyFrames(0x2D), 0) << f;
        EXPECT_EQ(input->GetKeyFrames(0x2C), z[f]) << f;
    }
}

TEST_F(KeyboardTest, KeysTheGamesReadArriveUnderTheirCodes) {
    struct {
        int scancode, code;
    } keys[] = {
        {41, 0x01}, {30, 0x02}, {31, 0x03}, {32, 0x04}, {33, 0x05}, {34, 0x06}, {35, 0x07}, {36, 0x08}, {37, 0x09},
        {43, 0x0F}, {29, 0x2C}, {27, 0x2D}, {44, 0x39}, {82, 0xC8}, {80, 0xCB}, {79, 0xCD}, {81, 0xD0},
    };
    uint32_t pump = 0;
    for (auto k : keys) {
        pw::ScriptKey(pump, k.scancode, true);
        pw::ScriptKey(pump + 1, k.scancode, false);
        pump += 2;
    }
    for (auto k : keys) {
        Frame();
        EXPECT_EQ(input->GetKeyFrames(k.code), 1) << std::hex << k.code;
        EXPECT_EQ(input->GetLatestKey(), k.code);
        Frame();
        EXPECT_EQ(input->GetKeyFrames(k.code), -1) << std::hex << k.code;
        EXPECT_EQ(input->GetLatestKey(), -1) << "a released key never counts";
    }
}

TEST_F(KeyboardTest, LatestKeyIsTheOneHeldFewestFramesLowestCodeOnATie) {
    EXPECT_EQ(input->GetLatestKey(), -1);
    pw::ScriptKey(0, SC_A, true);  // A 0x1E
    pw::ScriptKey(0, SC_B, true);  // B 0x30
    pw::ScriptKey(1, SC_B, false);
    pw::ScriptKey(2, SC_B, true);
    Frame();
    EXPECT_EQ(input->GetLatestKey(), 0x1E) << "tie: lower code";
    Frame();
    EXPECT_EQ(input->GetLatestKey(), 0x1E) << "B released";
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(input->GetKeyFrames(0x1E), 5);
    EXPECT_EQ(input->GetKeyFrames(0x30), 2);
    EXPECT_EQ(input->GetLatestKey(), 0x30);
}

TEST_F(KeyboardTest, CodesOutsideTheCountedRangeReadZero) {
    // A simulated extended key 0x70 lands on 0xF0, which is never counted.
    platform::input::KeyboardInput e;
    e.scanCode = 0x70;
    e.flags = platform::input::KEYEVENTF_SCANCODE | platform::input::KEYEVENTF_EXTENDEDKEY;
    platform::input::SendKeyboardInput(1, &e);
    Frame();
    for (int code : {0xF0, 238, 255, 256, 300, -1, INT32_MIN}) EXPECT_EQ(input->GetKeyFrames(code), 0) << code;
    EXPECT_EQ(input->GetLatestKey(), -1);
}

TEST_F(KeyboardTest, RepeatOnTheCountsOfTheKeyboard) {
    pw::ScriptKey(0, SC_Z, true);
    pw::ScriptKey(1, SC_Z, false);
    EXPECT_EQ(input->IsKeyRepeatFrame(0x2C, 0, 5), 1) << "up key, start 0";
    Frame();
    EXPECT_EQ(input->IsKeyRepeatFrame(0x2C, 1, 0), 1);
    Frame();
    EXPECT_EQ(input->IsKeyRepeatFrame(0x2C, 0, 5), 0) << "release frame";
    EXPECT_EQ(input->IsKeyRepeatFrame(300, 0, 0), 1) << "out of range reads 0";
}

TEST(KeyboardWithoutDevice, UpdatesFailAndCountsStayZero) {
    platform::window::ResetForTest();
    platform::window::SelectEventDriver("scripted");
    platform::window::ScriptKey(0, SC_Z, true);
    DirectXInput input;
    platform::window::MSG m;
    for (int f = 0; f < 3; ++f) {
        while (platform::window::PeekMessageA(&m)) {
        }
        EXPECT_EQ(input.UpdateKeyboard(), 1);
        EXPECT_EQ(input.UpdateMouse(), 1);
        EXPECT_EQ(input.UpdateGamepads(), 0);
        EXPECT_EQ(input.GetKeyFrames(0x2C), 0);
    }
    EXPECT_EQ(input.GetGamepadCount(), 0);
    EXPECT_EQ(input.GetWindowHandle(), nullptr);
}

}  // namespace
