// SDL audio output: the mixer runs in SDL's audio callback. SDL converts if the device wants
// another format; the mixer always produces 44100 Hz 16-bit stereo.
#include <SDL.h>

#include <cstring>

#include "platform/audio/MixerCore.h"

namespace platform::audio {
namespace {

void Callback(void* user, Uint8* stream, int len) {
    auto* core = static_cast<MixerCore*>(user);
    core->Mix(reinterpret_cast<int16_t*>(stream), uint32_t(len) / (kOutputChannels * 2));
}

struct SdlOutput : OutputDevice {
    SDL_AudioDeviceID device = 0;
    ~SdlOutput() override {
        if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

}  // namespace

std::unique_ptr<OutputDevice> OpenSdlOutput(MixerCore* core, const char* sdlDriver) {
    if (sdlDriver && SDL_WasInit(SDL_INIT_AUDIO)) {
        // SDL runs one audio driver at a time; another one already chosen cannot be changed.
        const char* current = SDL_GetCurrentAudioDriver();
        if (!current || std::strcmp(current, sdlDriver) != 0) return nullptr;
    }
    if (sdlDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, sdlDriver, SDL_HINT_OVERRIDE);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (sdlDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) return nullptr;
    auto out = std::make_unique<SdlOutput>();
    SDL_AudioSpec want{};
    want.freq = int(kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = uint8_t(kOutputChannels);
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = core;
    SDL_AudioSpec have{};
    out->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device == 0) return nullptr;  // the destructor quits the subsystem again
    SDL_PauseAudioDevice(out->device, 0);
    return out;
}

}  // namespace platform::audio
