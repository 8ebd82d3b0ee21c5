#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/platform/input/InputTestWindow.h"
#include "platform/window/Seams.h"

namespace pin = platform::input;
namespace pw = platform::window;

namespace {

// SDL scancodes are USB keyboard usage numbers.
struct ScancodeCase {
    const char* key;
    int scancode;
    int code;
};

const ScancodeCase kScancodes[] = {
    {"Escape", 41, 0x01},
    {"1", 30, 0x02},
    {"2", 31, 0x03},
    {"3", 32, 0x04},
    {"4", 33, 0x05},
    {"5", 34, 0x06},
    {"6", 35, 0x07},
    {"7", 36, 0x08},
    {"8", 37, 0x09},
    {"Tab", 43, 0x0F},
    {"Z", 29, 0x2C},
    {"X", 27, 0x2D},
    {"Space", 44, 0x39},
    {"Up", 82, 0xC8},
    {"Left", 80, 0xCB},
    {"Right", 79, 0xCD},
    {"Down", 81, 0xD0},
    {"Return", 40, 0x1C},
    {"Keypad Enter", 88, 0x9C},
    {"Right Ctrl", 228, 0x9D},
    {"Left Shift", 225, 0x2A},
    {"F12", 69, 0x58},
    {"Ro", 135, 0x73},
    {"Kana", 136, 0x70},
    {"Yen", 137, 0x7D},
    {"Henkan", 138, 0x79},
    {"Muhenkan", 139, 0x7B},
    {"Hankaku/Zenkaku", 148, 0x94},
    {"Keypad comma", 133, 0xB3},
    {"unknown", 0, 0},
    {"negative", -1, 0},
    {"past the table", 512, 0},
    {"F24 (no code)", 115, 0},
};

TEST(ScancodeTable, KeysTheGamesReadAndJapaneseKeys) {
    for (const ScancodeCase& c : kScancodes) EXPECT_EQ(pin::KeyCodeOfScancode(c.scancode), c.code) << c.key;
}

TEST(ScancodeTable, EveryCodeIsInTheSystemsRangeAndLettersAreDistinct) {
    bool seen[256] = {};
    for (int sc = -4; sc < 600; ++sc) {
        int code = pin::KeyCodeOfScancode(sc);
        EXPECT_GE(code, 0) << sc;
        EXPECT_LE(code, pin::kLastKeyCode) << sc;
        if (sc >= 4 && sc <= 29) {  // A..Z
            EXPECT_NE(code, 0) << sc;
            EXPECT_FALSE(seen[code]) << "two letters share code " << code;
            seen[code] = true;
        }
    }
}

TEST(ScancodeTable, ScriptsFindAKeysScancodeByItsCode) {
    for (int code = 0; code < 256; ++code) {
        int sc = pin::ScancodeOfKeyCode(code);
        bool produced = false;
        for (int s = 0; s < 512 && !produced; ++s) produced = code != 0 && pin::KeyCodeOfScancode(s) == code;
        EXPECT_EQ(sc != 0, produced) << "code " << code;
        if (sc) {
            EXPECT_EQ(pin::KeyCodeOfScancode(sc), code) << "code " << code;
        }
    }
    EXPECT_EQ(pin::ScancodeOfKeyCode(0x1C), 40);  // Return at its main position
    EXPECT_EQ(pin::ScancodeOfKeyCode(0x2B), 49);  // backslash, not the non-US hash
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = inputtest::MakeWindow();
        ASSERT_NE(window, nullptr);
        pin::ResetKeyState();
        keyboard = std::make_unique<pin::Keyboard>();
        ASSERT_TRUE(keyboard->SetCooperativeLevel(window, pin::DISCL_NONEXCLUSIVE | pin::DISCL_FOREGROUND));
        ASSERT_EQ(keyboard->Acquire(), pin::DeviceResult::Ok);
    }
    void TearDown() override { pw::ResetForTest(); }

    pin::DeviceResult Read() { return keyboard->GetState(state); }

    pw::HWND window = nullptr;
    std::unique_ptr<pin::Keyboard> keyboard;
    uint8_t state[256] = {};
};

TEST_F(KeyboardTest, ReadsTheKeysDownAtTheMomentOfTheRead) {
    pw::ScriptKey(0, 29, true);  // Z down
    pw::ScriptKey(1, 82, true);  // Up down
    pw::ScriptKey(2, 29, false);
    pw::ScriptKey(3, 27, true);  // X down and up between two reads
    pw::ScriptKey(3, 27, false);
    struct {
        uint8_t z, up, x;
    } expected[] = {{0x80, 0, 0}, {0x80, 0x80, 0}, {0, 0x80, 0}, {0, 0x80, 0}};
    for (int frame = 0; frame < 4; ++frame) {
        inputtest::Pump();
        ASSERT_EQ(Read(), pin::DeviceResult::Ok) << frame;
        EXPECT_EQ(state[0x2C], expected[frame].z) << frame;
        EXPECT_EQ(state[0xC8], expected[frame].up) << frame;
        EXPECT_EQ(state[0x2D], expected[frame].x) << frame;
    }
}

TEST_F(KeyboardTest, FocusLossLosesTheDeviceUntilAcquiredWithFocus) {
    pw::ScriptKey(0, 29, true);
    pw::ScriptActivate(1, false);
    pw::ScriptActivate(2, true);
    inputtest::Pump();
    EXPECT_EQ(Read(), pin::DeviceResult::Ok);
    inputtest::Pump();  // focus gone
    EXPECT_EQ(Read(), pin::DeviceResult::InputLost);
    EXPECT_EQ(state[0x2C], 0);
    EXPECT_EQ(Read(), pin::DeviceResult::NotAcquired);
    EXPECT_EQ(keyboard->Acquire(), pin::DeviceResult::OtherAppHasPriority);
    inputtest::Pump();  // focus back
    EXPECT_EQ(Read(), pin::DeviceResult::NotAcquired);
    EXPECT_EQ(keyboard->Acquire(), pin::DeviceResult::Ok);
    EXPECT_EQ(Read(), pin::DeviceResult::Ok);
    EXPECT_EQ(state[0x2C], 0x80);
}

TEST_F(KeyboardTest, BackgroundLevelReadsWithoutFocusAndBadLevelsAreRefused) {
    EXPECT_FALSE(keyboard->SetCooperativeLevel(window, pin::DISCL_FOREGROUND));
    EXPECT_FALSE(
        keyboard->SetCooperativeLevel(window, pin::DISCL_EXCLUSIVE | pin::DISCL_NONEXCLUSIVE | pin::DISCL_BACKGROUND));
    EXPECT_FALSE(keyboard->SetCooperativeLevel(nullptr, pin::DISCL_NONEXCLUSIVE | pin::DISCL_BACKGROUND));
    EXPECT_FALSE(keyboard->SetDataFormat()) << "refused while acquired";
    ASSERT_TRUE(keyboard->SetCooperativeLevel(window, pin::DISCL_NONEXCLUSIVE | pin::DISCL_BACKGROUND));
    pw::ScriptActivate(0, false);
    inputtest::Pump();
    EXPECT_EQ(Read(), pin::DeviceResult::Ok);
}

TEST_F(KeyboardTest, SimulatedKeysLandInTheProgramsKeyState) {
    struct Case {
        uint16_t scan;
        uint32_t flags;
        int code;
        uint8_t expected;
    } cases[] = {
        {0x2C, pin::KEYEVENTF_SCANCODE, 0x2C, 0x80},
        {0x48, pin::KEYEVENTF_SCANCODE | pin::KEYEVENTF_EXTENDEDKEY, 0xC8, 0x80},
        {0xC8, pin::KEYEVENTF_SCANCODE | pin::KEYEVENTF_EXTENDEDKEY, 0xC8, 0x80},
        {0x2C, pin::KEYEVENTF_SCANCODE | pin::KEYEVENTF_KEYUP, 0x2C, 0},
        {0x2D, 0, 0x2D, 0},  // not a scan-code event: no effect
    };
    for (const Case& c : cases) {
        pin::KeyboardInput e;
        e.scanCode = c.scan;
        e.flags = c.flags;
        EXPECT_EQ(pin::SendKeyboardInput(1, &e), (c.flags & pin::KEYEVENTF_SCANCODE) ? 1u : 0u);
        ASSERT_EQ(Read(), pin::DeviceResult::Ok);
        EXPECT_EQ(state[c.code], c.expected) << "scan " << c.scan << " flags " << c.flags;
    }
}

}  // namespace
