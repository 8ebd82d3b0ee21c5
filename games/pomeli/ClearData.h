// The cleared-stage table and its file "data.dat": 100 int32 flags, then 100 doubles of seconds,
// little endian, no header (1200 bytes). Element = stage's screen number - 10.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kClearEntries = 100;
constexpr size_t kClearFileBytes = kClearEntries * 4 + kClearEntries * 8;
constexpr const char* kClearFile = "data.dat";

extern int32_t ClearFlags[kClearEntries];
extern double ClearTimes[kClearEntries];

// Reads the table; a missing file leaves it as it is, a short one fills what it holds. A time that
// is not finite or is negative reads as 0.
void ReadClearData(const char* path = kClearFile);
// Writes the whole table to a file beside path, then renames it over path. False (a message on
// stderr, the old file kept) when any step fails.
bool WriteClearData(const char* path = kClearFile);
