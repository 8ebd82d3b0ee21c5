#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/sound/FileSources.h"
#include "library/sound/SourceOpen.h"
#include "platform/base/FileOpen.h"
#include "platform/base/Text.h"

namespace Ostrel {

int OpenSourceFile(const char* path) {
    if (path == nullptr) return -1;
    // Only a regular file, opened without waiting: a FIFO in a sound file's place cannot hold the
    // open, and a folder cannot be opened as a file, as on Windows.
    return platform::base::OpenRegularDescriptor(platform::base::SystemPathToUtf8(path).c_str(), O_RDONLY);
}

uint32_t ReadSourceFile(int fd, void* dest, uint32_t count) {
    auto* out = static_cast<uint8_t*>(dest);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

DiskFile::~DiskFile() {
    if (handle_ >= 0) ::close(handle_);
}

bool DiskFile::Open(const char* path) {
    if (handle_ >= 0) return false;
    handle_ = OpenSourceFile(path);
    return handle_ >= 0;
}

uint32_t DiskFile::Read(void* dest, uint32_t count) {
    if (handle_ < 0 || dest == nullptr) return 0;
    return ReadSourceFile(handle_, dest, count);
}

uint32_t DiskFile::GetSize() {
    struct stat st;
    if (handle_ < 0 || ::fstat(handle_, &st) != 0) return 0;
    // The low 32 bits, as a 32-bit size query gives them; its failure value reads as 0.
    uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(st.st_size));
    return low == 0xFFFFFFFFu ? 0 : low;
}

uint32_t DiskFile::Tell() {
    if (handle_ < 0) return 0;
    off_t pos = ::lseek(handle_, 0, SEEK_CUR);
    if (pos < 0) return 0;
    uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(pos));
    return low == 0xFFFFFFFFu ? 0 : low;
}

bool DiskFile::Seek(int64_t offset, bool relative) {
    if (handle_ < 0) return false;
    return ::lseek(handle_, static_cast<off_t>(offset), relative ? SEEK_CUR : SEEK_SET) >= 0;
}

}  // namespace Ostrel
