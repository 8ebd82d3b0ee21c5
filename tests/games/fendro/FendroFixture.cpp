#include "tests/games/fendro/FendroFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "games/fendro/Body.h"
#include "games/fendro/Creatures.h"
#include "games/fendro/GameState.h"
#include "games/fendro/Ufo.h"

#include "platform/window/Window.h"

namespace fendro_test {

void ResetGame(uint32_t seed) {
    Scene = kSceneReset;
    FrameNumber = 0;
    Hard = false;
    ReadyTimer = kReadyFrames;
    RoundTimer = kRoundFrames;
    ResultTimer = kResultFrames;
    PeopleCaught = BombsCaught = 0;
    ResetUfo();
    InitializeCreatureTable();
    InitializeEffectTable();
    TheRuntimeRandom.Seed(seed);
    Random = &TheRuntimeRandom;
}

int32_t ScriptedRandom::Next() {
    ++draws;
    if (values.empty()) return 0;
    const int32_t v = values.front();
    values.pop_front();
    return v;
}

WorkFolder::WorkFolder() : game_test::WorkFolder("fendro") {
    for (const char* sub : {"image", "sound"}) {
        const std::string from = std::string(FENDRO_RUN_DIR) + "/" + sub;
        if (symlink(from.c_str(), (path + "/" + sub).c_str()) != 0) std::abort();
    }
}

}  // namespace fendro_test
