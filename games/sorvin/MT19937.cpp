#include "Rand.h"

namespace {
constexpr int kShift = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;
}  // namespace

MT19937::MT19937() { Seed(5489u); }

void MT19937::Seed(uint32_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kWords; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    index_ = kWords;
}

void MT19937::Twist() {
    for (int i = 0; i < kWords; ++i) {
        uint32_t y = (state_[i] & kUpper) | (state_[(i + 1) % kWords] & kLower);
        uint32_t v = state_[(i + kShift) % kWords] ^ (y >> 1);
        if (y & 1u) v ^= kMatrix;
        state_[i] = v;
    }
    index_ = 0;
}

uint32_t MT19937::Next() {
    if (index_ >= kWords) Twist();
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}
