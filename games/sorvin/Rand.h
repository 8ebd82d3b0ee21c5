// The game's random generator: an abstract source of 32-bit words and the standard 32-bit
// Mersenne Twister behind it. Every random number of the game comes from the one generator.
#pragma once
#include <cstdint>

class Rand {
public:
    virtual void Seed(uint32_t seed) = 0;
    virtual uint32_t Next() = 0;
};

class MT19937 final : public Rand {
public:
    static constexpr int kWords = 624;

    MT19937();
    void Seed(uint32_t seed) override;
    uint32_t Next() override;

private:
    void Twist();

    uint32_t state_[kWords];
    int index_;
};
