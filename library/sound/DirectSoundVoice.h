// Ostrel::DirectSoundVoice: the static voice. Open decodes the whole sound into one buffer; it
// then plays from there, once or looping. Used for WAVE sounds. Main thread only; no lock.
#pragma once
#include <cstdint>
#include <memory>

#include "library/sound/IVoice.h"
#include "library/sound/SoundBuffer.h"

namespace Ostrel {

class DirectSoundVoice : public IVoice {
public:
    explicit DirectSoundVoice(SoundDevice* device);
    // Closes the voice and deletes the decoder it held.
    ~DirectSoundVoice() override;

    // False with a decoder held, without a device or decoder, for a sound of 0 bytes, a format the
    // device refuses, or a decoder that delivers less than its size; the voice then stays closed.
    bool Open(std::unique_ptr<IAudioHandler>& decoder) override;
    std::unique_ptr<IAudioHandler> Close() override;
    // From rest: starts looping when the loop flag is set. On a playing voice: back to the start,
    // keeping the looping mode it was started with.
    void Play() override;
    void Pause() override;
    void Stop() override;  // stops and rewinds
    int Reserved() override;
    uint32_t GetPosition() override;
    // A time at or beyond the end places the cursor on the last frame.
    void SetPosition(uint32_t milliseconds) override;
    double GetVolume() override;
    double GetPan() override;
    uint32_t GetFrequency() override;
    bool GetLoop() override;
    // The static voice always loops the whole sound: both return false and do nothing.
    bool GetLoopRange(uint32_t* start, uint32_t* end) override;
    bool SetLoopRange(uint32_t start, uint32_t end) override;
    void SetVolume(double volume) override;
    void SetPan(double pan) override;
    void SetFrequency(uint32_t hz) override;  // 0 is ignored
    bool SetLoop(bool loop) override;         // takes effect at the next start from rest
    bool IsPlaying() override;

    uint32_t MillisecondsToBytes(uint32_t milliseconds);

private:
    SoundDevice* device_;
    SoundBuffer sound_;
    std::unique_ptr<IAudioHandler> decoder_;
    bool loop_ = false;
};

}  // namespace Ostrel
