#include "Random.h"

RuntimeRandom TheRuntimeRandom;
RandomSource* Random = &TheRuntimeRandom;

int32_t RuntimeRandom::Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int32_t>((state_ >> 16) & 0x7FFFu);
}
