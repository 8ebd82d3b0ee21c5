// What the game shows of the soldier and his weapons, and its one file: the status panel below
// the field (with the soldier and his weapon's hit box), the result screen, and "score.txt", one
// Shift-JIS line with the best battle score.
#pragma once
#include <cstdint>

void DrawStatusPanel(int32_t mode);
void DrawResult();

// The colour of the active weapon's hit box: the frame of an attack, cooling down, or ready.
uint32_t HitBoxColour(int32_t cooldown, int32_t weaponCooldown);

constexpr const char* kScorePath = "score.txt";

// The best score in "score.txt": 0 when the file is missing, does not match the line's fixed
// text, or holds a number outside 0 .. 2^31-1.
int32_t ReadBestScore();
// Writes the line to a new file beside "score.txt" and renames it over the old one; a failed
// write keeps the old file and says so on stderr. Returns whether the file was replaced.
bool WriteBestScore(int32_t best);
// The line as stored, and the number it holds (false for a line that does not hold one).
int FormatBestScore(int32_t best, char* out, int size);
bool ParseBestScore(const char* text, int length, int32_t* best);
