// The difficulty rules: the level from the kill count, and the spawn interval from the level.
#include "Enemy.h"
#include "GameState.h"

void UpdateLevel() {
    static constexpr int32_t kBounds[] = {10, 20, 30, 60, 90, 150};
    Level = 0;
    while (Level < 6 && KillCount >= kBounds[Level]) ++Level;
}

void UpdateSpawnInterval() {
    if (Level == 0) SpawnInterval = 150;
    else if (Level <= 3) SpawnInterval = 120;
    else if (Level <= 5) SpawnInterval = 90;
    else SpawnInterval = 60;
}
