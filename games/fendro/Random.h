// The game's random numbers: the C runtime's 15-bit generator (state = state * 214013 + 2531011,
// result (state >> 16) & 0x7FFF, 0..32767), carried by the game itself so that its stream is the
// same on every platform. Every random number of the game is drawn through `Random`, which a test
// may point at a generator of its own.
#pragma once
#include <cstdint>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int32_t Next() = 0;  // 0..32767
};

class RuntimeRandom final : public RandomSource {
public:
    void Seed(uint32_t seed) { state_ = seed; }  // srand
    int32_t Next() override;                     // rand

private:
    uint32_t state_ = 1;  // the runtime's state before any srand
};

extern RuntimeRandom TheRuntimeRandom;
extern RandomSource* Random;  // &TheRuntimeRandom unless a test replaces it

inline int32_t DrawRandom() { return Random->Next(); }
