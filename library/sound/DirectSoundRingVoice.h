// Ostrel::DirectSoundRingVoice: the streaming voice. Its buffer of about 1 MiB is a ring of 4
// blocks that its stream thread refills, one block ahead of the one being heard, from the decoder.
// Honours a loop range in milliseconds (or loops the whole sound) and reports the position being
// heard. Used for every Ogg Vorbis sound.
// Threads: every operation is called on the main thread; each voice that is playing or paused has
// one stream thread. Open, Close, Play, Pause, Stop, SetPosition and the stream thread's start,
// passes and end hold the voice's lock; the getters and setters of volume, pan, frequency, loop
// flag and loop range, IsPlaying and GetPosition do not.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "library/sound/IVoice.h"
#include "library/sound/OstrelThread.h"
#include "library/sound/SoundBuffer.h"

namespace Ostrel {

class DirectSoundRingVoice : public IVoice, public Thread {
public:
    static constexpr uint32_t kRingBytes = 0x100000;  // rounded down to four whole frames
    static constexpr uint32_t kBlockCount = 4;
    static constexpr uint32_t kNoBlock = 0xFFFFFFFF;

    explicit DirectSoundRingVoice(SoundDevice* device);
    // Closes the voice (ending its thread) and deletes the decoder it held.
    ~DirectSoundRingVoice() override;

    // False without a device, with a decoder held, without one given, or for a format of fewer
    // than 18 bytes, a block align of 0 or one the device refuses. Decodes nothing yet.
    bool Open(std::unique_ptr<IAudioHandler>& decoder) override;
    // Stops, ends the thread (waiting for it), releases the buffer; hands the decoder back.
    std::unique_ptr<IAudioHandler> Close() override;
    // From rest: a stream thread starts at the decoder's position. Paused: resumes. Playing:
    // starts again from the beginning. Just after Stop: waits for the old thread, then starts.
    void Play() override;
    // Stops the buffer; the thread stays and idles.
    void Pause() override;
    // Stops the buffer, asks the thread to end (without waiting) and rewinds the decoder.
    void Stop() override;
    int Reserved() override;
    // The position being heard, in milliseconds; 0 without a decoder.
    uint32_t GetPosition() override;
    // Moves to a time (at most the end); a playing voice goes on from there on a new thread.
    void SetPosition(uint32_t milliseconds) override;
    double GetVolume() override;
    double GetPan() override;
    uint32_t GetFrequency() override;
    bool GetLoop() override;
    bool GetLoopRange(uint32_t* start, uint32_t* end) override;
    void SetVolume(double volume) override;
    void SetPan(double pan) override;
    void SetFrequency(uint32_t hz) override;  // 0 is ignored
    // Both govern the next block filled (and the position reports); always true.
    bool SetLoop(bool loop) override;
    bool SetLoopRange(uint32_t start, uint32_t end) override;
    bool IsPlaying() override;

    uint32_t MillisecondsToBytes(uint32_t milliseconds);

protected:
    enum class LoopMode { None, Range, Whole };

    void Run() override;
    // Internal steps; the caller holds the lock through owner where one is taken.
    void PlayLocked(std::unique_lock<std::mutex>& owner);
    void StopStream(std::unique_lock<std::mutex>& owner);
    void FillBlock(uint32_t index);
    uint32_t ReadLooped(void* dest, uint32_t length);
    uint32_t GetAudiblePosition();
    LoopMode LoopBounds(uint32_t* start, uint32_t* end);
    bool BufferPlaying();
    uint32_t BlockSize() const { return ringSize_ / kBlockCount; }

    SoundDevice* device_;
    std::unique_ptr<IAudioHandler> decoder_;
    SoundBuffer sound_;
    uint32_t ringSize_ = 0;
    uint32_t lastFilledBlock_ = kNoBlock;                   // under the lock
    std::unique_ptr<std::atomic<uint32_t>[]> blockStarts_;  // decoder position of each block
    std::atomic<bool> loop_{false};
    std::atomic<uint32_t> loopStart_{0};  // milliseconds
    std::atomic<uint32_t> loopEnd_{0};
    bool stopRequest_ = false;  // under the lock
    bool paused_ = false;       // under the lock: Pause while the thread lives
    bool started_ = false;      // under the lock: the thread filled block 0
    // Fixed from Open to Close, so the position can be read without the lock.
    PcmTiming timing_;
    uint32_t size_ = 0;
    uint32_t frameSize_ = 0;
};

}  // namespace Ostrel
