// Whole sound files as the kit loads them, from any bytes.
#include <cstdint>
#include <cstdlib>

#include "platform/audio/Decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::audio::DecodedSound s;
    if (platform::audio::DecodeSoundMemory(data, size, &s)) {
        // A decoded sound is whole frames in a format a buffer takes.
        if (!platform::audio::IsSupportedFormat(s.format) || s.pcm.size() % s.format.blockAlign != 0) std::abort();
    }
    return 0;
}
