#include "tests/games/sorvin/SorvinFixture.h"

#include "library/Ardek.h"
#include "games/sorvin/GameState.h"
#include "games/sorvin/Enemy.h"
#include "games/sorvin/HighScores.h"
#include "games/sorvin/Player.h"
#include "games/sorvin/Status.h"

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

game_test::HeadlessOptions Layout() {
    game_test::HeadlessOptions o;
    o.name = "sorvin";
    o.folders = {"data"};
    return o;
}

}  // namespace sorvin_test
