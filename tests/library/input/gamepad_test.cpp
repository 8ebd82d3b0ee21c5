#include "tests/library/input/InputFixture.h"
#include "platform/window/Seams.h"

#include <functional>
#include <initializer_list>

namespace {

namespace pin = platform::input;
namespace pw = platform::window;

// One virtual controller with six axes, twelve buttons and a hat, made before the input object's
// set-up so that the enumeration finds it.
class GamepadTest : public inputtest::InputFixture {
protected:
    void BeforeInitialize() override {
        index = pin::AttachVirtualJoystick(6, 12, 1);
        ASSERT_GE(index, 0);
    }
    void TearDown() override {
        inputtest::InputFixture::TearDown();
        if (index >= 0) pin::DetachVirtualJoystick(index);
    }

    struct PadState {
        int x = 32767, y = 32767, hat = -1;
        uint32_t buttons = 0;
    };
    void Set(const PadState& s) {
        ASSERT_TRUE(pin::SetVirtualAxis(index, 0, s.x));
        ASSERT_TRUE(pin::SetVirtualAxis(index, 1, s.y));
        ASSERT_TRUE(pin::SetVirtualHat(index, 0, s.hat));
        for (int b = 0; b < 12; ++b) ASSERT_TRUE(pin::SetVirtualButton(index, b, (s.buttons >> b) & 1));
    }
    // Back to rest, with every count back to 0.
    void Rest() {
        Set(PadState{});
        input->UpdateGamepads();
        input->UpdateGamepads();
    }

    int index = -1;
};

uint32_t Bits(std::initializer_list<int> buttons) {
    uint32_t m = 0;
    for (int b : buttons) m |= 1u << b;
    return m;
}

TEST_F(GamepadTest, StateShapedIntoNumberedButtonsAndPerMilleValues) {
    ASSERT_EQ(input->GetGamepadCount(), 1);
    struct Case {
        const char* name;
        int hatMode;
        PadState state;
        uint32_t pressed;  // among GamepadButton 0..23
        int valueX, valueY;
    } cases[] = {
        {"rest", 0, {}, 0, 0, 0},
        {"x at 0", 0, {0, 32767, -1, 0}, Bits({2, 16}), -1000, 0},
        {"x at top", 0, {65535, 32767, -1, 0}, Bits({3, 17}), 1000, 0},
        {"y at 0", 0, {32767, 0, -1, 0}, Bits({0, 18}), 0, -1000},
        {"y at top", 0, {32767, 65535, -1, 0}, Bits({1, 19}), 0, 1000},
        {"exactly -300", 0, {22920, 32767, -1, 0}, 0, -300, 0},
        {"-301", 0, {22904, 32767, -1, 0}, Bits({2, 16}), -301, 0},
        {"exactly 300", 0, {42600, 32767, -1, 0}, 0, 300, 0},
        {"301", 0, {42630, 32767, -1, 0}, Bits({3, 17}), 301, 0},
        {"hat ignored without hat mode", 0, {32767, 32767, 4500, 0}, 0, 0, 0},
        {"hat up", 1, {32767, 32767, 0, 0}, Bits({0}), 0, 0},
        {"hat up-right", 1, {32767, 32767, 4500, 0}, Bits({0, 3}), 0, 0},
        {"hat right", 1, {32767, 32767, 9000, 0}, Bits({3}), 0, 0},
        {"hat down-right", 1, {32767, 32767, 13500, 0}, Bits({1, 3}), 0, 0},
        {"hat down", 1, {32767, 32767, 18000, 0}, Bits({1}), 0, 0},
        {"hat down-left", 1, {32767, 32767, 22500, 0}, Bits({1, 2}), 0, 0},
        {"hat left", 1, {32767, 32767, 27000, 0}, Bits({2}), 0, 0},
        {"hat up-left", 1, {32767, 32767, 31500, 0}, Bits({0, 2}), 0, 0},
        {"hat mode, stick still gives 16..19", 1, {0, 65535, -1, 0}, Bits({16, 19}), -1000, 1000},
        {"hat and stick", 1, {32767, 0, 4500, 0}, Bits({0, 3, 18}), 0, -1000},
        {"buttons 0 and 11", 0, {32767, 32767, -1, Bits({0, 11})}, Bits({4, 15}), 0, 0},
        {"button 5", 0, {32767, 32767, -1, Bits({5})}, Bits({9}), 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(input->SetGamepadHatMode(0, c.hatMode), c.hatMode);
        Set(c.state);
        EXPECT_EQ(input->UpdateGamepads(), 0) << c.name;
        for (int b = 0; b < 24; ++b)
            EXPECT_EQ(input->GetGamepadButtonFrames(0, b), (c.pressed >> b) & 1 ? 1 : 0) << c.name << ", button " << b;
        EXPECT_EQ(input->GetGamepadValue(0, 24), c.valueX) << c.name;
        EXPECT_EQ(input->GetGamepadValue(0, 25), c.valueY) << c.name;
        for (int b = 0; b < 24; ++b) EXPECT_EQ(input->GetGamepadValue(0, b), 0) << "cleared after the update";
        Rest();
    }
}

TEST_F(GamepadTest, SixAxesInTheirValueEntries) {
    const int raw[6] = {0, 65535, 0, 65535, 49151, 16383};  // x, y, z, rx, ry, rz
    for (int a = 0; a < 6; ++a) ASSERT_TRUE(pin::SetVirtualAxis(index, a, raw[a]));
    input->UpdateGamepads();
    EXPECT_EQ(input->GetGamepadValue(0, 24), -1000);  // x
    EXPECT_EQ(input->GetGamepadValue(0, 25), 1000);   // y
    EXPECT_EQ(input->GetGamepadValue(0, 26), 1000);   // rx
    EXPECT_EQ(input->GetGamepadValue(0, 27), 500);    // ry
    EXPECT_EQ(input->GetGamepadValue(0, 28), -1000);  // z
    EXPECT_EQ(input->GetGamepadValue(0, 29), -500);   // rz
    for (int b = 24; b < 30; ++b) EXPECT_EQ(input->GetGamepadButtonFrames(0, b), 0) << "axes are never counted";
}

TEST_F(GamepadTest, HeldButtonsCountAndAFailedPollFreezesThem) {
    Set(PadState{32767, 32767, -1, Bits({0})});
    const HoldFrames expected[] = {1, 2, 3};
    for (HoldFrames e : expected) {
        EXPECT_EQ(input->UpdateGamepads(), 0);
        EXPECT_EQ(input->GetGamepadButtonFrames(0, 4), e);
        EXPECT_EQ(input->GetGamepadValue(0, 4), 0) << "values are cleared outside the update";
    }
    ASSERT_TRUE(pin::DetachVirtualJoystick(index));
    index = -1;
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(input->UpdateGamepads(), 1) << "one pad not read";
        EXPECT_EQ(input->GetGamepadButtonFrames(0, 4), 3);
    }
    EXPECT_EQ(input->GetGamepadCount(), 1);
}

TEST_F(GamepadTest, QueriesAndTheirBounds) {
    Set(PadState{0, 32767, -1, Bits({0})});
    input->UpdateGamepads();
    input->UpdateGamepads();
    Set(PadState{0, 32767, -1, Bits({0, 1})});
    input->UpdateGamepads();
    // Counts: 2 and 16 at 3, 4 at 3, 5 at 1.
    EXPECT_EQ(input->GetLatestGamepadButton(0), 5);
    EXPECT_EQ(input->GetLatestGamepadButton(1), -1);
    EXPECT_EQ(input->GetLatestGamepadButton(-1), -1);
    Rest();
    ASSERT_EQ(input->SetGamepadHatMode(0, 1), 1);
    Set(PadState{0, 32767, -1, 0});
    input->UpdateGamepads();
    EXPECT_EQ(input->GetGamepadButtonFrames(0, 16), 1);
    EXPECT_EQ(input->GetLatestGamepadButton(0), -1) << "16..23 are not looked at";
    EXPECT_EQ(input->SetGamepadHatMode(0, 7), 1);
    EXPECT_EQ(input->SetGamepadHatMode(0, 0), 0);
    EXPECT_EQ(input->SetGamepadHatMode(3, 1), -1);
    EXPECT_EQ(input->SetGamepadHatMode(16, 1), -1);
    EXPECT_EQ(input->GetGamepadButtonFrames(0, 30), 0);
    EXPECT_EQ(input->GetGamepadButtonFrames(1, 16), 0);
    EXPECT_EQ(input->GetGamepadButtonFrames(-1, 16), 0);
    EXPECT_EQ(input->GetGamepadValue(1, 24), 0);
    EXPECT_EQ(input->GetGamepadValue(0, -1), 0);
    EXPECT_EQ(input->HasGamepadForceFeedback(0), 0);
    EXPECT_EQ(input->MapGamepadButtonToKey(0, 17, 0x2C), 1);
    EXPECT_EQ(input->MapGamepadButtonToKey(0, 16, 0x2C), 0);
    EXPECT_EQ(input->MapGamepadButtonToKey(1, 0, 0x2C), 1);
}

TEST_F(GamepadTest, ReconfiguringCountsThePadsPresent) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(input->ConfigureGamepads(0), 0);
    EXPECT_EQ(input->GetGamepadCount(), 1) << "acquired devices are counted once";
    // Without focus the foreground device is lost and not acquired again: still one pad.
    pw::ScriptActivate(0, false);
    Frame();
    for (int i = 0; i < 40; ++i) {
        input->UpdateGamepads();
        EXPECT_EQ(input->ConfigureGamepads(0), 0);
        EXPECT_EQ(input->GetGamepadCount(), 1) << "after " << i + 1 << " configurations";
    }
    EXPECT_GE(input->UpdateGamepads(), 1);
    EXPECT_EQ(input->ConfigureGamepads(1), 0);
    EXPECT_EQ(input->GetGamepadCount(), 1) << "nothing beyond the count to add";
}

TEST_F(GamepadTest, ForceFeedbackOptionAndEffectDescriptions) {
    EXPECT_EQ(input->SetForceFeedback(1), 0);
    EXPECT_EQ(input->GetForceFeedback(), 0) << "ignored after set-up";
    EXPECT_EQ(input->PrepareForceEffect(128, 1, 1), 1);
    EXPECT_EQ(input->PrepareForceEffect(-1, 1, 1), 1);
    ASSERT_EQ(input->PrepareForceEffect(5, 1, 0), 0);
    const ForceEffectDescription* e = input->GetForceEffectDescription(5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags, 0x12u);
    EXPECT_EQ(e->duration, 0xFFFFFFFFu);
    EXPECT_EQ(e->gain, 10000u);
    EXPECT_EQ(e->triggerButton, 0xFFFFFFFFu);
    EXPECT_EQ(e->axisCount, 2u);
    ASSERT_NE(e->typeSpecific, nullptr);
    EXPECT_EQ(static_cast<ConstantForce*>(e->typeSpecific)->magnitude, 0);
    ASSERT_EQ(input->PrepareForceEffect(5, 0, 1), 0);
    EXPECT_EQ(input->GetForceEffectDescription(5), e) << "made once, refilled";
    EXPECT_EQ(input->GetForceEffectDescription(6), nullptr);
}

TEST(GamepadOption, ForceFeedbackSetBeforeSetUpEnumeratesOnlyForceFeedbackDevices) {
    pw::ResetForTest();
    pw::SelectEventDriver("scripted");
    int index = pin::AttachVirtualJoystick(2, 4, 0);
    ASSERT_GE(index, 0);
    {
        DirectXInput input;
        input.SetForceFeedback(1);
        input.Initialize(nullptr, nullptr);
        EXPECT_EQ(input.GetForceFeedback(), 1);
        EXPECT_EQ(input.GetGamepadCount(), 0) << "the virtual pad has no force feedback";
        const ForceEffectDescription* e = input.GetForceEffectDescription(0);
        ASSERT_NE(e, nullptr) << "effect 0 is prepared at set-up";
        EXPECT_EQ(e->axes[0], 0u);
        EXPECT_EQ(e->axes[1], 4u);
        EXPECT_EQ(e->direction[0], 1);
        EXPECT_EQ(e->direction[1], 1);
        struct {
            int x, y, dx, dy;
        } dirs[] = {{0, 0, 0, 0}, {0, -3, 0, 1}, {9, 0, 1, 0}, {-1, 2, 1, 1}};
        for (auto d : dirs) {
            ASSERT_EQ(input.PrepareForceEffect(7, d.x, d.y), 0);
            EXPECT_EQ(input.GetForceEffectDescription(7)->direction[0], d.dx) << d.x << "," << d.y;
            EXPECT_EQ(input.GetForceEffectDescription(7)->direction[1], d.dy) << d.x << "," << d.y;
        }
    }
    pin::DetachVirtualJoystick(index);
}

// A mapped key whose button stops standing for it while its key-down was sent goes up at once.
TEST_F(GamepadTest, AKeyDownSentIsNeverLeftWithoutItsKeyUp) {
    const struct {
        const char* name;
        std::function<void(DirectXInput&, HWND)> change;
    } cases[] = {
        {"sending turned off", [](DirectXInput& in, HWND w) { in.FocusTargetWindow(w, 0); }},
        {"the map cleared", [](DirectXInput& in, HWND) { in.ClearGamepadKeyMap(0); }},
        {"the button mapped to another key", [](DirectXInput& in, HWND) { in.MapGamepadButtonToKey(0, 4, 0x2D); }},
        {"buttons no longer keys", [](DirectXInput& in, HWND) { in.SetGamepadToKeyboard(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input->SetGamepadToKeyboard(1);
        ASSERT_EQ(input->MapGamepadButtonToKey(0, 4, 0x2C), 0);
        input->FocusTargetWindow(window, 1);
        Set(PadState{32767, 32767, -1, Bits({0})});
        Frame();
        Frame();
        ASSERT_EQ(input->GetKeyFrames(0x2C), 2);
        c.change(*input, window);
        Set(PadState{});
        Frame();
        EXPECT_EQ(input->GetKeyFrames(0x2C), -1) << "released in the frame after the change";
        Frame();
        EXPECT_EQ(input->GetKeyFrames(0x2C), 0);
        EXPECT_EQ(input->GetKeyFrames(0x2D), 0);
        // Back to the start for the next case.
        input->FocusTargetWindow(window, 0);
        input->ClearGamepadKeyMap(0);
        pin::ResetKeyState();
        Rest();
        Frame();
        Frame();
    }
}

// Two controllers of nine buttons each, made before set-up.
class TwoGamepadsTest : public inputtest::InputFixture {
protected:
    void BeforeInitialize() override {
        for (int& i : index) {
            i = pin::AttachVirtualJoystick(2, 9, 0);
            ASSERT_GE(i, 0);
        }
    }
    void TearDown() override {
        inputtest::InputFixture::TearDown();
        for (int k = 1; k >= 0; --k)
            if (index[k] >= 0) pin::DetachVirtualJoystick(index[k]);
    }
    void Buttons(int pad, bool down) {
        for (int b = 0; b < 9; ++b) ASSERT_TRUE(pin::SetVirtualButton(index[pad], b, down));
    }
    int index[2] = {-1, -1};
};

TEST_F(TwoGamepadsTest, MoreKeyEventsThanOneBatchInAFrameAreAllSent) {
    ASSERT_EQ(input->GetGamepadCount(), 2);
    const int keys[2][9] = {{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18},
                            {0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26}};
    input->SetGamepadToKeyboard(1);
    for (int pad = 0; pad < 2; ++pad)
        for (int b = 0; b < 9; ++b) ASSERT_EQ(input->MapGamepadButtonToKey(pad, 4 + b, keys[pad][b]), 0);
    input->FocusTargetWindow(window, 1);
    auto expectKeys = [&](int pad, HoldFrames want, const char* when) {
        for (int k : keys[pad]) EXPECT_EQ(input->GetKeyFrames(k), want) << when << ", pad " << pad << ", key " << k;
    };
    // Pad 1 down; then pad 0 goes down as pad 1 comes up: nine key-downs and nine key-ups in one frame.
    Buttons(1, true);
    Frame();
    Frame();
    expectKeys(1, 2, "held");
    Buttons(1, false);
    Buttons(0, true);
    Frame();
    expectKeys(0, 1, "pad 0 down");
    expectKeys(1, -1, "pad 1 up");
    Buttons(0, false);
    Frame();
    expectKeys(0, -1, "pad 0 up");
    Frame();
    expectKeys(0, 0, "all up");
    expectKeys(1, 0, "all up");
}

TEST_F(TwoGamepadsTest, ThePadCountIsThePadsPresent) {
    ASSERT_EQ(input->GetGamepadCount(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(input->ConfigureGamepads(0), 0);
    EXPECT_EQ(input->GetGamepadCount(), 2);
    // The first one unplugged: left out at the next configuration, the second keeps its place.
    ASSERT_TRUE(pin::DetachVirtualJoystick(index[0]));
    index[0] = -1;
    index[1] = 0;  // controllers are counted anew after a detach
    EXPECT_EQ(input->ConfigureGamepads(0), 0);
    EXPECT_EQ(input->GetGamepadCount(), 1);
    EXPECT_EQ(input->ConfigureGamepads(0), 0);
    EXPECT_EQ(input->GetGamepadCount(), 1);
}

class GamepadKeysTest : public GamepadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GamepadKeysTest, MappedButtonsCountAsKeysInTheSameFrames) {
    const bool sending = GetParam();
    input->SetGamepadToKeyboard(1);
    ASSERT_EQ(input->MapGamepadButtonToKey(0, 4, 0x2C), 0);  // DirectInput button 0 -> Z
    ASSERT_EQ(input->MapGamepadButtonToKey(0, 5, 0xC8), 0);  // button 1 -> Up (an extended key)
    if (sending) input->FocusTargetWindow(window, 1);
    struct Step {
        uint32_t buttons;
        HoldFrames pad4, z, up;
    } steps[] = {
        {Bits({0}), 1, 1, 0}, {Bits({0, 1}), 2, 2, 1}, {Bits({0, 1}), 3, 3, 2}, {0, -1, -1, -1}, {0, 0, 0, 0},
    };
    for (const Step& s : steps) {
        Set(PadState{32767, 32767, -1, s.buttons});
        Frame();
        EXPECT_EQ(input->GetGamepadButtonFrames(0, 4), s.pad4);
        EXPECT_EQ(input->GetKeyFrames(0x2C), s.z) << (sending ? "sending" : "own key state");
        EXPECT_EQ(input->GetKeyFrames(0xC8), s.up) << (sending ? "sending" : "own key state");
    }
    // Off again: the buttons stand for nothing.
    input->SetGamepadToKeyboard(0);
    Set(PadState{32767, 32767, -1, Bits({0})});
    Frame();
    EXPECT_EQ(input->GetGamepadButtonFrames(0, 4), 1);
    EXPECT_EQ(input->GetKeyFrames(0x2C), 0);
}

INSTANTIATE_TEST_SUITE_P(OwnStateAndSending, GamepadKeysTest, ::testing::Bool());

}  // namespace
