// Ostrel::SoundBuffer: a voice's sound buffer with the volume, pan and frequency the game set.
// The values are kept while no buffer exists and applied to each new buffer; releasing the buffer
// resets them to 1.0, 0.0 and 0. Used by the thread that owns the voice (see the voices).
#pragma once
#include <cstdint>
#include <memory>

#include "library/sound/IAudioHandler.h"
#include "library/sound/IVoice.h"
#include "platform/audio/Audio.h"

namespace platform::audio {
class Buffer;
}

namespace Ostrel {

// Results of Lock and Unlock, as the sound card interface reports them.
using HRESULT = int32_t;
constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_UNINITIALIZED = static_cast<HRESULT>(0x887800AAu);

// Linear volume 0..1 to hundredths of a decibel (-10000..0); *stored gets the value to keep.
int32_t VolumeToCentibels(double volume, double* stored);
// Pan -1..1 to hundredths of a decibel (-10000..10000); *stored gets the value to keep.
int32_t PanToCentibels(double pan, double* stored);

// The millisecond conversions of both voices, from a decoder's format.
struct PcmTiming {
    uint16_t frameSize = 0;       // channels * bits / 8
    uint32_t bytesPerSecond = 0;  // frameSize * samples per second
    // Zero timing without a decoder.
    static PcmTiming Of(IAudioHandler* decoder);
    // Bytes, rounded down to a whole frame, at most 0xFFFFFFFF; 0 when the timing is zero.
    uint32_t MillisecondsToBytes(uint32_t milliseconds) const;
    // Milliseconds, truncated; 0 when the timing is zero.
    uint32_t BytesToMilliseconds(uint32_t bytes) const;
};

// The mixer's description of a WAVE format (its first 16 bytes).
platform::audio::PcmFormat MixerFormatOf(const WAVEFORMATEX& format);

class SoundBuffer {
public:
    SoundBuffer();
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Makes the buffer of bytes in format (its first 18 bytes; extra bytes are not passed on).
    // False when one exists already, without a device, or when the device refuses the format.
    bool Create(SoundDevice* device, uint32_t bytes, const WAVEFORMATEX& format);
    // Releases the buffer (if any) and resets volume 1.0, pan 0.0, frequency 0.
    void Release();
    // Lock and Unlock of the buffer; DSERR_UNINITIALIZED without one, DSERR_INVALIDPARAM when
    // the buffer refuses them.
    HRESULT Lock(uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2, uint32_t* n2, uint32_t flags);
    HRESULT Unlock(void* p1, uint32_t n1, void* p2, uint32_t n2);
    // Store the value and set the buffer's volume or pan (hundredths of a decibel).
    void SetVolume(double volume);
    void SetPan(double pan);
    // Stores hz and sets the buffer's rate; 0 is ignored.
    void SetFrequency(uint32_t hz);

    platform::audio::Buffer* buffer() const { return buffer_.get(); }
    uint32_t frequency = 0;  // 0: the format's rate; with a buffer, the buffer's rate
    double volume = 1.0;
    double pan = 0.0;

private:
    std::unique_ptr<platform::audio::Buffer> buffer_;
};

}  // namespace Ostrel
