// Pomeli's data.dat and a stage file, read by the game's own readers. The first byte gives
// data.dat's length (0..255 times 5), those bytes follow; the rest is the stage file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ClearData.h"
#include "FuzzInput.h"
#include "GameMain.h"

namespace {
void Put(const char* path, const std::string& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    Put("data.dat", in.Bytes(size_t{in.Byte()} * 5));
    Put("stage.bin", in.Rest());
    ReadClearData("data.dat");
    for (double t : ClearTimes)
        if (!std::isfinite(t) || t < 0) std::abort();
    static int16_t tiles[kCells], objects[kCells];
    if (!ReadStageFile("stage.bin", tiles, objects)) std::abort();
    return 0;
}
