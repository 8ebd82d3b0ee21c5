// Start and end, the message pump, keys, mouse buttons and warps, the random source: headless on
// the scripted event driver.
#include <SDL.h>

#include "KitFixture.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/Seams.h"
#include "platform/base/Clock.h"
#include "platform/window/NativeAccess.h"
#include "platform/window/Seams.h"
#include "tests/support/MouseReport.h"
#include "platform/window/Window.h"

namespace {

namespace pin = platform::input;
namespace pw = platform::window;
using kit_test::KitTest;

class KitStarted : public KitTest {
protected:
    void SetUp() override {
        kit::seam::UseMouseSource(nullptr);  // the system mouse, on the scripted driver
        kit::SetWindowText("pomeli");
        ASSERT_EQ(kit::Start(), 0);
    }
    // The pump the next ProcessMessages runs.
    uint32_t NextPump() const { return pw::ScriptPumpCount(); }
};

TEST_F(KitTest, CallsBeforeTheStartAreSafe) {
    kit::ShowMouseCursor(false);
    kit::Flip();
    EXPECT_EQ(kit::ProcessMessages(), -1);
    EXPECT_FALSE(kit::IsKeyDown(0x01));
    EXPECT_EQ(kit::GetMouseButtons(), 0);
    int x = 5, y = 5;
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(kit::LoadSound("sound/m_1.ogg"), kit::kNoHandle);
    kit::WarpMouse(10, 10);
    kit::End();
}

TEST_F(KitTest, StartFailsWhenNoWindowCanBeMade) {
    pw::ResetForTest();
    pw::FailNext(pw::Failure::CreateWindow);
    EXPECT_EQ(kit::Start(), -1);
    EXPECT_EQ(kit::ProcessMessages(), -1);
    pw::ResetForTest();
}

TEST_F(KitStarted, TheWindowHasItsTitleAndClientSizeAndClosingEndsThePump) {
    pw::RECT r;
    ASSERT_EQ(pw::GetWindowTitleUtf8(kit::seam::Window()), "pomeli");
    ASSERT_TRUE(pw::GetClientRect(kit::seam::Window(), &r));
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    pw::ScriptClose(NextPump() + 1);
    EXPECT_EQ(kit::ProcessMessages(), 0);
    EXPECT_EQ(kit::ProcessMessages(), -1);
    EXPECT_EQ(kit::ProcessMessages(), -1);
}

// What a flip shows: the window's surface pixel at (x, y) as 0xRRGGBB.
uint32_t Shown(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(pw::SdlWindowOf(kit::seam::Window()));
    if (!s) return 0xDEADBEEF;
    uint32_t raw = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    uint8_t r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

TEST_F(KitStarted, FlipShowsTheBackScreenAsDrawnAndACleared) {
    kit::DrawBox(0, 0, 640, 480, 0x204060, true);
    kit::DrawBox(639, 479, 640, 480, 0xFFFFFF, true);
    kit::Flip();
    EXPECT_EQ(Shown(0, 0), 0x204060u);
    EXPECT_EQ(Shown(639, 479), 0xFFFFFFu);
    kit::ClearBackScreen();  // nothing drawn after it: the frame shown is black
    kit::Flip();
    EXPECT_EQ(Shown(0, 0), 0u);
    EXPECT_EQ(Shown(639, 479), 0u);
}

TEST_F(KitStarted, KeysByKeyCode) {
    pin::ScriptKeyCode(NextPump(), pin::KEY_ESCAPE, true);
    pin::ScriptKeyCode(NextPump(), pin::KEY_LEFT, true);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::IsKeyDown(0x01));
    EXPECT_TRUE(kit::IsKeyDown(0xCB));
    EXPECT_FALSE(kit::IsKeyDown(0x10));
    EXPECT_FALSE(kit::IsKeyDown(-1));
    EXPECT_FALSE(kit::IsKeyDown(256));
    pin::ScriptKeyCode(NextPump(), pin::KEY_ESCAPE, false);
    pin::ScriptKeyCode(NextPump(), pin::KEY_Q, true);
    kit::ProcessMessages();
    EXPECT_FALSE(kit::IsKeyDown(0x01));
    EXPECT_TRUE(kit::IsKeyDown(0x10));
}

TEST_F(KitStarted, MouseButtonsOfTheSystemMouseAsBits) {
    struct Case {
        uint32_t down, up;
        int expected;
    };
    // The system numbers its buttons left, right, middle.
    const Case cases[] = {{1u << 0, 0, kit::kMouseLeft},
                          {1u << 1, 0, kit::kMouseLeft | kit::kMouseRight},
                          {1u << 2, 0, kit::kMouseLeft | kit::kMouseRight},
                          {0, 1u << 0, kit::kMouseRight},
                          {0, 1u << 1, 0}};
    for (const Case& k : cases) {
        pw::ScriptRawMouse(NextPump(), test_support::MouseReport(0, 0, k.down, k.up));
        kit::ProcessMessages();
        EXPECT_EQ(kit::GetMouseButtons(), k.expected) << k.down << "/" << k.up;
    }
}

TEST_F(KitStarted, TheNextReadSeesAWarpAndABackgroundWindowNeverWarps) {
    int x = -1, y = -1;
    kit::WarpMouse(100, 50);
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    kit::ProcessMessages();
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    pw::ScriptActivate(NextPump(), false);
    kit::ProcessMessages();
    kit::WarpMouse(300, 300);
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

TEST_F(KitStarted, AScriptedMouseSourceReplacesTheSystemMouse) {
    kit_test::ScriptedMouse& mouse = harness.mouse;
    kit::seam::UseMouseSource(&mouse);
    mouse.Set(100, 200, kit::kMouseRight);
    int x, y;
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(kit::GetMouseButtons(), kit::kMouseRight);
    kit::WarpMouse(32, 200);
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 32);
    kit::seam::UseMouseSource(nullptr);
}

TEST_F(KitStarted, RandomIsWithinItsRangeInclusiveAndSeedable) {
    kit::SeedRandom(7);
    std::vector<int> first;
    bool sawZero = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = kit::Random(32);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32);
        sawZero |= v == 0;
        sawMax |= v == 32;
        if (i < 20) first.push_back(v);
    }
    EXPECT_TRUE(sawZero && sawMax);
    kit::SeedRandom(7);
    for (int v : first) EXPECT_EQ(kit::Random(32), v);
    EXPECT_EQ(kit::Random(0), 0);
    EXPECT_EQ(kit::Random(-5), 0);
}

TEST_F(KitStarted, FlipHoldsSixtyFramesASecondByItself) {
    platform::base::ManualClock& clock = harness.clock;
    kit::Flip();  // the first frame starts the pacing
    const uint32_t start = clock.Now();
    for (int i = 0; i < 60; ++i) kit::Flip();
    EXPECT_EQ(clock.Now() - start, 1000u);  // a second's frames take exactly a second
    for (int i = 0; i < 30; ++i) kit::Flip();
    EXPECT_EQ(clock.Now() - start, 1500u);  // frame n of a second is due at n * 1000 / 60 ms
    kit::Flip();
    EXPECT_EQ(clock.Now() - start, 1517u);  // frame 32 of the second is due 533 ms into it
    for (int i = 0; i < 29; ++i) kit::Flip();
    EXPECT_EQ(clock.Now() - start, 2000u);
    // A frame far too late starts the pacing afresh instead of running the missed frames at once.
    clock.Advance(500);
    const uint32_t late = clock.Now();
    kit::Flip();
    EXPECT_EQ(clock.Now(), late);
    kit::Flip();
    EXPECT_EQ(clock.Now() - late, 16u);
    EXPECT_EQ(kit::seam::FlipCount(), 123u);  // the first, 120 and these two
}

}  // namespace
