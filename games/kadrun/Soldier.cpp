#include "Soldier.h"

#include "Ardek.h"
#include "Battle.h"
#include "GameState.h"
#include "Status.h"

#include <algorithm>

const WeaponRow WeaponTable[kWeaponTypes + 1] = {
    {"", 0, 0, 0, 0, 0},
    {"鉄拳", 30, 10, 10, 1000000, 40},  // the fist: as good as unlimited
    {"太刀", 10, 40, 50, 25, 60},
    {"脇差", 20, 30, 30, 40, 40},
    {"長槍", 28, 100, 14, 25, 40},
    {"薙刀", -35, 80, 140, 15, 70},
    {"石礫", 31, kToScreenEdge, 8, 40, 60},  // breaks only the oldest block in reach
    {"強弓", 31, kToScreenEdge, 8, 15, 90},
    {"竹束", 1, 5, kSoldierHeightLess2, 10, 0},
};

Soldier TheSoldier(kSceneMenu);

Weapon::Weapon(int32_t t, int32_t soldierX, int32_t soldierY, int32_t soldierWidth, int32_t soldierHeight)
    : type(t), anchorX(soldierX + soldierWidth), anchorY(soldierY), soldierHeight(soldierHeight) {
    const WeaponRow& row = WeaponTable[t];
    dy = row.dy;
    reach = row.reach == kToScreenEdge ? kScreenWidth - anchorX : row.reach;
    boxHeight = row.boxHeight == kSoldierHeightLess2 ? soldierHeight - 2 : row.boxHeight;
    uses = row.uses;
    cooldown = row.cooldown;
    name = row.name;
}

Soldier::Soldier(int32_t mode) {
    weaponA = std::make_unique<Weapon>(mode == kSceneBattle ? 2 : kWeaponFist, x, y, width, height);
    weaponB = std::make_unique<Weapon>(kWeaponFist, x, y, width, height);
    cooldown = weaponA->cooldown;
    bestScore = ReadBestScore();
}

void Soldier::Arm(std::unique_ptr<Weapon>& slot, int32_t type) {
    slot.reset();
    slot = std::make_unique<Weapon>(type, x, y, width, height);
}

void Soldier::Update() {
    y += verticalSpeed;
    verticalSpeed = std::min(verticalSpeed + 1, kMaxFallSpeed);
    bool onFloor = false, atCeiling = false;
    if (y + height >= kFloorY) {
        y = kFloorY - height;
        onFloor = true;
    } else if (y < 0) {
        y = 0;
        atCeiling = true;
    }

    const int32_t contact = CollideObstacles();
    CollidePickups();

    if (onFloor || contact == kContactStand) {
        jumpFrames = kJumpFrames;
        verticalSpeed = 0;
        if (KeyHeld(kKeyX)) {
            verticalSpeed = kJumpSpeed;
            jumpFrames = kJumpFrames - 1;
            SoundFacade->Play(kSndJump, false);
        } else if (KeyReleased(kKeyX)) {
            jumpFrames = 0;
        }
    } else if (atCeiling || contact == kContactHead) {
        jumpFrames = 0;
    } else {
        HoldJump();
    }

    if (contact == kContactSide && hitTimer >= 0) {
        --health;
        hitTimer = 0;
        SoundFacade->Play(kSndHit, false);
    }

    ReplaceBrokenWeapons();
    SwitchWeapon();
    for (Weapon* w : {weaponA.get(), weaponB.get()}) {
        w->anchorX = x + width;
        w->anchorY = y;
        w->soldierHeight = height;
    }
    Attack();
    if (hitTimer < kHitTimerLimit) ++hitTimer;
}

// The jump goes on while X stays held: the upward speed is renewed for jumpFrames more frames.
void Soldier::HoldJump() {
    if (KeyHeld(kKeyX) && jumpFrames > 0) {
        verticalSpeed = kJumpSpeed;
        --jumpFrames;
        SoundFacade->Play(kSndJump, false);
    } else if (KeyReleased(kKeyX)) {
        jumpFrames = 0;
    }
}

void Soldier::ReplaceBrokenWeapons() {
    if (weaponA->uses <= 0) {
        Arm(weaponA, kWeaponFist);
        cooldown = weaponA->cooldown;
    }
    if (weaponB->uses <= 0) {
        Arm(weaponB, kWeaponFist);
        cooldown = weaponB->cooldown;
    }
}

void Soldier::SwitchWeapon() {
    if (activeSlot == 1 && KeyPressed(kKeyDown)) {
        activeSlot = 0;
        cooldown = weaponB->cooldown;
        SoundFacade->Play(kSndConfirm, false);
    }
    if (activeSlot == 0 && KeyPressed(kKeyUp)) {
        activeSlot = 1;
        cooldown = weaponA->cooldown;
        SoundFacade->Play(kSndConfirm, false);
    }
}

void Soldier::Attack() {
    --cooldown;
    if (cooldown > 0 || !KeyHeld(kKeyZ)) return;
    Weapon& w = Active();
    cooldown = w.cooldown;
    const int32_t points = HitObstacles(w.type);
    if (points != 0) --w.uses;
    SoundFacade->Play(kSndSwing, false);
    score += points;
}

void Soldier::ApplyPickup(int32_t type) {
    Arm(activeSlot ? weaponA : weaponB, type);
    cooldown = 0;
    SoundFacade->Play(kSndConfirm, false);
}

void ReleaseWeapons() {
    TheSoldier.weaponA.reset();
    TheSoldier.weaponB.reset();
}

void SelectTrainingWeapon() {
    for (int32_t type = 1; type <= kWeaponTypes; ++type) {
        if (KeyPressed(kKeyDigit1 + type - 1)) {
            TheSoldier.Arm(TheSoldier.weaponA, type);
            return;
        }
    }
}
