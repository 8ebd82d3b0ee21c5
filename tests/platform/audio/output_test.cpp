// The driver table and the SDL outputs (run with SDL's dummy audio driver), and the buffer
// operations racing the audio thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/audio/Audio.h"

using namespace platform::audio;

namespace {

PcmFormat Stereo16() { return PcmFormat{}; }

// Waits up to 5 s for pred; every wait in these tests is bounded.
template <class Pred>
bool WaitFor(Pred pred) {
    for (int i = 0; i < 500; ++i) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

uint32_t Cursor(const Buffer& b) {
    uint32_t play = 0;
    b.GetCurrentPosition(&play, nullptr);
    return play;
}

}  // namespace

TEST(AudioDrivers, UnknownNameGivesNoMixer) {
    EXPECT_EQ(Mixer::Open("nosuch"), nullptr);
    EXPECT_EQ(Mixer::Open("SDL"), nullptr);  // names are exact
}

TEST(AudioDrivers, DeviceThatCannotOpenGivesNoMixer) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    EXPECT_EQ(Mixer::Open("sdl"), nullptr);
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(Mixer::Open("pull"), nullptr);  // the caller can still mix silently by hand
}

TEST(AudioDrivers, DefaultIsSdlAndItMixesOnTheAudioThread) {
    auto mixer = Mixer::Open();
    ASSERT_NE(mixer, nullptr) << "SDL_AUDIODRIVER=dummy should open";
    EXPECT_STREQ(mixer->DriverName(), "sdl");
    int16_t out[4] = {7, 7, 7, 7};
    EXPECT_EQ(mixer->Pull(out, 2), 0u);  // only the pull output is mixed by hand
    EXPECT_EQ(out[0], 7);
    auto b = mixer->CreateBuffer(Stereo16(), 44100 * 4);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Play(false));
    EXPECT_TRUE(WaitFor([&] { return Cursor(*b) > 0; }));
    // One second played once ends, stops and rewinds.
    EXPECT_TRUE(WaitFor([&] {
        uint32_t st = 1;
        b->GetStatus(&st);
        return st == 0;
    }));
    EXPECT_EQ(Cursor(*b), 0u);
}

TEST(AudioDrivers, PullHasNoDevice) {
    auto mixer = Mixer::Open("pull");
    ASSERT_NE(mixer, nullptr);
    EXPECT_STREQ(mixer->DriverName(), "pull");
    int16_t out[2] = {1, 1};
    EXPECT_EQ(mixer->Pull(out, 1), 1u);
    EXPECT_EQ(out[0], 0);
}

TEST(AudioDrivers, DiskWritesTheMixToAFile) {
    std::string folder = (std::filesystem::temp_directory_path() / "ardek_audio_disk_XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const auto path = std::filesystem::path(folder) / "mix.raw";
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        auto mixer = Mixer::Open("disk");
        ASSERT_NE(mixer, nullptr);
        EXPECT_STREQ(mixer->DriverName(), "disk");
        EXPECT_TRUE(WaitFor([&] {
            std::error_code ec;
            return std::filesystem::file_size(path, ec) >= 4096;
        }));
    }
    std::filesystem::remove_all(folder);
}

// Lock/Unlock writes, settings and releases on game and stream threads while the audio thread
// mixes the same buffers (for ThreadSanitizer).
TEST(AudioThreads, BufferOperationsRaceTheAudioThread) {
    auto mixer = Mixer::Open("dummy");
    ASSERT_NE(mixer, nullptr);
    std::atomic<bool> failed{false};
    auto worker = [&](int seed) {
        for (int round = 0; round < 20 && !failed; ++round) {
            auto b = mixer->CreateBuffer(Stereo16(), 4096 * 4);
            if (!b) {
                failed = true;
                return;
            }
            b->Play(true);
            for (int i = 0; i < 20; ++i) {
                // Write the half that is not being played, as the stream voice does.
                uint32_t play = 0;
                b->GetCurrentPosition(&play, nullptr);
                const uint32_t half = b->Size() / 2;
                const uint32_t offset = play < half ? half : 0;
                void *p1, *p2;
                uint32_t n1, n2;
                if (!b->Lock(offset, half, &p1, &n1, &p2, &n2, 0)) {
                    failed = true;
                    return;
                }
                std::memset(p1, seed + i, n1);
                b->Unlock(p1, n1, p2, n2);
                b->SetVolume(-(i * 100));
                b->SetPan((i % 3 - 1) * 1000);
                b->SetFrequency(22050 + uint32_t(i) * 1000);
                uint32_t st;
                b->GetStatus(&st);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (round % 2) b->Stop();
        }  // released while it may be playing
    };
    std::thread t1(worker, 1), t2(worker, 2);
    worker(3);
    t1.join();
    t2.join();
    EXPECT_FALSE(failed);
}
