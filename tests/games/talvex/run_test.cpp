// The whole program on the real library, headless, with scripted keys and a manual clock: logo,
// title, a flight dived into the ground, the result saved, back to the title and quit. The last
// flight's replay, read back and played, ends where the flight ended.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/input/KeyCodes.h"
#include "tests/games/talvex/TalvexFixture.h"
#include "tests/support/LibraryProgram.h"

namespace {

namespace pin = platform::input;
using namespace talvex_test;

TEST(ProgramRun, FlightCrashSaveAndQuit) {
    game_test::HeadlessOptions layout = Layout();
    layout.frameLimit = 3000;  // the quit entry ends the run near frame 1410
    Harness harness(layout);
    harness.where = [] { return "scene " + std::to_string(Scene) + ", selection " + std::to_string(Selection); };
    const std::string copy = "cp " TALVEX_RUN_DIR "/Data/*.png " TALVEX_RUN_DIR "/Data/*.ogg Data/";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    ResetGame(1);

    game_test::LibraryProgram<> program;
    harness.Hold(260, pin::KEY_Z);          // the title (after the logo's 192 frames and the fade): start
    harness.Hold(420, pin::KEY_DOWN, 400);  // after the 120 frames of the start: dive into the ground
    harness.Hold(1100, pin::KEY_Z);         // result: to the boards
    harness.Hold(1110, pin::KEY_Z);
    harness.Hold(1400, pin::KEY_UP);  // the title again: up to quit
    harness.Hold(1410, pin::KEY_Z);
    const int result = harness.Run(program);

    EXPECT_EQ(result, 0);
    EXPECT_LT(harness.Frame(), 1500u) << "the quit entry should have ended the run";
    const std::string profile = GetFile("Data/profile.dat");
    ASSERT_EQ(profile.size(), 360u);
    const RankingEntry flown = CurrentResult;
    EXPECT_GT(flown.distance, 1000);
    // The distance board holds the flight at its place.
    int place = -1;
    for (int i = 0; i < kPlaces; ++i)
        if (RankingBoards[1][i].distance == flown.distance && RankingBoards[1][i].score == flown.score) place = i;
    ASSERT_GE(place, 0);
    EXPECT_EQ(GetFile("Data/score1" + std::string(1, '0') + std::to_string(place) + ".dat").size(),
              static_cast<size_t>(kReplayBytes));

    ResetGame(3);
    ASSERT_TRUE(LoadLastReplay());
    StartReplay();
    ReplayMode = 1;
    FrameIndex = 0;
    int frames = 0;
    while (RunFlightFrame(true, false, false) == kFlying && ++frames < 10000) {
    }
    EXPECT_EQ(CurrentResult.distance, flown.distance);
    EXPECT_EQ(CurrentResult.score, flown.score);
}

}  // namespace
