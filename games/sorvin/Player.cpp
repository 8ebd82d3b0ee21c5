#include "Player.h"

#include "Ardek.h"
#include "Enemy.h"
#include "GameState.h"
#include "StageMap.h"

#include <algorithm>
#include <cstdlib>

Player ThePlayer;

namespace {
constexpr int32_t kMinX = 16, kMaxX = 1584, kFloorY = 432;
constexpr int32_t kJumpSpeed = -9, kFallLimit = 8, kWalkSpeed = 2, kKnockSpeed = -5;
constexpr int32_t kAttackFrames = 20;  // the attack timer runs 1..21
constexpr int32_t kDropFrames = 8;

int Keys(int key) { return InputFacade->GetKeyFrames(key); }
}  // namespace

Player::Player() { health = kFullHealth; }

void ResetPlayer(int32_t x, int32_t y) {
    Player& p = ThePlayer;
    p.x = x;
    p.y = y;
    p.vx = p.vy = p.timer = 0;
    p.facing = 0;
    p.dropTimer = p.attackTimer = p.attackId = 0;
    p.flags = 0;
    p.weapon = 0;
    p.health = Player::kFullHealth;
}

bool Player::Update(StageMap& map) {
    if (flags & kPlayerDown) return UpdateDown();
    if (flags & kPlayerKnockedBack) return UpdateKnockedBack(map);
    return UpdateActive(map);
}

bool Player::UpdateActive(StageMap& map) {
    x = std::clamp(x + vx, kMinX, kMaxX);

    if (!(flags & kPlayerAttacking)) {
        if (Keys(kKeyX) == 1) {
            flags |= kPlayerAttacking;
            attackTimer = 1;
            attackId = Roll31();
            SoundFacade->Play(kSndAttack, false);
        }
    } else if (attackTimer > kAttackFrames) {
        flags &= ~kPlayerAttacking;
        attackTimer = 0;
    } else {
        ++attackTimer;
    }

    if (!(flags & kPlayerInAir) && Keys(kKeyZ) == 1) {
        flags = kPlayerInAir;
        timer = 0;
        vy = kJumpSpeed;
        if (Keys(kKeyDown) != 0) {
            vy = 1;
            dropTimer = 1;
        } else {
            SoundFacade->Play(kSndJump, false);
        }
    }

    if (flags & kPlayerInAir) {
        if (timer % 3 == 0) ++vy;
        vy = std::min(vy, kFallLimit);
        y += vy;
        if (vy < 0 && Keys(kKeyZ) == -1) vy = 0;
        ++timer;
    }

    if (y > kFloorY) {
        y = kFloorY;
        flags = 0;
    }

    bool left = Keys(kKeyLeft) > 0;
    bool right = !left && Keys(kKeyRight) > 0;
    if (left || right) {
        vx = left ? -kWalkSpeed : kWalkSpeed;
        facing = left ? 0 : 1;
        if (flags == 0) flags = kPlayerWalking;
        else if (flags == kPlayerWalking) ++timer;
    } else {
        vx = 0;
        if (flags == kPlayerWalking) {
            flags = 0;
            timer = 0;
        }
    }

    if (dropTimer > 0) dropTimer = dropTimer > kDropFrames ? 0 : dropTimer + 1;

    bool wasInAir = (flags & kPlayerInAir) != 0;
    bool inAir = map.Collide(x, y, vy, &x, &y, dropTimer > 0);
    if (!wasInAir && inAir) {
        flags = (flags & ~kPlayerWalking) | kPlayerInAir;
        timer = 8;
    } else if (wasInAir && !inAir) {
        flags &= ~kPlayerInAir;
        timer = 0;
        vy = 0;
        dropTimer = 0;
    }
    return true;
}

bool Player::UpdateKnockedBack(StageMap& map) {
    x = std::clamp(x + (facing == 0 ? 1 : -1), kMinX, kMaxX);
    if (timer % 3 == 0) ++vy;
    vy = std::min(vy, kFallLimit);
    y = std::min(y + vy, kFloorY);
    bool inAir = map.Collide(x, y, vy, &x, &y, false);
    if (!inAir && timer > 30) {
        timer = 0;
        flags = kPlayerDown;
        vy = 0;
        SoundFacade->Play(kSndHit, false);
    } else {
        ++timer;
    }
    return true;
}

bool Player::UpdateDown() {
    if (timer > 60) {
        flags = health > 0 ? 0 : kPlayerDown;
        timer = 0;
        return health > 0;
    }
    ++timer;
    return true;
}

void CheckEnemyContact(Enemy& enemy) {
    Player& p = ThePlayer;
    if (p.flags >= kPlayerKnockedBack) return;
    if (!enemy.alive || enemy.flags >= kEnemyDying) return;

    if (p.flags & kPlayerAttacking) {
        int32_t d = p.facing == 1 ? 1 : -1;
        int32_t hx = p.x, hy = p.y - 8;
        if (p.attackTimer >= 11) {
            hx = p.x + 20 * d;
            hy = p.y;
        } else if (p.attackTimer >= 6) {
            hx = p.x + 16 * d;
        }
        if (std::abs(hx - enemy.x) < 32 && std::abs(hy - enemy.y) < 32) enemy.Damage(p.weapon + 1, p.attackId);
    }

    // Checked against the state read above: an enemy killed by this very swing still hurts.
    if (std::abs(p.x - enemy.x) < 24 && std::abs(p.y - enemy.y) < 24) {
        p.health = std::max(0, p.health - enemy.contactDamage);
        p.timer = 0;
        p.flags = kPlayerKnockedBack;
        p.vy = kKnockSpeed;
        SoundFacade->Play(kSndDamage, false);
    }
}
