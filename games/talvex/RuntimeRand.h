// The C runtime's classic rand()/srand(): a 32-bit linear congruential generator, carried by the
// game so that a stored seed gives the same numbers on any C library. Self-contained (no other
// header of the game), header-only; any game may copy it.
//
//   Seed(s):  state = s
//   Next():   state = state * 214013 + 2531011 (mod 2^32); returns (state >> 16) & 0x7FFF, 0..32767
//
// A generator never seeded starts from state 1, as the runtime's does. `draws` counts the values
// handed out since the last Seed, so a test can tell two runs that drew different amounts apart.
#pragma once
#include <cstdint>

struct RuntimeRand {
    static constexpr int kMax = 0x7FFF;

    uint32_t state = 1;
    uint64_t draws = 0;

    void Seed(uint32_t seed) {
        state = seed;
        draws = 0;
    }
    int Next() {
        state = state * 214013u + 2531011u;
        ++draws;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }
};
