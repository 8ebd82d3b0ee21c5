// The frame in which Z after frame 270 leaves the result screen for the title: the plane is still
// drawn in the pose of the stall or crash it ended with, as in every frame of the screen before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"
#include "tests/support/Format.h"

namespace {

using namespace talvex_test;

// Records the rotated draws (the plane is the only one on the result screen).
class PoseLog : public NullDraw {
public:
    int DrawRegionRotatedDegrees(int n, int x, int y, int srcX, int srcY, int w, int h, double degrees,
                                 int mirror) override {
        log.push_back(game_test::Format("%d %d %d %d %d %d %d %.1f %d", n, x, y, srcX, srcY, w, h, degrees, mirror));
        return 0;
    }
    std::vector<std::string> log;
};

TEST(ResultPose, LeavingFrameKeepsTheStallOrCrashPose) {
    struct Case {
        int scene;
        std::string pose;  // at Flight.y 200
    } cases[] = {
        {kSceneStall, "0 80 200 0 0 72 24 360.0 0"},
        {kSceneCrash, "0 80 216 0 0 72 24 450.0 0"},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        ResetGame();
        Facades facades;
        PoseLog draw;
        game_test::Installed<ArdekDrawPub> drawSlot{DrawFacade, &draw};
        Scene = c.scene;
        SceneTimer = 300;
        ResultSaved = true;
        Flight.y = 200;
        facades.Frame();  // at rest on the carousel
        facades.Hold(kKeyZ);
        facades.Frame();  // Z pressed: off to the title
        EXPECT_EQ(Scene, kSceneBackToTitle);
        // Not 80 pixels higher at -90 degrees, as the scene number just set would give.
        EXPECT_EQ(draw.log, (std::vector<std::string>{c.pose, c.pose})) << c.scene;
    }
}

}  // namespace
