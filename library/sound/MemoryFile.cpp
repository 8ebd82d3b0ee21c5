#include <algorithm>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "library/sound/FileSources.h"
#include "library/sound/SourceOpen.h"

namespace Ostrel {
namespace {

// Reads and seeks shared by the memory and resource sources.
uint32_t ReadSpan(const uint8_t* data, uint32_t size, uint32_t& position, void* dest, uint32_t count) {
    if (data == nullptr || dest == nullptr || position >= size) return 0;
    uint32_t n = std::min(count, size - position);
    std::memcpy(dest, data + position, n);
    position += n;
    return n;
}

bool SeekSpan(const uint8_t* data, uint32_t size, uint32_t& position, int64_t offset, bool relative) {
    if (data == nullptr) return false;
    // Positions fit in 32 bits, so holding the offset within +-2^40 keeps the sum exact.
    constexpr int64_t kLimit = int64_t{1} << 40;
    int64_t target = std::clamp(offset, -kLimit, kLimit) + (relative ? int64_t{position} : 0);
    position = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, size));
    return true;
}

}  // namespace

bool MemoryFile::Open(const char* path) {
    int fd = OpenSourceFile(path);
    if (fd < 0) return false;
    bool ok = LoadFromHandle(fd);
    ::close(fd);
    return ok;
}

bool MemoryFile::LoadFromHandle(int handle) {
    if (data_ || handle < 0) return false;
    struct stat st;
    if (::fstat(handle, &st) != 0 || st.st_size < 0 || st.st_size > kMaxLoadedBytes) return false;
    uint32_t size = static_cast<uint32_t>(st.st_size);
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size == 0 ? 1 : size]);
    if (!data) return false;
    if (::lseek(handle, 0, SEEK_SET) != 0) return false;
    if (ReadSourceFile(handle, data.get(), size) < size) return false;
    data_ = std::move(data);
    size_ = size;
    position_ = 0;
    return true;
}

uint32_t MemoryFile::Read(void* dest, uint32_t count) { return ReadSpan(data_.get(), size_, position_, dest, count); }
uint32_t MemoryFile::GetSize() { return data_ ? size_ : 0; }
uint32_t MemoryFile::Tell() { return data_ ? position_ : 0; }
bool MemoryFile::Seek(int64_t offset, bool relative) {
    return SeekSpan(data_.get(), size_, position_, offset, relative);
}

ResourceFile::ResourceFile(const void* data, uint32_t size)
    : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

uint32_t ResourceFile::Read(void* dest, uint32_t count) { return ReadSpan(data_, size_, position_, dest, count); }
uint32_t ResourceFile::GetSize() { return data_ ? size_ : 0; }
uint32_t ResourceFile::Tell() { return data_ ? position_ : 0; }
bool ResourceFile::Seek(int64_t offset, bool relative) { return SeekSpan(data_, size_, position_, offset, relative); }

}  // namespace Ostrel
