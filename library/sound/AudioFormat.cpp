#include <cstring>

#include "library/sound/IAudioHandler.h"
#include "library/sound/OggHandler.h"
#include "library/sound/WaveHandler.h"

namespace Ostrel {

AudioFormat DetectAudioFormat(IFile* source) {
    if (source == nullptr) return AudioFormatUnknown;
    uint32_t saved = source->Tell();
    uint8_t head[16] = {};  // bytes the source cannot deliver count as zero
    source->Seek(0, false);
    source->Read(head, sizeof head);
    AudioFormat format = AudioFormatUnknown;
    if (std::memcmp(head, "RIFF", 4) == 0) {
        if (std::memcmp(head + 8, "WAVE", 4) == 0) format = AudioFormatWave;
    } else if (std::memcmp(head, "OggS", 4) == 0) {
        format = AudioFormatOgg;
    }
    source->Seek(saved, false);
    return format;
}

std::unique_ptr<IAudioHandler> CreateAudioHandler(AudioFormat format) {
    switch (format) {
    case AudioFormatWave: return std::make_unique<WaveHandler>();
    case AudioFormatOgg: return std::make_unique<OggHandler>();
    default: return nullptr;
    }
}

}  // namespace Ostrel
