// The game's generator: the standard MT19937 sequence and the forms the game draws from it.
#include <gtest/gtest.h>

#include <random>

#include "games/sorvin/GameState.h"
#include "games/sorvin/Rand.h"
#include "tests/games/sorvin/SorvinFixture.h"

namespace {

TEST(SorvinRandom, KnownAnswersOfTheStandardGenerator) {
    MT19937 g;
    g.Seed(5489u);
    EXPECT_EQ(g.Next(), 3499211612u);
    for (int i = 2; i < 10000; ++i) g.Next();
    EXPECT_EQ(g.Next(), 4123659995u);  // the 10000th output
}

TEST(SorvinRandom, SameSequenceAsTheStandardLibraryForSeveralSeeds) {
    for (uint32_t seed : {0u, 1u, 19650218u, 0xFFFFFFFFu}) {
        MT19937 g;
        g.Seed(seed);
        std::mt19937 ref(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(g.Next(), ref()) << "seed " << seed << " output " << i;
    }
}

TEST(SorvinRandom, ReseedingStartsTheSequenceAgain) {
    MT19937 g;
    g.Seed(42);
    uint32_t a = g.Next(), b = g.Next();
    for (int i = 0; i < 700; ++i) g.Next();  // past one twist of the state
    g.Seed(42);
    EXPECT_EQ(g.Next(), a);
    EXPECT_EQ(g.Next(), b);
}

TEST(SorvinRandom, FormsDrawnFromOneWord) {
    sorvin_test::ResetGame(7);
    std::mt19937 ref(7);
    for (int n : {2, 4, 5, 17, 65, 700}) {
        uint32_t w = ref();
        EXPECT_EQ(Roll(n), static_cast<int32_t>((w >> 1) % static_cast<uint32_t>(n))) << "roll " << n;
    }
    uint32_t w = ref();
    EXPECT_EQ(Roll31(), static_cast<int32_t>(w >> 1));
    w = ref();
    EXPECT_DOUBLE_EQ(RandomFraction(), w / 4294967296.0);
    w = ref();
    EXPECT_EQ(RandomWord(), w);
    sorvin_test::FreeGame();
}

}  // namespace
