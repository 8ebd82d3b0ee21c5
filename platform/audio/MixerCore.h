// Internals shared by the files of platform/audio: the state behind Mixer and Buffer and the mix.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/Audio.h"

namespace platform::audio {

// Fixed-point frame positions: 32 bits of whole frames, 32 bits of fraction.
constexpr int kFracBits = 32;
constexpr uint64_t kOneFrame = uint64_t{1} << kFracBits;

struct BufferState {
    PcmFormat format;
    uint32_t bytes = 0;
    uint32_t frames = 0;
    std::unique_ptr<uint8_t[]> memory;

    // Guarded by MixerCore::lock.
    bool playing = false;
    bool looping = false;
    uint64_t position = 0;      // frames, 32.32 fixed point
    uint32_t loopStart = 0;     // frame a looping buffer goes on from after its end
    uint32_t frequency = 0;     // Hz
    uint64_t step = kOneFrame;  // frames per output frame, 32.32
    int32_t volume = kVolumeFull;
    int32_t pan = 0;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
};

struct MixerCore {
    std::mutex lock;
    std::vector<BufferState*> buffers;  // every live buffer, playing or not
    std::vector<float> scratch;         // interleaved mix of one call

    // Mixes the next frames of every playing buffer into out (interleaved stereo). Takes the lock.
    void Mix(int16_t* out, uint32_t frames);
};

// Recomputes step and gains from frequency, volume and pan. Caller holds the lock.
void UpdateMixParameters(BufferState& s);

// An opened output device; destroying it closes it and waits for its audio thread.
struct OutputDevice {
    virtual ~OutputDevice() = default;
};

// SDL output on the named SDL audio driver (null: the one SDL picks). Null when it cannot open.
std::unique_ptr<OutputDevice> OpenSdlOutput(MixerCore* core, const char* sdlDriver);

}  // namespace platform::audio
