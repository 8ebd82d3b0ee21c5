// Scripted keys for the game tests: a test sets a key's hold count outright, or holds and releases
// keys and steps them as the run loop does once a frame. Header only, so each game's tests build it
// against their own edition of the library.
#pragma once
#include <map>

#include "library/Ardek.h"
#include "library/input/HoldFrames.h"

namespace game_test {

class KeyInput : public ArdekInputPub {
public:
    int GetKeyFrames(int key) override {
        auto it = frames_.find(key);
        return it == frames_.end() ? 0 : it->second;
    }
    void Set(int key, int frames) { frames_[key] = frames; }
    void Press(int key) { down[key] = true; }
    void Release(int key) { down[key] = false; }
    // Held keys count up, a released key reads -1 for one frame, then 0.
    void Step() {
        for (auto& [key, isDown] : down) frames_[key] = StepHoldFrames(frames_[key], isDown);
    }
    void Clear() {
        down.clear();
        frames_.clear();
    }

    std::map<int, bool> down;

private:
    std::map<int, int> frames_;
};

}  // namespace game_test
