#include "tests/games/kadrun/KadrunFixture.h"

#include <cstdlib>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "games/kadrun/Scenes.h"
#include "games/kadrun/Soldier.h"

namespace kadrun_test {

game_test::HeadlessOptions Layout() {
    game_test::HeadlessOptions o;
    o.name = "kadrun";
    return o;
}

std::string Where() {
    return Format("scene %d, battle frame %d, soldier at %d health %d", Scene, BattleFrame, TheSoldier.y,
                  TheSoldier.health);
}

void ResetGame(unsigned seed, int mode) {
    ResetGameState();
    if (mode != kSceneMenu) TheSoldier = Soldier(mode);
    std::srand(seed);
}

void GameTest::TearDown() {
    Obstacles.clear();
    Pickups.clear();
}

int GameTest::Advance() {
    keys.Step();
    return RunFrame();
}

}  // namespace kadrun_test
