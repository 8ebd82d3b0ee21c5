// Ostrel::IFile: a byte source the sound layer reads every sound through (a file kept open, a
// file loaded into memory, or a program resource). Used by one thread at a time: the loading
// (main) thread, then a streaming voice's thread under that voice's lock. No locks of its own.
#pragma once
#include <cstdint>

namespace Ostrel {

class IFile {
public:
    // Deleting a source through the interface frees what the implementation owns.
    virtual ~IFile() = default;
    // Copies up to count bytes from the current position to dest and advances by them.
    // Returns the bytes copied; 0 when nothing can be read or dest is null.
    virtual uint32_t Read(void* dest, uint32_t count) = 0;
    // Total bytes of the source; 0 when it is not open.
    virtual uint32_t GetSize() = 0;
    // Current position in bytes from the start; 0 when it is not open.
    virtual uint32_t Tell() = 0;
    // Moves to offset from the start, or from the current position when relative.
    // False when the source is not open or the move fails.
    virtual bool Seek(int64_t offset, bool relative) = 0;
};

}  // namespace Ostrel
