// Shared set-up of the menu and editor tests: the kit started headless on the harness, in a work
// folder that sees the game's real images and sounds, the tables as at program start, the scripted
// mouse, and frames run as the program runs them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ClearData.h"
#include "GameMode.h"
#include "PomeliFixture.h"
#include "Resources.h"
#include "kit/Seams.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/Seams.h"
#include "platform/window/Seams.h"

namespace menu_test {

namespace pin = platform::input;
namespace pw = platform::window;

// The harness with links to the game's real images and sounds.
inline game_test::HeadlessOptions MenuLayout() {
    game_test::HeadlessOptions o = pomeli_test::Layout();
    o.linkFrom = POMELI_WORKING_DIR;
    o.links = {"Graphic", "sound"};
    return o;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(harness.Start(), 0);
        ResetGame();
        LoadResources();
    }
    void TearDown() override { ResetGame(); }

    // One frame as the program runs it: messages (scripted keys), the back screen cleared, the update.
    int Frame(GameMode& screen) {
        kit::ProcessMessages();
        kit::ClearBackScreen();
        int n = screen.Update();
        ++frames;
        return n;
    }
    void SkipFadeIn(GameMode& screen) {
        for (int i = 0; i < 200 && screen.State == 0; ++i) Frame(screen);
        ASSERT_NE(screen.State, 0);
    }
    // Holds a key from the next frame on for the given number of frames.
    void HoldKey(int keyCode, int count) { harness.Hold(harness.Frame(), keyCode, static_cast<uint32_t>(count)); }
    // Whether the effect was started since the last look; it is stopped, so the next start shows.
    static bool Played(int effect) {
        bool on = kit::IsSoundPlaying(SoundEffects[effect]);
        kit::StopSound(SoundEffects[effect]);
        return on;
    }
    // Pixels of the back screen in a box that are not black.
    static int Ink(int x, int y, int w, int h) {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += kit::ReadPixel(i, j) > 0;
        return n;
    }

    game_test::KitHarness harness{MenuLayout()};
    pomeli_test::Mouse& mouse = harness.mouse;
    int frames = 0;
};

}  // namespace menu_test
