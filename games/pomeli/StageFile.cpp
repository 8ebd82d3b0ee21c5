// Stage files: their names and their two layers.
#include <cstdio>
#include <cstring>

#include "GameMain.h"

std::string StageFileName(int n) {
    char name[32];
    if (n >= kModeStageWorld1 && n < kModeStageWorld1 + kStagesPerWorld)
        std::snprintf(name, sizeof name, "stage/stage1-%d.dat", n - kModeStageWorld1 + 1);
    else if (n >= kModeStageWorld2 && n < kModeStageWorld2 + kStagesPerWorld - 1)
        std::snprintf(name, sizeof name, "stage/stage2-%d.dat", n - kModeStageWorld2 + 1);
    else std::snprintf(name, sizeof name, "stage1-1.dat");
    return name;
}

bool ReadStageOver(const char* path, int16_t* tiles, int16_t* objects) {
    FILE* f = kit::OpenFile(path, "rb");
    if (!f) return false;
    uint8_t bytes[kStageFileBytes];
    size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    // Whole elements only: a trailing odd byte is not half a cell.
    for (size_t i = 0; i + 1 < got; i += 2) {
        int16_t v = static_cast<int16_t>(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
        size_t e = i / 2;
        if (e < size_t(kCells)) tiles[e] = v;
        else objects[e - kCells] = v;
    }
    return true;
}

bool ReadStageFile(const char* path, int16_t* tiles, int16_t* objects) {
    std::memset(tiles, 0, sizeof(int16_t) * kCells);
    std::memset(objects, 0, sizeof(int16_t) * kCells);
    return ReadStageOver(path, tiles, objects);
}
