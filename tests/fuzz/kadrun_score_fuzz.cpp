// Kadrun's "score.txt", read by the game's own reader: any bytes give a best of 0 .. 2^31-1, and
// whatever is read is written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "games/kadrun/Status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t parsed = -1;
    if (size < 1 << 20 && ParseBestScore(reinterpret_cast<const char*>(data), static_cast<int>(size), &parsed) &&
        parsed < 0)
        std::abort();
    fuzz::PutFile(kScorePath, std::string(reinterpret_cast<const char*>(data), size));
    const int32_t best = ReadBestScore();
    if (best < 0) std::abort();
    if (!WriteBestScore(best) || ReadBestScore() != best) std::abort();
    return 0;
}
