// The heroine: walking, jumping with a height that depends on how long Z is held, dropping
// through platforms, a three-phase weapon attack, knock-back, down time and death.
#pragma once
#include "Entity.h"

class Enemy;

// PlayerFlags: 0 standing, 1 walking, 2 in the air, 4 attacking (with 0, 1 or 2); 8 knocked back
// and 16 down stand alone.
enum PlayerFlag : int32_t {
    kPlayerWalking = 1,
    kPlayerInAir = 2,
    kPlayerAttacking = 4,
    kPlayerKnockedBack = 8,
    kPlayerDown = 16,
};

class Player : public Character {
public:
    static constexpr int32_t kFullHealth = 100;

    Player();
    // False only when the down time of a player without health is over.
    bool Update(StageMap& map) override;
    void Draw(CameraPoint& camera) override;

    int32_t dropTimer = 0;    // 1..9 while dropping through a platform
    int32_t attackTimer = 0;  // 1..21 while attacking
    int32_t attackId = 0;     // drawn at the start of each attack; one hit per enemy and attack
    int32_t flags = 0;
    int32_t weapon = 0;  // 0..3; a hit deals weapon + 1

private:
    bool UpdateActive(StageMap& map);
    bool UpdateKnockedBack(StageMap& map);
    bool UpdateDown();
};

extern Player ThePlayer;

// Puts the player at (x, y) for a new game, with full health and the first weapon.
void ResetPlayer(int32_t x, int32_t y);
// The player's weapon and body against one enemy, right after that enemy's update.
void CheckEnemyContact(Enemy& enemy);
