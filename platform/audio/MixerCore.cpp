// The mix: every playing buffer, resampled to the output rate, scaled by its volume and pan and
// summed into one float frame array, then rounded and clipped to 16 bits.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/MixerCore.h"

namespace platform::audio {
namespace {

template <int Bits, int Channels>
inline void Fetch(const uint8_t* mem, uint32_t frame, float& l, float& r) {
    if constexpr (Bits == 16) {
        int16_t v[Channels];
        std::memcpy(v, mem + size_t{frame} * Channels * 2, sizeof v);
        l = v[0];
        r = v[Channels - 1];
    } else {
        const uint8_t* p = mem + size_t{frame} * Channels;
        l = (int(p[0]) - 128) * 256.0f;
        r = (int(p[Channels - 1]) - 128) * 256.0f;
    }
}

// Mixes up to frames output frames of one buffer into acc; stops a one-shot buffer at its end.
template <int Bits, int Channels, bool Interpolate>
void MixBuffer(BufferState& s, float* acc, uint32_t frames) {
    const uint8_t* mem = s.memory.get();
    const uint64_t end = uint64_t{s.frames} << kFracBits;
    const uint64_t loopStart = uint64_t{s.loopStart} << kFracBits;
    // A looping buffer goes on from its loop start (frame 0 unless set) after its end.
    auto wrap = [&](uint64_t p) { return loopStart + (p - end) % (end - loopStart); };
    const uint64_t step = s.step;
    const float gl = s.gainLeft, gr = s.gainRight;
    uint64_t pos = s.position;
    for (uint32_t i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!s.looping) break;
            pos = wrap(pos);
        }
        const uint32_t idx = uint32_t(pos >> kFracBits);
        float l, r;
        Fetch<Bits, Channels>(mem, idx, l, r);
        if constexpr (Interpolate) {
            const uint32_t frac = uint32_t(pos);
            if (frac != 0) {
                uint32_t next = idx + 1;
                if (next == s.frames) next = s.looping ? s.loopStart : idx;
                float l2, r2;
                Fetch<Bits, Channels>(mem, next, l2, r2);
                const float t = float(frac) * (1.0f / 4294967296.0f);
                l += (l2 - l) * t;
                r += (r2 - r) * t;
            }
        }
        acc[2 * i] += l * gl;
        acc[2 * i + 1] += r * gr;
        pos += step;
    }
    if (pos >= end) {
        if (s.looping) {
            pos = wrap(pos);
        } else {
            // A buffer played once stops at its end and rewinds, as the sound layer expects.
            s.playing = false;
            pos = 0;
        }
    }
    s.position = pos;
}

template <int Bits, int Channels>
void MixFormat(BufferState& s, float* acc, uint32_t frames) {
    if (s.step == kOneFrame && (s.position & (kOneFrame - 1)) == 0) MixBuffer<Bits, Channels, false>(s, acc, frames);
    else MixBuffer<Bits, Channels, true>(s, acc, frames);
}

}  // namespace

void MixerCore::Mix(int16_t* out, uint32_t frames) {
    std::lock_guard<std::mutex> guard(lock);
    scratch.assign(size_t{frames} * kOutputChannels, 0.0f);
    float* acc = scratch.data();
    for (BufferState* s : buffers) {
        if (!s->playing) continue;
        const bool stereo = s->format.channels == 2;
        if (s->format.bitsPerSample == 16) {
            if (stereo) MixFormat<16, 2>(*s, acc, frames);
            else MixFormat<16, 1>(*s, acc, frames);
        } else {
            if (stereo) MixFormat<8, 2>(*s, acc, frames);
            else MixFormat<8, 1>(*s, acc, frames);
        }
    }
    for (size_t i = 0, n = size_t{frames} * kOutputChannels; i < n; ++i) {
        const float v = std::clamp(acc[i], -32768.0f, 32767.0f);
        out[i] = int16_t(std::lrint(v));
    }
}

void UpdateMixParameters(BufferState& s) {
    s.step = (uint64_t{s.frequency} << kFracBits) / kOutputRate;
    // Hundredths of a decibel to amplitude: 10^(cB / 2000). The ends are exact silence.
    auto gain = [](int32_t centibels) {
        if (centibels <= kVolumeSilent) return 0.0f;
        return float(std::pow(10.0, centibels / 2000.0));
    };
    const float g = gain(s.volume);
    s.gainLeft = g * (s.pan > 0 ? gain(-s.pan) : 1.0f);
    s.gainRight = g * (s.pan < 0 ? gain(s.pan) : 1.0f);
}

}  // namespace platform::audio
