// The scripted mouse of the harness for the kit: the position and buttons a test sets, or a
// timeline of them by frame (flips of the kit), and every warp recorded. A warp moves the cursor
// until the timeline's next step. Header only: it stands on the kit's seams, which the library's
// games do not link.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "kit/Kit.h"
#include "kit/Seams.h"

namespace game_test {

class ScriptedMouse : public kit::seam::MouseSource {
public:
    struct Step {
        uint64_t frame;  // from this flip on
        int x, y, buttons;
    };
    ScriptedMouse() = default;
    explicit ScriptedMouse(std::vector<Step> timeline) : timeline_(std::move(timeline)) {}

    void Position(int* x, int* y) override {
        Follow();
        *x = x_;
        *y = y_;
    }
    int Buttons() override {
        Follow();
        return buttons_;
    }
    void Warp(int x, int y) override {
        x_ = x;
        y_ = y;
        warps.push_back({x, y});
    }
    // Puts the cursor and the buttons (kit::kMouseLeft | kit::kMouseRight) there now.
    void Set(int x, int y, int buttons = 0) {
        x_ = x;
        y_ = y;
        buttons_ = buttons;
    }
    void Buttons(int buttons) { buttons_ = buttons; }

    std::vector<std::pair<int, int>> warps;

private:
    // The step of the timeline for the current flip, once as it begins.
    void Follow() {
        const uint64_t frame = kit::seam::FlipCount();
        size_t step = applied_;
        while (step + 1 < timeline_.size() && timeline_[step + 1].frame <= frame) ++step;
        if (timeline_.empty() || (step == applied_ && started_)) return;
        started_ = true;
        applied_ = step;
        Set(timeline_[step].x, timeline_[step].y, timeline_[step].buttons);
    }

    std::vector<Step> timeline_;
    size_t applied_ = 0;
    bool started_ = false;
    int x_ = 0, y_ = 0, buttons_ = 0;
};

}  // namespace game_test
