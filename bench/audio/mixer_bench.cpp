// The mixer's cost: 50 playing buffers (the size of the voice table) mixed in callback-sized
// pieces. "core" is the fraction of one core the mix takes in real time (budget: 0.02).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/Audio.h"

using namespace platform::audio;

namespace {

constexpr uint32_t kVoices = 50;
constexpr uint32_t kFramesPerCall = 1024;  // what the SDL output asks for at a time

// A second of a sine in the given format.
std::unique_ptr<Buffer> Tone(Mixer& m, uint16_t channels, uint16_t bits, uint32_t rate, double hz) {
    const PcmFormat f = MakePcmFormat(channels, bits, rate);
    auto b = m.CreateBuffer(f, rate * f.blockAlign);
    void *p1, *p2;
    uint32_t n1, n2;
    b->Lock(0, b->Size(), &p1, &n1, &p2, &n2, 0);
    auto* bytes = static_cast<uint8_t*>(p1);
    for (uint32_t i = 0; i < rate; ++i) {
        const double v = std::sin(2 * M_PI * hz * i / rate) * 0.3;
        for (uint16_t c = 0; c < channels; ++c) {
            if (bits == 16) {
                const int16_t s = int16_t(v * 32767);
                std::memcpy(bytes + (size_t{i} * channels + c) * 2, &s, 2);
            } else {
                bytes[size_t{i} * channels + c] = uint8_t(128 + v * 127);
            }
        }
    }
    b->Unlock(p1, n1, p2, n2);
    return b;
}

// mix: 0 all 44100 Hz 16-bit stereo at the output rate; 1 a spread of formats, rates, volumes
// and pans, as a game's effects and music are.
void BM_Mix50Voices(benchmark::State& state) {
    auto mixer = Mixer::Open("pull");
    std::vector<std::unique_ptr<Buffer>> voices;
    for (uint32_t i = 0; i < kVoices; ++i) {
        std::unique_ptr<Buffer> b;
        if (state.range(0) == 0) {
            b = Tone(*mixer, 2, 16, 44100, 220 + i);
        } else {
            static const uint32_t rates[] = {44100, 22050, 11025, 48000, 32000};
            b = Tone(*mixer, uint16_t(1 + i % 2), uint16_t(i % 5 == 4 ? 8 : 16), rates[i % 5], 220 + i);
            b->SetVolume(-int32_t(i) * 20);
            b->SetPan(int32_t(i % 7) * 500 - 1500);
            if (i % 3 == 0) b->SetFrequency(rates[i % 5] + 1000);
        }
        b->Play(true);
        voices.push_back(std::move(b));
    }
    std::vector<int16_t> out(kFramesPerCall * kOutputChannels);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer->Pull(out.data(), kFramesPerCall);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double audioSeconds = double(state.iterations()) * kFramesPerCall / kOutputRate;
    state.counters["core"] = spent / audioSeconds;
}
BENCHMARK(BM_Mix50Voices)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
