// The planet's creatures (people to beam up, bombs to avoid) and the effects: beam particles and
// the flashes of a catch. Both live in fixed tables searched first-free.
#pragma once
#include <cstdint>

#include "Body.h"

enum CreatureKind : int32_t { kCreatureFree = 0, kCreaturePerson = 1, kCreatureBomb = 2 };
enum CreatureBehaviour : int32_t { kBehaviourStill = 0, kBehaviourWander = 1, kBehaviourDrift = 2 };

struct Creature : Body {
    int32_t Kind = kCreatureFree;
    int32_t Behaviour = kBehaviourStill;

    // A new creature on the surface; draws its behaviour, kind and (wandering) first drift.
    void Place(float longitude, float polar);
    // One frame: steering, expiry, the beam's lift and the catch, motion and gravity.
    void Update();
    // A stalk from the ground to the creature and a 10 x 10 square; nothing for a free slot.
    void Draw() const;
};

enum EffectType : int32_t { kEffectFree = 0, kEffectBeam = 1, kEffectPerson = 2, kEffectBomb = 3 };

struct Effect : Body {
    int32_t Type = kEffectFree;
    float Scale = 1.0f;
    uint8_t Alpha = 255, Red = 0, Green = 0, Blue = 0;  // the tint

    void Update();
    // Sets the texture's tint to the effect's, free slots included, and draws its sprite.
    void Draw() const;
};

constexpr int kCreatureCount = 100;     // a spawn finding no free slot makes nothing
constexpr int kEffectCount = 2000;      // an effect finding no free slot is not added
constexpr int32_t kBombLifetime = 500;  // a bomb older than this many frames vanishes
constexpr float kBeamRange = 0.4f;      // radians (longitude and polar angle taken as a plane)

extern Creature CreatureTable[kCreatureCount];
extern Effect EffectTable[kEffectCount];

// Both tables as at program start and at every new game.
void InitializeCreatureTable();
void InitializeEffectTable();

// Once a frame while the round runs: every (RoundTimer / 100 + 20) frames, 2 creatures (3 in a
// hard round) in the first free slots.
void SpawnCreatures();
void AddEffect(int type, float radius, float longitude, float polar);
