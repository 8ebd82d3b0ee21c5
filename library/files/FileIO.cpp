#include "library/files/FileIO.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/FileOpen.h"
#include "platform/base/Text.h"

namespace {

// The stdio mode a system mode stands for, or "" when it opens nothing. Repeated or combined
// letters are folded the way the runtime the games were written for folded them: "a" always means
// "a+" (so an append file is readable), "wb+" becomes "w+b", "rw" is plain "r". Every other
// character keeps its place after the access letters.
struct NormalisedMode {
    std::string mode;
    bool writes = false;  // a "w", "a" or "+" that makes a missing file acceptable
};

NormalisedMode NormaliseMode(const char* mode) {
    int r = 0, w = 0, a = 0;
    std::string rest;
    for (const char* c = mode; *c; ++c) {
        switch (*c) {
        case 'r': r = r == 0 ? 1 : 2; break;
        case 'w': w = w == 0 ? 1 : 2; break;
        case 'a': a = 1; break;
        case '+':
            if (r == 1) w = 2;
            else if (w == 1) r = 2;
            else if (a == 1) a = 2;
            break;
        default: rest += *c; break;
        }
    }
    NormalisedMode m;
    m.writes = w != 0 || a != 0;
    if (a != 0) m.mode = "a+";
    else if (r == 1) m.mode = w == 2 ? "r+" : "r";
    else if (w == 1) m.mode = (r == 2 || w == 2) ? "w+" : "w";
    else return m;
    m.mode += rest;
    return m;
}

bool PathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Reads bytes into out up to and including a newline, at most max of them, as fgets does, but
// counting them: a line may hold zero bytes, which strlen would take for its end.
size_t ReadLineBytes(FILE* f, char* out, size_t max) {
    size_t n = 0;
    flockfile(f);
    while (n < max) {
        const int c = getc_unlocked(f);
        if (c == EOF) break;
        out[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    funlockfile(f);
    return n;
}

}  // namespace

int FileIO::Open(const char* path) { return OpenWithMode(path, "r"); }

int FileIO::OpenWithMode(const char* path, const char* mode) {
    if (size_ >= 0) Close();
    if (!path || !mode) return -1;
    const std::string hostPath = platform::base::SystemPathToUtf8(path);

    std::string openMode;
    if (std::strncmp(mode, "ccs=", 4) == 0) {
        // An encoding-only mode is handed on as it is and always needs an existing file.
        if (!PathExists(hostPath)) return -1;
        openMode = mode;
    } else {
        NormalisedMode m = NormaliseMode(mode);
        if (m.mode.empty()) return -1;
        // Pure reads test for the file first, so that no stream is made for a missing one.
        if (!m.writes && !PathExists(hostPath)) return -1;
        openMode = m.mode;
    }

    // Only a regular file opens, without waiting: a folder, a FIFO or a device fails as a missing
    // file does.
    FILE* f = platform::base::OpenRegularFile(hostPath.c_str(), openMode.c_str());
    if (!f) return -1;
    char* copy = strdup(path);
    if (!copy) {
        std::fclose(f);
        return -1;
    }
    long end = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) end = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    stream_ = f;
    path_ = copy;
    size_ = end < 0 ? 0 : (end > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(end));
    return size_;
}

int FileIO::Read(void* buffer, int size, int* got) {
    if (size_ < 0 || size < 0 || (!buffer && size > 0)) {
        if (got) *got = 0;
        return -1;
    }
    int n = size == 0 ? 0 : static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(size), stream_));
    if (got) *got = n;
    return n;
}

void* FileIO::ReadAllocated(int size, int* got) {
    if (got) *got = 0;
    if (size_ < 0 || size < 0) return nullptr;
    if (size == 0) size = bufferSize_;
    void* block = std::calloc(static_cast<size_t>(size), 1);
    if (!block) return nullptr;
    int n = static_cast<int>(std::fread(block, 1, static_cast<size_t>(size), stream_));
    if (got) *got = n;
    return block;
}

int FileIO::Seek(int offset, int origin) {
    if (size_ < 0) return -1;
    return std::fseek(stream_, offset, origin);
}

int FileIO::Write(const void* data, int length) {
    if (size_ < 0) return -1;
    if (length <= 0) return 0;
    if (!data) return -1;
    return static_cast<int>(std::fwrite(data, 1, static_cast<size_t>(length), stream_));
}

int FileIO::Tell() {
    if (size_ < 0) return -1;
    return static_cast<int>(std::ftell(stream_));
}

int FileIO::GetSize() { return size_; }

// A close whose flush fails says so (-1): a save that did not reach the file must not be taken for
// a good one. The entry is closed either way.
int FileIO::Close() {
    if (size_ < 0) return -1;
    const bool flushed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    std::free(path_);
    path_ = nullptr;
    size_ = -1;
    return flushed ? 0 : -1;
}

FileIO::~FileIO() {
    if (size_ >= 0) Close();
}

int FileIO::ReadLine(char* buffer, int size, int* length) {
    if (length) *length = 0;
    // fgets with room for no character reads nothing and still reports a line, which would keep a
    // reading loop going for ever.
    if (!buffer || size_ < 0 || size < 2) return 0;
    const size_t n = ReadLineBytes(stream_, buffer, static_cast<size_t>(size) - 1);
    if (n == 0) return 0;
    buffer[n] = '\0';
    if (length) *length = static_cast<int>(n);
    return 1;
}

// The block grows by doubling, so a long line costs time in proportion to its length; the length
// read so far is counted, not measured, so zero bytes in the line are kept and the line is not
// merged with the next.
char* FileIO::ReadLineAllocated(int size) {
    if (size_ < 0 || size < 0 || size == 1) return nullptr;
    const bool grow = size == 0;
    size_t capacity = grow ? static_cast<size_t>(bufferSize_) : static_cast<size_t>(size);
    char* block = static_cast<char*>(std::calloc(capacity, 1));
    if (!block) return nullptr;
    size_t length = ReadLineBytes(stream_, block, capacity - 1);
    while (grow && length > 0 && block[length - 1] != '\n') {
        if (length == capacity - 1) {
            const size_t bigger = capacity * 2;
            char* moved = bigger > capacity ? static_cast<char*>(std::realloc(block, bigger)) : nullptr;
            if (!moved) break;
            block = moved;
            std::memset(block + capacity, 0, bigger - capacity);
            capacity = bigger;
        }
        const size_t got = ReadLineBytes(stream_, block + length, capacity - 1 - length);
        if (got == 0) break;
        length += got;
    }
    return block;
}

int FileIO::WriteString(const char* text, int length) {
    if (size_ < 0) return -1;
    if (!text) return length > 0 ? -1 : 0;
    size_t n = length > 0 ? static_cast<size_t>(length) : std::strlen(text);
    if (n == 0) return 0;
    return static_cast<int>(std::fwrite(text, 1, n, stream_));
}

const char* FileIO::GetPath() { return path_; }

int FileIO::SetBufferSize(int n) {
    // A buffer of one byte holds only the terminating zero: a growing line read would never end.
    if (n < 2) return -1;
    bufferSize_ = n;
    return 0;
}
