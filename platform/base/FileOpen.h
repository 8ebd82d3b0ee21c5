// Opening a file the way every reader and every save of the system does: without ever blocking, and
// only when it is a regular file. The file is opened with O_NONBLOCK, checked with fstat, then
// O_NONBLOCK is cleared; a FIFO, a folder, a device or a socket in the file's place fails at once,
// as a missing file does, so a reader falls back exactly as it does for a missing file. The
// descriptor is close-on-exec. Any thread. Paths are the platform's own, handed on byte for byte
// (the library converts its Shift-JIS paths before calling).
#pragma once
#include <cstdio>

namespace platform::base {

// A descriptor for path, opened with open(2) flags (O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, ...; a
// file made is given mode 0666 less the umask). -1 when it cannot be opened or is no regular file
// (errno then says why: the open's own error, EISDIR for a folder, ENXIO for a file of another
// kind).
int OpenRegularDescriptor(const char* path, int flags);

// A stdio stream for path with an fopen mode: "r", "w" or "a" first, then any of "+", "b", "t",
// "x" (fail when the file exists) and "e" ("a" appends, "a+" reads too). Null as for
// OpenRegularDescriptor, and EINVAL for a mode that does not begin with "r", "w" or "a".
std::FILE* OpenRegularFile(const char* path, const char* mode);

}  // namespace platform::base
