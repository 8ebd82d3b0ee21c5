#include "library/files/FileIO.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

// The platform the games were written for refuses to open a folder as a file; glibc would open it
// for reading and report a meaningless size.
bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int FileIO::Open(const char* path) { return OpenWithMode(path, "r"); }

int FileIO::OpenWithMode(const char* path, const char* mode) {
    if (size_ >= 0) Close();
    if (!path || !mode) return -1;
    const std::string hostPath = platform::base::SystemPathToUtf8(path);
    if (IsFolder(hostPath)) return -1;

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

    FILE* f = std::fopen(hostPath.c_str(), openMode.c_str());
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

int FileIO::Close() {
    if (size_ < 0) return -1;
    std::fclose(stream_);
    stream_ = nullptr;
    std::free(path_);
    path_ = nullptr;
    size_ = -1;
    return 0;
}

FileIO::~FileIO() {
    if (size_ >= 0) Close();
}

int FileIO::ReadLine(char* buffer, int size, int* length) {
    if (length) *length = 0;
    // fgets with room for no character reads nothing and still reports a line, which would keep a
    // reading loop going for ever.
    if (!buffer || size_ < 0 || size < 2) return 0;
    if (!std::fgets(buffer, size, stream_)) return 0;
    if (length) *length = static_cast<int>(std::strlen(buffer));
    return 1;
}

char* FileIO::ReadLineAllocated(int size) {
    if (size_ < 0 || size < 0 || size == 1) return nullptr;
    const bool grow = size == 0;
    const size_t first = grow ? static_cast<size_t>(bufferSize_) : static_cast<size_t>(size);
    char* block = static_cast<char*>(std::calloc(first, 1));
    if (!block) return nullptr;
    if (!std::fgets(block, static_cast<int>(first), stream_)) {
        block[0] = '\0';
        return block;
    }
    while (grow) {
        size_t len = std::strlen(block);
        if (len > 0 && block[len - 1] == '\n') break;
        const size_t step = static_cast<size_t>(bufferSize_);
        char* bigger = static_cast<char*>(std::realloc(block, len + step));
        if (!bigger) break;
        block = bigger;
        std::memset(block + len, 0, step);
        if (!std::fgets(block + len, static_cast<int>(step), stream_)) {
            block[len] = '\0';
            break;
        }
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
