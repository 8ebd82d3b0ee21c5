// The voice table, the sound loaders and the sound facade, heard through the pull-mode mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "library/sound/ArdekSoundPub.h"
#include "library/Globals.h"
#include "library/sound/SoundVoiceTable.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestGame.h"
#include "tests/library/sound/SoundFixtures.h"

namespace {

using namespace soundtest;

// 16-bit mono samples at the mixer's own rate, so they reach the output unresampled.
Bytes Pcm16(const std::vector<int16_t>& samples) {
    Bytes b;
    for (int16_t s : samples) PutLe16(b, static_cast<uint16_t>(s));
    return b;
}

Bytes ConstantWave(int16_t value, size_t frames) {
    return SimpleWave(1, platform::audio::kOutputRate, 16, Pcm16(std::vector<int16_t>(frames, value)));
}

Bytes SineWave(size_t frames) {
    std::vector<int16_t> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / 44100.0));
    return SimpleWave(1, platform::audio::kOutputRate, 16, Pcm16(s));
}

struct Levels {
    int left = 0;   // peak of the left channel
    int right = 0;  // peak of the right channel
};

class SoundTable : public ::testing::Test {
protected:
    void SetUp() override {
        testgame::Reset();
        library_ = std::make_unique<testgame::LibraryScope>();
        ASSERT_NE(TheVoiceTable, nullptr);
        ASSERT_NE(SoundFacade, nullptr);
    }
    void TearDown() override { library_.reset(); }

    void MakeDevice() { ASSERT_TRUE(TheVoiceTable->CreateDevice("pull")); }

    // Mixes frames of output and returns the peaks of both channels.
    Levels Pull(uint32_t frames) {
        std::vector<int16_t> out(frames * 2);
        EXPECT_EQ(TheVoiceTable->GetDevice()->Pull(out.data(), frames), frames);
        Levels l;
        for (uint32_t i = 0; i < frames; ++i) {
            l.left = std::max(l.left, std::abs(int{out[2 * i]}));
            l.right = std::max(l.right, std::abs(int{out[2 * i + 1]}));
        }
        return l;
    }

    // Pulls until something is heard; a streamed sound is heard once its thread has filled the
    // first block. Bounded: about five seconds at most.
    Levels PullUntilHeard() {
        Levels l;
        for (int i = 0; i < 1000; ++i) {
            l = Pull(512);
            if (l.left > 0 || l.right > 0) return l;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return l;
    }

    TempDir dir_;
    std::unique_ptr<testgame::LibraryScope> library_;
};

TEST_F(SoundTable, RefusesBadNumbersEmptyEntriesAndLoadsWithoutDevice) {
    std::string wave = dir_.Write("a.wav", SineWave(1000));
    EXPECT_FALSE(SoundFacade->LoadSoundFile(0, wave.c_str(), false));  // no device yet
    MakeDevice();
    EXPECT_FALSE(TheVoiceTable->CreateDevice("pull"));  // a second device is refused
    for (int n : {50, -1, 1000}) EXPECT_FALSE(SoundFacade->LoadSoundFile(n, wave.c_str(), false)) << n;
    ASSERT_TRUE(SoundFacade->LoadSoundFile(0, wave.c_str(), false));
    for (int n : {50, -1, 7}) {  // 7 is empty
        SCOPED_TRACE(n);
        EXPECT_FALSE(SoundFacade->Play(n, false));
        EXPECT_FALSE(SoundFacade->IsPlaying(n));
        SoundFacade->SetVolume(n, 50);
        EXPECT_EQ(SoundFacade->GetVolume(n), 0);
        EXPECT_EQ(SoundFacade->GetPan(n), 0);
        EXPECT_EQ(SoundFacade->GetFrequency(n), 0u);
        EXPECT_EQ(SoundFacade->GetPosition(n), 0u);
        uint32_t s = 7, e = 7;
        EXPECT_FALSE(SoundFacade->GetLoopRange(n, &s, &e));
        EXPECT_FALSE(SoundFacade->SetLoopRange(n, 1, 2));
        EXPECT_EQ(s, 7u);
        SoundFacade->Pause(n);
        SoundFacade->Stop(n);
        SoundFacade->UnloadSound(n);
    }
    EXPECT_EQ(SoundFacade->GetVolume(0), 100);  // entry 0 untouched by all of that
}

TEST_F(SoundTable, LoadsFilesAndResourcesAndPlaysThem) {
    MakeDevice();
    static const Bytes waveBytes = SineWave(44100);
    static const Bytes oggBytes = EncodeOggSine(2, 44100, 44100);
    platform::resources::Register("SOUND", "SE_SINE", waveBytes.data(), waveBytes.size());
    platform::resources::Register("SOUND", "BGM_SINE", oggBytes.data(), oggBytes.size());
    std::string wave = dir_.Write("se.wav", waveBytes);
    std::string ogg = dir_.Write("bgm.ogg", oggBytes);
    struct Case {
        const char* name;
        std::function<bool(int)> load;
    } cases[] = {
        {"WaveInMemory", [&](int n) { return SoundFacade->LoadSoundFile(n, wave.c_str(), false); }},
        {"WaveStreamed", [&](int n) { return SoundFacade->LoadSoundFile(n, wave.c_str(), true); }},
        {"OggInMemory", [&](int n) { return SoundFacade->LoadSoundFile(n, ogg.c_str(), false); }},
        {"OggStreamed", [&](int n) { return SoundFacade->LoadSoundFile(n, ogg.c_str(), true); }},
        {"WaveResourceOfModule0", [&](int n) { return SoundFacade->LoadSoundResource(n, nullptr, "se_sine"); }},
        {"OggResourceOfModule0", [&](int n) { return SoundFacade->LoadSoundResource(n, nullptr, "BGM_SINE"); }},
    };
    int number = 49;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.load(number));
        EXPECT_FALSE(SoundFacade->IsPlaying(number));
        EXPECT_TRUE(SoundFacade->Play(number, false));
        Levels l = PullUntilHeard();
        EXPECT_TRUE(SoundFacade->IsPlaying(number));  // a streamed sound: once its thread has begun
        EXPECT_GT(l.left, 4000);
        EXPECT_GT(l.right, 4000);
        SoundFacade->Stop(number);
        EXPECT_FALSE(SoundFacade->IsPlaying(number));
        --number;
    }
    // Missing names and files, and bytes that are no sound, load nothing.
    std::string junk = dir_.Write("junk.wav", Ramp(64));
    EXPECT_FALSE(SoundFacade->LoadSoundResource(0, nullptr, "NO_SUCH_SOUND"));
    EXPECT_FALSE(SoundFacade->LoadSoundFile(0, (dir_.Path() + "/missing.ogg").c_str(), false));
    EXPECT_FALSE(SoundFacade->LoadSoundFile(0, junk.c_str(), false));
    EXPECT_EQ(TheVoiceTable->GetVoice(0), nullptr);
}

struct LoopCase {
    const char* name;
    std::vector<std::string> comments;
    uint32_t start, end;  // the range the voice reports; 0, 0 is its default (the whole sound)
};

TEST_F(SoundTable, LoopRangeFromOggComments) {
    MakeDevice();
    const LoopCase cases[] = {
        {"StartAndEnd", {"LOOPSTART=1000", "LOOPEND=5000"}, 1000, 5000},
        {"StartAndLength", {"LOOPSTART=1000", "LOOPLENGTH=4000"}, 1000, 5000},
        {"EndBeforeStartFallsBackToLength", {"LOOPEND=500", "LOOPSTART=1000", "LOOPLENGTH=4000"}, 1000, 5000},
        {"StartAtZero", {"LOOPSTART=0", "LOOPEND=3000"}, 0, 3000},
        {"StartAlone", {"LOOPSTART=1000"}, 0, 0},
        {"EndBeforeStart", {"LOOPSTART=1000", "LOOPEND=500"}, 0, 0},
        {"EndAlone", {"LOOPEND=5000"}, 0, 0},
        {"KeyWithoutEquals", {"LOOPSTART", "LOOPEND=5000"}, 0, 0},
        {"LowerCaseKey", {"loopstart=1000", "LOOPEND=5000"}, 0, 0},
        {"LaterTagWins", {"LOOPSTART=10", "LOOPEND=5000", "LOOPSTART=1000"}, 1000, 5000},
        {"ReadAsAtoiReads", {"LOOPSTART= +1000ms", "LOOPEND=5000.9", "TITLE=x"}, 1000, 5000},
        {"NegativeStart", {"LOOPSTART=-5", "LOOPEND=5000"}, 0, 0},
        // Out of range values neither wrap nor overflow.
        {"LengthPastInt32", {"LOOPSTART=1000", "LOOPLENGTH=2147483647"}, 1000, 2147484647u},
        {"LengthSaturates", {"LOOPSTART=1000", "LOOPLENGTH=4294967295"}, 1000, 4294967295u},
        {"HugeLength", {"LOOPSTART=1000", "LOOPLENGTH=99999999999999999999"}, 1000, 4294967295u},
        {"HugeEndFallsBackToLength", {"LOOPSTART=1000", "LOOPEND=99999999999", "LOOPLENGTH=4000"}, 1000, 5000},
        {"HugeStart", {"LOOPSTART=4294967296", "LOOPEND=99999999999"}, 0, 0},
        {"StartWrapsNotToSmall", {"LOOPSTART=4294968296", "LOOPEND=5000"}, 0, 0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir_.Write("loop.ogg", EncodeOggSine(1, 8000, 800, c.comments));
        ASSERT_TRUE(SoundFacade->LoadSoundFile(3, path.c_str(), true));
        uint32_t start = 1, end = 1;
        ASSERT_TRUE(SoundFacade->GetLoopRange(3, &start, &end));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    // A WAVE sound has no loop range at all.
    std::string wave = dir_.Write("a.wav", SineWave(100));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(4, wave.c_str(), false));
    EXPECT_FALSE(SoundFacade->GetLoopRange(4, nullptr, nullptr));
    EXPECT_FALSE(SoundFacade->SetLoopRange(4, 0, 10));
}

TEST_F(SoundTable, FarLoopEndLoopsAtTheEndOfTheSound) {
    // 16 bytes a millisecond: this end is 2^32 + 8000 bytes, which must not wrap to 0.5 s.
    MakeDevice();
    std::string path = dir_.Write("far.ogg", EncodeOggSine(1, 8000, 8000, {"LOOPSTART=0", "LOOPEND=268435956"}));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(3, path.c_str(), true));
    ASSERT_TRUE(SoundFacade->Play(3, true));
    PullUntilHeard();
    for (int i = 0; i < 3; ++i) Pull(11025);  // 0.75 s more
    const uint32_t heard = SoundFacade->GetPosition(3);
    EXPECT_GT(heard, 600u);
    EXPECT_LT(heard, 1000u);
    SoundFacade->Stop(3);
}

TEST_F(SoundTable, VolumeAndPanInPercentReachTheMix) {
    MakeDevice();
    std::string path = dir_.Write("dc.wav", ConstantWave(16000, 44100));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(5, path.c_str(), false));
    ASSERT_TRUE(SoundFacade->Play(5, true));
    struct Case {
        int volume, pan;
        int readVolume, readPan;
        int left, right;  // expected peaks, within 1 %
    } cases[] = {
        {100, 0, 100, 0, 16000, 16000},
        {50, 0, 50, 0, 8000, 8000},        // -602 hundredths of a decibel: half the amplitude
        {10, 0, 10, 0, 1600, 1600},        // -2000
        {150, 0, 100, 0, 16000, 16000},    // held at full
        {-20, 0, 0, 0, 0, 0},              // held at silence
        {100, -100, 100, -100, 16000, 0},  // left only
        {100, 100, 100, 100, 0, 16000},
        {100, -50, 100, -50, 16000, 8000},
        {100, 250, 100, 100, 0, 16000},
        {29, 0, 28, 0, 4640, 4640},  // stored as a fraction, truncated back
        {57, 0, 56, 0, 9120, 9120},
        {58, 0, 57, 0, 9280, 9280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + "% pan " + std::to_string(c.pan));
        SoundFacade->SetVolume(5, c.volume);
        SoundFacade->SetPan(5, c.pan);
        EXPECT_EQ(SoundFacade->GetVolume(5), c.readVolume);
        EXPECT_EQ(SoundFacade->GetPan(5), c.readPan);
        Levels l = Pull(256);
        EXPECT_NEAR(l.left, c.left, c.left / 100 + 2);
        EXPECT_NEAR(l.right, c.right, c.right / 100 + 2);
    }
    // Every other percentage reads back unchanged.
    for (int v = 0; v <= 100; ++v) {
        SoundFacade->SetVolume(5, v);
        if (v != 29 && v != 57 && v != 58) {
            EXPECT_EQ(SoundFacade->GetVolume(5), v);
        }
    }
    EXPECT_EQ(SoundFacade->GetFrequency(5), 44100u);
    SoundFacade->SetFrequency(5, 0);
    EXPECT_EQ(SoundFacade->GetFrequency(5), 44100u);
    SoundFacade->SetFrequency(5, 22050);
    EXPECT_EQ(SoundFacade->GetFrequency(5), 22050u);
}

TEST_F(SoundTable, PlaySetsTheLoopFlagAndStopRewinds) {
    MakeDevice();
    std::string path = dir_.Write("short.wav", ConstantWave(16000, 1000));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(6, path.c_str(), false));
    // Played once, it ends after its 1000 frames.
    ASSERT_TRUE(SoundFacade->Play(6, false));
    EXPECT_GT(Pull(1000).left, 0);
    EXPECT_EQ(Pull(256).left, 0);
    EXPECT_FALSE(SoundFacade->IsPlaying(6));
    // Looped, it goes on.
    ASSERT_TRUE(SoundFacade->Play(6, true));
    EXPECT_GT(Pull(1000).left, 0);
    EXPECT_GT(Pull(256).left, 0);
    EXPECT_TRUE(SoundFacade->IsPlaying(6));
    // Pause keeps the position, Stop rewinds.
    SoundFacade->Pause(6);
    EXPECT_FALSE(SoundFacade->IsPlaying(6));
    EXPECT_EQ(Pull(256).left, 0);
    EXPECT_GT(SoundFacade->GetPosition(6), 0u);
    SoundFacade->Stop(6);
    EXPECT_EQ(SoundFacade->GetPosition(6), 0u);
    // PauseAll and StopAll reach every entry.
    ASSERT_TRUE(SoundFacade->Play(6, true));
    SoundFacade->PauseAll();
    EXPECT_FALSE(SoundFacade->IsPlaying(6));
    ASSERT_TRUE(SoundFacade->Play(6, true));
    SoundFacade->StopAll();
    EXPECT_FALSE(SoundFacade->IsPlaying(6));
    EXPECT_EQ(SoundFacade->GetPosition(6), 0u);
}

TEST_F(SoundTable, ReloadReplacesOnlyOnceTheNewSoundIsRecognised) {
    MakeDevice();
    std::string first = dir_.Write("first.wav", ConstantWave(16000, 44100));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(8, first.c_str(), false));
    ASSERT_TRUE(SoundFacade->Play(8, true));
    std::string junk = dir_.Write("junk.ogg", Bytes{'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    std::string unplayable =
        dir_.Write("float.wav", Riff({{"fmt ", FmtBody(1, 44100, 32, -1, 3)}, {"data", Ramp(64)}}));
    for (const std::string& bad : {dir_.Path() + "/missing.wav", junk, unplayable}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SoundFacade->LoadSoundFile(8, bad.c_str(), false));
        EXPECT_TRUE(SoundFacade->IsPlaying(8));  // the old sound plays on
        EXPECT_NEAR(Pull(256).left, 16000, 200);
    }
    std::string second = dir_.Write("second.wav", ConstantWave(4000, 44100));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(8, second.c_str(), false));
    EXPECT_FALSE(SoundFacade->IsPlaying(8));
    EXPECT_EQ(Pull(256).left, 0);  // the old sound is gone
    ASSERT_TRUE(SoundFacade->Play(8, false));
    EXPECT_NEAR(Pull(256).left, 4000, 50);
}

TEST_F(SoundTable, AVoiceThatFailedToOpenCountsAsEmpty) {
    MakeDevice();
    std::string good = dir_.Write("good.wav", ConstantWave(16000, 4410));
    std::string empty = dir_.Write("empty.wav", SimpleWave(1, 44100, 16, {}));  // decodes, but holds no sound
    ASSERT_TRUE(SoundFacade->LoadSoundFile(9, good.c_str(), false));
    EXPECT_FALSE(SoundFacade->LoadSoundFile(9, empty.c_str(), false));
    EXPECT_EQ(TheVoiceTable->GetVoice(9), nullptr);
    EXPECT_FALSE(SoundFacade->Play(9, true));
    EXPECT_FALSE(SoundFacade->IsPlaying(9));
    SoundFacade->SetVolume(9, 50);
    EXPECT_EQ(SoundFacade->GetVolume(9), 0);
    EXPECT_EQ(Pull(256).left, 0);
}

TEST_F(SoundTable, UnloadStopsAndEmptiesEntries) {
    MakeDevice();
    std::string wave = dir_.Write("dc.wav", ConstantWave(16000, 44100));
    std::string ogg = dir_.Write("bgm.ogg", EncodeOggSine(2, 44100, 44100));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(0, wave.c_str(), false));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(1, ogg.c_str(), true));
    ASSERT_TRUE(SoundFacade->LoadSoundFile(2, wave.c_str(), false));
    ASSERT_TRUE(SoundFacade->Play(0, true));
    ASSERT_TRUE(SoundFacade->Play(1, true));
    PullUntilHeard();
    SoundFacade->UnloadSound(2);
    EXPECT_EQ(TheVoiceTable->GetVoice(2), nullptr);
    EXPECT_NE(TheVoiceTable->GetVoice(0), nullptr);
    SoundFacade->UnloadAllSounds();  // the streaming voice ends its thread first
    for (int n = 0; n < 50; ++n) EXPECT_EQ(TheVoiceTable->GetVoice(n), nullptr) << n;
    EXPECT_EQ(Pull(512).left, 0);
    EXPECT_FALSE(SoundFacade->Play(0, false));
}

TEST(SoundDevice, MadeAtSetUpAndSoundsUnloadedAtShutdown) {
    testgame::Reset();
    testgame::LibraryScope library;
    static const Bytes oggBytes = EncodeOggSine(1, 22050, 22050);
    platform::resources::Register("SOUND", "LIFECYCLE", oggBytes.data(), oggBytes.size());
    bool loaded = false, playing = false;
    testgame::Get().load = [&] {
        loaded = SoundFacade->LoadSoundResource(0, nullptr, "LIFECYCLE");
        return 0;
    };
    testgame::Get().frame = [&] {
        playing = SoundFacade->Play(0, true);
        return 1;  // leaves the main loop after one frame
    };
    EXPECT_EQ(library.Run(), 0);
    ASSERT_NE(TheVoiceTable->GetDevice(), nullptr);      // the run loop made it in set-up
    EXPECT_FALSE(TheVoiceTable->CreateDevice(nullptr));  // and keeps it
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(playing);
    EXPECT_EQ(TheVoiceTable->GetVoice(0), nullptr);  // unloaded at shutdown
}

}  // namespace

namespace {

TEST(SoundDevice, WithoutAWindowTheDeviceIsKeptButReportsFailure) {
    testgame::Reset();
    testgame::LibraryScope library;
    EXPECT_FALSE(CreateSoundDevice(nullptr));
    ASSERT_NE(TheVoiceTable->GetDevice(), nullptr);
    platform::audio::Mixer* first = TheVoiceTable->GetDevice();
    EXPECT_FALSE(CreateSoundDevice(nullptr));
    EXPECT_EQ(TheVoiceTable->GetDevice(), first);
    // Sounds still load on it.
    soundtest::TempDir dir;
    std::string path = dir.Write("a.wav", soundtest::SimpleWave(1, 22050, 8, soundtest::Ramp(100)));
    EXPECT_TRUE(SoundFacade->LoadSoundFile(0, path.c_str(), false));
}

}  // namespace
