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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    fuzz::PutFile("data.dat", in.Bytes(size_t{in.Byte()} * 5));
    fuzz::PutFile("stage.bin", in.Rest());
    ReadClearData("data.dat");
    for (double t : ClearTimes)
        if (!std::isfinite(t) || t < 0) std::abort();
    static int16_t tiles[kCells], objects[kCells];
    if (!ReadStageFile("stage.bin", tiles, objects)) std::abort();
    return 0;
}
