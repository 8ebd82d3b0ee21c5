#include "library/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/Audio.h"

namespace Ostrel {
namespace {

// The logarithm of a tiny value is -infinity and of a NaN is NaN; truncating either to int is
// undefined, so the result is clamped first.
int32_t ClampTruncate(double centibels, double low, double high) {
    if (!(centibels >= low)) return int32_t(low);
    if (centibels > high) return int32_t(high);
    return int32_t(centibels);
}

}  // namespace

int32_t VolumeToCentibels(double v, double* stored) {
    if (std::isnan(v) || v <= 0.0) {
        *stored = 0.0;
        return -10000;
    }
    if (v >= 1.0) {
        *stored = 1.0;
        return 0;
    }
    *stored = v;
    return ClampTruncate(1000.0 * std::log10(v * v), -10000.0, 0.0);
}

int32_t PanToCentibels(double p, double* stored) {
    if (std::isnan(p) || p == 0.0) {
        *stored = 0.0;
        return 0;
    }
    if (p <= -1.0) {
        *stored = -1.0;
        return -10000;
    }
    if (p >= 1.0) {
        *stored = 1.0;
        return 10000;
    }
    *stored = p;
    const double q = 1.0 - std::fabs(p);
    const double m = 1000.0 * std::log10(q * q);  // negative
    return ClampTruncate(p < 0 ? m : -m, -10000.0, 10000.0);
}

PcmTiming PcmTiming::Of(IAudioHandler* decoder) {
    PcmTiming t;
    if (!decoder) return t;
    uint8_t raw[20] = {};
    decoder->GetFormat(raw, sizeof raw);
    WAVEFORMATEX f;
    std::memcpy(&f, raw, sizeof f);
    t.frameSize = uint16_t(f.nChannels * f.wBitsPerSample / 8);
    t.bytesPerSecond = uint32_t(t.frameSize) * f.nSamplesPerSec;
    return t;
}

uint32_t PcmTiming::MillisecondsToBytes(uint32_t ms) const {
    if (frameSize == 0 || bytesPerSecond == 0) return 0;
    // Saturates instead of wrapping, so a far-off loop tag lands past the end of the sound
    // (where the voices hold it at the size), not at some point inside it.
    const uint32_t bytes = uint32_t(std::min<uint64_t>(uint64_t{bytesPerSecond} * ms / 1000, 0xFFFFFFFF));
    return bytes - bytes % frameSize;
}

uint32_t PcmTiming::BytesToMilliseconds(uint32_t bytes) const {
    if (frameSize == 0 || bytesPerSecond == 0) return 0;
    return uint32_t(uint64_t{bytes} * 1000 / bytesPerSecond);
}

platform::audio::PcmFormat MixerFormatOf(const WAVEFORMATEX& f) {
    platform::audio::PcmFormat pcm;
    pcm.formatTag = f.wFormatTag;
    pcm.channels = f.nChannels;
    pcm.samplesPerSec = f.nSamplesPerSec;
    pcm.avgBytesPerSec = f.nAvgBytesPerSec;
    pcm.blockAlign = f.nBlockAlign;
    pcm.bitsPerSample = f.wBitsPerSample;
    return pcm;
}

SoundBuffer::SoundBuffer() = default;
SoundBuffer::~SoundBuffer() = default;

bool SoundBuffer::Create(SoundDevice* device, uint32_t bytes, const WAVEFORMATEX& f) {
    if (buffer_ || !device) return false;
    buffer_ = device->CreateBuffer(MixerFormatOf(f), bytes);
    if (!buffer_) return false;
    if (frequency != 0) {
        buffer_->SetFrequency(frequency);
    } else if (!buffer_->GetFrequency(&frequency)) {
        Release();
        return false;
    }
    SetVolume(volume);
    SetPan(pan);
    return true;
}

void SoundBuffer::Release() {
    buffer_.reset();
    volume = 1.0;
    pan = 0.0;
    frequency = 0;
}

HRESULT SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2, uint32_t* n2,
                          uint32_t flags) {
    if (!buffer_) return DSERR_UNINITIALIZED;
    return buffer_->Lock(offset, bytes, p1, n1, p2, n2, flags) ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT SoundBuffer::Unlock(void* p1, uint32_t n1, void* p2, uint32_t n2) {
    if (!buffer_) return DSERR_UNINITIALIZED;
    return buffer_->Unlock(p1, n1, p2, n2) ? DS_OK : DSERR_INVALIDPARAM;
}

void SoundBuffer::SetVolume(double v) {
    const int32_t cb = VolumeToCentibels(v, &volume);
    if (buffer_) buffer_->SetVolume(cb);
}

void SoundBuffer::SetPan(double p) {
    const int32_t cb = PanToCentibels(p, &pan);
    if (buffer_) buffer_->SetPan(cb);
}

void SoundBuffer::SetFrequency(uint32_t hz) {
    if (hz == 0) return;
    frequency = hz;
    if (buffer_) buffer_->SetFrequency(hz);
}

}  // namespace Ostrel
