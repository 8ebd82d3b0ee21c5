// The game's generator gives the C runtime's classic numbers for a seed, whatever this machine's
// own rand() does.
#include <gtest/gtest.h>

#include "games/talvex/RuntimeRand.h"

namespace {

TEST(RuntimeRand, KnownAnswers) {
    struct Case {
        uint32_t seed;
        int first[5];
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {0, {38, 7719, 21238, 2437, 8855}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308}},  // the state wraps past 2^32
    };
    for (const Case& c : cases) {
        RuntimeRand r;
        r.Seed(c.seed);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Next(), c.first[i]) << "seed " << c.seed << " value " << i;
    }
}

TEST(RuntimeRand, UnseededStartsAsSeedOneAndCountsDraws) {
    RuntimeRand r;
    EXPECT_EQ(r.Next(), 41);
    EXPECT_EQ(r.Next(), 18467);
    EXPECT_EQ(r.draws, 2u);
    r.Seed(1);
    EXPECT_EQ(r.draws, 0u);
    EXPECT_EQ(r.Next(), 41);
}

}  // namespace
