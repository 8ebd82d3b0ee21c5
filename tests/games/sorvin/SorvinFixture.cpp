#include "tests/games/sorvin/SorvinFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "library/Ardek.h"
#include "library/lifecycle/ArdekLibrary.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/Enemy.h"
#include "games/sorvin/HighScores.h"
#include "games/sorvin/Player.h"
#include "games/sorvin/Status.h"

#include "platform/input/Keyboard.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace sorvin_test {

void ResetGame(uint32_t seed) {
    ::ResetGame();
    delete Random;
    Random = new MT19937();
    Random->Seed(seed);
}

void FreeGame() {
    delete Random;
    Random = nullptr;
}

void SetStage(int stage, const std::vector<std::string>& rows) {
    for (int r = 0; r < StageMap::kRows; ++r) {
        for (int c = 0; c < StageMap::kColumns; ++c) {
            char ch = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) ? rows[r][c] : '.';
            uint8_t v = 255;
            if (ch == '#') v = 0;
            else if (ch == '=') v = 2;
            else if (ch == 'o') v = 3;
            else if (ch >= '0' && ch <= '9') v = static_cast<uint8_t>(ch - '0');
            TheStageMap.stages[stage][r * StageMap::kColumns + c] = v;
        }
    }
}

WorkFolder::WorkFolder() : game_test::WorkFolder("sorvin") { mkdir("data", 0755); }

Library::Library() {
    platform::window::ResetForTest();
    platform::window::SelectEventDriver("scripted");
    platform::input::ResetKeyState();  // a key left down by an earlier run
    ResetFrameWaitWindows();
    TheLibrary = new ArdekLibrary();
}

Library::~Library() {
    delete TheLibrary;
    TheLibrary = nullptr;
    platform::window::ResetForTest();
}

int Library::Run() { return TheLibrary->Run(nullptr, nullptr, "", 1); }

}  // namespace sorvin_test
