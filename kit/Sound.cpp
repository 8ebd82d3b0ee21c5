// Sounds: each file decoded whole into one mixer buffer, its one voice.
#include <algorithm>
#include <cmath>

#include "kit/KitState.h"
#include "platform/audio/Decode.h"
#include "platform/base/Text.h"

namespace kit {
using detail::S;
namespace pa = platform::audio;

namespace {

detail::SoundEntry* SoundOf(Handle h) {
    auto& table = S().sounds;
    if (h < 0 || static_cast<size_t>(h) >= table.size() || !table[h].used) return nullptr;
    return &table[h];
}

}  // namespace

namespace detail {
void ReleaseSounds() { S().sounds.clear(); }
}  // namespace detail

Handle LoadSound(const char* sjisPath) {
    detail::State& s = S();
    if (!s.started || !sjisPath) return kNoHandle;
    pa::DecodedSound sound;
    if (!pa::DecodeSoundFile(platform::base::SystemPathToUtf8(sjisPath), &sound)) return kNoHandle;
    detail::SoundEntry e;
    e.used = true;
    e.rate = sound.format.samplesPerSec;
    e.blockAlign = sound.format.blockAlign;
    e.bytes = static_cast<uint32_t>(sound.pcm.size());
    if (s.mixer) {
        e.buffer = s.mixer->CreateBuffer(sound.format, e.bytes);
        if (!e.buffer) return kNoHandle;
        void* p = nullptr;
        uint32_t n = 0;
        if (e.buffer->Lock(0, 0, &p, &n, nullptr, nullptr, pa::kLockEntireBuffer)) {
            std::copy_n(sound.pcm.data(), std::min<size_t>(n, sound.pcm.size()), static_cast<uint8_t*>(p));
            e.buffer->Unlock(p, n, nullptr, 0);
        }
    }
    auto& table = s.sounds;
    size_t i = 0;
    while (i < table.size() && table[i].used) ++i;
    if (i == table.size()) table.emplace_back();
    table[i] = std::move(e);
    if (sound.loopStartMs > 0)
        SetSoundLoopPoint(static_cast<int>(std::min<int64_t>(sound.loopStartMs, INT32_MAX)), static_cast<Handle>(i));
    return static_cast<Handle>(i);
}

void SetSoundLoopPoint(int milliseconds, Handle sound) {
    detail::SoundEntry* e = SoundOf(sound);
    if (!e || !e->buffer || milliseconds < 0) return;
    uint64_t frame = uint64_t(milliseconds) * e->rate / 1000;
    uint64_t bytes = frame * e->blockAlign;
    if (bytes < e->bytes) e->buffer->SetLoopStart(static_cast<uint32_t>(bytes));
}

void SetSoundVolume(int volume, Handle sound) {
    detail::SoundEntry* e = SoundOf(sound);
    if (!e || !e->buffer) return;
    volume = std::clamp(volume, 0, 255);
    // Volume is an amplitude fraction volume / 255; the mixer takes hundredths of a decibel.
    int32_t cb =
        volume == 0 ? pa::kVolumeSilent : static_cast<int32_t>(std::lround(2000.0 * std::log10(volume / 255.0)));
    e->buffer->SetVolume(std::max(cb, pa::kVolumeSilent));
}

void PlaySound(Handle sound, Play mode) {
    detail::SoundEntry* e = SoundOf(sound);
    if (!e || !e->buffer) return;
    e->buffer->Stop();
    e->buffer->SetCurrentPosition(0);
    e->buffer->Play(mode == Play::Loop);
}

void StopSound(Handle sound) {
    detail::SoundEntry* e = SoundOf(sound);
    if (e && e->buffer) e->buffer->Stop();
}

bool IsSoundPlaying(Handle sound) {
    detail::SoundEntry* e = SoundOf(sound);
    uint32_t status = 0;
    if (e && e->buffer) e->buffer->GetStatus(&status);
    return (status & pa::kStatusPlaying) != 0;
}

namespace seam {

void SetAudioDriver(const char* name) { S().audioDriver = name && *name ? name : "sdl"; }

uint32_t PullAudio(int16_t* out, uint32_t frames) { return S().mixer ? S().mixer->Pull(out, frames) : 0; }

bool HasAudio() { return S().mixer != nullptr; }

}  // namespace seam
}  // namespace kit
