#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "library/input/HoldFrames.h"

namespace {

TEST(HoldFrames, StepOverSequencesOfDownAndUp) {
    struct Case {
        HoldFrames start;
        const char* updates;  // D down, U up
        std::vector<HoldFrames> expected;
    } cases[] = {
        {0, "DDDUU", {1, 2, 3, -1, 0}},
        {0, "DUDD", {1, -1, 0, 1}},  // down again right after the release update
        {0, "DUUD", {1, -1, 0, 1}},
        {0, "UUU", {0, 0, 0}},
        {-1, "U", {0}},
        {INT32_MAX - 1, "DDDU", {INT32_MAX, INT32_MAX, INT32_MAX, -1}},  // saturates, then releases
    };
    for (const Case& c : cases) {
        HoldFrames n = c.start;
        std::string updates = c.updates;
        for (size_t i = 0; i < updates.size(); ++i) {
            n = StepHoldFrames(n, updates[i] == 'D');
            EXPECT_EQ(n, c.expected[i]) << c.updates << " from " << c.start << ", update " << i;
        }
    }
}

TEST(HoldFrames, RepeatRule) {
    struct Case {
        HoldFrames n;
        int start, interval;
        int expected;
    } cases[] = {
        {29, 30, 5, 0},
        {30, 30, 5, 1},
        {31, 30, 5, 0},
        {35, 30, 5, 0},
        {36, 30, 5, 1},
        {42, 30, 5, 1},
        {1, 1, 0, 1},
        {2, 1, 0, 1},
        {0, 1, 0, 0},
        {0, 0, 5, 1},   // a key that is up reports with start 0
        {-1, 0, 5, 0},  // but not in its release update
        {30, 30, -1, 0},
        {36, 30, -1, 0},
        {0, 0, -1, 0},  // -1: never
        {30, 30, -2, 1},
        {31, 30, -2, 0},
        {INT_MAX, 30, -2, 0},  // below -1: only at start
        {INT_MAX, INT_MAX, INT_MAX, 1},
        {INT_MAX, 0, INT_MAX, 0},
        {INT_MAX, -1, INT_MAX, 1},
        {INT_MAX, INT_MIN, -2, 1},  // the distance wraps to 2^32 - 1, the period is 2^32 - 1
        {5, INT_MIN, INT_MIN, 0},
        {0, INT_MIN, 1, 1},
        {-1, -1, 0, 1},
        {INT_MAX, INT_MIN, INT_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRepeatFrame(c.n, c.start, c.interval), c.expected)
            << "n " << c.n << " start " << c.start << " interval " << c.interval;
}

}  // namespace
