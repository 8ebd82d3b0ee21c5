// Stage objects and effects: contact distances, turrets, bullets, droppers, hazard walkers,
// chasers, effect lives and the full pool, and the goal's save.
#include <sys/stat.h>

#include <cmath>
#include <cstring>

#include "ClearData.h"
#include "PomeliFixture.h"
#include "Resources.h"

namespace {

using pomeli_test::GetFile;
using pomeli_test::PomeliTest;
using pomeli_test::PutFile;

class Objects : public PomeliTest {
protected:
    void SetUp() override {
        PomeliTest::SetUp();
        stage = Stage(12, {});
        stage->State = GameMain::kPlay;
        stage->ScrollX = -100;
        stage->ScrollY = -50;
        mouse.Set(40, 40);
    }
    // Puts the walker at a world position.
    void WalkerAt(double wx, double wy) {
        stage->Hero.X = wx + stage->ScrollX;
        stage->Hero.Y = wy + stage->ScrollY;
    }
    EnemyData& Place(int kind, double x, double y) {
        stage->PlaceObject(x, y, kListObjects, kind, kind);
        for (int i = kPoolSize - 1; i >= 0; --i)
            if (stage->Objects[i].Active) return stage->Objects[i];
        return stage->Objects[0];
    }
    int Count(int kind) const {
        int n = 0;
        for (const EnemyData& o : stage->Objects) n += o.Active && o.Kind == kind;
        return n;
    }
    std::unique_ptr<GameMain> stage;
};

TEST_F(Objects, ContactAtOneLessThanTheDistanceAndNotAtIt) {
    struct Case {
        int kind, distance, state;
    };
    const Case cases[] = {
        {kGoal, 32, GameMain::kLeave},        {kDropper, 32, GameMain::kMiss}, {kDropperHeavy, 32, GameMain::kMiss},
        {kTurret, 32, GameMain::kMiss},       {kBullet, 32, GameMain::kMiss},  {kChaser, 56, GameMain::kMiss},
        {kHazardWalker, 40, GameMain::kMiss},
    };
    for (const Case& k : cases) {
        for (int axis = 0; axis < 2; ++axis) {
            for (int gap : {k.distance - 1, k.distance}) {
                SetUp();
                Place(k.kind, 500, 300);
                // Fractions are cut before the test: 0.9 more makes no contact of its own.
                WalkerAt(500 + (axis == 0 ? gap + 0.9 : 0), 300 + (axis == 1 ? gap + 0.9 : 0));
                kit::ClearBackScreen();
                stage->Draw();
                bool touched = stage->State != GameMain::kPlay;
                EXPECT_EQ(touched, gap < k.distance) << "kind " << k.kind << " axis " << axis << " gap " << gap;
                if (touched) {
                    EXPECT_EQ(stage->State, k.state) << "kind " << k.kind;
                }
            }
        }
    }
}

TEST_F(Objects, TurretsFireARingOfSixEvery120FramesWhenTheWalkerIsNear) {
    struct Case {
        int frame;
        double side;  // the walker's screen distance to the side of the turret
        bool fires;
    };
    const Case cases[] = {{1, 95, true},   {121, -95, true}, {241, 0, true}, {2, 0, false},
                          {120, 0, false}, {1, 96, false},   {1, -96, false}};
    for (const Case& k : cases) {
        SetUp();
        EnemyData& turret = Place(kTurret, 400, 200);
        WalkerAt(400 + k.side, 200 - 100);
        stage->FrameCounter = k.frame;
        kit::ClearBackScreen();
        stage->Draw();
        ASSERT_EQ(stage->State, GameMain::kPlay);
        EXPECT_EQ(Count(kBullet), k.fires ? 6 : 0) << k.frame << " at " << k.side;
        if (!k.fires) continue;
        const double pi = std::acos(-1.0);
        for (int i = 0; i < 6; ++i) {
            const EnemyData& b = stage->Objects[1 + i];
            EXPECT_NEAR(b.Angle - stage->Objects[1].Angle, i * pi / 3, 1e-12);
            EXPECT_EQ(b.Speed, 1.5);
            // Drawn and moved once since the ring left the turret's centre.
            EXPECT_NEAR(b.X, turret.X + std::cos(b.Angle) * 1.5, 1e-9);
            EXPECT_NEAR(b.Y, turret.Y + std::sin(b.Angle) * 1.5, 1e-9);
        }
        EXPECT_GE(stage->Objects[1].Angle, 0);
        EXPECT_LE(stage->Objects[1].Angle, 6.28);
    }
}

TEST_F(Objects, ABulletLives128FramesAndEndsOnWhite) {
    stage->SpawnBullet(300, 300, 1.5, 0);
    EnemyData& b = stage->Objects[0];
    int frames = 0;
    while (b.Active && frames < 1000) {
        kit::ClearBackScreen();
        b.Update(stage->ScrollX, stage->ScrollY, 0, 0);
        ++frames;
    }
    EXPECT_EQ(frames, 129);
    stage->SpawnBullet(300, 300, 1.5, 0);
    kit::ClearBackScreen();
    // White just where it goes next: (301.5 - 100, 300 - 50) on screen.
    kit::DrawBox(201, 250, 202, 251, 0xFFFFFF, true);
    b.Update(stage->ScrollX, stage->ScrollY, 0, 0);
    EXPECT_FALSE(b.Active);
    EXPECT_EQ(b.ProbeColor, 0xFFFFFF);
}

TEST_F(Objects, BulletsAndDroppersMeetTheVisibleTerrainNotTheMask) {
    // Tile 1 shows brown over its white mask; tile 7 shows pure white.
    auto s = Stage(12, {{4, 4, 1, 0}, {6, 4, 7, 0}});
    s->State = GameMain::kPlay;
    mouse.Set(40, 40);
    s->Hero.X = 600;
    s->Hero.Y = 100;
    s->SpawnBullet(4 * 48 + 24, 4 * 48 + 10, 0.5, 0);
    s->SpawnBullet(6 * 48 + 24, 4 * 48 + 10, 0.5, 0);
    Frame(*s);
    EXPECT_TRUE(s->Objects[0].Active);
    EXPECT_FALSE(s->Objects[1].Active);
}

TEST_F(Objects, ADropperFallsWhenTheWalkerPassesBelowItAndRestsOnWhite) {
    struct Case {
        double dx, dy;
        bool falls;
    };
    // Screen offsets of the walker from the dropper.
    const Case cases[] = {{0, 10, true},    {63, 10, true}, {-63, 10, true}, {64, 10, false},
                          {-64, 10, false}, {0, 0, false},  {0, -10, false}};
    for (const Case& k : cases) {
        SetUp();
        EnemyData& d = Place(kDropper, 300, 100);
        const double y = d.Y;
        for (int i = 0; i < 3; ++i) {
            kit::ClearBackScreen();
            d.Update(stage->ScrollX, stage->ScrollY, 300 + stage->ScrollX + k.dx, 100 + stage->ScrollY + k.dy);
        }
        EXPECT_EQ(d.Falling(), k.falls) << k.dx << "," << k.dy;
        EXPECT_EQ(d.Y > y, k.falls) << k.dx << "," << k.dy;
    }
    // Once falling it lands on the first white it reaches and stays.
    SetUp();
    EnemyData& d = Place(kDropperHeavy, 300, 100);
    const int ground = 300;  // screen row
    auto frame = [&] {
        kit::ClearBackScreen();
        kit::DrawBox(0, ground, 640, 480, 0xFFFFFF, true);
        d.Update(stage->ScrollX, stage->ScrollY, 200, 400);
    };
    // It falls by 0, 0.2, 0.4, ... pixels a frame: 0.1 n (n - 1) in n frames.
    const double top = d.Y;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NEAR(d.Y - top, 9.0, 1e-9);
    EXPECT_NEAR(d.Speed, 2.0, 1e-9);
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_EQ(d.Speed, 0);
    EXPECT_EQ(static_cast<int>(d.Y + stage->ScrollY + 24), ground);
    const double rest = d.Y;
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(d.Y, rest);
    EXPECT_TRUE(d.Falling());  // it never goes back up even with the walker gone
}

TEST_F(Objects, HazardWalkersActOnlyOnScreenAndTurnAtWalls) {
    struct Case {
        double sx, sy;  // screen position
        bool moves;
    };
    const Case cases[] = {{300, 200, true}, {16, 200, false}, {17, 200, true}, {632, 200, false},
                          {631, 200, true}, {300, 16, false}, {300, 17, true}, {-500, 200, false}};
    for (const Case& k : cases) {
        SetUp();
        EnemyData& w = Place(kHazardWalker, k.sx - stage->ScrollX, k.sy - stage->ScrollY);
        WalkerAt(2000, 2000);
        kit::ClearBackScreen();
        stage->Draw();
        EXPECT_EQ(w.X != k.sx - stage->ScrollX, k.moves) << k.sx << "," << k.sy;
        if (k.moves) {
            EXPECT_NEAR(w.X, k.sx - stage->ScrollX - 0.3, 1e-9);  // it starts walking left
            EXPECT_NEAR(w.Speed, 0.2, 1e-9);
        }
    }
    // Falling from 10 pixels above a floor, it rests with its feet (24 below its centre) on the
    // floor's first row; a wall one pixel wide 24 to the side it walks to turns it, one a pixel
    // further does not.
    struct Wall {
        bool right;  // walking right (Facing) or left
        int x;       // the wall's column, relative to where the walker is when it looks
        bool turns;
    };
    for (Wall k : {Wall{false, -24, true}, Wall{false, -25, false}, Wall{true, 24, true}, Wall{true, 25, false}}) {
        SetUp();
        EnemyData& w = Place(kHazardWalker, 300 - stage->ScrollX, 266 - stage->ScrollY);
        w.Facing = k.right;
        WalkerAt(2000, 2000);
        bool turned = false;
        for (int i = 0; i < 30 && !turned; ++i) {
            kit::ClearBackScreen();
            kit::DrawBox(0, 300, 640, 480, 0xFFFFFF, true);
            // The wall stands where the walker will be after this frame's step, at its centre's height.
            const int wx = static_cast<int>(w.X + stage->ScrollX + (k.right ? 0.3 : -0.3)) + k.x;
            if (i == 20) kit::DrawBox(wx, 250, wx + 1, 299, 0xFFFFFF, true);
            stage->Draw();
            turned = w.Facing != k.right;
        }
        EXPECT_EQ(w.Speed, 0) << k.x;
        EXPECT_EQ(static_cast<int>(w.Y + stage->ScrollY + 24), 300) << k.x;
        EXPECT_EQ(turned, k.turns) << "wall at " << k.x;
    }
}

TEST_F(Objects, ChasersDriftTowardsTheWalker) {
    EnemyData& c = Place(kChaser, 500, 300);
    WalkerAt(700, 300);
    kit::ClearBackScreen();
    stage->Draw();
    EXPECT_NEAR(c.X, 500.5, 1e-9);
    EXPECT_NEAR(c.Y, 300, 1e-9);
    EXPECT_FALSE(c.Flip);
    WalkerAt(500.5, 500);
    stage->Draw();
    EXPECT_NEAR(c.Y, 300.5, 1e-9);
    EXPECT_TRUE(c.Flip);  // the walker is not to its right
}

TEST_F(PomeliTest, EffectLivesAndTheirFading) {
    struct Case {
        int kind, mode, updates;
    };
    // Drawn in every update while active, the last one included.
    const Case cases[] = {{kSpark, kShortLived, 17}, {kTrail, kShortLived, 17}, {kLight, kLongLived, 257}};
    for (const Case& k : cases) {
        auto stage = Stage(10, {});
        stage->PlaceObject(100, 100, kListEffects, k.mode, k.kind);
        EfectData& e = stage->Effects[0];
        int updates = 0, lit = 0;
        while (e.Active && updates < 1000) {
            kit::ClearBackScreen();
            e.Update(0, 0);
            ++updates;
            lit += kit::ReadPixel(100, 100) != 0;
        }
        EXPECT_EQ(updates, k.updates) << k.kind;
        // The first update: a white sprite added at 255 - 1 (lights) or 255 - 16 (sparks, trails), a
        // light in red only.
        e.Active = true;
        e.Age = 0;
        kit::ClearBackScreen();
        e.Update(0, 0);
        EXPECT_EQ(kit::ReadPixel(100, 100), k.kind == kLight ? 0xFE0000 : 0xEFEFEF) << k.kind;
        // The intensity falls to 0 (clamped) before the effect is retired.
        EXPECT_EQ(lit, k.kind == kLight ? 254 : 15) << k.kind;
    }
}

TEST_F(PomeliTest, AFullEffectPoolDropsNewEffects) {
    auto stage = Stage(10, {});
    for (int i = 0; i < kPoolSize; ++i) stage->PlaceObject(i, 0, kListEffects, kShortLived, kSpark);
    EXPECT_TRUE(stage->Effects[kPoolSize - 1].Active);
    EXPECT_EQ(stage->Effects[kPoolSize - 1].X, kPoolSize - 1);
    stage->PlaceObject(5, 5, kListEffects, kLongLived, kLight);
    for (const EfectData& e : stage->Effects) ASSERT_EQ(e.Kind, kSpark);
    stage->Effects[500].Active = false;  // a freed slot is the first free one
    stage->PlaceObject(5, 5, kListEffects, kLongLived, kLight);
    EXPECT_EQ(stage->Effects[500].Kind, kLight);
    EXPECT_EQ(stage->Effects[500].Age, 0);
}

std::string ClearFile(int index, double seconds) {
    std::string bytes(kClearFileBytes, '\0');
    bytes[4 * index] = 1;
    uint64_t bits;
    std::memcpy(&bits, &seconds, 8);
    for (int i = 0; i < 8; ++i) bytes[400 + 8 * index + i] = char(bits >> (8 * i));
    return bytes;
}

TEST_F(Objects, TheGoalStoresTheClearAndItsTimeAndWritesTheWholeTable) {
    Place(kGoal, 500, 300);
    WalkerAt(500, 300);
    stage->FrameCounter = 754;
    stage->Draw();
    EXPECT_EQ(stage->State, GameMain::kLeave);
    EXPECT_EQ(ClearFlags[2], 1);
    EXPECT_EQ(ClearTimes[2], 754 / 60.0);
    EXPECT_EQ(GetFile("data.dat"), ClearFile(2, 754 / 60.0));
    // Touching it again while leaving changes nothing; a later, slower clear replaces the time.
    stage->FrameCounter = 900;
    stage->Draw();
    EXPECT_EQ(ClearTimes[2], 754 / 60.0);
    stage->State = GameMain::kPlay;
    stage->Draw();
    EXPECT_EQ(GetFile("data.dat"), ClearFile(2, 15.0));
}

TEST_F(Objects, AFailedSaveKeepsTheOldFileAndTheClearInMemory) {
    const std::string old = ClearFile(0, 33.0);
    PutFile("data.dat", old);
    ASSERT_EQ(mkdir("data.dat.new", 0755), 0);  // the file beside it cannot be made
    Place(kGoal, 500, 300);
    WalkerAt(500, 300);
    stage->FrameCounter = 120;
    testing::internal::CaptureStderr();
    stage->Draw();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("data.dat"), std::string::npos);
    EXPECT_EQ(GetFile("data.dat"), old);
    EXPECT_EQ(ClearFlags[2], 1);
    EXPECT_EQ(ClearTimes[2], 2.0);
}

TEST_F(Objects, AHazardDuringTheLeaveFadeLosesTheStageAndAGoalDuringTheMissClearsIt) {
    EnemyData& goal = Place(kGoal, 500, 300);
    Place(kDropper, 800, 300);
    WalkerAt(500, 300);
    stage->Draw();
    EXPECT_EQ(stage->State, GameMain::kLeave);
    goal.Active = false;
    WalkerAt(800, 300);
    stage->Draw();
    EXPECT_EQ(stage->State, GameMain::kMiss);
    goal.Active = true;
    WalkerAt(500, 300);
    stage->Draw();
    EXPECT_EQ(stage->State, GameMain::kLeave);
}

}  // namespace
