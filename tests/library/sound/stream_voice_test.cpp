// The streaming voice: its stream thread fills the ring one block ahead of the pull mixer's
// cursor. Each test pulls at most to the end of the block being heard, after waiting (bounded)
// for the thread to have filled the next one, so the output is exact.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "library/sound/DirectSoundRingVoice.h"
#include "library/sound/FileSources.h"
#include "library/sound/OggHandler.h"
#include "tests/library/sound/SoundFixtures.h"
#include "tests/library/sound/VoiceFixtures.h"
#include "platform/window/Seams.h"

using namespace voicetest;
using Ostrel::IAudioHandler;

namespace {

constexpr uint32_t kFrame = 4;  // stereo 16-bit
constexpr uint32_t kBlockFrames = 0x100000 / 4 / kFrame;

// Waits up to 10 s for pred.
bool WaitFor(const std::function<bool()>& pred) {
    for (int i = 0; i < 2000; ++i) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

class Probe : public Ostrel::DirectSoundRingVoice {
public:
    using DirectSoundRingVoice::DirectSoundRingVoice;
    bool Alive() {
        auto owner = Lock();
        return alive_;
    }
    // The thread has filled the block after the one being heard, or has ended.
    bool CaughtUp() {
        auto owner = Lock();
        if (!alive_) return true;
        if (!started_) return false;
        return lastFilledBlock_ == (Cursor() / BlockSize() + 1) % kBlockCount;
    }
    uint32_t Cursor() {
        uint32_t cursor = 0;
        if (sound_.buffer()) sound_.buffer()->GetCurrentPosition(&cursor, nullptr);
        return cursor;
    }
    uint32_t HeardBytes() { return GetAudiblePosition(); }
    int DecoderReads() {
        auto owner = Lock();
        return static_cast<PcmDecoder*>(decoder_.get())->readCalls;
    }
};

class StreamVoiceTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::audio::Mixer> mixer = platform::audio::Mixer::Open("pull");
    std::unique_ptr<Probe> voice = std::make_unique<Probe>(mixer.get());

    void Open(std::unique_ptr<IAudioHandler> d) {
        ASSERT_TRUE(voice->Open(d));
        EXPECT_EQ(d, nullptr);
    }

    // Pulls frames in steps of at most half a block that never pass the blocks the thread has
    // filled. When heard is set, checks before each step that the heard position is heard(k)
    // frames for output frame k. Stops early once the thread has ended and the buffer is stopped.
    // With soundFrames set, waits after each step past that many frames for the voice to rest (it
    // notices the end from the cursor, at its next pass).
    std::vector<int16_t> Drain(uint32_t frames, const std::function<uint32_t(uint32_t)>& heard = {},
                               uint32_t soundFrames = 0xFFFFFFFF) {
        std::vector<int16_t> out;
        while (out.size() / 2 < frames) {
            if (!WaitFor([&] { return voice->CaughtUp(); })) {
                ADD_FAILURE() << "stream thread did not fill the next block";
                break;
            }
            if (!voice->Alive() && !voice->IsPlaying()) break;
            const uint32_t k = uint32_t(out.size() / 2);
            if (heard) {
                EXPECT_EQ(voice->HeardBytes(), heard(k) * kFrame) << "output frame " << k;
            }
            const uint32_t cursor = voice->Cursor() / kFrame;
            const uint32_t n = std::min({kBlockFrames - cursor % kBlockFrames, kBlockFrames / 2, frames - k});
            const auto got = Pull(*mixer, n);
            out.insert(out.end(), got.begin(), got.end());
            if (out.size() / 2 > soundFrames && WaitFor([&] { return !voice->Alive(); })) break;
        }
        return out;
    }

    // Drains a sound of soundFrames played once until the voice has come to rest.
    std::vector<int16_t> DrainToRest(uint32_t soundFrames) {
        auto out = Drain(soundFrames + 4 * kBlockFrames, {}, soundFrames);
        EXPECT_FALSE(voice->Alive());
        EXPECT_FALSE(voice->IsPlaying());
        return out;
    }
};

// Compares output frames with marked frames seq(k); a negative seq(k) means silence.
void ExpectMarked(const std::vector<int16_t>& out, const std::function<int64_t(uint32_t)>& seq, const char* what) {
    int bad = 0;
    for (uint32_t k = 0; k < out.size() / 2 && bad < 3; ++k) {
        const int64_t f = seq(k);
        const int16_t l = f < 0 ? 0 : MarkLeft(uint32_t(f));
        const int16_t r = f < 0 ? 0 : MarkRight(uint32_t(f));
        if (out[2 * k] != l || out[2 * k + 1] != r) {
            ADD_FAILURE() << what << ": output frame " << k << " is (" << out[2 * k] << ", " << out[2 * k + 1]
                          << "), expected frame " << f << " (" << l << ", " << r << ")";
            ++bad;
        }
    }
}

}  // namespace

TEST_F(StreamVoiceTest, OneShotPlaysTheWholeSoundOnceThenRestsAtTheStart) {
    for (uint32_t frames : {1000u, kBlockFrames, 2 * kBlockFrames + 777}) {
        voice = std::make_unique<Probe>(mixer.get());
        Open(MarkedSound(frames));
        voice->Play();
        const auto out = DrainToRest(frames);
        ASSERT_GE(out.size() / 2, frames) << frames;
        ExpectMarked(
            out, [&](uint32_t k) { return k < frames ? int64_t(k) : -1; }, "one-shot");
        // Played again, it starts from the beginning.
        voice->Play();
        ExpectMarked(
            Drain(10), [](uint32_t k) { return int64_t(k); }, "second play");
    }
}

TEST_F(StreamVoiceTest, LoopRangesRepeatWithoutGapOrOvershoot) {
    struct Case {
        const char* what;
        uint32_t frames;
        uint32_t startMs, endMs;
        int64_t start, end;  // loop in frames; end -1: plays once
    };
    const uint32_t size = 2 * kBlockFrames + 10000;  // 141072 frames, about 3.2 s
    const Case cases[] = {
        {"whole sound", size, 0, 0, 0, size},
        {"whole sound, equal ends", size, 700, 700, 0, size},
        {"range longer than a block", size, 500, 3000, 22050, 132300},
        {"range shorter than a block", size, 1000, 2000, 44100, 88200},
        {"range much shorter than a block", size, 100, 150, 4410, 6615},
        {"end past the true end", size, 1000, 10000, 44100, size},
        {"start after end", size, 2000, 1000, 0, -1},
        {"start past the true end", size, 5000, 9000, 0, -1},
    };
    for (const Case& c : cases) {
        voice = std::make_unique<Probe>(mixer.get());
        Open(MarkedSound(c.frames));
        voice->SetLoop(true);
        voice->SetLoopRange(c.startMs, c.endMs);
        voice->Play();
        auto seq = [&](uint32_t k) -> int64_t {
            if (c.end < 0) return k < c.frames ? int64_t(k) : -1;
            if (k < c.end) return k;
            return c.start + (k - c.start) % (c.end - c.start);
        };
        const uint32_t length = c.end < 0 ? c.frames + 3 * kBlockFrames : 5 * kBlockFrames;
        const auto out = Drain(
            length,
            [&](uint32_t k) {
                const int64_t f = seq(k);
                return uint32_t(f < 0 ? c.frames : f);
            },
            c.end < 0 ? c.frames : 0xFFFFFFFF);
        if (c.end >= 0) {
            EXPECT_EQ(out.size() / 2, length) << c.what;
            EXPECT_TRUE(voice->IsPlaying()) << c.what;
        } else {
            EXPECT_GE(out.size() / 2, c.frames) << c.what;
        }
        ExpectMarked(out, seq, c.what);
    }
}

TEST_F(StreamVoiceTest, StopThenPlayAtOncePlaysFromTheStart) {
    Open(MarkedSound(3 * kBlockFrames));
    voice->Play();
    Drain(kBlockFrames + 500);
    voice->Stop();
    voice->Play();
    EXPECT_TRUE(WaitFor([&] { return voice->IsPlaying(); }));
    ExpectMarked(
        Drain(kBlockFrames + 10), [](uint32_t k) { return int64_t(k); }, "after stop, play");
}

TEST_F(StreamVoiceTest, PlayWithoutAThreadLeavesTheVoiceAtRest) {
    Open(MarkedSound(3 * kBlockFrames));
    Ostrel::Thread::FailNextStarts(1);
    voice->Play();
    EXPECT_FALSE(voice->Alive());
    EXPECT_FALSE(voice->IsPlaying());
    for (int16_t s : Pull(*mixer, 1000)) ASSERT_EQ(s, 0) << "nothing is heard";
    voice->Play();  // the next start succeeds and plays from the start
    EXPECT_TRUE(WaitFor([&] { return voice->IsPlaying(); }));
    ExpectMarked(
        Drain(kBlockFrames + 10), [](uint32_t k) { return int64_t(k); }, "second play");
}

TEST_F(StreamVoiceTest, PlayOnAPlayingVoiceRestartsFromTheStart) {
    Open(MarkedSound(3 * kBlockFrames));
    voice->Play();
    Drain(kBlockFrames / 2);
    voice->Play();
    ExpectMarked(
        Drain(kBlockFrames + 10), [](uint32_t k) { return int64_t(k); }, "restart");
}

TEST_F(StreamVoiceTest, PauseKeepsTheThreadIdleAndPlayResumes) {
    Open(MarkedSound(3 * kBlockFrames));
    voice->Play();
    Drain(kBlockFrames + 300);
    voice->Pause();
    EXPECT_FALSE(voice->IsPlaying());
    const int reads = voice->DecoderReads();
    EXPECT_EQ(Left(Pull(*mixer, 3)), (std::vector<int16_t>{0, 0, 0}));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // a few idle passes
    EXPECT_TRUE(voice->Alive());
    EXPECT_EQ(voice->DecoderReads(), reads);
    EXPECT_EQ(voice->GetPosition(), (kBlockFrames + 300) * 1000ull / 44100);
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    ExpectMarked(
        Drain(kBlockFrames), [](uint32_t k) { return int64_t(k + kBlockFrames + 300); }, "resumed");
    EXPECT_EQ(voice->DecoderReads(), reads + 1);  // one more block, nothing decoded again
}

TEST_F(StreamVoiceTest, StopOrPauseRightAfterPlayLeavesNothingLooping) {
    Open(MarkedSound(2 * kBlockFrames));
    for (int round = 0; round < 20; ++round) {
        voice->Play();
        voice->Stop();
        ASSERT_TRUE(WaitFor([&] { return !voice->Alive(); })) << round;
        EXPECT_FALSE(voice->IsPlaying()) << round;
        const auto out = Pull(*mixer, 256);
        EXPECT_EQ(out, std::vector<int16_t>(512, 0)) << round;
    }
    voice->Play();
    voice->Pause();
    ASSERT_TRUE(WaitFor([&] { return voice->CaughtUp(); }));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(Pull(*mixer, 256), std::vector<int16_t>(512, 0));
    voice->Play();
    ExpectMarked(
        Drain(1000), [](uint32_t k) { return int64_t(k); }, "after pause");
}

TEST_F(StreamVoiceTest, PlayAsTheThreadEndsNeverLeavesTheRingPlayingAlone) {
    Open(MarkedSound(1000));
    for (int round = 0; round < 12; ++round) {
        voice->Play();
        ASSERT_TRUE(WaitFor([&] { return voice->CaughtUp(); })) << round;
        Pull(*mixer, kBlockFrames / 2);  // past the end: the thread ends at its next pass
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * round));
        voice->Play();
        ASSERT_TRUE(WaitFor([&] { return voice->CaughtUp(); })) << round;
        // Playing means a thread fills the ring; otherwise the voice is at rest.
        EXPECT_EQ(voice->IsPlaying(), voice->Alive()) << round;
        voice->Stop();
        ASSERT_TRUE(WaitFor([&] { return !voice->Alive(); })) << round;
    }
}

TEST_F(StreamVoiceTest, PositionPastTheLoopEndPlaysOnToTheEndOfTheSound) {
    const uint32_t frames = kBlockFrames + 30000;
    Open(MarkedSound(frames));
    voice->SetLoop(true);
    voice->SetLoopRange(500, 1000);
    voice->Play();
    voice->SetPosition(1500);  // frame 66150, after the loop end
    const auto out = Drain(frames + 3 * kBlockFrames, {}, frames - 66150);
    EXPECT_FALSE(voice->Alive());
    ExpectMarked(
        out, [&](uint32_t k) { return k + 66150 < frames ? int64_t(k + 66150) : -1; }, "past the loop");
}

TEST_F(StreamVoiceTest, SetPositionMovesPlayingAndPausedVoices) {
    Open(MarkedSound(3 * kBlockFrames));
    voice->SetPosition(1000);  // at rest: the next play starts there
    voice->Play();
    ExpectMarked(
        Drain(100), [](uint32_t k) { return int64_t(44100 + k); }, "from rest");
    voice->SetPosition(2000);  // playing: goes on from there at once
    EXPECT_TRUE(WaitFor([&] { return voice->IsPlaying(); }));
    ExpectMarked(
        Drain(100), [](uint32_t k) { return int64_t(88200 + k); }, "while playing");
    voice->Pause();
    voice->SetPosition(500);  // paused: the thread ends, the voice rests at the new place
    EXPECT_TRUE(WaitFor([&] { return !voice->Alive(); }));
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    ExpectMarked(
        Drain(100), [](uint32_t k) { return int64_t(22050 + k); }, "after pause");
    voice->SetPosition(600000);  // beyond the end: the end, heard at once
    ExpectMarked(
        DrainToRest(0), [](uint32_t) { return -1; }, "past the end");
}

TEST_F(StreamVoiceTest, OpenRefusesAndCloseHandsTheDecoderBack) {
    std::unique_ptr<IAudioHandler> none;
    EXPECT_FALSE(voice->Open(none));
    Probe deviceless(nullptr);
    std::unique_ptr<IAudioHandler> d = MarkedSound(100);
    EXPECT_FALSE(deviceless.Open(d));
    auto zeroAlign = MarkedSound(100);
    zeroAlign->format_.nBlockAlign = 0;
    d = std::move(zeroAlign);
    EXPECT_FALSE(voice->Open(d));
    auto refused = MarkedSound(100);
    refused->format_.wBitsPerSample = 24;
    refused->format_.nBlockAlign = 6;
    d = std::move(refused);
    EXPECT_FALSE(voice->Open(d));
    EXPECT_NE(d, nullptr);
    // A closed voice: nothing plays, the loop range is stored.
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FALSE(voice->Alive());
    EXPECT_EQ(voice->GetPosition(), 0u);
    uint32_t start = 0, end = 0;
    EXPECT_TRUE(voice->SetLoopRange(5000, 1000));
    EXPECT_TRUE(voice->GetLoopRange(&start, nullptr));
    EXPECT_TRUE(voice->GetLoopRange(nullptr, &end));
    EXPECT_EQ(start, 5000u);
    EXPECT_EQ(end, 1000u);
    Open(MarkedSound(2 * kBlockFrames));
    EXPECT_FALSE(voice->Open(d));  // already open
    voice->SetVolume(0.5);
    voice->Play();
    EXPECT_TRUE(WaitFor([&] { return voice->IsPlaying(); }));
    std::unique_ptr<IAudioHandler> back = voice->Close();  // ends the thread first
    EXPECT_NE(back, nullptr);
    EXPECT_FALSE(voice->Alive());
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->GetVolume(), 1.0);
    EXPECT_EQ(Pull(*mixer, 4), std::vector<int16_t>(8, 0));
}

TEST_F(StreamVoiceTest, DeletingAPlayingVoiceEndsItsThread) {
    for (int round = 0; round < 5; ++round) {
        auto v = Ostrel::CreateVoice(mixer.get(), true);
        std::unique_ptr<IAudioHandler> d = MarkedSound(3 * kBlockFrames);
        ASSERT_TRUE(v->Open(d));
        v->SetLoop(true);
        v->Play();
        if (round % 2) v->Pause();
        Pull(*mixer, 1000 * round);
    }
    EXPECT_EQ(Pull(*mixer, 4), std::vector<int16_t>(8, 0));
}

TEST_F(StreamVoiceTest, VolumeAndRateApplyToTheRing) {
    Open(MarkedSound(2 * kBlockFrames));
    voice->SetVolume(0.5);
    voice->SetFrequency(88200);
    EXPECT_EQ(voice->GetFrequency(), 88200u);
    voice->Play();
    ASSERT_TRUE(WaitFor([&] { return voice->CaughtUp(); }));
    const auto out = Pull(*mixer, 3);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 1, 1, 1, 2, 1}));  // frames 0, 2, 4 at half amplitude
}

// The ring over an Ogg Vorbis stream made at test time, checked against the decoder's own output.
class StreamOggTest : public StreamVoiceTest {
protected:
    soundtest::TempDir dir;
    std::string path;
    std::vector<int16_t> pcm;  // the whole decoded sound

    std::unique_ptr<IAudioHandler> OggDecoder() {
        auto source = Ostrel::CreateFileSource(path.c_str(), false);
        EXPECT_NE(source, nullptr);
        auto d = std::make_unique<Ostrel::OggHandler>();
        EXPECT_TRUE(d->Open(source));
        return d;
    }

    void SetUp() override {
        path = dir.Write("tune.ogg", soundtest::EncodeOggSine(2, 44100, 2 * kBlockFrames + 5000));
        auto d = OggDecoder();
        pcm.resize(d->GetSize() / 2);
        ASSERT_EQ(d->Read(pcm.data(), d->GetSize()), d->GetSize());
        ASSERT_EQ(pcm.size() / 2, 2 * kBlockFrames + 5000);
    }

    // Output frame k should be decoded frame seq(k) (silence when negative).
    void ExpectFrames(const std::vector<int16_t>& out, const std::function<int64_t(uint32_t)>& seq, const char* what) {
        int bad = 0;
        for (uint32_t k = 0; k < out.size() / 2 && bad < 3; ++k) {
            const int64_t f = seq(k);
            const int16_t l = f < 0 ? 0 : pcm[2 * f], r = f < 0 ? 0 : pcm[2 * f + 1];
            if (out[2 * k] != l || out[2 * k + 1] != r) {
                ADD_FAILURE() << what << ": output frame " << k << " is (" << out[2 * k] << ", " << out[2 * k + 1]
                              << "), expected frame " << f << " (" << l << ", " << r << ")";
                ++bad;
            }
        }
    }
};

TEST_F(StreamOggTest, OneShotPlaysTheWholeStreamOnce) {
    Open(OggDecoder());
    voice->Play();
    const uint32_t frames = uint32_t(pcm.size() / 2);
    const auto out = DrainToRest(frames);
    ASSERT_GE(out.size() / 2, frames);
    ExpectFrames(
        out, [&](uint32_t k) { return k < frames ? int64_t(k) : -1; }, "ogg one-shot");
}

TEST_F(StreamOggTest, LoopRangeRepeatsSampleExactly) {
    Open(OggDecoder());
    voice->SetLoop(true);
    voice->SetLoopRange(1000, 1500);  // frames 44100..66150, shorter than a block
    voice->Play();
    const auto out = Drain(4 * kBlockFrames);
    ASSERT_EQ(out.size() / 2, 4 * kBlockFrames);
    ExpectFrames(
        out, [](uint32_t k) { return k < 66150 ? int64_t(k) : int64_t(44100 + (k - 44100) % 22050); }, "ogg loop");
    const uint32_t ms = voice->GetPosition();
    EXPECT_GE(ms, 1000u);
    EXPECT_LT(ms, 1500u);
}
