// Shared set-up of the Sorvin tests: the game's state as at program start, a generator with a
// fixed seed, and the harness in the game's layout.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/sorvin/StageMap.h"
#include "tests/support/GameFiles.h"
#include "tests/support/Harness.h"
#include "tests/support/LibraryProgram.h"

namespace sorvin_test {

// Puts every piece of game state back to its program-start value and seeds the generator.
void ResetGame(uint32_t seed = 1);
void FreeGame();

// A stage made from text rows, top first: '#' solid (0), '=' platform (2), 'o' scenery (3),
// '.' empty (255), a digit its own value. Short rows and missing rows are empty.
void SetStage(int stage, const std::vector<std::string>& rows);

// The harness with the game's layout: a work folder with its "data" folder, so "./data/..." and
// "./score.dat" are the test's.
game_test::HeadlessOptions Layout();

using game_test::FileExists;
using game_test::GetFile;
using game_test::PutFile;

using game_test::Harness;
using Library = game_test::LibraryProgram<>;

}  // namespace sorvin_test
