#include "ClearData.h"
#include "SaveFile.h"
#include "kit/Kit.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

int32_t ClearFlags[kClearEntries];
double ClearTimes[kClearEntries];

namespace {

// The file is read and written in blocks of ten elements, each element little endian.
constexpr int kBlock = 10;

void PutLe(uint8_t* out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t GetLe(const uint8_t* in, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t{in[i]} << (8 * i);
    return v;
}

}  // namespace

void ReadClearData(const char* path) {
    FILE* f = kit::OpenFile(path, "rb");
    if (!f) return;
    uint8_t block[kBlock * 8];
    // Flags, then times; a short file stops the reading where it ends, whole elements only.
    for (int b = 0; b < kClearEntries / kBlock * 2; ++b) {
        bool flags = b < kClearEntries / kBlock;
        size_t size = flags ? 4 : 8;
        size_t got = std::fread(block, size, kBlock, f);
        for (size_t i = 0; i < got; ++i) {
            int index = (flags ? b : b - kClearEntries / kBlock) * kBlock + static_cast<int>(i);
            if (flags) {
                ClearFlags[index] = static_cast<int32_t>(static_cast<uint32_t>(GetLe(block + 4 * i, 4)));
            } else {
                uint64_t bits = GetLe(block + 8 * i, 8);
                double t;
                std::memcpy(&t, &bits, sizeof t);
                // A time that is not a number, infinite or negative is no time: it reads as 0.
                ClearTimes[index] = std::isfinite(t) && t >= 0 ? t : 0.0;
            }
        }
        if (got < kBlock) break;
    }
    std::fclose(f);
}

bool WriteClearData(const char* path) {
    uint8_t bytes[kClearFileBytes];
    for (int i = 0; i < kClearEntries; ++i) {
        PutLe(bytes + 4 * i, static_cast<uint32_t>(ClearFlags[i]), 4);
        uint64_t bits;
        std::memcpy(&bits, &ClearTimes[i], sizeof bits);
        PutLe(bytes + kClearEntries * 4 + 8 * i, bits, 8);
    }
    return SaveFileWhole(path, bytes, sizeof bytes, "the clear is kept until the program ends");
}
