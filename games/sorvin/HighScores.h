// The five high scores, best first, kept in "./score.dat" as five little-endian int32 (20 bytes,
// no header), read and written through file slot 1 of the file table.
#pragma once
#include <cstdint>

constexpr int kHighScoreCount = 5;
extern int32_t HighScoreTable[kHighScoreCount];

// A missing file leaves the table as it is; a short one fills only its first entries. Each entry
// read is held to 0..kScoreLimit, what the screen can show.
void LoadScores();
// Writes the table to "./score.dat.new" beside the score file, closes it, then renames it over
// "./score.dat". False when any step fails: the old file is then kept, the new one removed, and a
// line on stderr says so.
bool SaveScores();
// Puts a score into the table: before the first lower entry, the lower entries moving down one
// place (the last drops out). A score not above any entry leaves the table unchanged.
void UpdateHighScores(int32_t score);
