// Shared set-up of the Sorvin tests: the game's state as at program start, a generator with a
// fixed seed, a fresh working folder, and a library object whose facades a test can replace with
// recording ones.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/sorvin/StageMap.h"
#include "tests/support/GameFiles.h"

namespace sorvin_test {

// Puts every piece of game state back to its program-start value and seeds the generator.
void ResetGame(uint32_t seed = 1);
void FreeGame();

// A stage made from text rows, top first: '#' solid (0), '=' platform (2), 'o' scenery (3),
// '.' empty (255), a digit its own value. Short rows and missing rows are empty.
void SetStage(int stage, const std::vector<std::string>& rows);

// Runs a test in a folder of its own, so "./data/..." and "./score.dat" are the test's.
class WorkFolder : public game_test::WorkFolder {
public:
    WorkFolder();
};

using game_test::FileExists;
using game_test::GetFile;
using game_test::PutFile;

// The library object with the scripted event driver.
class Library {
public:
    Library();
    ~Library();
    int Run();
};

}  // namespace sorvin_test
