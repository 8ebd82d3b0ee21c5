#include "Enemy.h"

#include "Ardek.h"
#include "GameState.h"
#include "Player.h"
#include "StageMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

EnemyPoolType EnemyPool;
ItemPoolType ItemPool;

namespace {
constexpr int32_t kMinX = 16, kMaxX = 1584, kFallLimit = 8;

struct Strength {
    int32_t health, contact;
};

Strength StrengthOf(int32_t type, int32_t level) {
    bool strong = level >= 4;
    switch (type) {
    case kEnemyWalker:
    case kEnemyHopper:
    case kEnemyFloater: return strong ? Strength{level - 2, 5 * (level - 2)} : Strength{1, 5};
    case kEnemyRester:
    case kEnemyLedgeTurner: return strong ? Strength{level - 1, 5 * (level - 1)} : Strength{2, 10};
    case kEnemyCaster: return strong ? Strength{level, 20 * level} : Strength{3, 20};
    default: return Strength{100, 20};
    }
}

int32_t TypeByLevel() {
    switch (Level) {
    case 0: return kEnemyWalker;
    case 1: return Roll(2);
    case 2: return Roll(5);
    default: return Roll(6);
    }
}
}  // namespace

void Enemy::Spawn(int32_t nx, int32_t ny, int32_t t) {
    x = nx;
    y = ny;
    type = t == kEnemyRandom ? TypeByLevel() : t;
    facing = Roll(2);
    flags = kEnemyEmerging;
    timer = 0;
    lastHitId = 0;
    alive = 1;
    Strength s = StrengthOf(type, Level);
    health = s.health;
    contactDamage = s.contact;
    if (type == kEnemyFireball) {
        flags = kEnemyNormal;
        double a = std::atan2(static_cast<double>(ThePlayer.y - y), static_cast<double>(ThePlayer.x - x));
        vx = static_cast<int32_t>(4 * std::cos(a));
        vy = static_cast<int32_t>(4 * std::sin(a));
        facing = vx > 0 ? 1 : 0;
    }
}

void Enemy::Turn() {
    x -= vx;
    facing = !facing;
}

bool Enemy::Update(StageMap& map) {
    if (!alive) return false;

    if (type == kEnemyFireball) {
        x += vx;
        y += vy;
        if (x < -16 || x > 1616 || y < -16 || y > 464) {
            alive = 0;
            return false;
        }
        return true;
    }

    if (flags & kEnemyEmerging) {
        if (timer > 120) {
            flags = kEnemyNormal;
            timer = 0;
        }
        timer += 2;
        return true;
    }

    if (flags & kEnemyDying) {
        if (timer - lastHitTime < 19) {
            ++timer;
            return true;
        }
        alive = 0;
        if (Roll(8) < 2) SpawnItem(x, y);
        if (type <= kEnemyCaster) AddScore(50 * type + 20 * Level + 70);
        return false;
    }

    if (timer - lastHitTime > 60) flags &= ~kEnemyHurt;

    if (flags & kEnemyResting) {
        if (timer > 180) {
            timer = 0;
            flags &= ~kEnemyResting;
            facing = 1;
        } else {
            timer += 2;
        }
        return true;
    }

    int32_t d = facing == 1 ? 1 : -1;
    x += d;
    vx = d;
    if (x < kMinX) {
        x = kMinX;
        facing = !facing;
    }
    if (x > kMaxX) {
        x = kMaxX;
        facing = !facing;
    }

    if (flags & kEnemyInAir) {
        y += vy;
        if (timer % 3 == 0) ++vy;
        vy = std::min(vy, kFallLimit);
    }

    int32_t nx = x, ny = y;
    bool inAir = map.Collide(x, y, vy, &nx, &ny, false);
    return UpdateByType(map, nx, ny, inAir);
}

bool Enemy::CommonStep(int32_t nx, int32_t ny, bool inAir) {
    if (flags & kEnemyVanishing) {
        ++timer;
        return true;
    }
    if (x != nx) Turn();
    y = ny;
    if (!(flags & kEnemyInAir) && inAir) {
        flags |= kEnemyInAir;
        vy = 1;
        ++timer;
    } else if ((flags & kEnemyInAir) && !inAir) {
        flags &= ~kEnemyInAir;
        vy = 0;
        timer = 1;
    } else {
        ++timer;
    }
    return true;
}

bool Enemy::UpdateByType(StageMap& map, int32_t nx, int32_t ny, bool inAir) {
    switch (type) {
    case kEnemyRester:
    case kEnemyLedgeTurner: {
        if (type == kEnemyRester && timer > 180) {
            timer = 0;
            flags = kEnemyResting;
        }
        bool grounded = !(flags & kEnemyInAir);
        if (x != nx || (grounded && inAir)) Turn();
        y = ny;
        if (grounded && inAir) {
            flags |= kEnemyInAir;
            vy = 1;
        } else if (!grounded && !inAir) {
            flags &= ~kEnemyInAir;
            vy = 0;
        }
        ++timer;
        return true;
    }
    case kEnemyHopper:
        if (!(flags & kEnemyInAir) && timer > 180) {
            flags |= kEnemyInAir;
            timer = 0;
            vy = -8;
            if (x != nx) Turn();
            ++timer;
            return true;
        }
        return CommonStep(nx, ny, inAir);  // a hopper never vanishes
    case kEnemyFloater:
        if (x != nx) Turn();
        ++timer;
        return true;
    case kEnemyCaster:
        if (flags == kEnemyVanishing && timer > 60) {
            map.RandomSpawnCell(&x, &y);
            timer = 1;
            flags = kEnemyEmerging;
            return true;
        }

        if (timer == 180 && Roll(5) == 0) {
            SpawnFireball(x, y);
            SoundFacade->Play(kSndFire, false);
            return CommonStep(nx, ny, inAir);
        }
        if (timer > 300) {
            timer = 1;
            flags = kEnemyVanishing;
            return true;
        }
        return CommonStep(nx, ny, inAir);
    default: return CommonStep(nx, ny, inAir);
    }
}

void Enemy::Damage(int32_t amount, int32_t attack) {
    if (type == kEnemyFireball) return;
    if (flags & (kEnemyDying | kEnemyEmerging | kEnemyVanishing)) return;
    if (attack == lastHitId) return;
    health -= amount;
    lastHitId = attack;
    lastHitTime = timer;
    if (health > 0) {
        flags |= kEnemyHurt;
        if (!SoundFacade->IsPlaying(kSndHit)) SoundFacade->Play(kSndHit, false);
        return;
    }
    ++KillCount;
    flags = kEnemyDying;
    GameTimer = 0;
    SoundFacade->SetFrequency(kSndBgm, static_cast<uint32_t>(MusicFrequency));
    SoundFacade->Play(kSndExplode, false);
}

bool Item::Update(StageMap&) {
    if (!active) return false;
    if (timer >= 600) {
        active = 0;
        return false;
    }
    ++timer;
    return true;
}

void Item::RollKind() {
    double u = RandomFraction();
    if (u < 0.3) kind = kItemHealth;
    else if (u < 0.5) kind = Roll(4);
    else kind = Roll(5);
}

void ClearPools() {
    for (Enemy& e : EnemyPool.records) e = Enemy();
    for (Item& i : ItemPool.records) i = Item();
    EnemyPool.free.clear();
    EnemyPool.active.clear();
    ItemPool.free.clear();
    ItemPool.active.clear();
}

void SpawnFireball(int32_t x, int32_t y) {
    int32_t i = EnemyPool.Take();
    if (i < 0) return;
    EnemyPool.records[i].Spawn(x, y, kEnemyFireball);
    EnemyPool.active.push_back(i);
}

void SpawnItem(int32_t x, int32_t y) {
    int32_t i = ItemPool.Take();
    if (i < 0) return;
    Item& item = ItemPool.records[i];
    item.x = x;
    item.y = y;
    item.timer = 0;
    item.active = 1;
    item.RollKind();
    ItemPool.active.push_back(i);
}

void CheckItemPickup(Item& item) {
    Player& p = ThePlayer;
    if (!item.active || std::abs(p.x - item.x) >= 32 || std::abs(p.y - item.y) >= 32) return;
    item.active = 0;
    if (item.kind < kItemHealth) p.weapon = item.kind;
    else p.health = std::min(p.health + 10, Player::kFullHealth);
    AddScore(50);
    SoundFacade->Play(kSndGet, false);
}

namespace {
// Walks the active list as it stands at the start: entries appended during the walk (fireballs,
// which may reuse an index freed earlier in this walk) are first updated next frame. Finished
// entries are removed by their position, never by value, so a reused index stays active.
template <typename PoolT, typename Step>
void WalkActive(PoolT& pool, Step step) {
    const size_t count = pool.active.size();
    std::vector<bool> finished(count, false);
    bool any = false;
    for (size_t k = 0; k < count; ++k) {
        int32_t i = pool.active[k];
        if (!step(pool.records[i])) {
            pool.free.push_back(i);
            finished[k] = true;
            any = true;
        }
    }
    if (!any) return;
    std::deque<int32_t> kept;
    for (size_t k = 0; k < pool.active.size(); ++k)
        if (k >= count || !finished[k]) kept.push_back(pool.active[k]);
    pool.active.swap(kept);
}
}  // namespace

void UpdateEnemies(StageMap& map) {
    WalkActive(EnemyPool, [&](Enemy& e) {
        bool keep = e.Update(map);
        CheckEnemyContact(e);
        return keep;
    });
}

void UpdateItems(StageMap& map) {
    WalkActive(ItemPool, [&](Item& item) {
        bool keep = item.Update(map);
        CheckItemPickup(item);
        return keep;
    });
}

void SpawnEnemies() {
    if (FrameCounter <= 0 || FrameCounter % SpawnInterval != 0 || EnemyPool.free.empty()) return;
    int32_t i = EnemyPool.Take();
    int32_t x = 0, y = 0;
    TheStageMap.RandomSpawnCell(&x, &y);
    EnemyPool.records[i].Spawn(x, y, kEnemyRandom);
    EnemyPool.active.push_back(i);
}
