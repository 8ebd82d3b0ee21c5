// File helpers shared by the disk and memory sources (internal to the sound layer).
#pragma once
#include <cstdint>

namespace Ostrel {

// Opens an existing regular file for reading from a system (Shift-JIS) path; -1 on failure.
int OpenSourceFile(const char* path);
// Reads up to count bytes, retrying short reads; returns the bytes read (fewer only at the end
// of the file or on an error).
uint32_t ReadSourceFile(int fd, void* dest, uint32_t count);

}  // namespace Ostrel
