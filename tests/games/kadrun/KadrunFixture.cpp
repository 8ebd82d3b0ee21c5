#include "tests/games/kadrun/KadrunFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "games/kadrun/Battle.h"
#include "games/kadrun/GameState.h"
#include "games/kadrun/Scenes.h"
#include "games/kadrun/Soldier.h"

namespace kadrun_test {

WorkFolder::WorkFolder() : game_test::WorkFolder("kadrun") {}

void ResetGame(unsigned seed, int mode) {
    ResetGameState();
    if (mode != kSceneMenu) TheSoldier = Soldier(mode);
    std::srand(seed);
}

void GameTest::TearDown() {
    Obstacles.clear();
    Pickups.clear();
}

int GameTest::Frame() {
    keys.Step();
    return RunFrame();
}

}  // namespace kadrun_test
