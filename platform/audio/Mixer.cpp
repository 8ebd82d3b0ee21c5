// The mixer and its driver table.
#include <cstring>
#include <new>

#include "platform/audio/MixerCore.h"

namespace platform::audio {
namespace {

// Outputs by name. Only "sdl" is the default; the others are chosen by name only.
struct Driver {
    const char* name;
    const char* description;
    // Opens the output; null when unavailable. A null output with ok = true is the pull mode.
    std::unique_ptr<OutputDevice> (*open)(MixerCore* core, bool* ok);
};

const Driver kDrivers[] = {
    {"sdl", "SDL's default playback device on the driver SDL picks",
     [](MixerCore* core, bool* ok) {
         auto out = OpenSdlOutput(core, nullptr);
         *ok = out != nullptr;
         return out;
     }},
    {"disk", "SDL's disk writer (SDL_DISKAUDIOFILE, by default sdlaudio.raw)",
     [](MixerCore* core, bool* ok) {
         auto out = OpenSdlOutput(core, "disk");
         *ok = out != nullptr;
         return out;
     }},
    {"dummy", "SDL's null output, mixed in real time and thrown away",
     [](MixerCore* core, bool* ok) {
         auto out = OpenSdlOutput(core, "dummy");
         *ok = out != nullptr;
         return out;
     }},
    {"pull", "no device: the caller mixes with Mixer::Pull (tests, benchmarks)",
     [](MixerCore*, bool* ok) {
         *ok = true;
         return std::unique_ptr<OutputDevice>();
     }},
};

}  // namespace

bool IsSupportedFormat(const PcmFormat& f) {
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= kMinRate &&
           f.samplesPerSec <= kMaxRate && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

std::unique_ptr<Mixer> Mixer::Open(const char* driver) {
    if (!driver || !*driver) driver = "sdl";
    for (const Driver& d : kDrivers) {
        if (std::strcmp(d.name, driver) != 0) continue;
        std::unique_ptr<Mixer> mixer(new Mixer());
        mixer->core_ = std::make_shared<MixerCore>();
        mixer->driver_ = d.name;
        bool ok = false;
        mixer->output_ = d.open(mixer->core_.get(), &ok);
        if (!ok) return nullptr;
        return mixer;
    }
    return nullptr;
}

Mixer::~Mixer() {
    // The output goes first, so the audio thread has left the mix before the core can go.
    output_.reset();
}

const char* Mixer::DriverName() const { return driver_; }

std::unique_ptr<Buffer> Mixer::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
    if (!IsSupportedFormat(format) || bytes < kMinBufferBytes || bytes > kMaxBufferBytes) return nullptr;
    const uint32_t frame = format.blockAlign;
    const uint32_t frames = (bytes + frame - 1) / frame;
    auto state = std::make_unique<BufferState>();
    state->format = format;
    state->frames = frames;
    state->bytes = frames * frame;
    state->memory.reset(new (std::nothrow) uint8_t[state->bytes]);
    if (!state->memory) return nullptr;
    // Silence: 0x80 for unsigned 8-bit samples, 0 for signed 16-bit ones.
    std::memset(state->memory.get(), format.bitsPerSample == 8 ? 0x80 : 0, state->bytes);
    state->frequency = format.samplesPerSec;
    UpdateMixParameters(*state);
    BufferState* raw = state.get();
    std::unique_ptr<Buffer> buffer(new Buffer(core_, std::move(state)));
    std::lock_guard<std::mutex> guard(core_->lock);
    core_->buffers.push_back(raw);
    return buffer;
}

uint32_t Mixer::Pull(int16_t* out, uint32_t frames) {
    if (output_ || !out) return 0;
    core_->Mix(out, frames);
    return frames;
}

}  // namespace platform::audio
