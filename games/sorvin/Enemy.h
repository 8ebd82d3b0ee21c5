// Enemies and items: their records and pools, every enemy type's script, damage and kills,
// fireballs, item drops and pickup, and the difficulty rules (level, spawn interval).
#pragma once
#include <cstdint>
#include <deque>

#include "Entity.h"

// EnemyType; 6 is a request to Enemy::Spawn for a random type chosen by the level.
enum EnemyType : int32_t {
    kEnemyWalker = 0,
    kEnemyRester = 1,
    kEnemyHopper = 2,
    kEnemyLedgeTurner = 3,
    kEnemyFloater = 4,
    kEnemyCaster = 5,
    kEnemyRandom = 6,
    kEnemyFireball = 7,
};

// EnemyFlags.
enum EnemyFlag : int32_t {
    kEnemyResting = 0x01,
    kEnemyNormal = 0x02,
    kEnemyInAir = 0x04,
    kEnemyHurt = 0x08,
    kEnemyDying = 0x10,
    kEnemyEmerging = 0x20,
    kEnemyVanishing = 0x40,
};

class Enemy : public Character {
public:
    // Starts this record as a new enemy of the type (6: by level) at (x, y).
    void Spawn(int32_t x, int32_t y, int32_t type);
    bool Update(StageMap& map) override;
    void Draw(CameraPoint& camera) override;
    // A hit by the player's weapon; at most one per attack id.
    void Damage(int32_t amount, int32_t attack);

    int32_t type = 0;
    int32_t lastHitId = 0;
    int32_t lastHitTime = 0;
    int32_t flags = kEnemyNormal;
    uint8_t alive = 0;

private:
    bool UpdateByType(StageMap& map, int32_t nx, int32_t ny, bool inAir);
    bool CommonStep(int32_t nx, int32_t ny, bool inAir);
    void Turn();
    void DrawCell(int sx, int sy, int srcX, int srcY, int h);
};

// ItemKind: 0..3 the weapon of that number, 4 health refill.
constexpr int32_t kItemHealth = 4;

class Item : public Entity {
public:
    bool Update(StageMap& map) override;
    void Draw(CameraPoint& camera) override;
    void RollKind();

    int32_t kind = kItemHealth;
    uint8_t active = 0;
};

// A fixed pool with free and active lists of indexes. Taking an entry removes the front of the
// free list and appends it to the active list; when the free list is empty nothing is taken.
template <typename T, int N>
struct Pool {
    static constexpr int kSize = N;
    T records[N];
    std::deque<int32_t> free;
    std::deque<int32_t> active;

    // Both lists emptied, the free list refilled with 0..N-1 ascending; records are kept.
    void Refill() {
        free.clear();
        active.clear();
        for (int32_t i = 0; i < N; ++i) free.push_back(i);
    }
    // Takes the front free index, or -1 when there is none.
    int32_t Take() {
        if (free.empty()) return -1;
        int32_t i = free.front();
        free.pop_front();
        return i;
    }
};

using EnemyPoolType = Pool<Enemy, 100>;
using ItemPoolType = Pool<Item, 20>;
extern EnemyPoolType EnemyPool;
extern ItemPoolType ItemPool;

// Records as at program start (enemies zero with flags 2, items kind 4, none in use), lists empty.
void ClearPools();

void SpawnFireball(int32_t x, int32_t y);
void SpawnItem(int32_t x, int32_t y);
void CheckItemPickup(Item& item);
void UpdateLevel();
void UpdateSpawnInterval();

// One Play-frame walk over the active enemies: update, then the player's contact test; entries
// whose update ended leave the active list by position after the walk.
void UpdateEnemies(StageMap& map);
void UpdateItems(StageMap& map);
// Starts a random enemy on a random spawn cell when the frame counter says so.
void SpawnEnemies();
