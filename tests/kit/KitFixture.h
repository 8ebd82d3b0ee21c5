// Shared set-up of the kit tests: a fresh kit on the harness, and images made from pixel grids.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Seams.h"
#include "tests/support/KitHarness.h"
#include "tests/support/GameFiles.h"

namespace kit_test {

// Writes a PNG of w x h pixels (0xAARRGGBB, rows top first) in the test's work folder and loads it.
kit::Handle MakeImage(int w, int h, const std::vector<uint32_t>& pixels);

using game_test::ScriptedMouse;

// Pixels of the back screen in a rectangle, row by row, for comparisons.
std::vector<int> Pixels(int x, int y, int w, int h);

// Every test starts and ends with the kit as at program start, the back screen black, on the
// harness: a work folder of its own (the current folder while it runs, removed after it), the
// scripted driver, the manual clock and the scripted mouse.
class KitTest : public ::testing::Test {
protected:
    game_test::KitHarness harness{Layout()};

private:
    static game_test::HeadlessOptions Layout() {
        game_test::HeadlessOptions o;
        o.name = "kit";
        return o;
    }
};

}  // namespace kit_test
