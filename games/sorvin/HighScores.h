// The five high scores, best first, kept in "./score.dat" as five little-endian int32 (20 bytes,
// no header), read and written through file slot 1 of the file table.
#pragma once
#include <cstdint>

constexpr int kHighScoreCount = 5;
extern int32_t HighScoreTable[kHighScoreCount];

// A missing file leaves the table as it is; a short one fills only its first entries.
void LoadScores();
// Creates or empties the file and writes the table; a file that cannot be made is not reported.
void SaveScores();
// Puts a score into the table: before the first lower entry, the lower entries moving down one
// place (the last drops out). A score not above any entry leaves the table unchanged.
void UpdateHighScores(int32_t score);
