#include "Files.h"

#include "Ardek.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

bool ReadFilePrefix(const char* path, uint8_t* out, long capacity, long* size) {
    std::FILE* f = platform::base::OpenRegularFile(path, "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long length = ok ? std::ftell(f) : -1;
    ok = ok && length >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        const long want = length < capacity ? length : capacity;
        ok = static_cast<long>(std::fread(out, 1, static_cast<size_t>(want), f)) == want;
    }
    std::fclose(f);
    if (ok) *size = length;
    return ok;
}

bool SaveFileBeside(const char* path, const uint8_t* bytes, size_t size) {
    const std::string temp = std::string(path) + ".new";
    std::FILE* f = platform::base::OpenRegularFile(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(bytes, 1, size, f) == size;
        ok = std::fflush(f) == 0 && ok;
        ok = fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    ok = ok && std::rename(temp.c_str(), path) == 0;
    if (!ok) {
        const int error = errno;
        if (f) std::remove(temp.c_str());
        std::fprintf(stderr, "Talvex: could not save %s (%s); the old file is kept\n", path, std::strerror(error));
    }
    return ok;
}
