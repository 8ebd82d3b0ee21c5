// The hold count every key and button of the input object keeps, and the key-repeat rule on it.
#pragma once
#include <cstdint>

// n > 0 in the n-th consecutive update in which the key or button is down (stops at INT32_MAX),
// -1 in the update in which it is first seen up again, 0 while up.
using HoldFrames = int32_t;

// One update of a count with whether the button is down in it. A count of -1 (released in the
// previous update) that is down again becomes 0, not 1.
inline HoldFrames StepHoldFrames(HoldFrames count, bool down) {
    if (down) return count < INT32_MAX ? count + 1 : count;
    return count > 0 ? -1 : 0;
}

// Whether a key held for n updates reports a repeat: from `start` on, every (interval + 1)-th
// update; never for interval -1. The arithmetic is unsigned 32-bit on purpose, so an interval below
// -1 gives a period so long that only n == start reports.
inline int IsRepeatFrame(HoldFrames n, int start, int interval) {
    if (n < start) return 0;
    if (interval == -1) return 0;
    uint32_t since = static_cast<uint32_t>(n) - static_cast<uint32_t>(start);
    uint32_t period = static_cast<uint32_t>(interval) + 1u;
    return since % period == 0 ? 1 : 0;
}
