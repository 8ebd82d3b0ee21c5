// The frame in which Z after frame 270 leaves the result screen for the title: the plane is still
// drawn in the pose of the stall or crash it ended with, as in every frame of the screen before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

using namespace talvex_test;

TEST(ResultPose, LeavingFrameKeepsTheStallOrCrashPose) {
    struct Case {
        int scene;
        std::string pose;  // at Flight.y 200
    } cases[] = {
        {kSceneStall, "DrawRegionRotatedDegrees 0 80 200 0 0 72 24 360.000 0"},
        {kSceneCrash, "DrawRegionRotatedDegrees 0 80 216 0 0 72 24 450.000 0"},
    };
    for (const Case& c : cases) {
        Harness harness{Layout()};
        ResetGame(1);
        Facades facades;
        Scene = c.scene;
        SceneTimer = 300;
        ResultSaved = true;
        Flight.y = 200;
        facades.Frame();  // at rest on the carousel
        facades.Hold(kKeyZ);
        facades.Frame();  // Z pressed: off to the title
        EXPECT_EQ(Scene, kSceneBackToTitle);
        // Not 80 pixels higher at -90 degrees, as the scene number just set would give.
        EXPECT_EQ(facades.draw.Of("DrawRegionRotatedDegrees"), (std::vector<std::string>{c.pose, c.pose})) << c.scene;
    }
}

}  // namespace
