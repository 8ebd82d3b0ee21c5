// Blocks and pickups: the two record types in their growable arrays (appended to, erased in
// place, so they stay oldest first), the battle update with its spawning schedule, the contact,
// pickup and attack tests, and the drawing of the field.
#pragma once
#include <cstdint>
#include <vector>

struct Obstacle {
    int32_t x;       // left edge; 640 when made
    int32_t y;       // lane * 96
    int32_t width;   // 96 to 383
    int32_t height;  // always 96
    int32_t colour;  // 0, 1 or 2
};

struct Pickup {
    int32_t x;  // 640 when made
    int32_t y;  // 0 to 335
    int32_t width;
    int32_t height;
    int32_t type;  // 2 to 8, a weapon type
};

extern std::vector<Obstacle> Obstacles;
extern std::vector<Pickup> Pickups;

constexpr int32_t kLanes = 4;
constexpr int32_t kLaneHeight = 96;
constexpr int32_t kPickupSize = 48;
constexpr int32_t kPickupInterval = 900;

enum Contact : int32_t {
    kContactNone = 0,
    kContactSide = 1,   // ran into a block's side: the block is gone
    kContactStand = 2,  // stands on a block: y moved onto it
    kContactHead = 3,   // head against a block's underside: y moved below it
};

// Frames between block spawns at battle frame f: 60 - f / 1000, never below 1.
int32_t ObstacleInterval(int32_t frame);

void UpdateBattle();
void SpawnObstacle();
void SpawnPickup();
void SweepObstacles();
void SweepPickups();
int32_t CollideObstacles();
void CollidePickups();
int32_t HitObstacles(int32_t weaponType);  // points of the blocks broken by the active weapon

void DrawField(int32_t mode);
void DrawPickup(const Pickup& p);

// Boxes overlap when each one's left edge is at most the other's right edge and each one's top at
// most the other's bottom: boxes that only touch overlap.
bool Overlap(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx, int32_t by, int32_t bw, int32_t bh);
