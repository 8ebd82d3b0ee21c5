#include "HighScores.h"

#include "Ardek.h"

#include <cstring>

int32_t HighScoreTable[kHighScoreCount] = {};

namespace {
constexpr FileSlot kScoreSlot = 1;
constexpr const char* kScorePath = "./score.dat";
}  // namespace

void LoadScores() {
    if (TheFileTable->OpenWithMode(kScoreSlot, kScorePath, "rb") >= 0) {
        for (int32_t& entry : HighScoreTable) {
            uint8_t b[4];
            std::memcpy(b, &entry, sizeof b);  // a short read keeps the bytes it did not reach
            TheFileTable->Read(kScoreSlot, b, 4);
            entry = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        }
    }
    TheFileTable->Close(kScoreSlot);
}

void SaveScores() {
    if (TheFileTable->OpenWithMode(kScoreSlot, kScorePath, "wb+") >= 0) {
        for (int32_t entry : HighScoreTable) {
            uint32_t v = static_cast<uint32_t>(entry);
            char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                         static_cast<char>(v >> 24 & 0xFF)};
            TheFileTable->WriteString(kScoreSlot, b, 4);
        }
    }
    TheFileTable->Close(kScoreSlot);
}

// The score goes in before the first lower entry and the lower ones move down, so no higher
// score is lost to a lower one.
void UpdateHighScores(int32_t score) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        if (HighScoreTable[i] >= score) continue;
        for (int j = kHighScoreCount - 1; j > i; --j) HighScoreTable[j] = HighScoreTable[j - 1];
        HighScoreTable[i] = score;
        return;
    }
}
