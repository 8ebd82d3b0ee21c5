#include "tests/games/fendro/FendroFixture.h"

#include "games/fendro/GameState.h"

namespace fendro_test {

int32_t ScriptedRandom::Next() {
    ++draws;
    if (values.empty()) return 0;
    const int32_t v = values.front();
    values.pop_front();
    return v;
}

game_test::HeadlessOptions Layout() {
    game_test::HeadlessOptions o;
    o.name = "fendro";
    o.linkFrom = FENDRO_RUN_DIR;
    o.links = {"image", "sound"};
    return o;
}

std::string Where() {
    return Format("scene %d, frame %d, ready %d, round %d, result %d", Scene, FrameNumber, ReadyTimer, RoundTimer,
                  ResultTimer);
}

}  // namespace fendro_test
