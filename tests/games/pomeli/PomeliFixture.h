// Shared set-up of the Pomeli tests: the harness with small stand-in images made here, the game's
// tables as at program start, the scripted mouse, and frames run as the program runs them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameMain.h"
#include "kit/Seams.h"
#include "tests/support/KitHarness.h"
#include "tests/support/GameFiles.h"

namespace pomeli_test {

// Colours of the stand-in images: mask tiles pure white, visible tiles brown (tile 7 pure white),
// lights, sparks and trails white, the far
// background of both worlds a dark grey (so that a light stays white over it while Age <= 0x40).
constexpr uint32_t kVisibleTile = 0x806040;
constexpr uint32_t kFarBackground = 0x404040;

using Mouse = game_test::ScriptedMouse;

// The harness in the game's layout: a work folder of its own; `folders` made in it.
game_test::HeadlessOptions Layout(std::vector<std::string> folders = {});

// A stage file from a list of cells: (column, row, tile, object).
struct Cell {
    int c, r, tile, object;
};
std::string StageBytes(const std::vector<Cell>& cells);
using game_test::GetFile;
using game_test::PutFile;

class PomeliTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stage screen read from the given cells (written to the stage's file first).
    std::unique_ptr<GameMain> Stage(int number, const std::vector<Cell>& cells);
    // One frame of a screen as the program runs it: the back screen cleared, then the update.
    int Frame(GameMode& screen);
    // Frames until the fade-in of a screen has ended.
    void SkipFadeIn(GameMode& screen);

    game_test::KitHarness harness{Layout({"Graphic", "stage"})};
    Mouse& mouse = harness.mouse;
};

}  // namespace pomeli_test
