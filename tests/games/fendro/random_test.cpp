// The game's generator: the runtime's 15-bit rule, value for value.
#include <gtest/gtest.h>

#include "games/fendro/Random.h"

namespace {

TEST(RuntimeRandom, FollowsTheRuntimeRuleFromItsSeed) {
    struct Case {
        uint32_t seed;
        std::vector<int32_t> first;
    } cases[] = {
        {1, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
        {0, {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285, 10450, 30612}},
    };
    for (const Case& c : cases) {
        RuntimeRandom r;
        r.Seed(c.seed);
        std::vector<int32_t> got;
        for (size_t i = 0; i < c.first.size(); ++i) got.push_back(r.Next());
        EXPECT_EQ(got, c.first) << "seed " << c.seed;
    }
    RuntimeRandom unseeded;  // as the runtime before any srand: seed 1
    EXPECT_EQ(unseeded.Next(), 41);
}

}  // namespace
