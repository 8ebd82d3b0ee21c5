// Shared set-up of the menu and editor tests: the kit started headless (scripted window events,
// sound mixed only when pulled) in a fresh working folder that sees the game's real images and
// sounds, the tables as at program start, a scripted mouse, and frames run as the program runs them.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "ClearData.h"
#include "GameMode.h"
#include "PomeliFixture.h"
#include "Resources.h"
#include "kit/Seams.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/Seams.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace menu_test {

namespace pin = platform::input;
namespace pw = platform::window;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::seam::Reset();
        pw::ResetForTest();
        pw::SelectEventDriver("scripted");
        kit::seam::SetAudioDriver("pull");
        kit::seam::UseMouseSource(&mouse);
        kit::SeedRandom(1);
        char buf[4096];
        old_ = getcwd(buf, sizeof buf) ? buf : ".";
        char tmpl[] = "/tmp/pomeli_menu_XXXXXX";
        folder = mkdtemp(tmpl);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        const std::string run = POMELI_WORKING_DIR;
        ASSERT_EQ(symlink((run + "/Graphic").c_str(), "Graphic"), 0);
        ASSERT_EQ(symlink((run + "/sound").c_str(), "sound"), 0);
        ASSERT_EQ(kit::Start(), 0);
        std::memset(ClearFlags, 0, sizeof ClearFlags);
        std::memset(ClearTimes, 0, sizeof ClearTimes);
        LoadResources();
        MusicTrack = 0;
    }
    void TearDown() override {
        kit::seam::UseMouseSource(nullptr);
        kit::seam::Reset();
        pw::ResetForTest();
        pw::SelectEventDriver("sdl");
        if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << old_;
        std::string cmd = "rm -rf '" + folder + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << folder;
    }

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
    void HoldKey(int keyCode, int count) {
        uint32_t pump = pw::ScriptPumpCount();
        pin::ScriptKeyCode(pump, keyCode, true);
        pin::ScriptKeyCode(pump + count, keyCode, false);
    }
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

    pomeli_test::Mouse mouse;
    std::string folder;
    int frames = 0;

private:
    std::string old_;
};

}  // namespace menu_test
