// Creatures and effects: spawning and its random draws, steering, the beam's lift and the catch,
// the bomb's end, and the effects' lives and sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "games/fendro/Creatures.h"
#include "tests/games/fendro/FendroFixture.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Ufo.h"

namespace {

using fendro_test::Log;
using fendro_test::ScriptedRandom;

class Creatures : public ::testing::Test {
protected:
    void SetUp() override { fendro_test::ResetGame(); }
    int Used() const {
        int n = 0;
        for (const Creature& c : CreatureTable) n += c.Kind != kCreatureFree;
        return n;
    }
    // A creature in slot 0 on the surface; the saucer sits over longitude 0, polar angle pi/4.
    Creature& Put(int kind, float longitude, float polar, float radius = 150) {
        Creature& c = CreatureTable[0];
        c = Creature();
        c.Kind = kind;
        c.Longitude = longitude;
        c.Polar = polar;
        c.Radius = radius;
        return c;
    }
    fendro_test::Facades f;
};

TEST_F(Creatures, SpawnIntervalShrinksWithTheRoundTimer) {
    struct Case {
        int32_t roundTimer, frame;
        bool hard;
        int made;
    } cases[] = {
        {1800, 38 * 5, false, 2}, {1800, 38 * 5 + 1, false, 0}, {1800, 20, false, 0}, {1800, 0, true, 3},
        {950, 29 * 3, false, 2},  {99, 20 * 7, true, 3},        {99, 38, false, 0},   {1, 20, false, 2},
    };
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        RoundTimer = c.roundTimer;
        FrameNumber = c.frame;
        Hard = c.hard;
        SpawnCreatures();
        EXPECT_EQ(Used(), c.made) << "round timer " << c.roundTimer << " frame " << c.frame;
    }
}

TEST_F(Creatures, SpawningFillsFreeSlotsOnlyAndAFullTableDrawsNothing) {
    for (Creature& c : CreatureTable) c.Kind = kCreatureBomb;
    CreatureTable[40].Kind = kCreatureFree;
    ScriptedRandom random;
    FrameNumber = 0;
    SpawnCreatures();
    EXPECT_NE(CreatureTable[40].Kind, kCreatureFree);  // the one free slot
    const int drawsForOne = random.draws;
    EXPECT_GE(drawsForOne, 4);
    SpawnCreatures();  // now full
    EXPECT_EQ(random.draws, drawsForOne);
}

TEST_F(Creatures, RandomNumbersAreDrawnInTheirOrder) {
    // Per creature: polar angle, longitude, behaviour, kind, and for a wanderer its two speeds.
    ScriptedRandom random({1570, 6382, 4, 13, 25, 39,  // 1.570, -3.041, wander, person, -0.005, +0.009
                           3140, 0, 2, 9,              // 3.140, -3.141, drift, bomb
                           99});
    FrameNumber = 0;
    SpawnCreatures();
    EXPECT_EQ(random.draws, 10);
    const Creature& a = CreatureTable[0];
    EXPECT_EQ(a.Kind, kCreaturePerson);
    EXPECT_EQ(a.Behaviour, kBehaviourWander);
    EXPECT_FLOAT_EQ(a.Polar, 1.570f);
    EXPECT_FLOAT_EQ(a.Longitude, -3.041f);
    EXPECT_FLOAT_EQ(a.VLongitude, -0.005f);
    EXPECT_FLOAT_EQ(a.VPolar, 0.009f);
    EXPECT_EQ(a.Radius, 150.0f);
    const Creature& b = CreatureTable[1];
    EXPECT_EQ(b.Kind, kCreatureBomb);
    EXPECT_EQ(b.Behaviour, kBehaviourDrift);
    EXPECT_FLOAT_EQ(b.Polar, 3.140f);
    EXPECT_FLOAT_EQ(b.Longitude, -3.141f);
    EXPECT_EQ(b.VLongitude, 0.0f);
    EXPECT_EQ(b.VPolar, 0.0f);

    // A hard round makes people of rolls 0 and 1 only.
    struct Roll {
        int32_t value;
        bool hard;
        int kind;
    } rolls[] = {
        {4, false, kCreaturePerson}, {5, false, kCreatureBomb}, {11, true, kCreaturePerson}, {12, true, kCreatureBomb}};
    for (const Roll& r : rolls) {
        Hard = r.hard;
        ScriptedRandom one({0, r.value});
        Creature c;
        c.Age = 77;
        c.Place(0.5f, 1.0f);
        EXPECT_EQ(c.Kind, r.kind) << r.value;
        EXPECT_EQ(c.Age, 0);
        EXPECT_EQ(one.draws, 2);
    }
}

TEST_F(Creatures, TheBeamLiftsAndPullsWithinItsRange) {
    struct Case {
        float longitude;
        bool beam, lifted;
    } cases[] = {{-0.4f, true, true}, {0.4f, true, true}, {-0.41f, true, false}, {-0.2f, false, false}};
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        TheUfo.BeamOn = c.beam;
        Creature& p = Put(kCreaturePerson, c.longitude, kPi / 4);
        p.Update();
        EXPECT_EQ(p.Radius > 150.0f, c.lifted) << c.longitude;
        if (c.lifted) {
            EXPECT_NEAR(p.VRadius, 0.6f - 0.08f, 1e-6);
            // Pulled towards the saucer by 0.0002 a frame, here along the longitude alone.
            EXPECT_NEAR(p.VLongitude, c.longitude < 0 ? 0.0002f : -0.0002f, 1e-9) << c.longitude;
            EXPECT_NEAR(p.VPolar, 0.0f, 1e-9) << c.longitude;
        }
    }
    // Across the date line the longitude difference is wrapped: 0.3 apart.
    fendro_test::ResetGame();
    TheUfo.Longitude = 3.0f;
    TheUfo.BeamOn = true;
    Creature& p = Put(kCreaturePerson, -2.98f, kPi / 4);
    p.Update();
    EXPECT_GT(p.Radius, 150.0f);
}

TEST_F(Creatures, CatchesScoreSoundAndFlash) {
    struct Case {
        int kind;
        int32_t age;
        int people, bombs;
        Log sounds;
        int effect;
    } cases[] = {
        {kCreaturePerson, 0, 1, 0, {"Play 3 0"}, kEffectPerson},
        {kCreaturePerson, 900, 1, 0, {"Play 3 0"}, kEffectPerson},
        {kCreatureBomb, 500, 0, 1, {"Play 4 0"}, kEffectBomb},
        // A bomb that expires in the update in which it reaches the saucer is still caught as one.
        {kCreatureBomb, 501, 0, 1, {"Play 4 0"}, kEffectBomb},
    };
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        f.sound.log.clear();
        Creature& k = Put(c.kind, 0.1f, kPi / 4, 214);  // at the saucer's height, the beam off
        k.Age = c.age;
        k.Update();
        EXPECT_EQ(k.Kind, kCreatureFree);
        EXPECT_EQ(k.Age, c.age + 1);  // the whole update ran
        EXPECT_EQ(PeopleCaught, c.people);
        EXPECT_EQ(BombsCaught, c.bombs);
        EXPECT_EQ(f.sound.log, c.sounds);
        EXPECT_EQ(EffectTable[0].Type, c.effect) << "kind " << c.kind << " age " << c.age;
        if (c.effect != kEffectFree) {
            EXPECT_EQ(EffectTable[0].Radius, 214.0f);
            EXPECT_FLOAT_EQ(EffectTable[0].Longitude, 0.1f);
        }
    }
    // An expired bomb away from the saucer just goes, moving and ageing once more on its record.
    fendro_test::ResetGame();
    f.sound.log.clear();
    Creature& gone = Put(kCreatureBomb, 2.0f, kPi / 4, 160);
    gone.Age = 501;
    gone.Update();
    EXPECT_EQ(gone.Kind, kCreatureFree);
    EXPECT_EQ(gone.Age, 502);
    EXPECT_NEAR(gone.Radius, 160.0f, 1e-6);
    EXPECT_NEAR(gone.VRadius, -0.08f, 1e-7);
    EXPECT_EQ(BombsCaught, 0);
    EXPECT_TRUE(f.sound.log.empty());
    // Below the saucer nothing is caught; out of range not even at its height.
    fendro_test::ResetGame();
    Put(kCreaturePerson, 0.1f, kPi / 4, 213.9f).Update();
    Put(kCreaturePerson, 0.5f, kPi / 4, 214).Update();
    EXPECT_EQ(PeopleCaught, 0);
}

TEST_F(Creatures, PeopleSteerAndBombsKeepTheirDrift) {
    TheUfo.Longitude = 1.0f;  // away to the east, out of the beam's range
    Creature& wanderer = Put(kCreaturePerson, 0, kPi / 2);
    wanderer.Behaviour = kBehaviourWander;
    wanderer.VLongitude = 0.01f;
    wanderer.Update();
    EXPECT_NEAR(wanderer.VLongitude, 0.0099f, 1e-7);
    wanderer.Kind = kCreatureBomb;
    wanderer.Update();
    EXPECT_NEAR(wanderer.VLongitude, 0.0099f, 1e-7);
    Creature& drifter = Put(kCreaturePerson, 0, kPi / 4);
    drifter.Behaviour = kBehaviourDrift;
    drifter.Update();  // towards the saucer: a = atan2(0, 1) = 0
    EXPECT_NEAR(drifter.VLongitude, 0.01f * 0.005f, 1e-8);
    EXPECT_NEAR(drifter.VPolar, 0, 1e-8);
}

TEST_F(Creatures, EffectsLiveByTheirFade) {
    struct Case {
        int type, frames;
    } cases[] = {{kEffectBeam, 25}, {kEffectPerson, 26}, {kEffectBomb, 32}};
    for (const Case& c : cases) {
        fendro_test::ResetGame();
        AddEffect(c.type, 214, 0, kPi / 4);
        Effect& e = EffectTable[0];
        int lived = 0;
        while (e.Type != kEffectFree && lived < 100) e.Update(), ++lived;
        EXPECT_EQ(lived, c.frames) << "type " << c.type;
    }
    // A beam particle falls to the ground and rests there.
    fendro_test::ResetGame();
    AddEffect(kEffectBeam, 214, 0, kPi / 4);
    for (int i = 0; i < 24; ++i) EffectTable[0].Update();
    EXPECT_EQ(EffectTable[0].Radius, 150.0f);
    EXPECT_NEAR(EffectTable[0].Scale, 1.5f - 1.4f * std::pow(0.96f, 24), 1e-4);
}

TEST_F(Creatures, EffectsTakeTheFirstFreeSlotAndAFullTableTakesNoMore) {
    for (int i = 0; i < kEffectCount; ++i) AddEffect(kEffectBeam, 200, 0, 1);
    EffectTable[1234].Type = kEffectFree;
    AddEffect(kEffectBomb, 200, 0.5f, 1);
    EXPECT_EQ(EffectTable[1234].Type, kEffectBomb);
    EXPECT_EQ(EffectTable[1234].Alpha, 255);
    EXPECT_EQ(EffectTable[1234].Red, 255);
    EXPECT_EQ(EffectTable[1234].Green, 20);
    EXPECT_FLOAT_EQ(EffectTable[1234].Scale, 0.5f);
    const Effect last = EffectTable[kEffectCount - 1];
    AddEffect(kEffectPerson, 100, 0.7f, 1);
    EXPECT_EQ(EffectTable[kEffectCount - 1].Type, last.Type);
    EXPECT_EQ(EffectTable[kEffectCount - 1].Radius, last.Radius);
}

TEST_F(Creatures, SpritesByKindAndType) {
    CameraLongitude = 0;
    auto draw = [&](const auto& thing) {
        f.draw.log.clear();
        thing.Draw();
        return f.draw.log;
    };
    Creature c;
    c.Kind = kCreaturePerson;
    c.Polar = kPi / 2;
    c.Radius = 180;
    EXPECT_EQ(draw(c), (Log{"DrawLineSegment 320 240 320 240 EE32FF43 1.000 0",
                            "FillRectangleCentered 320 240 10 10 EE32FF43"}));
    c.Polar = 0;  // over the top pole, lifted 30 pixels: the stalk runs from the ground up
    c.Kind = kCreatureBomb;
    EXPECT_EQ(draw(c),
              (Log{"DrawLineSegment 320 90 320 60 EEFF0011 1.000 0", "FillRectangleCentered 320 60 10 10 EEFF0011"}));
    c.Kind = kCreatureFree;
    EXPECT_EQ(draw(c), Log{});

    Effect e;  // a free slot still sets its tint
    EXPECT_EQ(draw(e), (Log{"SetTextureTint 0 FF000000"}));
    e.Polar = kPi / 2;
    e.Radius = 150;
    e.Type = kEffectPerson;
    e.Scale = 0.5f;
    e.Alpha = 255, e.Red = 50, e.Green = 255, e.Blue = 50;
    EXPECT_EQ(draw(e), (Log{"SetTextureTint 0 FF32FF32", "DrawRegionScaledCentered 0 320 240 0 0 64 64 0.500 0"}));
    e.Type = kEffectBomb;
    e.Scale = 1.0f;
    EXPECT_EQ(draw(e), (Log{"SetTextureTint 0 FF32FF32", "DrawRegionStretchedRotated 0 320 240 0 0 64 64 64 32 0.785 0",
                            "DrawRegionStretchedRotated 0 320 240 0 0 64 64 64 32 -0.785 0"}));
    e.Type = kEffectBeam;
    EXPECT_EQ(draw(e),
              (Log{"SetTextureTint 0 FF32FF32", "DrawRegionStretchedRotated 0 320 240 0 0 64 64 70 70 0.000 0"}));
}

}  // namespace
