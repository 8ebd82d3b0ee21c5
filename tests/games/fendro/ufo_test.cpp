// The saucer: steering, the beam's heat and lock-out, what the results leave it, and its drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "games/fendro/Creatures.h"
#include "tests/games/fendro/FendroFixture.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Ufo.h"

namespace {

using fendro_test::Log;

class Saucer : public ::testing::Test {
protected:
    void SetUp() override { fendro_test::ResetGame(); }
    // Frames of ControlUfo and MoveUfo with Z held or not.
    void Frames(int n, bool z) {
        for (int i = 0; i < n; ++i) {
            f.input.Set(kKeyZ, z ? 1 + i : 0);
            ControlUfo();
            MoveUfo();
        }
    }
    int Plays(int sound) const {
        int n = 0;
        for (const std::string& s : f.sound.log) n += s == fendro_test::Format("Play %d 0", sound);
        return n;
    }
    fendro_test::Facades f;
};

// 150 frames of fire lock the beam for 150 frames: the frame that sets the lock already cools and
// sounds the alarm, and with Z held on the beam fires again in the frame after the heat is gone.
TEST_F(Saucer, HeldFireLocksTheBeamFor150Frames) {
    Frames(149, true);
    EXPECT_TRUE(TheUfo.BeamReady);
    EXPECT_TRUE(TheUfo.BeamOn);
    EXPECT_EQ(Plays(kSndOverheat), 0);
    Frames(1, true);  // the 150th frame of fire: locked, and cooling at once
    EXPECT_FALSE(TheUfo.BeamReady);
    EXPECT_FALSE(TheUfo.BeamOn);
    EXPECT_EQ(TheUfo.Heat, 149);
    EXPECT_EQ(Plays(kSndBeam), 150);
    EXPECT_EQ(Plays(kSndOverheat), 1);
    Frames(148, true);  // Z held on: the beam stays off and cools, the alarm sounding every frame
    EXPECT_FALSE(TheUfo.BeamReady);
    EXPECT_FALSE(TheUfo.BeamOn);
    EXPECT_EQ(TheUfo.Heat, 1);
    Frames(1, true);  // the 150th frame of the lock: cool again
    EXPECT_TRUE(TheUfo.BeamReady);
    EXPECT_FALSE(TheUfo.BeamOn);
    EXPECT_EQ(TheUfo.Heat, 0);
    EXPECT_EQ(Plays(kSndOverheat), 150);
    EXPECT_EQ(Plays(kSndBeam), 150);
    int particles = 0;
    for (const Effect& e : EffectTable) particles += e.Type == kEffectBeam;
    EXPECT_EQ(particles, 150);  // one a frame of fire, none while locked
    Frames(1, true);
    EXPECT_TRUE(TheUfo.BeamOn);
    EXPECT_EQ(TheUfo.Heat, 1);
    EXPECT_EQ(Plays(kSndBeam), 151);
    EXPECT_EQ(Plays(kSndOverheat), 150);
}

TEST_F(Saucer, PausesLetTheHeatFallWhileReady) {
    Frames(100, true);
    Frames(40, false);
    EXPECT_EQ(TheUfo.Heat, 60);
    EXPECT_TRUE(TheUfo.BeamReady);
    EXPECT_FALSE(TheUfo.BeamOn);
    Frames(89, true);
    EXPECT_TRUE(TheUfo.BeamReady);
    Frames(1, true);
    EXPECT_FALSE(TheUfo.BeamReady);
    Frames(200, false);
    EXPECT_EQ(TheUfo.Heat, 0);  // never below 0
}

TEST_F(Saucer, SteeringByTheArrows) {
    struct Case {
        std::vector<int> held;
        float vLongitude, vPolar;  // after one frame of control and motion
    } cases[] = {
        {{}, 0, 0},
        {{kKeyRight}, 0.006f * 0.99f, 0},
        {{kKeyLeft}, -0.006f * 0.99f, 0},
        {{kKeyRight, kKeyLeft}, 0.006f * 0.99f, 0},
        {{kKeyDown}, 0, 0.006f * 0.99f},
        {{kKeyUp}, 0, -0.006f * 0.99f},
        {{kKeyUp, kKeyDown}, 0, 0.006f * 0.99f},
    };
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        for (int k : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) f.input.Set(k, 0);
        for (int k : c.held) f.input.Set(k, -1);  // the frame of release still counts as held
        ControlUfo();
        MoveUfo();
        EXPECT_NEAR(TheUfo.VLongitude, c.vLongitude, 1e-7) << c.held.size();
        EXPECT_NEAR(TheUfo.VPolar, c.vPolar, 1e-7) << c.held.size();
        EXPECT_NEAR(TheUfo.Longitude, c.vLongitude, 1e-7);
        EXPECT_NEAR(TheUfo.Polar, kPi / 4 + c.vPolar, 1e-6);
        EXPECT_EQ(TheUfo.Radius, 214.0f);
    }
    // Held on, the speed approaches 0.02 a frame; let go, it falls away.
    fendro_test::ResetGame();
    f.input.Set(kKeyRight, 5);
    for (int i = 0; i < 100; ++i) ControlUfo(), MoveUfo();
    EXPECT_NEAR(TheUfo.VLongitude, 0.99 * 0.006 / (1 - 0.99 * 0.7), 1e-5);  // v = 0.99 (v + (0.02 - v) 0.3)
    // Let go: 0.15 of the speed goes in the control, then the drift takes 0.01 of the rest.
    const float held = TheUfo.VLongitude;
    f.input.Set(kKeyRight, 0);
    ControlUfo(), MoveUfo();
    EXPECT_NEAR(TheUfo.VLongitude, held * 0.85f * 0.99f, 1e-7);
    for (int i = 0; i < 100; ++i) ControlUfo(), MoveUfo();
    EXPECT_LT(std::fabs(TheUfo.VLongitude), 1e-6);
}

TEST_F(Saucer, DuringTheResultsOnlyTheCoolingGoesOn) {
    RoundTimer = 0;
    TheUfo.VLongitude = 0.01f;
    f.input.Set(kKeyZ, 3);
    f.input.Set(kKeyRight, 3);
    ControlUfo();
    MoveUfo();
    EXPECT_NEAR(TheUfo.VLongitude, 0.0099f, 1e-7);  // no steering: only the drift of MoveUfo
    EXPECT_FALSE(TheUfo.BeamOn);
    EXPECT_TRUE(f.sound.log.empty());
    TheUfo.BeamReady = false;
    TheUfo.Heat = 2;
    ControlUfo();
    ControlUfo();
    EXPECT_EQ(f.sound.log, (Log{"Play 2 0", "Play 2 0"}));
    EXPECT_TRUE(TheUfo.BeamReady);
}

TEST_F(Saucer, DrawingByBeamState) {
    // At a new game the saucer is over (320, 88); the ground below it at (320, 133), the tip at (320, 66).
    const Log glows = {"DrawRegionStretchedRotated 0 320 88 0 0 64 64 56 40 0.000 0",
                       "DrawRegionStretchedRotated 0 320 77 0 0 64 64 35 25 0.000 0"};
    struct Case {
        bool ready, on;
        int heat;
        Log drawn;
    } cases[] = {
        {true,
         false,
         0,
         {"DrawLineSegment 320 133 320 66 FFFAFAFA 2.000 0", "SetTextureTint 0 66AAFFFF", "SetBlendMode 1", glows[0],
          glows[1], "SetBlendMode 0", "FillCircle 320 66 10 FFFAFAFA", "SetTextureTint 0 FFFFFFFF"}},
        {true,
         true,
         75,
         {"DrawLineSegment 320 133 320 66 FFFA7D7D 5.000 0", "SetTextureTint 0 66AAFFFF", "SetBlendMode 1", glows[0],
          glows[1], "SetBlendMode 0", "FillCircle 320 66 10 FFFA7D7D", "SetTextureTint 0 FFFFFFFF"}},
        {false,
         false,
         150,
         {"DrawLineSegment 320 133 320 66 FFFA0000 2.000 0", "SetTextureTint 0 77FF0000", "SetBlendMode 1", glows[0],
          glows[1], "SetBlendMode 0", "FillCircle 320 66 10 FFFA0000", "SetTextureTint 0 FFFFFFFF",
          "DrawTextColored 1 320 88 FFFFDDCC リロード中！"}},
    };
    for (const Case& c : cases) {
        TheUfo.BeamReady = c.ready;
        TheUfo.BeamOn = c.on;
        TheUfo.Heat = c.heat;
        f.draw.log.clear();
        DrawUfo();
        EXPECT_EQ(f.draw.log, c.drawn) << "heat " << c.heat;
    }
}

}  // namespace
