// The soldier and his weapons: the Weapon record made from the weapon table, the one Soldier with
// his two owned weapon slots and his per-frame update, and the training mode's weapon keys.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

constexpr int32_t kWeaponFist = 1;
constexpr int32_t kWeaponStones = 6;
constexpr int32_t kWeaponTypes = 8;  // types 1 to 8

// One row of the weapon table. A reach or box height of kToScreenEdge / kSoldierHeight is
// worked out from the soldier when the weapon is made.
struct WeaponRow {
    const char* name;
    int32_t dy, reach, boxHeight, uses, cooldown;
};
constexpr int32_t kToScreenEdge = -1;                  // reach: from the anchor to the right edge of the screen
constexpr int32_t kSoldierHeightLess2 = -2;            // box height: the soldier's height - 2
extern const WeaponRow WeaponTable[kWeaponTypes + 1];  // indexed by type; row 0 unused

struct Weapon {
    // Fills the record from the table row of `type` (1 to 8) for a soldier at (x, y) of that size.
    Weapon(int32_t type, int32_t soldierX, int32_t soldierY, int32_t soldierWidth, int32_t soldierHeight);

    int32_t type;
    int32_t anchorX;    // left edge of the hit box: the soldier's x + width
    int32_t dy;         // top of the hit box below the soldier's top edge
    int32_t reach;      // width of the hit box
    int32_t boxHeight;  // height of the hit box
    int32_t uses;       // attacks that may still break something
    int32_t cooldown;   // frames from one attack to the next
    std::string name;   // Shift-JIS
    int32_t anchorY;    // the soldier's y, refreshed every update
    int32_t soldierHeight;
};

struct Soldier {
    // Mode 1 (battle) arms slot A with the long sword, every other mode with the fist; slot B is
    // always the fist. Reads the best score from "score.txt".
    explicit Soldier(int32_t mode);

    void Update();                   // one frame: movement, contacts, jump, damage, weapons, attack
    void ApplyPickup(int32_t type);  // the active slot's weapon becomes a new one of that type
    void HoldJump();
    void ReplaceBrokenWeapons();
    void SwitchWeapon();
    void Attack();
    Weapon& Active() { return activeSlot ? *weaponA : *weaponB; }
    // Replaces a slot's record with a new weapon of `type` made for the soldier as he is now.
    void Arm(std::unique_ptr<Weapon>& slot, int32_t type);

    int32_t x = 48;
    int32_t y = 312;  // bottom edge on the floor line
    int32_t width = 48;
    int32_t height = 72;
    int32_t health = 5;  // side hits left; the battle ends at 0 or less
    int32_t score = 0;
    int32_t verticalSpeed = 0;  // pixels a frame, positive downward
    int32_t jumpFrames = 0;     // frames for which holding X still lifts him
    int32_t cooldown = 0;       // frames until the next attack; counts down every update, also below 0
    int32_t hitTimer = 1000;    // frames since the last side hit, at most kHitTimerLimit
    int32_t bestScore = 0;
    uint8_t activeSlot = 1;  // 1 slot A, 0 slot B
    std::unique_ptr<Weapon> weaponA, weaponB;
};

constexpr int32_t kHitTimerLimit = 10000;
constexpr int32_t kMaxFallSpeed = 10;
constexpr int32_t kJumpSpeed = -10;
constexpr int32_t kJumpFrames = 10;

extern Soldier TheSoldier;

// Deletes both weapon records of TheSoldier.
void ReleaseWeapons();

// Training: the first digit key 1 to 8 pressed in this frame re-arms slot A with that type.
void SelectTrainingWeapon();
