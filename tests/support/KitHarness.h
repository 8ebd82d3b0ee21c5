// The harness for the kit and the game on it: Harness with the kit as at program start before and
// after, the scripted mouse installed and the kit's generator seeded; Start() starts the kit on the
// scripted driver, its sound mixed only when pulled. Header only: it stands on the kit.
#pragma once
#include <utility>

#include "kit/Kit.h"
#include "kit/Seams.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedMouse.h"

namespace game_test {

class KitHarness : public Harness {
public:
    explicit KitHarness(HeadlessOptions options = {}) : Harness(std::move(options)) {
        kit::seam::Reset();
        kit::seam::UseMouseSource(&mouse);
        kit::SeedRandom(1);
    }
    ~KitHarness() { kit::seam::Reset(); }

    // The kit started headless; 0 as kit::Start.
    int Start() {
        kit::seam::SetAudioDriver("pull");
        return kit::Start();
    }

    ScriptedMouse mouse;
};

}  // namespace game_test
