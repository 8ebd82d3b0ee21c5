// Bodies on the planet: one frame of motion by table, the projection, the near/far halves and the
// glow sprite, and the camera's step.
#include <gtest/gtest.h>

#include <cmath>

#include "games/fendro/Body.h"
#include "tests/games/fendro/FendroFixture.h"
#include "games/fendro/Ufo.h"

namespace {

using fendro_test::Log;

Body Make(float radius, float longitude, float polar, float vRadius, float vLongitude, float vPolar) {
    Body b;
    b.Radius = radius;
    b.Longitude = longitude;
    b.Polar = polar;
    b.VRadius = vRadius;
    b.VLongitude = vLongitude;
    b.VPolar = vPolar;
    return b;
}

TEST(BodyMotion, OneFrameByTable) {
    const float pi = kPi;
    struct Case {
        const char* what;
        Body start, end;
    } cases[] = {
        {"free flight", Make(200, 0.1f, 1.0f, 1, 0.05f, 0.02f), Make(201, 0.15f, 1.02f, 1, 0.05f, 0.02f)},
        {"over the bottom pole", Make(200, 0.5f, 3.1f, 0, 0, 0.1f), Make(200, 0.5f - pi, 2 * pi - 3.2f, 0, 0, -0.1f)},
        {"over the bottom pole, past pi", Make(200, 2.0f, 3.1f, 0, 0, 0.1f),
         Make(200, 2.0f + pi - 2 * pi, 2 * pi - 3.2f, 0, 0, -0.1f)},
        {"over the top pole", Make(200, -0.5f, 0.05f, 0, 0, -0.1f), Make(200, -0.5f + pi, 0.05f, 0, 0, 0.1f)},
        {"east over pi", Make(200, 3.1f, 1.0f, 0, 0.1f, 0), Make(200, 3.2f - 2 * pi, 1.0f, 0, 0.1f, 0)},
        {"west under -pi", Make(200, -3.1f, 1.0f, 0, -0.1f, 0), Make(200, -3.2f + 2 * pi, 1.0f, 0, -0.1f, 0)},
        {"bounce on the surface", Make(150.5f, 0, 1.0f, -1, 0, 0), Make(150, 0, 1.0f, 0.8f, 0, 0)},
        {"rebound below 0.01 rests", Make(150.005f, 0, 1.0f, -0.0124f, 0, 0), Make(150, 0, 1.0f, 0, 0, 0)},
        {"rebound of 0.01 or more stays", Make(150.005f, 0, 1.0f, -0.0126f, 0, 0), Make(150, 0, 1.0f, 0.01008f, 0, 0)},
        {"resting stays", Make(150, 0, 1.0f, 0, 0, 0), Make(150, 0, 1.0f, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        Body b = c.start;
        b.Move();
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(b.Radius, c.end.Radius, 1e-4);
        EXPECT_NEAR(b.Longitude, c.end.Longitude, 1e-5);
        EXPECT_NEAR(b.Polar, c.end.Polar, 1e-5);
        EXPECT_NEAR(b.VRadius, c.end.VRadius, 1e-6);
        EXPECT_NEAR(b.VLongitude, c.end.VLongitude, 1e-6);
        EXPECT_NEAR(b.VPolar, c.end.VPolar, 1e-6);
    }
    // 2 pi - 3.2: the worked case of a crossing of the bottom pole.
    Body b = Make(200, 0, 3.1f, 0, 0, 0.1f);
    b.Move();
    EXPECT_NEAR(b.Polar, 3.0832f, 1e-4);
}

TEST(BodyMotion, WrapTakesOneTurnAtMost) {
    EXPECT_FLOAT_EQ(Wrap(kPi), kPi);
    EXPECT_FLOAT_EQ(Wrap(-kPi), -kPi);
    EXPECT_NEAR(Wrap(4.0f), 4.0f - 2 * kPi, 1e-6);
    EXPECT_NEAR(Wrap(-4.0f), -4.0f + 2 * kPi, 1e-6);
    EXPECT_NEAR(Wrap(10.0f), 10.0f - 2 * kPi, 1e-5);  // still above pi: one turn only
}

TEST(Projection, NearHalfIncludesBothQuarterTurns) {
    struct Case {
        float camera, longitude;
        bool near;
    } cases[] = {
        {0, kPi / 2, true},
        {0, -kPi / 2, true},
        {0, std::nextafter(kPi / 2, 4.0f), false},
        {0, std::nextafter(-kPi / 2, -4.0f), false},
        {0, 2.0f, false},
        {3.0f, -3.0f, true},  // 0.28 apart across the date line
        {1.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        CameraLongitude = c.camera;
        Body b = Make(150, c.longitude, 1.0f, 0, 0, 0);
        EXPECT_EQ(b.IsNear(), c.near) << "camera " << c.camera << " longitude " << c.longitude;
    }
}

TEST(Projection, ScreenPointsTruncateTowardZero) {
    struct Case {
        float camera, longitude, polar, rho;
        ScreenPoint p;
    } cases[] = {
        {0, 0, kPi / 2, 150, {320, 240}},
        {0, kPi / 2, kPi / 2, 150, {469, 240}},  // 469.99998
        {0, -kPi / 2, kPi / 2, 150, {170, 240}},
        {0, 0, 0, 150, {320, 90}},
        {0, 0, kPi, 150, {320, 389}},
        {0, 0, kPi / 4, 214, {320, 88}},  // the saucer at a new game
        {0, 0, kPi / 4, 246, {320, 66}},
        {0.5f, 0, kPi / 2, 150, {248, 240}},  // 320 - 71.9
    };
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        CameraLongitude = c.camera;
        Body b = Make(c.rho, c.longitude, c.polar, 0, 0, 0);
        const ScreenPoint p = b.ScreenAt(c.rho);
        EXPECT_EQ(p, c.p) << c.longitude << " " << c.polar << ": got " << p.x << "," << p.y;
    }
}

TEST(Projection, GlowNarrowsToTheLimbAndTurnsByTheUnwrappedDifference) {
    fendro_test::Facades f;
    fendro_test::ResetGame();
    struct Case {
        float camera, longitude, polar;
        double k;
        std::string sprite;
    } cases[] = {
        {0, 0, kPi / 2, 0.8, "DrawRegionStretchedRotated 0 320 240 0 0 64 64 56 56 0.000 0"},
        {0, 0, kPi / 4, 1.0, "DrawRegionStretchedRotated 0 320 133 0 0 64 64 70 51 0.000 0"},
        {0, 1.0f, kPi / 4, 1.0, "DrawRegionStretchedRotated 0 409 133 0 0 64 64 40 51 -0.533 0"},
        // 6 radians apart unwrapped (-0.28 wrapped): the turn follows sin(3), not sin(-0.14).
        {-3.0f, 3.0f, kPi / 4, 1.0, "DrawRegionStretchedRotated 0 290 133 0 0 64 64 67 51 -0.157 0"},
        {0, kPi, kPi / 4, 1.0, "DrawRegionStretchedRotated 0 319 133 0 0 64 64 -57 51 -1.111 0"},  // far: mirrored
    };
    for (const Case& c : cases) {
        CameraLongitude = c.camera;
        Body b = Make(150, c.longitude, c.polar, 0, 0, 0);
        f.draw.log.clear();
        b.DrawGlow(150, c.k);
        EXPECT_EQ(f.draw.log, Log{c.sprite}) << c.longitude;
    }
}

TEST(Camera, StepsFourPercentTheShortWayRound) {
    fendro_test::ResetGame();
    TheUfo.Longitude = 1.0f;
    FollowCamera();
    EXPECT_NEAR(CameraLongitude, 0.04f, 1e-6);
    CameraLongitude = 3.0f;
    TheUfo.Longitude = -3.0f;  // 0.283 further east across the date line
    FollowCamera();
    EXPECT_NEAR(CameraLongitude, 3.0f + (2 * kPi - 6.0f) * 0.04f, 1e-5);
    CameraLongitude = 3.14f;
    TheUfo.Longitude = -2.0f;
    FollowCamera();  // past pi: wrapped
    EXPECT_NEAR(CameraLongitude, 3.14f + Wrap(-5.14f) * 0.04f - 2 * kPi, 1e-5);
}

}  // namespace
