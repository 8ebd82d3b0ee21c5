// Every global of the game back to its program-start value, for a second run in one process.
#include "Enemy.h"
#include "GameState.h"
#include "HighScores.h"
#include "Player.h"
#include "StageMap.h"
#include "Status.h"

void ResetGame() {
    ResetGameState();
    TheStageMap.Clear();
    Camera = CameraPoint();
    TileScroll = TileScrollState();
    ThePlayer = Player();
    ClearPools();
    HealthGauge = HealthGaugeState();
    for (int32_t& s : HighScoreTable) s = 0;
}
