// Shared set-up of the kit tests: a fresh kit, images made from pixel grids, and a scripted mouse.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Seams.h"
#include "tests/support/GameFiles.h"

namespace kit_test {

// Writes a PNG of w x h pixels (0xAARRGGBB, rows top first) in the test's work folder and loads it.
kit::Handle MakeImage(int w, int h, const std::vector<uint32_t>& pixels);

// A mouse whose position and buttons the test sets; warps move it.
class ScriptedMouse : public kit::seam::MouseSource {
public:
    void Position(int* x, int* y) override {
        *x = x_;
        *y = y_;
    }
    int Buttons() override { return buttons_; }
    void Warp(int x, int y) override {
        x_ = x;
        y_ = y;
        warps.push_back({x, y});
    }
    void Set(int x, int y, int buttons = 0) {
        x_ = x;
        y_ = y;
        buttons_ = buttons;
    }
    std::vector<std::pair<int, int>> warps;

private:
    int x_ = 0, y_ = 0, buttons_ = 0;
};

// Pixels of the back screen in a rectangle, row by row, for comparisons.
std::vector<int> Pixels(int x, int y, int w, int h);

// Every test starts and ends with the kit as at program start, the back screen black, and runs in
// a work folder of its own (the current folder while it runs, removed after it).
class KitTest : public ::testing::Test {
protected:
    void SetUp() override { kit::seam::Reset(); }
    void TearDown() override { kit::seam::Reset(); }
    game_test::WorkFolder folder_{"kit"};
};

}  // namespace kit_test
