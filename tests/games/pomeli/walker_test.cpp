// The walker on a synthetic back screen: flicks, walking, landing, steps, head and front probes;
// the scroll by dragging; a light as a foothold; the fairy's cursor handling.
#include <cmath>

#include "PomeliFixture.h"
#include "Resources.h"

namespace {

using pomeli_test::PomeliTest;

constexpr int kFloor = 300;  // top row of the ground

// One walker frame as a stage runs it: the terrain drawn, the feet probe read, the move.
template <class Terrain>
void Step(PlayerData& p, Terrain terrain, int dx = 0, int dy = 0) {
    kit::ClearBackScreen();
    terrain();
    p.ProbeColor = kit::ReadPixel(static_cast<int>(p.X), static_cast<int>(p.Y + 48));
    p.Move(dx, dy);
}

void Floor() { kit::DrawBox(0, kFloor, 640, 480, 0xFFFFFF, true); }

// A walker standing on the floor at x.
PlayerData Standing(double x) {
    PlayerData p;
    p.X = x;
    p.Y = kFloor - 48;
    p.Speed = 0;
    return p;
}

TEST_F(PomeliTest, FlicksStartAndStopTheWalker) {
    struct Case {
        int start, dx, dy, buttons, expected;
    };
    const Case cases[] = {
        {PlayerData::kStand, 61, 0, 0, PlayerData::kWalkRight},
        {PlayerData::kStand, 60, 0, 0, PlayerData::kStand},
        {PlayerData::kStand, -61, 0, 0, PlayerData::kWalkLeft},
        {PlayerData::kStand, -60, 0, 0, PlayerData::kStand},
        {PlayerData::kWalkRight, 0, -41, 0, PlayerData::kStand},
        {PlayerData::kWalkRight, 0, -40, 0, PlayerData::kWalkRight},
        {PlayerData::kStand, 61, -41, 0, PlayerData::kStand},  // the upward flick wins
        {PlayerData::kWalkLeft, 61, 0, 0, PlayerData::kWalkRight},
        {PlayerData::kStand, 61, 0, kit::kMouseLeft, PlayerData::kStand},  // a drag, not a flick
        {PlayerData::kWalkRight, 0, -41, kit::kMouseLeft, PlayerData::kWalkRight},
    };
    for (const Case& k : cases) {
        PlayerData p = Standing(320);
        p.Direction = k.start;
        mouse.Buttons(k.buttons);
        Step(p, Floor, k.dx, k.dy);
        EXPECT_EQ(p.Direction, k.expected) << k.dx << "," << k.dy << " buttons " << k.buttons;
    }
}

TEST_F(PomeliTest, TheWalkerWalksAPixelAFrameAndStopsAtTheSideEdges) {
    PlayerData p = Standing(590);
    p.Direction = PlayerData::kWalkRight;
    Step(p, Floor);
    Step(p, Floor);
    EXPECT_EQ(p.X, 592);
    EXPECT_EQ(p.Direction, PlayerData::kWalkRight);
    Step(p, Floor);  // one more pixel, then it stops
    EXPECT_EQ(p.X, 593);
    EXPECT_EQ(p.Direction, PlayerData::kStand);
    EXPECT_FALSE(p.Facing);
    PlayerData q = Standing(49);
    q.Direction = PlayerData::kWalkLeft;
    Step(q, Floor);
    EXPECT_EQ(q.X, 48);
    EXPECT_TRUE(q.Facing);
    EXPECT_EQ(q.Direction, PlayerData::kWalkLeft);
    Step(q, Floor);
    EXPECT_EQ(q.X, 47);
    EXPECT_EQ(q.Direction, PlayerData::kStand);
    // The legs swing by a phase of 0.2 a frame while walking (the frame that stops is drawn
    // standing), and keep it while standing.
    EXPECT_NEAR(q.WalkPhase, 0.2, 1e-12);
    Step(q, Floor);
    EXPECT_NEAR(q.WalkPhase, 0.2, 1e-12);
}

TEST_F(PomeliTest, AFallingWalkerLandsOnTheFirstWhiteAndRestsOnIt) {
    PlayerData p;  // from (320, 240) at 3 pixels a frame, faster by 0.2 a frame
    int frames = 0;
    while (!(p.Speed == 0 && static_cast<int>(p.Y + 48) == kFloor) && frames < 100) {
        Step(p, Floor);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    double y = p.Y;
    for (int i = 0; i < 10; ++i) Step(p, Floor);
    EXPECT_EQ(p.Y, y);
    EXPECT_EQ(p.Speed, 0);
    EXPECT_EQ(static_cast<int>(p.Y + 48), kFloor);
}

TEST_F(PomeliTest, StepsOfFourPixelsTakeOneFrameAndOfSixTwo) {
    for (int h : {4, 6}) {
        auto terrain = [h] {
            Floor();
            kit::DrawBox(321, kFloor - h, 640, kFloor, 0xFFFFFF, true);
        };
        PlayerData p = Standing(320);
        p.Direction = PlayerData::kWalkRight;
        Step(p, terrain);
        EXPECT_EQ(p.X, 321);
        EXPECT_EQ(p.Y + 48, kFloor - 4) << "step " << h;
        Step(p, terrain);
        EXPECT_EQ(p.Y + 48, kFloor - h) << "step " << h;
        EXPECT_EQ(p.Direction, PlayerData::kWalkRight);
    }
}

TEST_F(PomeliTest, AHeadInsideGroundIsNotLifted) {
    // Sunk two pixels into the floor: each step up reads the head probe 47 pixels above the body's
    // centre first (row 207 at first, then 206, ...), and only a white step below lifts it.
    struct Case {
        int whiteRow;  // the one white row above the walker
        double y;      // where the landing leaves it
    };
    const Case cases[] = {{207, kFloor - 46}, {208, kFloor - 48}, {206, kFloor - 47}};
    for (const Case& k : cases) {
        auto terrain = [&] {
            Floor();
            kit::DrawBox(0, k.whiteRow, 640, k.whiteRow + 1, 0xFFFFFF, true);
        };
        PlayerData p = Standing(320);
        p.Y += 2;
        Step(p, terrain);
        EXPECT_EQ(p.Y, k.y) << "white row " << k.whiteRow;
        EXPECT_EQ(p.Speed, 0);
    }
}

TEST_F(PomeliTest, AWallAtTheFrontProbeStopsTheWalker) {
    struct Case {
        int direction, wallX, top, bottom;  // the wall's column and rows
        bool stops;
    };
    const int head = kFloor - 96;  // the probe's row, 48 above the body's centre
    const Case cases[] = {
        {PlayerData::kWalkRight, 361, kFloor - 100, kFloor, true},  // X 321 after the step: the probe at 361
        {PlayerData::kWalkRight, 362, kFloor - 100, kFloor, false},
        {PlayerData::kWalkLeft, 279, kFloor - 100, kFloor, true},  // X 319: the probe at 279
        {PlayerData::kWalkLeft, 278, kFloor - 100, kFloor, false},
        {PlayerData::kWalkRight, 361, head, head + 1, true},
        {PlayerData::kWalkRight, 361, head + 1, kFloor, false},
        {PlayerData::kWalkRight, 361, head - 10, head, false},
    };
    for (const Case& k : cases) {
        auto terrain = [&] {
            Floor();
            kit::DrawBox(k.wallX, k.top, k.wallX + 1, k.bottom, 0xFFFFFF, true);
        };
        PlayerData p = Standing(320);
        p.Direction = k.direction;
        Step(p, terrain);
        EXPECT_EQ(p.Direction == PlayerData::kStand, k.stops)
            << k.direction << " wall at " << k.wallX << " rows " << k.top << ".." << k.bottom - 1;
    }
}

// A stage with nothing but the default walker at (320, 240), the cursor parked in a corner.
class StagePlay : public PomeliTest {
protected:
    void SetUp() override {
        PomeliTest::SetUp();
        mouse.Set(40, 40);
    }
};

TEST_F(StagePlay, ALightIsAFootholdWhileItLasts) {
    auto stage = Stage(10, {});
    stage->State = GameMain::kPlay;
    // Over the dark background the light stays pure white on the mask while 255 - Age + 0x40 >= 255.
    stage->PlaceObject(320, 300, kListEffects, kLongLived, kLight);
    int stoodFrames = 0;
    for (int i = 0; i < 120; ++i) {
        Frame(*stage);
        if (stage->Hero.Speed == 0) ++stoodFrames;
    }
    EXPECT_GT(stoodFrames, 40);
    EXPECT_LE(stoodFrames, 66);
    EXPECT_GT(stage->Hero.Y, 400);  // and then it fell
}

TEST_F(StagePlay, DragsSetTheScrollVelocity) {
    struct Case {
        int dx, buttons;
        double vx;
    };
    const Case cases[] = {
        {30, kit::kMouseLeft, 3.5},  // 0.12 * 30, less the friction of the same frame
        {-30, kit::kMouseLeft, -3.5},
        {21, kit::kMouseLeft, 2.42},
        {20, kit::kMouseLeft, 0},
        {60, kit::kMouseLeft, 0},
        {59, kit::kMouseLeft, 0.12 * 59 - 0.1},
        {70, kit::kMouseLeft, 0},
        {30, 0, 0},
    };
    for (const Case& k : cases) {
        auto stage = Stage(10, {});
        stage->Cursor.PrevMouseX = 200;
        stage->Cursor.MouseX = 200 + k.dx;
        mouse.Buttons(k.buttons);
        stage->ControlView(FairyCursor::kMoved);
        EXPECT_NEAR(stage->ScrollVX, k.vx, 1e-9) << k.dx;
        EXPECT_NEAR(stage->ScrollVY, 0, 1e-9);
    }
}

TEST_F(StagePlay, TheScrollVelocityRunsDownAndStopsAtTheWalkersLimits) {
    auto stage = Stage(10, {});
    stage->ScrollX = -1000;
    stage->ScrollVX = 3.5;
    mouse.Buttons(0);
    for (int i = 0; i < 34; ++i) stage->ControlView(FairyCursor::kStill);
    EXPECT_NEAR(stage->ScrollVX, 0.1, 1e-9);
    stage->ControlView(FairyCursor::kStill);
    EXPECT_NEAR(stage->ScrollVX, 0, 1e-9);
    stage->ControlView(FairyCursor::kStill);
    EXPECT_EQ(stage->ScrollVX, 0);  // it stops at 0, never turning
    // With the walker at screen x 60 a leftward velocity is cancelled, a rightward one stays.
    stage->Hero.X = 60;
    stage->ScrollVX = -2;
    stage->ControlView(FairyCursor::kStill);
    EXPECT_EQ(stage->ScrollVX, 0);
    stage->ScrollVX = 2;
    const double scroll = stage->ScrollX;
    stage->ControlView(FairyCursor::kStill);
    EXPECT_NEAR(stage->ScrollVX, 1.9, 1e-9);
    EXPECT_NEAR(stage->Hero.X, 61.9, 1e-9);  // the walker moves with the scroll
    EXPECT_NEAR(stage->ScrollX, scroll + 1.9, 1e-9);
}

TEST_F(StagePlay, ARightButtonHeldWhileMovingPutsLights) {
    auto stage = Stage(10, {});
    stage->ScrollX = -100;
    stage->Cursor.MouseX = 200;
    stage->Cursor.MouseY = 150;
    mouse.Buttons(kit::kMouseRight);
    stage->ControlView(FairyCursor::kMoved);
    int lights = 0, sparks = 0;
    for (const EfectData& e : stage->Effects) {
        if (!e.Active) continue;
        if (e.Kind == kLight) {
            ++lights;
            EXPECT_EQ(e.X, 300);  // in world pixels
            EXPECT_EQ(e.Y, 150);
        }
        if (e.Kind == kSpark) ++sparks;
    }
    EXPECT_EQ(lights, 1);
    EXPECT_EQ(sparks, 1);
    stage->ControlView(FairyCursor::kStill);  // the mouse still: nothing is put but the trail
    lights = 0;
    for (const EfectData& e : stage->Effects) lights += e.Active && e.Kind == kLight;
    EXPECT_EQ(lights, 1);
}

TEST_F(StagePlay, ThePauseButtonCapturesTheFrameAndThePauseMenuContinuesOrLeaves) {
    auto stage = Stage(10, {{5, 6, 1, 0}, {6, 6, 1, 0}, {7, 6, 1, 0}});
    SkipFadeIn(*stage);
    mouse.Set(600, 30, kit::kMouseLeft);
    Frame(*stage);
    ASSERT_EQ(stage->State, GameMain::kPause);
    const double y = stage->Hero.Y;
    const int frame = stage->FrameCounter;
    mouse.Set(300, 300);
    for (int i = 0; i < 10; ++i) Frame(*stage);
    EXPECT_EQ(stage->Hero.Y, y);                 // the stage stands still
    EXPECT_EQ(stage->FrameCounter, frame + 10);  // but its time runs
    mouse.Set(480, 200, kit::kMouseLeft);        // the right button: play goes on
    Frame(*stage);
    EXPECT_EQ(stage->State, GameMain::kPlay);
    mouse.Set(600, 30, kit::kMouseLeft);
    Frame(*stage);
    mouse.Set(160, 200, kit::kMouseLeft);  // the left button: the stage is left
    Frame(*stage);
    EXPECT_EQ(stage->State, GameMain::kLeave);
    mouse.Set(300, 300);
    int n = 0, frames = 0;
    while ((n = Frame(*stage)) == kModeStay && frames++ < 100) {
    }
    EXPECT_EQ(n, kModeSelectWorld1);
}

TEST_F(StagePlay, ThePauseButtonAndThePauseMenusButtonsByArea) {
    struct Case {
        int x, y;
        bool pauses;
    };
    const Case corner[] = {{577, 63, true}, {639, 0, true}, {576, 30, false}, {600, 64, false}};
    for (const Case& k : corner) {
        auto stage = Stage(10, {{5, 6, 1, 0}, {6, 6, 1, 0}, {7, 6, 1, 0}});  // ground under the walker
        mouse.Set(40, 40);
        SkipFadeIn(*stage);
        mouse.Set(k.x, k.y, kit::kMouseLeft);
        Frame(*stage);
        EXPECT_EQ(stage->State == GameMain::kPause, k.pauses) << k.x << "," << k.y;
    }
    struct Menu {
        int x, y, state;
    };
    const Menu menu[] = {
        {41, 137, GameMain::kLeave},  {279, 263, GameMain::kLeave}, {40, 200, GameMain::kPause},
        {280, 200, GameMain::kPause}, {41, 136, GameMain::kPause},  {41, 264, GameMain::kPause},
        {361, 137, GameMain::kPlay},  {599, 263, GameMain::kPlay},  {360, 200, GameMain::kPause},
        {600, 200, GameMain::kPause}, {361, 264, GameMain::kPause},
    };
    for (const Menu& k : menu) {
        auto stage = Stage(10, {{5, 6, 1, 0}, {6, 6, 1, 0}, {7, 6, 1, 0}});  // ground under the walker
        mouse.Set(40, 40);
        SkipFadeIn(*stage);
        mouse.Set(600, 30, kit::kMouseLeft);
        Frame(*stage);
        mouse.Set(300, 300);
        Frame(*stage);
        mouse.Set(k.x, k.y, kit::kMouseLeft);
        Frame(*stage);
        EXPECT_EQ(stage->State, k.state) << k.x << "," << k.y;
    }
}

TEST_F(StagePlay, TheViewStopsAtTheWalkersLinesAndAFallBelow800IsAMiss) {
    struct Case {
        double x, y, vx, vy;
        bool keepsX, keepsY;
    };
    // After the friction of the frame: 2 becomes 1.9.
    const Case cases[] = {
        {63.9, 240, -2, 0, false, true}, {64, 240, -2, 0, true, true},    {576.1, 240, 2, 0, false, true},
        {576, 240, 2, 0, true, true},    {300, 95.9, 0, -2, true, false}, {300, 96, 0, -2, true, true},
        {300, 384.1, 0, 2, true, false}, {300, 384, 0, 2, true, true},    {63.9, 240, 2, 0, true, true},
    };
    for (const Case& k : cases) {
        auto stage = Stage(10, {});
        stage->State = GameMain::kPlay;
        stage->ScrollX = stage->ScrollY = -1000;
        stage->Hero.X = k.x;
        stage->Hero.Y = k.y;
        stage->ScrollVX = k.vx;
        stage->ScrollVY = k.vy;
        mouse.Buttons(0);
        stage->ControlView(FairyCursor::kStill);
        EXPECT_EQ(stage->ScrollVX != 0, k.keepsX && k.vx != 0) << k.x << "," << k.y;
        EXPECT_EQ(stage->ScrollVY != 0, k.keepsY && k.vy != 0) << k.x << "," << k.y;
    }
    for (double y : {800.0, 800.01}) {
        auto stage = Stage(10, {});
        stage->State = GameMain::kPlay;
        stage->Hero.Y = y;
        stage->ControlView(FairyCursor::kStill);
        EXPECT_EQ(stage->State, y > 800 ? GameMain::kMiss : GameMain::kPlay) << y;
    }
}

TEST_F(StagePlay, AFallOutOfTheScreenRestartsTheStage) {
    auto stage = Stage(21, {});
    SkipFadeIn(*stage);
    int n = 0, frames = 0;
    while ((n = Frame(*stage)) == kModeStay && frames++ < 300) {
    }
    EXPECT_EQ(n, 21);
}

TEST_F(PomeliTest, TheCursorIsHeldInsideTheWindowOneWarpAtATime) {
    FairyCursor c;
    mouse.Set(10, 460);
    EXPECT_EQ(c.Update(false), FairyCursor::kMoved);
    EXPECT_EQ(c.MouseX, 10);  // the read position stands for this frame
    EXPECT_EQ(c.MouseY, 460);
    ASSERT_EQ(mouse.warps.size(), 2u);
    EXPECT_EQ(mouse.warps[0], std::make_pair(32, 460));
    EXPECT_EQ(mouse.warps[1], std::make_pair(10, 448));
    c.Update(false);
    EXPECT_EQ(c.MouseX, 10);
    EXPECT_EQ(c.MouseY, 448);
    c.Update(false);  // the next frame brings x to 32
    EXPECT_EQ(c.MouseX, 32);
    FairyCursor editor;
    mouse.warps.clear();
    mouse.Set(5, 5);
    editor.Update(true);
    EXPECT_TRUE(mouse.warps.empty());
}

TEST_F(PomeliTest, TrailsArePutBesideTheFairyWithinSixteenPixelsTheXOffsetDrawnFirst) {
    auto stage = Stage(10, {});
    stage->Cursor.FairyX = 200.5;
    stage->Cursor.FairyY = 100.25;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        kit::SeedRandom(seed);
        const int dx = kit::Random(32), dy = kit::Random(32);
        kit::SeedRandom(seed);
        for (EfectData& e : stage->Effects) e.Active = false;
        stage->PutTrail();
        const EfectData& t = stage->Effects[0];
        EXPECT_EQ(t.Kind, kTrail);
        EXPECT_EQ(t.Mode, kShortLived);
        EXPECT_EQ(t.X, 200.5 + dx - 16) << seed;
        EXPECT_EQ(t.Y, 100.25 + dy - 16) << seed;
    }
}

TEST_F(PomeliTest, AHeldButtonKeepsTheFairyWhereItIs) {
    FairyCursor c;
    c.FairyX = 100;
    c.FairyY = 100;
    mouse.Set(300, 100);
    EXPECT_EQ(c.Update(false), FairyCursor::kMoved);
    EXPECT_NEAR(c.FairyX, 103, 1e-9);
    EXPECT_EQ(c.Update(false), FairyCursor::kStill);
    mouse.Set(300, 100, kit::kMouseLeft);
    double x = c.FairyX;
    EXPECT_EQ(c.Update(false), FairyCursor::kLeftHeld);
    EXPECT_EQ(c.FairyX, x);
}

}  // namespace
