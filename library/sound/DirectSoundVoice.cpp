#include "library/sound/DirectSoundVoice.h"

#include <cstring>

#include "platform/audio/Audio.h"

namespace Ostrel {

DirectSoundVoice::DirectSoundVoice(SoundDevice* device) : device_(device) {}

DirectSoundVoice::~DirectSoundVoice() { Close(); }

bool DirectSoundVoice::Open(std::unique_ptr<IAudioHandler>& decoder) {
    if (decoder_ || !device_ || !decoder) return false;
    const uint32_t size = decoder->GetSize();
    if (size == 0) return false;
    WAVEFORMATEX format{};
    decoder->GetFormat(&format, sizeof format);
    if (!sound_.Create(device_, size, format)) return false;
    decoder->Seek(0, false);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (sound_.Lock(0, size, &p1, &n1, &p2, &n2, 0) != DS_OK) {
        sound_.Release();
        return false;
    }
    if (n1 < size) {
        sound_.Unlock(p1, n1, p2, n2);
        sound_.Release();
        return false;
    }
    const uint32_t got = decoder->Read(p1, size);
    sound_.Unlock(p1, n1, p2, n2);
    if (got != size) {
        sound_.Release();
        return false;
    }
    decoder_ = std::move(decoder);
    return true;
}

std::unique_ptr<IAudioHandler> DirectSoundVoice::Close() {
    if (sound_.buffer()) sound_.buffer()->Stop();
    sound_.Release();
    loop_ = false;
    return std::move(decoder_);
}

void DirectSoundVoice::Play() {
    if (IsPlaying()) {
        SetPosition(0);
    } else if (sound_.buffer()) {
        sound_.buffer()->Play(loop_);
    }
}

void DirectSoundVoice::Pause() {
    if (sound_.buffer()) sound_.buffer()->Stop();
}

void DirectSoundVoice::Stop() {
    if (!sound_.buffer()) return;
    sound_.buffer()->Stop();
    sound_.buffer()->SetCurrentPosition(0);
}

int DirectSoundVoice::Reserved() { return 0; }

uint32_t DirectSoundVoice::GetPosition() {
    if (!decoder_) return 0;
    uint32_t cursor = 0;
    if (sound_.buffer()) sound_.buffer()->GetCurrentPosition(&cursor, nullptr);
    return PcmTiming::Of(decoder_.get()).BytesToMilliseconds(cursor);
}

void DirectSoundVoice::SetPosition(uint32_t milliseconds) {
    if (!decoder_) return;
    uint32_t bytes = MillisecondsToBytes(milliseconds);
    const uint32_t size = decoder_->GetSize();
    if (bytes >= size) bytes = size - 1;
    if (sound_.buffer()) sound_.buffer()->SetCurrentPosition(bytes);
}

double DirectSoundVoice::GetVolume() { return sound_.volume; }
double DirectSoundVoice::GetPan() { return sound_.pan; }
uint32_t DirectSoundVoice::GetFrequency() { return sound_.frequency; }
bool DirectSoundVoice::GetLoop() { return loop_; }
bool DirectSoundVoice::GetLoopRange(uint32_t*, uint32_t*) { return false; }
bool DirectSoundVoice::SetLoopRange(uint32_t, uint32_t) { return false; }
void DirectSoundVoice::SetVolume(double volume) { sound_.SetVolume(volume); }
void DirectSoundVoice::SetPan(double pan) { sound_.SetPan(pan); }

void DirectSoundVoice::SetFrequency(uint32_t hz) { sound_.SetFrequency(hz); }

bool DirectSoundVoice::SetLoop(bool loop) {
    loop_ = loop;
    return true;
}

bool DirectSoundVoice::IsPlaying() {
    uint32_t status = 0;
    return sound_.buffer() && sound_.buffer()->GetStatus(&status) && (status & platform::audio::kStatusPlaying);
}

uint32_t DirectSoundVoice::MillisecondsToBytes(uint32_t milliseconds) {
    return PcmTiming::Of(decoder_.get()).MillisecondsToBytes(milliseconds);
}

}  // namespace Ostrel
