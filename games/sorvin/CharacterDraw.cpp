// Drawing of the player, the enemies and the items from the sprite sheet (texture 7).
#include "Ardek.h"
#include "Enemy.h"
#include "GameState.h"
#include "Player.h"
#include "StageMap.h"

#include <cmath>

namespace {
void Cell(int x, int y, int srcX, int srcY, int mirror) {
    DrawFacade->DrawRegionCentered(kTexChara, x, y, srcX, srcY, 32, 32, mirror);
}

bool OffScreen(int sx, int sy) { return sx < -16 || sx > 416 || sy < -16 || sy > 241; }
}  // namespace

void Player::Draw(CameraPoint& camera) {
    const int sx = ScreenX(x, camera), sy = ScreenY(y, camera);
    const int d = facing == 1 ? 1 : -1;
    if (flags & kPlayerAttacking) {
        if (attackTimer <= 5) {
            Cell(sx, sy - 8, 32 * weapon, 224, facing);
            Cell(sx, sy, 0, 64, facing);
        } else if (attackTimer <= 10) {
            Cell(sx + 16 * d, sy - 8, 0, 288, facing);
            Cell(sx, sy, 0, 64, facing);
        } else {
            Cell(sx + 20 * d, sy + 8, 32 * weapon, 256, facing);
            Cell(sx, sy, 32, 64, facing);
        }
        return;
    }
    switch (flags) {
    case 0: Cell(sx, sy, 0, 0, facing); break;
    case kPlayerWalking: Cell(sx, sy, 32 * ((timer % 24) / 8), 32, facing); break;
    case kPlayerInAir: Cell(sx, sy, 32, 128, facing); break;
    case kPlayerKnockedBack: Cell(sx, sy, 32 * ((timer / 4) % 2), 160, facing); break;
    case kPlayerDown: Cell(sx, sy, 0, 192, facing); break;
    default: break;
    }
}

void Enemy::DrawCell(int sx, int sy, int srcX, int srcY, int h) {
    DrawFacade->DrawRegionCentered(kTexChara, sx, sy, srcX, srcY, 32, h, facing);
}

void Enemy::Draw(CameraPoint& camera) {
    if (!alive) return;
    const int sx = ScreenX(x, camera), sy = ScreenY(y, camera);
    if (OffScreen(sx, sy)) return;
    if (type == kEnemyFireball) {
        DrawFacade->DrawRegionRotated(kTexChara, sx, sy, 32, 288, 32, 32,
                                      std::atan2(static_cast<double>(vy), static_cast<double>(vx)), 0);
        return;
    }
    const bool resting = flags & kEnemyResting;
    const int frame = (resting || (flags & kEnemyInAir)) ? 0 : (timer % 24) / 8;
    const int normalX = 128 + 32 * frame, normalY = resting ? 64 * type : 64 * type + 32;
    if (flags & kEnemyEmerging) {
        int h = static_cast<int>(timer / 120.0 * 32);
        int tremble = static_cast<int>(RandomWord() % 5);
        DrawCell(sx + tremble, sy, 128, 64 * type, h);
    } else if (flags & kEnemyHurt) {
        if (((timer - lastHitTime) / 4) % 2 == 0) {
            DrawFacade->SetBlendMode(5);
            DrawCell(sx, sy, normalX, normalY, 32);
            DrawFacade->SetBlendMode(0);
        } else {
            DrawCell(sx, sy, normalX, normalY, 32);
        }
    } else if (flags & kEnemyDying) {
        DrawCell(sx, sy, 32 * ((timer - lastHitTime) / 5), 320, 32);
    } else if (flags & kEnemyVanishing) {
        double f = 1.0 - timer / 60.0;
        DrawFacade->SetTextureOpacity(kTexChara, static_cast<int>(f * f * 255));
        DrawCell(sx, sy, 128, 64 * type, 32);
        DrawFacade->SetTextureOpacity(kTexChara, 255);
    } else {
        DrawCell(sx, sy, normalX, normalY, 32);
    }
}

void Item::Draw(CameraPoint& camera) {
    if (!active) return;
    const int sx = ScreenX(x, camera), sy = ScreenY(y, camera);
    if (OffScreen(sx, sy)) return;
    if (timer > 450 && (timer / 4) % 2 == 0) return;
    if (kind < kItemHealth) Cell(sx, sy, 32 * kind, 224, 0);
    else Cell(sx, sy, 32, 352, 0);
}
