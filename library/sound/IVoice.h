// Ostrel::IVoice: one playable sound on the sound device (a platform::audio::Mixer), owning the
// decoder of its sound and one sound buffer. The sound facade works through this interface.
// Times in milliseconds, volume linear 0..1, pan -1 (left) .. 1 (right), frequency in Hz.
// Called on the main thread; a streaming voice also runs a stream thread of its own.
#pragma once
#include <cstdint>
#include <memory>

#include "library/sound/IAudioHandler.h"

namespace platform::audio {
class Mixer;
}

namespace Ostrel {

// The device every voice borrows from the voice table; never released by a voice.
using SoundDevice = platform::audio::Mixer;

class IVoice {
public:
    virtual ~IVoice() = default;
    // Takes the decoder when it succeeds (decoder becomes empty); otherwise it stays with the caller.
    virtual bool Open(std::unique_ptr<IAudioHandler>& decoder) = 0;
    // Hands the decoder back (empty when none is held); the voice is closed afterwards.
    virtual std::unique_ptr<IAudioHandler> Close() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // No caller; 0 in both voices.
    virtual int Reserved() = 0;
    virtual uint32_t GetPosition() = 0;
    virtual void SetPosition(uint32_t milliseconds) = 0;
    virtual double GetVolume() = 0;
    virtual double GetPan() = 0;
    virtual uint32_t GetFrequency() = 0;
    virtual bool GetLoop() = 0;
    // Writes the loop range (milliseconds) to the pointers that are not null.
    virtual bool GetLoopRange(uint32_t* start, uint32_t* end) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetPan(double pan) = 0;
    virtual void SetFrequency(uint32_t hz) = 0;
    virtual bool SetLoop(bool loop) = 0;
    virtual bool SetLoopRange(uint32_t start, uint32_t end) = 0;
    virtual bool IsPlaying() = 0;
};

// A new, unopened voice on device: the streaming DirectSoundRingVoice when streaming, otherwise
// the static DirectSoundVoice.
std::unique_ptr<IVoice> CreateVoice(SoundDevice* device, bool streaming);

}  // namespace Ostrel
