#include "library/sound/DirectSoundRingVoice.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/Audio.h"

namespace Ostrel {
namespace {

constexpr auto kIdlePass = std::chrono::milliseconds(100);

}  // namespace

DirectSoundRingVoice::DirectSoundRingVoice(SoundDevice* device) : device_(device) {}

DirectSoundRingVoice::~DirectSoundRingVoice() { Close(); }

bool DirectSoundRingVoice::Open(std::unique_ptr<IAudioHandler>& decoder) {
    auto owner = Lock();
    if (!device_ || decoder_ || !decoder) return false;
    WAVEFORMATEX format{};
    if (decoder->GetFormat(&format, sizeof format) < sizeof format || format.nBlockAlign == 0) return false;
    const uint32_t quad = uint32_t(format.nBlockAlign) * kBlockCount;
    const uint32_t ring = kRingBytes - kRingBytes % quad;
    auto starts = std::make_unique<std::atomic<uint32_t>[]>(kBlockCount);
    for (uint32_t i = 0; i < kBlockCount; ++i) starts[i] = 0;
    if (!sound_.Create(device_, ring, format)) return false;
    ringSize_ = ring;
    blockStarts_ = std::move(starts);
    lastFilledBlock_ = kNoBlock;
    frameSize_ = format.nBlockAlign;
    timing_ = PcmTiming::Of(decoder.get());
    size_ = decoder->GetSize();
    decoder_ = std::move(decoder);
    return true;
}

std::unique_ptr<IAudioHandler> DirectSoundRingVoice::Close() {
    auto owner = Lock();
    if (sound_.buffer()) sound_.buffer()->Stop();
    StopStream(owner);
    JoinEnded();
    sound_.Release();
    blockStarts_.reset();
    lastFilledBlock_ = kNoBlock;
    timing_ = PcmTiming();
    size_ = 0;
    frameSize_ = 0;
    return std::move(decoder_);
}

void DirectSoundRingVoice::Play() {
    auto owner = Lock();
    PlayLocked(owner);
}

void DirectSoundRingVoice::PlayLocked(std::unique_lock<std::mutex>& owner) {
    // A closed voice has nothing to stream; no thread is started for it.
    if (!decoder_) return;
    // Stop followed at once by Play: the old thread is still winding down. Waiting for it (it
    // wakes at once on the request) lets music stopped and started in one frame play.
    if (stopRequest_) WaitForEnd(owner);
    if (BufferPlaying()) {
        sound_.buffer()->Stop();
        StopStream(owner);
        decoder_->Seek(0, false);
    }
    if (alive_) {
        // Paused: resume where the buffer stopped. Not started yet: the thread starts the buffer.
        paused_ = false;
        if (started_) sound_.buffer()->Play(true);
        return;
    }
    stopRequest_ = false;
    paused_ = false;
    started_ = false;
    // When no thread can be made the voice stays at rest; IsPlaying reports it.
    StartThread();
}

void DirectSoundRingVoice::StopStream(std::unique_lock<std::mutex>& owner) {
    if (!alive_) return;
    stopRequest_ = true;
    signal_.notify_all();
    WaitForEnd(owner);
}

void DirectSoundRingVoice::Pause() {
    // Under the lock, so the stream thread cannot start the buffer again behind it.
    auto owner = Lock();
    if (sound_.buffer()) sound_.buffer()->Stop();
    if (alive_) paused_ = true;
}

void DirectSoundRingVoice::Stop() {
    auto owner = Lock();
    if (sound_.buffer()) sound_.buffer()->Stop();
    if (alive_) {
        stopRequest_ = true;
        signal_.notify_all();
    }
    if (decoder_) decoder_->Seek(0, false);
}

int DirectSoundRingVoice::Reserved() { return 0; }

uint32_t DirectSoundRingVoice::GetPosition() {
    if (!decoder_) return 0;
    return timing_.BytesToMilliseconds(GetAudiblePosition());
}

void DirectSoundRingVoice::SetPosition(uint32_t milliseconds) {
    auto owner = Lock();
    if (!decoder_) return;
    // A thread that has not started its buffer yet counts as playing, not as paused.
    const bool playing = BufferPlaying() || (alive_ && !started_ && !paused_ && !stopRequest_);
    if (alive_) {
        if (playing) {
            sound_.buffer()->Stop();
            StopStream(owner);
        } else {
            stopRequest_ = true;
            signal_.notify_all();
        }
    }
    uint32_t bytes = MillisecondsToBytes(milliseconds);
    if (bytes >= size_) bytes = size_;
    decoder_->Seek(bytes, false);
    if (playing) PlayLocked(owner);
}

double DirectSoundRingVoice::GetVolume() { return sound_.volume; }
double DirectSoundRingVoice::GetPan() { return sound_.pan; }
uint32_t DirectSoundRingVoice::GetFrequency() { return sound_.frequency; }
bool DirectSoundRingVoice::GetLoop() { return loop_; }

bool DirectSoundRingVoice::GetLoopRange(uint32_t* start, uint32_t* end) {
    if (start) *start = loopStart_;
    if (end) *end = loopEnd_;
    return true;
}

void DirectSoundRingVoice::SetVolume(double volume) { sound_.SetVolume(volume); }
void DirectSoundRingVoice::SetPan(double pan) { sound_.SetPan(pan); }

void DirectSoundRingVoice::SetFrequency(uint32_t hz) { sound_.SetFrequency(hz); }

bool DirectSoundRingVoice::SetLoop(bool loop) {
    loop_ = loop;
    return true;
}

bool DirectSoundRingVoice::SetLoopRange(uint32_t start, uint32_t end) {
    loopStart_ = start;
    loopEnd_ = end;
    return true;
}

bool DirectSoundRingVoice::IsPlaying() { return BufferPlaying(); }

uint32_t DirectSoundRingVoice::MillisecondsToBytes(uint32_t milliseconds) {
    return timing_.MillisecondsToBytes(milliseconds);
}

bool DirectSoundRingVoice::BufferPlaying() {
    uint32_t status = 0;
    return sound_.buffer() && sound_.buffer()->GetStatus(&status) && (status & platform::audio::kStatusPlaying);
}

void DirectSoundRingVoice::Run() {
    auto owner = Lock();
    platform::audio::Buffer* buffer = sound_.buffer();
    // Checked before the buffer starts: a Stop or Pause that came before this thread got the lock
    // must not leave the ring looping with nobody filling it.
    if (decoder_ && buffer && !stopRequest_) {
        buffer->SetCurrentPosition(0);
        FillBlock(0);
        lastFilledBlock_ = 0;
        started_ = true;
        if (!paused_) buffer->Play(true);
        const uint32_t blockSize = BlockSize();
        while (!stopRequest_) {
            if (GetAudiblePosition() > size_) {
                // Heard to its end.
                buffer->Stop();
                decoder_->Seek(0, false);
                break;
            }
            uint32_t cursor = 0;
            buffer->GetCurrentPosition(&cursor, nullptr);
            const uint32_t next = (cursor / blockSize + 1) % kBlockCount;
            if (next == lastFilledBlock_) {
                signal_.wait_for(owner, kIdlePass, [this] { return stopRequest_; });
                continue;
            }
            FillBlock(next);
            lastFilledBlock_ = next;
            owner.unlock();  // let the main thread in between passes
            owner.lock();
        }
    } else if (buffer) {
        buffer->Stop();
    }
    // The request and the alive flag go together, so a Play never sees a thread that is alive
    // but will not fill the ring any more.
    stopRequest_ = false;
    started_ = false;
    paused_ = false;
    MarkEnded();
}

void DirectSoundRingVoice::FillBlock(uint32_t index) {
    if (index >= kBlockCount) return;
    const uint32_t blockSize = BlockSize();
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (sound_.Lock(index * blockSize, blockSize, &p1, &n1, &p2, &n2, 0) != DS_OK) return;
    blockStarts_[index] = decoder_ ? decoder_->Tell() : 0;
    const uint32_t n = ReadLooped(p1, n1);
    if (n < n1) std::memset(static_cast<uint8_t*>(p1) + n, 0, n1 - n);
    sound_.Unlock(p1, n1, p2, n2);
}

DirectSoundRingVoice::LoopMode DirectSoundRingVoice::LoopBounds(uint32_t* start, uint32_t* end) {
    if (!loop_) return LoopMode::None;
    const uint32_t s = loopStart_, e = loopEnd_;
    if (s == e) {
        *start = 0;
        *end = size_;
        return LoopMode::Whole;
    }
    if (s > e) return LoopMode::None;
    // A loop end past the true end loops at the end of the sound.
    *start = MillisecondsToBytes(s);
    *end = std::min(MillisecondsToBytes(e), size_);
    // A range that is empty in bytes (a start at or past the end of the sound) would wind back
    // forever without reading; it plays plainly instead.
    if (*start >= *end) return LoopMode::None;
    return LoopMode::Range;
}

uint32_t DirectSoundRingVoice::ReadLooped(void* dest, uint32_t length) {
    if (!decoder_) return 0;
    uint32_t loopStart = 0, loopEnd = 0;
    if (LoopBounds(&loopStart, &loopEnd) == LoopMode::None) return decoder_->Read(dest, length);
    if (loopEnd < decoder_->Tell()) return decoder_->Read(dest, length);
    const uint32_t frame = frameSize_;
    auto* out = static_cast<uint8_t*>(dest);
    uint32_t remaining = length;
    while (remaining > 0) {
        const uint32_t p = decoder_->Tell();
        const bool wrap = uint64_t{p} + remaining > loopEnd;
        uint32_t piece = wrap ? loopEnd - p : remaining;
        if (piece % frame) {
            piece -= piece % frame;
            if (piece == 0) break;
        }
        const uint32_t got = decoder_->Read(out, piece);
        out += got;
        remaining -= got;
        if (got < piece) break;
        if (wrap) {
            decoder_->Seek(loopStart, false);
            // A decoder that cannot seek would be wound back forever.
            if (piece == 0 && decoder_->Tell() == p) break;
        }
    }
    return length - remaining;
}

uint32_t DirectSoundRingVoice::GetAudiblePosition() {
    platform::audio::Buffer* buffer = sound_.buffer();
    const uint32_t blockSize = BlockSize();
    if (!buffer || blockSize == 0 || !blockStarts_) return 0;
    uint32_t cursor = 0;
    if (!buffer->GetCurrentPosition(&cursor, nullptr)) return 0;
    const uint32_t block = std::min(cursor / blockSize, kBlockCount - 1);
    const uint32_t blockStart = blockStarts_[block];
    uint64_t position = uint64_t{blockStart} + cursor % blockSize;
    uint32_t loopStart = 0, loopEnd = 0;
    switch (LoopBounds(&loopStart, &loopEnd)) {
    case LoopMode::Range:
        // A block can hold the range many times over when the range is shorter than a block:
        // wind back as often as needed.
        if (blockStart < loopEnd && position >= loopEnd)
            position = loopStart + (position - loopStart) % (loopEnd - loopStart);
        break;
    case LoopMode::Whole:
        if (size_ > 0 && position >= size_) position %= size_;
        break;
    case LoopMode::None: break;
    }
    return uint32_t(std::min<uint64_t>(position, 0xFFFFFFFFu));
}

}  // namespace Ostrel
