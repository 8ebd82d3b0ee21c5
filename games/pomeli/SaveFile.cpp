#include "SaveFile.h"

#include "kit/Kit.h"

#include <cstdio>
#include <string>

bool SaveFileWhole(const char* path, const void* bytes, size_t size, const char* kept) {
    const std::string temp = std::string(path) + ".new";
    FILE* f = kit::OpenFile(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(bytes, 1, size, f) == size;
        ok = std::fflush(f) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    ok = ok && std::rename(temp.c_str(), path) == 0;
    if (!ok) {
        if (f) std::remove(temp.c_str());
        std::fprintf(stderr, "pomeli: cannot save %s; %s\n", path, kept);
    }
    return ok;
}
