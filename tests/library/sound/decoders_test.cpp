// Audio decoders: format detection, the WAVE decoder and the Ogg Vorbis decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "library/sound/FileSources.h"
#include "library/sound/IAudioHandler.h"
#include "library/sound/OggHandler.h"
#include "library/sound/WaveHandler.h"
#include "platform/resources/Resources.h"
#include "tests/library/sound/SoundFixtures.h"

namespace {

using namespace soundtest;
using Ostrel::IFile;

// A source over bytes kept in the test that counts how often sources of its kind are destroyed.
class CountedSource : public IFile {
public:
    static inline int destroyed = 0;
    explicit CountedSource(Bytes bytes)
        : bytes_(std::move(bytes)), span_(bytes_.data(), static_cast<uint32_t>(bytes_.size())) {}
    ~CountedSource() override { ++destroyed; }
    uint32_t Read(void* d, uint32_t n) override { return span_.Read(d, n); }
    uint32_t GetSize() override { return span_.GetSize(); }
    uint32_t Tell() override { return span_.Tell(); }
    bool Seek(int64_t o, bool r) override { return span_.Seek(o, r); }

private:
    Bytes bytes_;
    Ostrel::ResourceFile span_;
};

std::unique_ptr<IFile> SourceOf(Bytes bytes) { return std::make_unique<CountedSource>(std::move(bytes)); }

WAVEFORMATEX FormatOf(Ostrel::IAudioHandler& h) {
    WAVEFORMATEX f{};
    EXPECT_EQ(h.GetFormat(&f, sizeof f), 18u);
    return f;
}

// --- Detection -------------------------------------------------------------------------------

struct DetectCase {
    const char* name;
    Bytes bytes;
    Ostrel::AudioFormat expected;
};

Bytes Prefix(Bytes a, size_t n) {
    a.resize(n);
    return a;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DetectAudioFormat, FromTheFirstBytesKeepingThePosition) {
    const Bytes ogg = EncodeOggSine(1, 8000, 800);
    const DetectCase cases[] = {
        {"Wave", SimpleWave(1, 8000, 8, Ramp(8)), Ostrel::AudioFormatWave},
        {"Ogg", ogg, Ostrel::AudioFormatOgg},
        {"AviRiff", Riff({{"avih", Ramp(56)}}, "AVI "), Ostrel::AudioFormatUnknown},
        {"RiffWithOggLater", Concat(Riff({{"JUNK", Ramp(4)}}, "AVI "), ogg), Ostrel::AudioFormatUnknown},
        {"ThreeBytes", {'O', 'g', 'g'}, Ostrel::AudioFormatUnknown},
        {"Empty", {}, Ostrel::AudioFormatUnknown},
        {"Text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'},
         Ostrel::AudioFormatUnknown},
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = SourceOf(c.bytes);
        src->Seek(2, false);
        uint32_t before = src->Tell();
        EXPECT_EQ(Ostrel::DetectAudioFormat(src.get()), c.expected);
        EXPECT_EQ(src->Tell(), before);
    }
    EXPECT_EQ(Ostrel::DetectAudioFormat(nullptr), Ostrel::AudioFormatUnknown);
}

TEST(CreateAudioHandler, OneDecoderPerKnownFormat) {
    EXPECT_NE(dynamic_cast<Ostrel::WaveHandler*>(Ostrel::CreateAudioHandler(Ostrel::AudioFormatWave).get()), nullptr);
    EXPECT_NE(dynamic_cast<Ostrel::OggHandler*>(Ostrel::CreateAudioHandler(Ostrel::AudioFormatOgg).get()), nullptr);
    for (int f : {0, 2, 4, -1}) EXPECT_FALSE(Ostrel::CreateAudioHandler(static_cast<Ostrel::AudioFormat>(f))) << f;
}

// --- WAVE --------------------------------------------------------------------------------------

struct WaveOpenCase {
    const char* name;
    Bytes file;
    bool opens;
    uint32_t size;      // expected GetSize when it opens
    uint8_t firstByte;  // expected first sample byte when it opens
};

std::vector<WaveOpenCase> WaveOpenCases() {
    const Bytes fmt = FmtBody(2, 22050, 16);
    const Bytes data = Ramp(40, 100);
    Bytes cutInHeader = Riff({{"fmt ", fmt}, {"data", data}});
    cutInHeader.resize(12 + 8 + fmt.size() + 6);  // ends inside the "data" chunk header
    Bytes cutInFmt = Riff({{"fmt ", fmt}});
    cutInFmt.resize(12 + 8 + 10);
    return {
        {"FmtThenData", Riff({{"fmt ", fmt}, {"data", data}}), true, 40, 100},
        {"DataThenFmt", Riff({{"data", data}, {"fmt ", fmt}}), true, 40, 100},
        {"OddChunkBetween", Riff({{"fmt ", fmt}, {"LIST", Ramp(7)}, {"data", data}}), true, 40, 100},
        {"OddChunkFirst", Riff({{"JUNK", Ramp(3)}, {"data", data}, {"LIST", Ramp(5)}, {"fmt ", fmt}}), true, 40, 100},
        // The size field promises 256 MiB; only the 40 bytes held count.
        {"DeclaredSizeLargerThanFile", Riff({{"fmt ", fmt}, {"data", data, 256 << 20}}), true, 40, 100},
        // 39 bytes held: whole frames only.
        {"TrailingPartialFrame", Riff({{"fmt ", fmt}, {"data", Ramp(39, 100)}}), true, 36, 100},
        {"EmptyData", Riff({{"fmt ", fmt}, {"data", {}}}), true, 0, 0},
        {"MissingData", Riff({{"fmt ", fmt}, {"LIST", Ramp(4)}}), false, 0, 0},
        {"MissingFmt", Riff({{"data", data}}), false, 0, 0},
        {"CutInsideChunkHeader", cutInHeader, false, 0, 0},
        {"CutInsideFmt", cutInFmt, false, 0, 0},
        {"FmtOver128Bytes", Riff({{"fmt ", FmtBody(2, 22050, 16, 112)}, {"data", data}}), false, 0, 0},
        {"NotWaveForm", Riff({{"fmt ", fmt}, {"data", data}}, "WAVX"), false, 0, 0},
        {"ChunkIdCaseMatters", Riff({{"FMT ", fmt}, {"data", data}}), false, 0, 0},
    };
}

TEST(WaveHandler, OpensChunksInAnyOrderAndRefusesBrokenFiles) {
    for (const WaveOpenCase& c : WaveOpenCases()) {
        SCOPED_TRACE(c.name);
        Ostrel::WaveHandler wave;
        auto src = SourceOf(c.file);
        IFile* raw = src.get();
        ASSERT_EQ(wave.Open(src), c.opens);
        if (!c.opens) {
            EXPECT_EQ(src.get(), raw);  // the source stays with the caller
            EXPECT_EQ(wave.GetSize(), 0u);
            continue;
        }
        EXPECT_FALSE(src);
        EXPECT_EQ(wave.GetSize(), c.size);
        Bytes out(c.size + 8, 0xEE);
        ASSERT_EQ(wave.Read(out.data(), static_cast<uint32_t>(out.size())), c.size);
        if (c.size) {
            EXPECT_EQ(out[0], c.firstByte);
        }
        EXPECT_EQ(wave.Read(out.data(), 4), 0u);
    }
}

struct FormatCase {
    const char* name;
    Bytes fmt;
    bool opens;
};

TEST(WaveHandler, OpensOnlyFormatsTheMixerPlays) {
    const FormatCase cases[] = {
        {"Mono8", FmtBody(1, 11025, 8), true},
        {"Stereo16", FmtBody(2, 44100, 16), true},
        {"Mono16With18ByteFmt", FmtBody(1, 22050, 16, 0), true},
        {"RateAtLowEnd", FmtBody(1, 100, 16), true},
        {"RateAtHighEnd", FmtBody(2, 200000, 16), true},
        {"ZeroChannels", FmtBody(0, 22050, 16), false},
        {"ThreeChannels", FmtBody(3, 22050, 16), false},
        {"ZeroBlockAlign", FmtBody(2, 22050, 16, -1, 1, 0), false},
        {"WrongBlockAlign", FmtBody(2, 22050, 16, -1, 1, 2), false},
        {"ZeroRate", FmtBody(2, 0, 16), false},
        {"RateTooHigh", FmtBody(2, 200001, 16), false},
        {"TwelveBits", FmtBody(1, 22050, 12, -1, 1, 2), false},
        {"TwentyFourBits", FmtBody(2, 22050, 24), false},
        {"ZeroBits", FmtBody(1, 22050, 0, -1, 1, 1), false},
        {"FloatTag", FmtBody(1, 22050, 32, -1, 3), false},
        {"ShortFmtChunk", Prefix(FmtBody(1, 22050, 16), 14), false},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ostrel::WaveHandler wave;
        auto src = SourceOf(Riff({{"fmt ", c.fmt}, {"data", Ramp(16)}}));
        EXPECT_EQ(wave.Open(src), c.opens);
    }
}

TEST(WaveHandler, FormatCopyNeverPassesTheAskedCount) {
    // 16-byte chunk: an 18-byte format with no extra bytes.
    Ostrel::WaveHandler plain;
    auto src = SourceOf(SimpleWave(2, 44100, 16, Ramp(8)));
    ASSERT_TRUE(plain.Open(src));
    uint8_t buf[64];
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(plain.GetFormat(buf, 40), 18u);
    WAVEFORMATEX f;
    std::memcpy(&f, buf, 18);
    EXPECT_EQ(f.wFormatTag, 1);
    EXPECT_EQ(f.nChannels, 2);
    EXPECT_EQ(f.nSamplesPerSec, 44100u);
    EXPECT_EQ(f.nBlockAlign, 4);
    EXPECT_EQ(f.wBitsPerSample, 16);
    EXPECT_EQ(f.cbSize, 0);
    EXPECT_EQ(buf[18], 0xEE);

    // 40-byte chunk with 22 extra bytes: all 40 when asked for them, never more than asked.
    Ostrel::WaveHandler extended;
    src = SourceOf(Riff({{"fmt ", FmtBody(1, 22050, 16, 22)}, {"data", Ramp(8)}}));
    ASSERT_TRUE(extended.Open(src));
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(extended.GetFormat(buf, 64), 40u);
    EXPECT_EQ(buf[39], 0x11 + 21);
    EXPECT_EQ(buf[40], 0xEE);
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(extended.GetFormat(buf, 18), 18u);
    EXPECT_EQ(buf[18], 0xEE);

    // A closed decoder copies its zeroed block.
    std::unique_ptr<IFile> back = extended.Close();
    EXPECT_TRUE(back);
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(extended.GetFormat(buf, 18), 18u);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(buf[i], 0) << i;
}

TEST(WaveHandler, SeeksInWholeFramesAndClampsToTheData) {
    // Stereo 16-bit: 4-byte frames; 40 bytes of data behind a list chunk.
    Ostrel::WaveHandler wave;
    auto src = SourceOf(Riff({{"fmt ", FmtBody(2, 8000, 16)}, {"LIST", Ramp(5)}, {"data", Ramp(40, 100)}}));
    ASSERT_TRUE(wave.Open(src));
    struct {
        uint32_t pos;
        bool relative;
        uint32_t tell;
    } steps[] = {
        {6, false, 4},  // inside a frame: back to its start
        {9, true, 12},  // 4 + 9 = 13, frame at 12
        {1000, false, 40},      {0, false, 0},
        {0xFFFFFFF8u, true, 0},  // relative wraps in 32 bits: 0 - 8 -> huge -> clamped to the end
    };
    steps[4].tell = 40;
    for (const auto& s : steps) {
        wave.Seek(s.pos, s.relative);
        EXPECT_EQ(wave.Tell(), s.tell) << s.pos;
    }
    uint8_t b[8];
    EXPECT_EQ(wave.Read(b, 8), 0u);  // at the end
    wave.Seek(36, false);
    EXPECT_EQ(wave.Read(b, 8), 4u);  // only what is left
    EXPECT_EQ(b[0], 136);
    wave.Seek(8, false);
    EXPECT_EQ(wave.Read(b, 2), 2u);
    EXPECT_EQ(b[0], 108);
    EXPECT_EQ(wave.Tell(), 10u);
}

TEST(WaveHandler, ReopensAfterCloseAndFreesItsSourceOnce) {
    CountedSource::destroyed = 0;
    {
        Ostrel::WaveHandler wave;
        auto first = SourceOf(SimpleWave(1, 8000, 8, Ramp(10)));
        ASSERT_TRUE(wave.Open(first));
        auto again = SourceOf(SimpleWave(1, 8000, 8, Ramp(4)));
        EXPECT_FALSE(wave.Open(again));  // already holds one
        EXPECT_TRUE(again);
        std::unique_ptr<IFile> back = wave.Close();
        EXPECT_TRUE(back);
        EXPECT_EQ(wave.GetSize(), 0u);
        ASSERT_TRUE(wave.Open(again));
        EXPECT_EQ(wave.GetSize(), 4u);
        std::unique_ptr<IFile> none;
        EXPECT_FALSE(wave.Open(none));
    }
    EXPECT_EQ(CountedSource::destroyed, 2);
}

// --- Ogg Vorbis --------------------------------------------------------------------------------

class OggFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        stereo_ = new Bytes(EncodeOggSine(2, 44100, 44100, {"TITLE=sine", "LOOPSTART=1000", "LOOPEND=5000"}));
    }
    static void TearDownTestSuite() {
        delete stereo_;
        stereo_ = nullptr;
    }
    static inline Bytes* stereo_ = nullptr;
};

TEST_F(OggFixture, SizeAndFormatOfAKnownStream) {
    // The same stream through each kind of source.
    TempDir dir;
    std::string path = dir.Write("sine.ogg", *stereo_);
    static Bytes kept;
    kept = *stereo_;
    platform::resources::Register("SOUND", "SINE", kept.data(), kept.size());
    std::unique_ptr<IFile> sources[] = {Ostrel::CreateFileSource(path.c_str(), false),
                                        Ostrel::CreateFileSource(path.c_str(), true),
                                        Ostrel::CreateResourceSource(nullptr, "SINE")};
    for (auto& src : sources) {
        ASSERT_TRUE(src);
        ASSERT_EQ(Ostrel::DetectAudioFormat(src.get()), Ostrel::AudioFormatOgg);
        auto ogg = Ostrel::CreateAudioHandler(Ostrel::AudioFormatOgg);
        ASSERT_TRUE(ogg->Open(src));
        EXPECT_EQ(ogg->GetSize(), 176400u);
        EXPECT_EQ(ogg->Tell(), 0u);
        WAVEFORMATEX f = FormatOf(*ogg);
        EXPECT_EQ(f.wFormatTag, 1);
        EXPECT_EQ(f.nChannels, 2);
        EXPECT_EQ(f.nSamplesPerSec, 44100u);
        EXPECT_EQ(f.nAvgBytesPerSec, 176400u);
        EXPECT_EQ(f.nBlockAlign, 4);
        EXPECT_EQ(f.wBitsPerSample, 16);
        EXPECT_EQ(f.cbSize, 0);
        uint8_t small[8];
        std::memset(small, 0xEE, sizeof small);
        EXPECT_EQ(ogg->GetFormat(small, 6), 6u);
        EXPECT_EQ(small[6], 0xEE);
    }
}

TEST_F(OggFixture, ReadsToTheEndThenNothing) {
    Ostrel::OggHandler ogg;
    auto src = SourceOf(*stereo_);
    ASSERT_TRUE(ogg.Open(src));
    std::vector<int16_t> pcm(44100 * 2 + 1000);
    uint32_t got = ogg.Read(pcm.data(), 176400 + 2000);
    EXPECT_EQ(got, 176400u);
    EXPECT_EQ(ogg.Read(pcm.data(), 4), 0u);
    EXPECT_EQ(ogg.Tell(), 176400u);
    int peak = 0;
    for (size_t i = 0; i < 44100 * 2; ++i) peak = std::max(peak, std::abs(int{pcm[i]}));
    EXPECT_GT(peak, 12000);  // a half-amplitude sine, not silence
    EXPECT_LT(peak, 20000);
    // A read that asks for more than remains gets exactly the rest.
    ogg.Seek(176400 - 400, false);
    EXPECT_EQ(ogg.Read(pcm.data(), 4096), 400u);
}

TEST_F(OggFixture, SeeksAndTellsInBytesOfWholeFrames) {
    Ostrel::OggHandler ogg;
    auto src = SourceOf(*stereo_);
    ASSERT_TRUE(ogg.Open(src));
    struct {
        uint32_t pos;
        bool relative;
        uint32_t tell;
    } steps[] = {
        {40000, false, 40000},    {40003, false, 40000},    // inside a frame
        {4000, true, 44000},      {0x80000000u, false, 0},  // an absolute position is signed: negative holds at 0
        {1000000, false, 176400},                           // past the end: at the end, as the WAVE decoder does
        {100, true, 176400},      {0, false, 0},
    };
    for (const auto& s : steps) {
        ogg.Seek(s.pos, s.relative);
        EXPECT_EQ(ogg.Tell(), s.tell) << s.pos;
    }
    // The bytes after a seek are those of a straight read at that position.
    std::vector<uint8_t> straight(176400), after(4096);
    ASSERT_EQ(ogg.Read(straight.data(), 176400), 176400u);
    ogg.Seek(100000, false);
    ASSERT_EQ(ogg.Read(after.data(), 4096), 4096u);
    int differing = 0;
    for (size_t i = 0; i < 4096; i += 2) {
        int a = int16_t(straight[100000 + i] | straight[100000 + i + 1] << 8);
        int b = int16_t(after[i] | after[i + 1] << 8);
        if (std::abs(a - b) > 2) ++differing;
    }
    EXPECT_EQ(differing, 0);
    ogg.Seek(1000000, false);
    EXPECT_EQ(ogg.Read(after.data(), 16), 0u);
}

TEST_F(OggFixture, CommentsAsStored) {
    Ostrel::OggHandler ogg;
    auto src = SourceOf(*stereo_);
    ASSERT_TRUE(ogg.Open(src));
    ASSERT_EQ(ogg.GetCommentCount(), 3);
    EXPECT_EQ(ogg.GetComment(0), "TITLE=sine");
    EXPECT_EQ(ogg.GetComment(1), "LOOPSTART=1000");
    EXPECT_EQ(ogg.GetComment(2), "LOOPEND=5000");
    EXPECT_EQ(ogg.GetComment(3), "");
    EXPECT_EQ(ogg.GetComment(-1), "");
}

TEST(OggHandler, EmptyDecoderGivesNothing) {
    Ostrel::OggHandler ogg;
    uint8_t b[32];
    EXPECT_EQ(ogg.Read(b, 32), 0u);
    EXPECT_EQ(ogg.Tell(), 0u);
    EXPECT_EQ(ogg.GetSize(), 0u);
    EXPECT_EQ(ogg.GetFormat(b, 18), 0u);
    EXPECT_EQ(ogg.GetCommentCount(), 0);
    EXPECT_EQ(ogg.GetComment(0), "");
    ogg.Seek(100, false);
    EXPECT_FALSE(ogg.Close());
}

TEST(OggHandler, UnreadableStreamKeepsTheSourceAndFreesItOnce) {
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"JunkAfterOggS", Concat({'O', 'g', 'g', 'S'}, Ramp(200))},
        {"CutAfterHeaders", Prefix(EncodeOggSine(1, 8000, 8000), 60)},
        {"OnlyOggS", {'O', 'g', 'g', 'S'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedSource::destroyed = 0;
        {
            auto ogg = Ostrel::CreateAudioHandler(Ostrel::AudioFormatOgg);
            auto src = SourceOf(c.bytes);
            EXPECT_FALSE(ogg->Open(src));
            EXPECT_FALSE(src);  // taken by the decoder
            EXPECT_EQ(ogg->GetSize(), 0u);
            EXPECT_EQ(CountedSource::destroyed, 0);
        }
        EXPECT_EQ(CountedSource::destroyed, 1);
    }
    // Close hands the kept source back instead.
    CountedSource::destroyed = 0;
    Ostrel::OggHandler ogg;
    auto src = SourceOf({'O', 'g', 'g', 'S', 0, 0});
    EXPECT_FALSE(ogg.Open(src));
    std::unique_ptr<IFile> back = ogg.Close();
    EXPECT_TRUE(back);
    back.reset();
    EXPECT_EQ(CountedSource::destroyed, 1);
}

TEST(OggHandler, MonoFramesAreTwoBytes) {
    Ostrel::OggHandler ogg;
    auto src = SourceOf(EncodeOggSine(1, 22050, 11025));
    ASSERT_TRUE(ogg.Open(src));
    EXPECT_EQ(ogg.GetSize(), 22050u);
    EXPECT_EQ(FormatOf(ogg).nBlockAlign, 2);
    ogg.Seek(1001, false);
    EXPECT_EQ(ogg.Tell(), 1000u);
}

}  // namespace
