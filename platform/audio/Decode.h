// Whole sound files decoded to PCM for a mixer buffer: WAVE (PCM 8 or 16 bit, 1 or 2 channels) and
// Ogg Vorbis (16 bit). Used by the game kit, which keeps every sound whole in one buffer; the
// library streams its Ogg sounds instead. Any thread; nothing is kept between calls.
// Limits: a file over kMaxDecodeFileBytes, or a sound that decodes to more than kMaxBufferBytes,
// is refused; WAVE files in other encodings are refused.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace platform::audio {

// Largest file read for decoding (bytes).
constexpr uint32_t kMaxDecodeFileBytes = 64u << 20;

struct DecodedSound {
    PcmFormat format;
    std::vector<uint8_t> pcm;  // whole frames in format
    int64_t loopStartMs = -1;  // the "LOOPSTART" comment of an Ogg file in milliseconds, -1 without
};

// Decodes the file at a UTF-8 path, telling WAVE and Ogg apart by their first bytes. False, *out
// untouched, for a missing, empty, short, damaged or refused file.
bool DecodeSoundFile(const std::string& path, DecodedSound* out);
// The same for bytes in memory.
bool DecodeSoundMemory(const void* data, size_t size, DecodedSound* out);

}  // namespace platform::audio
