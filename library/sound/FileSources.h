// The byte sources of the sound layer and their factories.
//   DiskFile     keeps the file open and reads it as the decoder asks (streamed music).
//   MemoryFile   reads the whole file into memory at load time and closes it again (effects).
//   ResourceFile serves a program resource of type "SOUND" in place, copying nothing.
// Paths are the system's Shift-JIS text with '\' or '/' separators.
// Built on POSIX files and platform/resources. No locks (see IFile.h).
#pragma once
#include <cstdint>
#include <memory>

#include "library/sound/IFile.h"
#include "library/WinTypes.h"

namespace Ostrel {

class DiskFile : public IFile {
public:
    DiskFile() = default;
    ~DiskFile() override;
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // Opens an existing regular file for reading. False when a file is already open or it cannot
    // be opened, or is not a regular file (a folder, FIFO or device is refused without blocking);
    // nothing is then held.
    bool Open(const char* path);

    uint32_t Read(void* dest, uint32_t count) override;
    uint32_t GetSize() override;
    uint32_t Tell() override;
    // Negative targets fail; targets past the end succeed, and reads there deliver 0 bytes.
    bool Seek(int64_t offset, bool relative) override;

private:
    int handle_ = -1;  // -1: not open
};

class MemoryFile : public IFile {
public:
    // The largest file loaded into memory (some 25 minutes of 44.1 kHz 16-bit stereo); a larger one
    // is refused unread. Streamed sounds (DiskFile) have no such limit.
    static constexpr int64_t kMaxLoadedBytes = int64_t{256} << 20;

    MemoryFile() = default;
    ~MemoryFile() override = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Opens the file as DiskFile::Open does, loads it whole, closes it again.
    bool Open(const char* path);
    // Reads the whole open file (POSIX descriptor) into a new array. False when data is already
    // loaded, the handle is invalid, the file is over kMaxLoadedBytes, the array cannot be had or
    // fewer bytes arrive than the size.
    bool LoadFromHandle(int handle);

    uint32_t Read(void* dest, uint32_t count) override;
    uint32_t GetSize() override;
    uint32_t Tell() override;
    // Clamps the target to 0..size; false only without data.
    bool Seek(int64_t offset, bool relative) override;

private:
    std::unique_ptr<uint8_t[]> data_;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
};

class ResourceFile : public IFile {
public:
    // Serves size bytes at data, which must outlive the source (resources live as long as the
    // program); nothing is copied or freed.
    ResourceFile(const void* data, uint32_t size);
    ~ResourceFile() override = default;
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    uint32_t Read(void* dest, uint32_t count) override;
    uint32_t GetSize() override;
    uint32_t Tell() override;
    // Clamps the target to 0..size; false only without data.
    bool Seek(int64_t offset, bool relative) override;

private:
    const uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
};

// A MemoryFile (inMemory) or a DiskFile opened on path; empty when opening fails.
std::unique_ptr<IFile> CreateFileSource(const char* path, bool inMemory);

// A ResourceFile over the program resource of that name and type "SOUND"; empty when there is
// none. A name below 0x10000 is a resource number N (found as "#N"). The resources belong to the
// program, so every module handle, 0 included, names it.
std::unique_ptr<IFile> CreateResourceSource(HMODULE module, const char* name);

}  // namespace Ostrel
