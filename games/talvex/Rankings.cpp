// The three top-ten boards (by score, distance and coins), "Data/profile.dat" and the board view.
#include <cstdio>
#include <cstring>

#include "Ardek.h"
#include "Files.h"
#include "Talvex.h"

RankingEntry RankingBoards[kBoards][kPlaces];

namespace {

constexpr RankingEntry kBuiltIn[kPlaces] = {
    {1500000, 10000, 5}, {1400000, 9000, 5}, {1200000, 8000, 4}, {1100000, 7000, 4}, {900000, 6000, 3},
    {800000, 5000, 3},   {600000, 4000, 2},  {500000, 3000, 2},  {300000, 2000, 1},  {200000, 1000, 1},
};

struct Label {
    int y, w;
};
// Board labels for the carousel and the column headings: score, distance, coins.
constexpr Label kBoardLabels[kBoards] = {{16, 30}, {32, 20}, {24, 22}};

int32_t* FieldOf(RankingEntry& e, int field) { return field == 0 ? &e.score : field == 1 ? &e.distance : &e.coins; }

void PutInt32(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t GetInt32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int32_t EntryField(const RankingEntry& e, int field) {
    return field == 0 ? e.score : field == 1 ? e.distance : e.coins;
}

void SetDefaultRankings() {
    for (auto& board : RankingBoards) std::memcpy(board, kBuiltIn, sizeof kBuiltIn);
}

// The file is read whole and decoded as far as it holds whole values, so a short file leaves
// the rest of the boards as they were and never a half-read value; negative values read as 0.
void LoadProfile() {
    uint8_t bytes[kProfileBytes];
    long size = 0;
    if (!ReadFilePrefix(kProfilePath, bytes, kProfileBytes, &size)) {
        SetDefaultRankings();
        return;
    }
    const long usable = size < kProfileBytes ? size : kProfileBytes;
    for (long offset = 0; offset + 4 <= usable; offset += 4) {
        const long value = offset / 4;
        const int32_t v = GetInt32(bytes + offset);
        *FieldOf(RankingBoards[value / 30][value / 3 % 10], static_cast<int>(value % 3)) = v < 0 ? 0 : v;
    }
}

int RankOf(int board) {
    const int32_t mine = EntryField(CurrentResult, board);
    for (int i = 0; i < kPlaces; ++i) {
        const RankingEntry& e = RankingBoards[board][i];
        const int32_t theirs = EntryField(e, board);
        if (theirs < mine || (theirs == mine && e.score <= CurrentResult.score)) return i;
    }
    return -1;
}

// The new boards are made aside and take effect only once the file holding them is in place.
bool SaveProfile() {
    RankingEntry boards[kBoards][kPlaces];
    std::memcpy(boards, RankingBoards, sizeof boards);
    for (int b = 0; b < kBoards; ++b) {
        const int p = RankOf(b);
        if (p < 0) continue;
        for (int i = kPlaces - 1; i > p; --i) boards[b][i] = boards[b][i - 1];
        boards[b][p] = CurrentResult;
    }
    uint8_t bytes[kProfileBytes];
    for (int b = 0; b < kBoards; ++b)
        for (int i = 0; i < kPlaces; ++i)
            for (int f = 0; f < 3; ++f) PutInt32(bytes + (b * 30 + i * 3 + f) * 4, EntryField(boards[b][i], f));
    if (!SaveFileBeside(kProfilePath, bytes, sizeof bytes)) return false;
    std::memcpy(RankingBoards, boards, sizeof boards);
    return true;
}

void DrawRankingBoard(int y, int board) {
    ArdekDrawPub* d = DrawFacade;
    d->DrawRegionScaledCentered(kTexLabels, 320, y + 80, 0, 8, 40, 8, 2.0, 0);
    const Label& left = kBoardLabels[(board + 2) % 3];
    const Label& right = kBoardLabels[(board + 1) % 3];
    const Label& mid = kBoardLabels[board];
    d->DrawRegionScaledCentered(kTexLabels, 240, y + 120, 0, left.y, left.w, 8, 2.0, 0);
    d->DrawRegionScaledCentered(kTexLabels, 400, y + 120, 0, right.y, right.w, 8, 2.0, 0);
    d->DrawRegionScaledCentered(kTexLabels, 320, y + 120, 0, mid.y, mid.w, 8, 3.0, 0);
    d->DrawRegionScaled(kTexLabels, 145, y + 160, 0, 16, 30, 8, 2.0, 0);
    d->DrawRegionScaled(kTexLabels, 295, y + 160, 0, 32, 20, 8, 2.0, 0);
    d->DrawRegionScaled(kTexLabels, 420, y + 160, 0, 24, 22, 8, 2.0, 0);
    const int mine = RankOf(board);
    for (int i = 0; i < kPlaces; ++i) {
        const RankingEntry& e = RankingBoards[board][i];
        const int row = y + 190 + 20 * i;
        const uint32_t colour = i == mine ? kYellow : kWhite;
        DrawNumber(135, row, e.score, colour, 8, 99999999, 2.0);
        DrawNumberRightAligned(340, row, e.distance, colour, 99999, 2.0);
        DrawNumber(421, row, e.coins, colour, 4, 9999, 2.0);
    }
}
