// Whole-file reads and saves that never truncate the file they replace.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads up to `capacity` bytes of the file into `out`; *size gets the file's whole length (which
// may be larger). False when the file cannot be opened or read.
bool ReadFilePrefix(const char* path, uint8_t* out, long capacity, long* size);

// Writes the bytes to a new file beside `path`, flushes and closes it with every result checked,
// then renames it over `path`. On failure the old file is kept, the new one removed, and a line
// naming the file goes to stderr.
bool SaveFileBeside(const char* path, const uint8_t* bytes, size_t size);
