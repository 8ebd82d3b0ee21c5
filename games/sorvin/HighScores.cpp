#include "HighScores.h"

#include "Ardek.h"
#include "GameState.h"

#include <cstdio>
#include <cstring>

int32_t HighScoreTable[kHighScoreCount] = {};

namespace {
constexpr FileSlot kScoreSlot = 1;
constexpr const char* kScorePath = "./score.dat";
// The save is written here first and renamed over the score file once it is complete.
constexpr const char* kScoreSavePath = "./score.dat.new";

// A stored score the game cannot show (a negative one drew a letter in place of a digit) is held
// to the eight digits the screen has.
int32_t ShownScore(int32_t stored) { return stored < 0 ? 0 : stored > kScoreLimit ? kScoreLimit : stored; }

bool WriteTable() {
    if (TheFileTable->OpenWithMode(kScoreSlot, kScoreSavePath, "wb+") < 0) return false;
    bool ok = true;
    for (int32_t entry : HighScoreTable) {
        uint32_t v = static_cast<uint32_t>(entry);
        char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                     static_cast<char>(v >> 24 & 0xFF)};
        ok = ok && TheFileTable->WriteString(kScoreSlot, b, 4) == 4;
    }
    // Closing flushes the stream: its result tells whether the bytes reached the file.
    const bool closed = TheFileTable->Close(kScoreSlot) == 0;
    return ok && closed;
}
}  // namespace

void LoadScores() {
    if (TheFileTable->OpenWithMode(kScoreSlot, kScorePath, "rb") >= 0) {
        for (int32_t& entry : HighScoreTable) {
            uint8_t b[4];
            std::memcpy(b, &entry, sizeof b);  // a short read keeps the bytes it did not reach
            TheFileTable->Read(kScoreSlot, b, 4);
            entry =
                ShownScore(static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24));
        }
    }
    TheFileTable->Close(kScoreSlot);
}

// Never written in place: a full disk or a kill in the middle of the save would leave a short
// file and the old scores lost. The new table goes to a file beside it and replaces the old one
// in one rename only when every byte was written.
bool SaveScores() {
    if (WriteTable() && std::rename(kScoreSavePath, kScorePath) == 0) return true;
    std::remove(kScoreSavePath);
    std::fprintf(stderr, "sorvin: the high scores could not be saved to %s; the file there is kept\n", kScorePath);
    return false;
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
