// The game's own calls outside the library: the sleep of the slow motion.
#pragma once
#include <cstdint>

// Sleeps on the library's clock (a test clock advances instead).
void SleepMilliseconds(uint32_t ms);
