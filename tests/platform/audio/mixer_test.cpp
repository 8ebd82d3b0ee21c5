// The mixer in pull mode: exact output samples for the buffer semantics the sound layer uses.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audio/Audio.h"

using namespace platform::audio;

namespace {

// Writes 16-bit frames through Lock/Unlock.
void Write16(Buffer& b, uint32_t offset, const std::vector<int16_t>& samples) {
    void *p1, *p2;
    uint32_t n1, n2;
    const uint32_t bytes = uint32_t(samples.size() * 2);
    ASSERT_TRUE(b.Lock(offset, bytes, &p1, &n1, &p2, &n2, 0));
    std::memcpy(p1, samples.data(), n1);
    if (p2) std::memcpy(p2, reinterpret_cast<const uint8_t*>(samples.data()) + n1, n2);
    ASSERT_TRUE(b.Unlock(p1, n1, p2, n2));
}

// A stereo 16-bit buffer whose frame i is (100 * (i + 1), -100 * (i + 1)).
std::unique_ptr<Buffer> Ramp(Mixer& m, uint32_t frames, uint32_t rate = 44100) {
    auto b = m.CreateBuffer(MakePcmFormat(2, 16, rate), frames * 4);
    std::vector<int16_t> s;
    for (uint32_t i = 0; i < frames; ++i) {
        s.push_back(int16_t(100 * (i + 1)));
        s.push_back(int16_t(-100 * (int(i) + 1)));
    }
    Write16(*b, 0, s);
    return b;
}

std::vector<int16_t> Pull(Mixer& m, uint32_t frames) {
    std::vector<int16_t> out(frames * 2, 12345);
    EXPECT_EQ(m.Pull(out.data(), frames), frames);
    return out;
}

std::vector<int16_t> Left(const std::vector<int16_t>& v) {
    std::vector<int16_t> l;
    for (size_t i = 0; i < v.size(); i += 2) l.push_back(v[i]);
    return l;
}

uint32_t Cursor(const Buffer& b) {
    uint32_t play = 99, write = 99;
    EXPECT_TRUE(b.GetCurrentPosition(&play, &write));
    return play;
}

bool Playing(const Buffer& b) {
    uint32_t st = 0;
    EXPECT_TRUE(b.GetStatus(&st));
    return st & kStatusPlaying;
}

class MixerTest : public ::testing::Test {
protected:
    std::unique_ptr<Mixer> mixer = Mixer::Open("pull");
    void SetUp() override { ASSERT_NE(mixer, nullptr); }
};

}  // namespace

TEST_F(MixerTest, FormatsAndSizesAcceptedOrRefused) {
    struct Case {
        const char* what;
        PcmFormat format;
        uint32_t bytes;
        bool accepted;
        uint32_t size;
    };
    PcmFormat badTag = MakePcmFormat(2, 16);
    badTag.formatTag = 3;
    PcmFormat badAlign = MakePcmFormat(2, 16);
    badAlign.blockAlign = 2;
    const Case cases[] = {
        {"16-bit stereo", MakePcmFormat(2, 16), 400, true, 400},
        {"8-bit mono, 4 bytes", MakePcmFormat(1, 8), 4, true, 4},
        {"size rounded up to frames", MakePcmFormat(2, 16), 6, true, 8},
        {"lowest rate", MakePcmFormat(1, 16, 100), 8, true, 8},
        {"highest rate", MakePcmFormat(1, 16, 200000), 8, true, 8},
        {"largest size", MakePcmFormat(1, 8), kMaxBufferBytes, true, kMaxBufferBytes},
        {"size below 4", MakePcmFormat(1, 8), 3, false, 0},
        {"size above the limit", MakePcmFormat(1, 8), kMaxBufferBytes + 1, false, 0},
        {"rate 99", MakePcmFormat(1, 16, 99), 8, false, 0},
        {"rate 200001", MakePcmFormat(1, 16, 200001), 8, false, 0},
        {"3 channels", MakePcmFormat(3, 16), 12, false, 0},
        {"24-bit", MakePcmFormat(2, 24), 12, false, 0},
        {"not PCM", badTag, 8, false, 0},
        {"block align not matching", badAlign, 8, false, 0},
    };
    for (const Case& c : cases) {
        auto b = mixer->CreateBuffer(c.format, c.bytes);
        EXPECT_EQ(b != nullptr, c.accepted) << c.what;
        if (b) {
            EXPECT_EQ(b->Size(), c.size) << c.what;
        }
    }
}

TEST_F(MixerTest, NewBufferIsSilentStoppedAtZeroWithDefaults) {
    for (uint16_t bits : {8, 16}) {
        auto b = mixer->CreateBuffer(MakePcmFormat(2, bits, 22050), 64);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(Playing(*b));
        EXPECT_EQ(Cursor(*b), 0u);
        int32_t v = 1, p = 1;
        uint32_t hz = 0;
        EXPECT_TRUE(b->GetVolume(&v) && b->GetPan(&p) && b->GetFrequency(&hz));
        EXPECT_EQ(v, 0);
        EXPECT_EQ(p, 0);
        EXPECT_EQ(hz, 22050u);
        ASSERT_TRUE(b->Play(true));
        for (int16_t s : Pull(*mixer, 16)) ASSERT_EQ(s, 0) << bits << "-bit";
    }
}

TEST_F(MixerTest, LockGivesOneOrTwoRegions) {
    auto b = mixer->CreateBuffer(MakePcmFormat(2, 16), 400);
    uint8_t* base = nullptr;
    {
        void *p1, *p2;
        uint32_t n1, n2;
        ASSERT_TRUE(b->Lock(0, 400, &p1, &n1, &p2, &n2, kLockEntireBuffer));
        base = static_cast<uint8_t*>(p1);
        EXPECT_TRUE(b->Unlock(p1, n1, p2, n2));
    }
    struct Case {
        uint32_t offset, bytes, flags;
        bool two;  // ask for the second part
        bool ok;
        uint32_t off1, n1, n2;
    };
    const Case cases[] = {
        {0, 400, 0, true, true, 0, 400, 0},       {100, 50, 0, true, true, 100, 50, 0},
        {300, 200, 0, true, true, 300, 100, 100},  // wraps
        {300, 200, 0, false, true, 300, 100, 0},   // one part asked: cut at the end
        {399, 400, 0, true, true, 399, 1, 399},   {250, 7, kLockEntireBuffer, true, true, 0, 400, 0},
        {400, 4, 0, true, false, 0, 0, 0},  // offset at the size
        {0, 0, 0, true, false, 0, 0, 0},          {0, 401, 0, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        void* p1 = nullptr;
        void* p2 = reinterpret_cast<void*>(1);
        uint32_t n1 = 0, n2 = 77;
        const bool ok = c.two ? b->Lock(c.offset, c.bytes, &p1, &n1, &p2, &n2, c.flags)
                              : b->Lock(c.offset, c.bytes, &p1, &n1, nullptr, nullptr, c.flags);
        ASSERT_EQ(ok, c.ok) << c.offset << "+" << c.bytes;
        if (!ok) continue;
        EXPECT_EQ(static_cast<uint8_t*>(p1), base + c.off1) << c.offset << "+" << c.bytes;
        EXPECT_EQ(n1, c.n1) << c.offset << "+" << c.bytes;
        if (c.two) {
            EXPECT_EQ(n2, c.n2) << c.offset << "+" << c.bytes;
            EXPECT_EQ(p2, c.n2 ? base : nullptr) << c.offset << "+" << c.bytes;
        }
        EXPECT_TRUE(b->Unlock(p1, n1, c.two ? p2 : nullptr, c.two ? n2 : 0));
    }
    int other = 0;
    EXPECT_FALSE(b->Unlock(&other, 4, nullptr, 0));
    void* p1;
    uint32_t n1;
    EXPECT_FALSE(b->Lock(0, 4, nullptr, &n1, nullptr, nullptr, 0));
    EXPECT_FALSE(b->Lock(0, 4, &p1, nullptr, nullptr, nullptr, 0));
}

TEST_F(MixerTest, OneShotStopsAtItsEndAndRewinds) {
    auto b = Ramp(*mixer, 5);
    ASSERT_TRUE(b->Play(false));
    EXPECT_TRUE(Playing(*b));
    const auto out = Pull(*mixer, 8);
    EXPECT_EQ(out, (std::vector<int16_t>{100, -100, 200, -200, 300, -300, 400, -400, 500, -500, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Playing(*b));
    EXPECT_EQ(Cursor(*b), 0u);
    // A second play starts from the first sample.
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(Left(Pull(*mixer, 2)), (std::vector<int16_t>{100, 200}));
}

TEST_F(MixerTest, OneShotEndingExactlyAtThePullIsStopped) {
    auto b = Ramp(*mixer, 4);
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(Left(Pull(*mixer, 4)), (std::vector<int16_t>{100, 200, 300, 400}));
    EXPECT_FALSE(Playing(*b));
    EXPECT_EQ(Cursor(*b), 0u);
}

TEST_F(MixerTest, LoopingWrapsAndStopKeepsTheCursor) {
    auto b = Ramp(*mixer, 3);
    ASSERT_TRUE(b->Play(true));
    uint32_t st = 0;
    b->GetStatus(&st);
    EXPECT_EQ(st, kStatusPlaying | kStatusLooping);
    EXPECT_EQ(Left(Pull(*mixer, 7)), (std::vector<int16_t>{100, 200, 300, 100, 200, 300, 100}));
    EXPECT_EQ(Cursor(*b), 4u);
    ASSERT_TRUE(b->Stop());
    EXPECT_FALSE(Playing(*b));
    EXPECT_EQ(Cursor(*b), 4u);
    EXPECT_EQ(Left(Pull(*mixer, 2)), (std::vector<int16_t>{0, 0}));
    // Play resumes where it stopped; playing once now ends at the end.
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(Left(Pull(*mixer, 4)), (std::vector<int16_t>{200, 300, 0, 0}));
    EXPECT_FALSE(Playing(*b));
}

TEST_F(MixerTest, PlayOnAPlayingBufferChangesOnlyTheLoopingMode) {
    auto b = Ramp(*mixer, 4);
    ASSERT_TRUE(b->Play(true));
    Pull(*mixer, 2);
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(Cursor(*b), 8u);
    EXPECT_EQ(Left(Pull(*mixer, 4)), (std::vector<int16_t>{300, 400, 0, 0}));
}

TEST_F(MixerTest, SetCurrentPositionRoundsDownToAFrameAlsoWhilePlaying) {
    auto b = Ramp(*mixer, 6);
    EXPECT_TRUE(b->SetCurrentPosition(9));
    EXPECT_EQ(Cursor(*b), 8u);
    EXPECT_FALSE(b->SetCurrentPosition(24));
    EXPECT_EQ(Cursor(*b), 8u);
    ASSERT_TRUE(b->Play(true));
    EXPECT_EQ(Left(Pull(*mixer, 2)), (std::vector<int16_t>{300, 400}));
    EXPECT_TRUE(b->SetCurrentPosition(23));
    EXPECT_EQ(Left(Pull(*mixer, 3)), (std::vector<int16_t>{600, 100, 200}));
}

TEST_F(MixerTest, VolumeAndPanScaleTheSides) {
    struct Case {
        int32_t volume, pan;
        int16_t left, right;  // from a frame of (10000, -10000)
    };
    const Case cases[] = {
        {0, 0, 10000, -10000},   {-602, 0, 5000, -5000},                            // half the amplitude
        {-2000, 0, 1000, -1000}, {-10000, 0, 0, 0},       {0, -602, 10000, -5000},  // right turned down, left untouched
        {0, 602, 5000, -10000},  {0, kPanLeft, 10000, 0}, {0, kPanRight, 0, -10000}, {-602, -2000, 5000, -500},
    };
    auto b = mixer->CreateBuffer(MakePcmFormat(2, 16), 4);
    Write16(*b, 0, {10000, -10000});
    ASSERT_TRUE(b->Play(true));
    for (const Case& c : cases) {
        ASSERT_TRUE(b->SetVolume(c.volume));
        ASSERT_TRUE(b->SetPan(c.pan));
        const auto out = Pull(*mixer, 1);
        EXPECT_EQ(out[0], c.left) << c.volume << "/" << c.pan;
        EXPECT_EQ(out[1], c.right) << c.volume << "/" << c.pan;
    }
    EXPECT_FALSE(b->SetVolume(1));
    EXPECT_FALSE(b->SetVolume(-10001));
    EXPECT_FALSE(b->SetPan(10001));
    EXPECT_FALSE(b->SetPan(-10001));
    int32_t v = 0, p = 0;
    b->GetVolume(&v);
    b->GetPan(&p);
    EXPECT_EQ(v, -602);
    EXPECT_EQ(p, -2000);
}

TEST_F(MixerTest, RateResamplesLinearly) {
    struct Case {
        uint32_t rate;
        std::vector<int16_t> left;
    };
    const Case cases[] = {
        {88200, {100, 300, 500, 700, 0}},  // every other frame, then the end
        {44100, {100, 200, 300, 400, 500}},
        {22050, {100, 150, 200, 250, 300}},  // midpoints between frames
        {11025, {100, 125, 150, 175, 200}},
    };
    for (const Case& c : cases) {
        auto b = Ramp(*mixer, 8);
        ASSERT_TRUE(b->SetFrequency(c.rate));
        ASSERT_TRUE(b->Play(false));
        EXPECT_EQ(Left(Pull(*mixer, 5)), c.left) << c.rate;
    }
    auto b = Ramp(*mixer, 8, 22050);
    uint32_t hz = 0;
    ASSERT_TRUE(b->SetFrequency(44100));
    ASSERT_TRUE(b->SetFrequency(0));  // back to the format's rate
    b->GetFrequency(&hz);
    EXPECT_EQ(hz, 22050u);
    EXPECT_FALSE(b->SetFrequency(99));
    EXPECT_FALSE(b->SetFrequency(200001));
}

TEST_F(MixerTest, PlayingLoopChangesRate) {
    auto b = Ramp(*mixer, 4);
    ASSERT_TRUE(b->Play(true));
    EXPECT_EQ(Left(Pull(*mixer, 2)), (std::vector<int16_t>{100, 200}));
    ASSERT_TRUE(b->SetFrequency(88200));
    EXPECT_EQ(Left(Pull(*mixer, 4)), (std::vector<int16_t>{300, 100, 300, 100}));
    ASSERT_TRUE(b->SetFrequency(22050));
    // Interpolates across the loop's wrap to frame 0.
    EXPECT_EQ(Left(Pull(*mixer, 6)), (std::vector<int16_t>{300, 350, 400, 250, 100, 150}));
}

TEST_F(MixerTest, MonoAnd8BitAreWidenedToBothSides) {
    auto mono = mixer->CreateBuffer(MakePcmFormat(1, 16), 4);
    Write16(*mono, 0, {1234, -321});
    auto bytes = mixer->CreateBuffer(MakePcmFormat(2, 8), 4);
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_TRUE(bytes->Lock(0, 4, &p1, &n1, &p2, &n2, 0));
    const uint8_t raw[4] = {0x80 + 1, 0x80 - 2, 0xFF, 0x00};
    std::memcpy(p1, raw, 4);
    bytes->Unlock(p1, n1, p2, n2);
    mono->Play(false);
    EXPECT_EQ(Pull(*mixer, 2), (std::vector<int16_t>{1234, 1234, -321, -321}));
    bytes->Play(false);
    EXPECT_EQ(Pull(*mixer, 2), (std::vector<int16_t>{256, -512, 127 * 256, -128 * 256}));
}

TEST_F(MixerTest, BuffersAreSummedAndClipped) {
    auto a = mixer->CreateBuffer(MakePcmFormat(2, 16), 8);
    auto b = mixer->CreateBuffer(MakePcmFormat(2, 16), 8);
    Write16(*a, 0, {1000, 30000, -20000, 5});
    Write16(*b, 0, {-3000, 10000, -20000, 7});
    a->Play(false);
    b->Play(false);
    EXPECT_EQ(Pull(*mixer, 2), (std::vector<int16_t>{-2000, 32767, -32768, 12}));
}

TEST_F(MixerTest, ReleasedBufferLeavesTheMix) {
    auto a = Ramp(*mixer, 4);
    auto b = Ramp(*mixer, 4);
    a->Play(true);
    b->Play(true);
    EXPECT_EQ(Left(Pull(*mixer, 1)), (std::vector<int16_t>{200}));
    b.reset();
    EXPECT_EQ(Left(Pull(*mixer, 1)), (std::vector<int16_t>{200}));
    a.reset();
    EXPECT_EQ(Left(Pull(*mixer, 1)), (std::vector<int16_t>{0}));
}

TEST(MixerLifetime, BufferMayOutliveItsMixer) {
    auto mixer = Mixer::Open("pull");
    auto b = mixer->CreateBuffer(MakePcmFormat(2, 16), 16);
    mixer.reset();
    EXPECT_TRUE(b->Play(true));
    EXPECT_TRUE(b->SetVolume(-100));
    b.reset();
}
