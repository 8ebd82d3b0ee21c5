// The harness for the kit and the game on it: a guard on top of Headless (or Harness, in
// KitHarness.h) with the kit as at program start before and after, the scripted mouse installed and
// the kit's generator seeded; Start() starts the kit on the scripted driver, its sound mixed only
// when pulled. Header only: it stands on the kit, which the library's games do not link.
#pragma once
#include <utility>

#include "kit/Kit.h"
#include "kit/Seams.h"
#include "tests/support/Headless.h"
#include "tests/support/ScriptedMouse.h"

namespace game_test {

template <class Base>
class KitGuard : public Base {
public:
    explicit KitGuard(HeadlessOptions options = {}) : Base(std::move(options)) {
        kit::seam::Reset();
        kit::seam::UseMouseSource(&mouse);
        kit::SeedRandom(1);
    }
    ~KitGuard() { kit::seam::Reset(); }

    // The kit started headless; 0 as kit::Start.
    int Start() {
        kit::seam::SetAudioDriver("pull");
        return kit::Start();
    }

    ScriptedMouse mouse;
};

using KitHeadless = KitGuard<Headless>;

}  // namespace game_test
