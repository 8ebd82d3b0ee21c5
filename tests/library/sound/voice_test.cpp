// The sound buffer record, its volume and pan conversions, and the static voice, played through
// the pull mixer with exact expected samples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "library/sound/DirectSoundVoice.h"
#include "library/sound/FileSources.h"
#include "library/sound/IVoice.h"
#include "library/sound/SoundBuffer.h"
#include "library/sound/WaveHandler.h"
#include "tests/library/sound/SoundFixtures.h"
#include "tests/library/sound/VoiceFixtures.h"

using namespace voicetest;
using Ostrel::DirectSoundVoice;
using Ostrel::IAudioHandler;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Frames (1000 * (i + 1), -1000 * (i + 1)) of a stereo 16-bit sound at rate.
std::unique_ptr<IAudioHandler> Steps(uint32_t frames, uint32_t rate = 44100) {
    std::vector<int16_t> s;
    for (uint32_t i = 0; i < frames; ++i) {
        s.push_back(int16_t(1000 * (i + 1)));
        s.push_back(int16_t(-1000 * int(i + 1)));
    }
    return std::make_unique<PcmDecoder>(Bytes16(s), 2, 16, rate);
}

std::vector<int16_t> L(std::initializer_list<int> v) { return std::vector<int16_t>(v.begin(), v.end()); }

class StaticVoiceTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::audio::Mixer> mixer = platform::audio::Mixer::Open("pull");
    std::unique_ptr<Ostrel::IVoice> voice = Ostrel::CreateVoice(mixer.get(), false);

    void OpenSteps(uint32_t frames, uint32_t rate = 44100) {
        std::unique_ptr<IAudioHandler> d = Steps(frames, rate);
        ASSERT_TRUE(voice->Open(d));
        EXPECT_EQ(d, nullptr);
    }
};

}  // namespace

TEST(SoundBufferConversions, VolumeToHundredthsOfADecibel) {
    struct Case {
        double in;
        int32_t centibels;
        double stored;
    };
    const Case cases[] = {
        {0.0, -10000, 0.0},       {-0.5, -10000, 0.0}, {1.0, 0, 1.0},       {7.0, 0, 1.0},
        {0.5, -602, 0.5},         {0.1, -2000, 0.1},   {0.01, -4000, 0.01}, {0.28, -1105, 0.28},
        {1e-200, -10000, 1e-200},  // the logarithm is -infinity: held at silence
        {1e-6, -10000, 1e-6},
    };
    for (const Case& c : cases) {
        double stored = -99;
        EXPECT_EQ(Ostrel::VolumeToCentibels(c.in, &stored), c.centibels) << c.in;
        EXPECT_EQ(stored, c.stored) << c.in;
    }
    double stored = -99;
    EXPECT_EQ(Ostrel::VolumeToCentibels(kNaN, &stored), -10000);
    EXPECT_EQ(stored, 0.0);
}

TEST(SoundBufferConversions, PanToHundredthsOfADecibel) {
    struct Case {
        double in;
        int32_t centibels;
        double stored;
    };
    const Case cases[] = {
        {-1.0, -10000, -1.0},
        {-3.0, -10000, -1.0},
        {1.0, 10000, 1.0},
        {2.0, 10000, 1.0},
        {0.0, 0, 0.0},
        {0.5, 602, 0.5},
        {-0.5, -602, -0.5},
        {0.99, 3999, 0.99},
        {-0.99, -3999, -0.99},
        {1.0 - 1e-17, 10000, 1.0 - 1e-17},  // rounds to 1 - |p| = 0 only inside the logarithm
        {0.999999, 10000, 0.999999},
    };
    for (const Case& c : cases) {
        double stored = -99;
        EXPECT_EQ(Ostrel::PanToCentibels(c.in, &stored), c.centibels) << c.in;
        EXPECT_EQ(stored, c.stored) << c.in;
    }
    double stored = -99;
    EXPECT_EQ(Ostrel::PanToCentibels(kNaN, &stored), 0);
    EXPECT_EQ(stored, 0.0);
}

TEST(SoundBufferRecord, ValuesAreKeptAppliedToNewBuffersAndResetOnRelease) {
    auto mixer = platform::audio::Mixer::Open("pull");
    Ostrel::SoundBuffer sb;
    EXPECT_EQ(sb.Lock(0, 4, nullptr, nullptr, nullptr, nullptr, 0), Ostrel::DSERR_UNINITIALIZED);
    EXPECT_EQ(sb.Unlock(nullptr, 0, nullptr, 0), Ostrel::DSERR_UNINITIALIZED);
    sb.SetVolume(0.5);
    sb.SetPan(-0.5);
    WAVEFORMATEX f{1, 1, 22050, 44100, 2, 16, 0};
    EXPECT_FALSE(sb.Create(nullptr, 64, f));
    ASSERT_TRUE(sb.Create(mixer.get(), 64, f));
    EXPECT_FALSE(sb.Create(mixer.get(), 64, f));  // one buffer at a time
    int32_t v = 0, p = 0;
    uint32_t hz = 0;
    sb.buffer()->GetVolume(&v);
    sb.buffer()->GetPan(&p);
    EXPECT_EQ(v, -602);
    EXPECT_EQ(p, -602);
    EXPECT_EQ(sb.frequency, 22050u);  // read from the buffer when none was set
    sb.SetVolume(0.1);
    sb.buffer()->GetVolume(&v);
    EXPECT_EQ(v, -2000);
    sb.Release();
    EXPECT_EQ(sb.buffer(), nullptr);
    EXPECT_EQ(sb.volume, 1.0);
    EXPECT_EQ(sb.pan, 0.0);
    EXPECT_EQ(sb.frequency, 0u);
    sb.frequency = 11025;
    ASSERT_TRUE(sb.Create(mixer.get(), 64, f));
    sb.buffer()->GetFrequency(&hz);
    EXPECT_EQ(hz, 11025u);
    f.wBitsPerSample = 24;
    f.nBlockAlign = 3;
    Ostrel::SoundBuffer refused;
    EXPECT_FALSE(refused.Create(mixer.get(), 64, f));
}

TEST_F(StaticVoiceTest, OneShotPlayedPastItsEndStopsAtZeroAndPlaysAgainFromTheStart) {
    OpenSteps(4);
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(Pull(*mixer, 6), (std::vector<int16_t>{1000, -1000, 2000, -2000, 3000, -3000, 4000, -4000, 0, 0, 0, 0}));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->GetPosition(), 0u);
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 2)), L({1000, 2000}));
}

TEST_F(StaticVoiceTest, PlayOnAPlayingVoiceRestartsKeepingItsLoopingMode) {
    OpenSteps(4);
    voice->SetLoop(true);
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 3)), L({1000, 2000, 3000}));
    voice->SetLoop(false);  // only for the next start from rest
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 6)), L({1000, 2000, 3000, 4000, 1000, 2000}));
    EXPECT_TRUE(voice->IsPlaying());
    voice->Stop();
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 6)), L({1000, 2000, 3000, 4000, 0, 0}));
}

TEST_F(StaticVoiceTest, PauseKeepsThePositionAndStopRewinds) {
    OpenSteps(6);
    voice->Play();
    Pull(*mixer, 2);
    voice->Pause();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(Left(Pull(*mixer, 2)), L({0, 0}));
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 2)), L({3000, 4000}));
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->GetPosition(), 0u);
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 1)), L({1000}));
}

TEST_F(StaticVoiceTest, VolumePanAndFrequencyShapeTheOutput) {
    OpenSteps(8);
    voice->SetLoop(true);
    voice->SetVolume(0.5);  // -602: half the amplitude
    voice->Play();
    EXPECT_EQ(Pull(*mixer, 2), (std::vector<int16_t>{500, -500, 1000, -1000}));
    voice->SetVolume(1.0);
    voice->SetPan(0.5);  // the left side only is turned down
    EXPECT_EQ(Pull(*mixer, 1), (std::vector<int16_t>{1500, -3000}));
    voice->SetPan(-1.0);
    EXPECT_EQ(Pull(*mixer, 1), (std::vector<int16_t>{4000, 0}));
    voice->SetPan(0);
    voice->SetFrequency(88200);  // twice the rate: every other frame
    EXPECT_EQ(Left(Pull(*mixer, 3)), L({5000, 7000, 1000}));
    voice->SetFrequency(0);  // ignored
    EXPECT_EQ(voice->GetFrequency(), 88200u);
    EXPECT_EQ(voice->GetVolume(), 1.0);
    EXPECT_EQ(voice->GetPan(), 0.0);
}

TEST_F(StaticVoiceTest, SettingsBeforeOpenAreAppliedToTheBuffer) {
    voice->SetVolume(0.5);
    voice->SetFrequency(22050);
    EXPECT_EQ(voice->GetVolume(), 0.5);
    EXPECT_EQ(voice->GetFrequency(), 22050u);
    OpenSteps(4);
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 3)), L({500, 750, 1000}));
}

TEST_F(StaticVoiceTest, PositionsInMilliseconds) {
    OpenSteps(44100);  // one second
    struct Case {
        uint32_t set, get;
    };
    const Case cases[] = {{0, 0}, {500, 500}, {999, 998}, {1000, 999}, {60000, 999}};
    for (const Case& c : cases) {
        voice->SetPosition(c.set);
        EXPECT_EQ(voice->GetPosition(), c.get) << c.set;
    }
    voice->SetPosition(5000);  // beyond the end: the last frame
    voice->Play();
    EXPECT_EQ(Left(Pull(*mixer, 2)), L({int16_t(1000 * 44100), 0}));
}

TEST_F(StaticVoiceTest, HasNoLoopRange) {
    OpenSteps(4);
    uint32_t start = 7, end = 8;
    EXPECT_FALSE(voice->SetLoopRange(10, 20));
    EXPECT_FALSE(voice->GetLoopRange(&start, &end));
    EXPECT_EQ(start, 7u);
    EXPECT_EQ(end, 8u);
    EXPECT_EQ(voice->Reserved(), 0);
}

TEST_F(StaticVoiceTest, OpenFailuresLeaveTheVoiceClosedAndTheDecoderWithTheCaller) {
    struct Case {
        const char* what;
        std::unique_ptr<PcmDecoder> decoder;
    };
    std::vector<Case> cases;
    cases.push_back({"empty sound", std::make_unique<PcmDecoder>(std::vector<uint8_t>{}, 2, 16, 44100)});
    cases.push_back({"24-bit format", std::make_unique<PcmDecoder>(std::vector<uint8_t>(12), 2, 24, 44100)});
    cases.push_back({"rate 50 Hz", std::make_unique<PcmDecoder>(std::vector<uint8_t>(8), 1, 16, 50)});
    auto shortRead = std::make_unique<PcmDecoder>(std::vector<uint8_t>(16), 2, 16, 44100);
    shortRead->shortBy = 4;
    cases.push_back({"short read", std::move(shortRead)});
    for (Case& c : cases) {
        voice->SetVolume(0.5);
        std::unique_ptr<IAudioHandler> d = std::move(c.decoder);
        EXPECT_FALSE(voice->Open(d)) << c.what;
        EXPECT_NE(d, nullptr) << c.what;
        EXPECT_EQ(voice->Close(), nullptr) << c.what;
    }
    std::unique_ptr<IAudioHandler> none;
    EXPECT_FALSE(voice->Open(none));
    DirectSoundVoice deviceless(nullptr);
    std::unique_ptr<IAudioHandler> d = Steps(4);
    EXPECT_FALSE(deviceless.Open(d));
    EXPECT_NE(d, nullptr);
    OpenSteps(4);
    EXPECT_FALSE(voice->Open(d));  // already open
    EXPECT_NE(d, nullptr);
}

TEST_F(StaticVoiceTest, FailedOpenAfterMakingTheBufferResetsTheSettings) {
    voice->SetVolume(0.5);
    voice->SetFrequency(22050);
    auto shortRead = std::make_unique<PcmDecoder>(std::vector<uint8_t>(16), 2, 16, 44100);
    shortRead->shortBy = 4;
    std::unique_ptr<IAudioHandler> d = std::move(shortRead);
    EXPECT_FALSE(voice->Open(d));
    EXPECT_EQ(voice->GetVolume(), 1.0);
    EXPECT_EQ(voice->GetFrequency(), 0u);
}

TEST_F(StaticVoiceTest, ClosedVoiceDoesNothing) {
    voice->Play();
    voice->Pause();
    voice->Stop();
    voice->SetPosition(100);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->GetPosition(), 0u);
    OpenSteps(4);
    voice->SetLoop(true);
    voice->Play();
    std::unique_ptr<IAudioHandler> back = voice->Close();
    EXPECT_NE(back, nullptr);
    EXPECT_FALSE(voice->GetLoop());
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(Left(Pull(*mixer, 2)), L({0, 0}));
    ASSERT_TRUE(voice->Open(back));  // opens again with the decoder it handed back
}

TEST_F(StaticVoiceTest, PlaysAWaveFileThroughItsDecoder) {
    soundtest::TempDir dir;
    // 8-bit mono: widened to 16 bits on both sides.
    const std::string path = dir.Write("blip.wav", soundtest::SimpleWave(1, 44100, 8, {0x80, 0x90, 0x70, 0xFF}));
    auto source = Ostrel::CreateFileSource(path.c_str(), true);
    ASSERT_NE(source, nullptr);
    std::unique_ptr<IAudioHandler> d = Ostrel::CreateAudioHandler(Ostrel::DetectAudioFormat(source.get()));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Open(source));
    ASSERT_TRUE(voice->Open(d));
    voice->Play();
    EXPECT_EQ(Pull(*mixer, 5), (std::vector<int16_t>{0, 0, 4096, 4096, -4096, -4096, 32512, 32512, 0, 0}));
    EXPECT_FALSE(voice->IsPlaying());
}
