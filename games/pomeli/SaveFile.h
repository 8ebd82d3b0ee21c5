// A player's file saved whole: written to PATH.new beside it, flushed and closed with every result
// checked, then renamed over it. On failure the new file is removed, the old one is left as it was,
// and stderr says "pomeli: cannot save PATH; KEPT".
#pragma once
#include <cstddef>

bool SaveFileWhole(const char* path, const void* bytes, size_t size, const char* kept);
