// Sounds: each file decoded whole into one mixer buffer, its one voice. The decoding runs on a
// worker thread from the load on, so a start-up never waits for its sounds; a sound is joined when
// it is first played.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "kit/KitState.h"
#include "platform/audio/Decode.h"
#include "platform/base/Text.h"

namespace kit {
using detail::S;
namespace pa = platform::audio;

namespace {

// Decodes the file into a new buffer of the mixer; any thread.
void Decode(const std::string& utf8Path, pa::Mixer* mixer, detail::SoundDecode* out) {
    pa::DecodedSound sound;
    if (!pa::DecodeSoundFile(utf8Path, &sound)) return;
    std::unique_ptr<pa::Buffer> buffer = mixer->CreateBuffer(sound.format, static_cast<uint32_t>(sound.pcm.size()));
    if (!buffer) return;
    void* p = nullptr;
    uint32_t n = 0;
    if (buffer->Lock(0, 0, &p, &n, nullptr, nullptr, pa::kLockEntireBuffer)) {
        std::copy_n(sound.pcm.data(), std::min<size_t>(n, sound.pcm.size()), static_cast<uint8_t*>(p));
        buffer->Unlock(p, n, nullptr, 0);
    }
    out->rate = sound.format.samplesPerSec;
    out->blockAlign = sound.format.blockAlign;
    out->bytes = static_cast<uint32_t>(sound.pcm.size());
    out->loopStartMs = sound.loopStartMs;
    out->buffer = std::move(buffer);
}

void ApplyLoopPoint(detail::SoundEntry& e, int milliseconds) {
    if (!e.buffer || milliseconds < 0) return;
    uint64_t frame = uint64_t(milliseconds) * e.rate / 1000;
    uint64_t bytes = frame * e.blockAlign;
    if (bytes < e.bytes) e.buffer->SetLoopStart(static_cast<uint32_t>(bytes));
}

void ApplyVolume(detail::SoundEntry& e, int volume) {
    if (!e.buffer) return;
    volume = std::clamp(volume, 0, 255);
    // Volume is an amplitude fraction volume / 255; the mixer takes hundredths of a decibel.
    int32_t cb =
        volume == 0 ? pa::kVolumeSilent : static_cast<int32_t>(std::lround(2000.0 * std::log10(volume / 255.0)));
    e.buffer->SetVolume(std::max(cb, pa::kVolumeSilent));
}

// Waits for the sound's decoding, if any is under way, and takes its buffer with what was asked of
// it meanwhile.
void Join(detail::SoundEntry& e) {
    if (!e.decode) return;
    if (e.decode->worker.joinable()) e.decode->worker.join();
    detail::SoundDecode& d = *e.decode;
    e.buffer = std::move(d.buffer);
    e.rate = d.rate;
    e.blockAlign = d.blockAlign;
    e.bytes = d.bytes;
    if (d.loopStartMs > 0) ApplyLoopPoint(e, static_cast<int>(std::min<int64_t>(d.loopStartMs, INT32_MAX)));
    for (int ms : e.loopPoints) ApplyLoopPoint(e, ms);
    if (e.volume >= 0) ApplyVolume(e, e.volume);
    e.decode.reset();
    e.loopPoints.clear();
}

detail::SoundEntry* SoundOf(Handle h) {
    auto& table = S().sounds;
    if (h < 0 || static_cast<size_t>(h) >= table.size() || !table[h].used) return nullptr;
    return &table[h];
}

}  // namespace

namespace detail {
void ReleaseSounds() {
    for (SoundEntry& e : S().sounds)
        if (e.decode && e.decode->worker.joinable()) e.decode->worker.join();
    S().sounds.clear();
}
}  // namespace detail

Handle LoadSound(const char* sjisPath) {
    detail::State& s = S();
    if (!s.started || !sjisPath) return kNoHandle;
    const std::string path = platform::base::SystemPathToUtf8(sjisPath);
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kNoHandle;
    detail::SoundEntry e;
    e.used = true;
    if (s.mixer) {
        e.decode = std::make_unique<detail::SoundDecode>();
        detail::SoundDecode* job = e.decode.get();
        try {
            job->worker = std::thread([path, mixer = s.mixer.get(), job] { Decode(path, mixer, job); });
        } catch (const std::system_error&) {
            Decode(path, s.mixer.get(), job);  // no thread to be had: decoded now
        }
    }
    auto& table = s.sounds;
    size_t i = 0;
    while (i < table.size() && table[i].used) ++i;
    if (i == table.size()) table.emplace_back();
    table[i] = std::move(e);
    return static_cast<Handle>(i);
}

void SetSoundLoopPoint(int milliseconds, Handle sound) {
    detail::SoundEntry* e = SoundOf(sound);
    if (!e) return;
    if (e->decode) e->loopPoints.push_back(milliseconds);
    else ApplyLoopPoint(*e, milliseconds);
}

void SetSoundVolume(int volume, Handle sound) {
    detail::SoundEntry* e = SoundOf(sound);
    if (!e) return;
    if (e->decode) e->volume = volume;
    else ApplyVolume(*e, volume);
}

void PlaySound(Handle sound, Play mode) {
    detail::SoundEntry* e = SoundOf(sound);
    if (!e) return;
    Join(*e);
    if (!e->buffer) return;
    e->buffer->Stop();
    e->buffer->SetCurrentPosition(0);
    e->buffer->Play(mode == Play::Loop);
}

// A sound still decoding has never been played: there is nothing to stop, and it is not playing.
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
