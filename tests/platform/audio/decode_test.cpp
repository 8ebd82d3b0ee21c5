// Whole sound files decoded for a mixer buffer: WAVE chunks, Ogg Vorbis with its loop comment, and
// files that are short, damaged or not sounds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/library/sound/SoundFixtures.h"
#include "platform/audio/Decode.h"

namespace {

using platform::audio::DecodedSound;
using platform::audio::DecodeSoundFile;
using platform::audio::DecodeSoundMemory;
using soundtest::Bytes;
using soundtest::Chunk;

bool Decode(const Bytes& b, DecodedSound* out) { return DecodeSoundMemory(b.data(), b.size(), out); }

TEST(SoundDecode, WaveFormatsAndChunks) {
    struct Case {
        const char* what;
        Bytes file;
        uint16_t channels, bits;
        size_t bytes;
    };
    const Bytes samples = soundtest::Ramp(400);
    const Case cases[] = {
        {"mono 16", soundtest::SimpleWave(1, 22050, 16, samples), 1, 16, 400},
        {"stereo 8", soundtest::SimpleWave(2, 8000, 8, samples), 2, 8, 400},
        {"odd chunk first",
         soundtest::Riff({{"fmt ", soundtest::FmtBody(1, 44100, 16)}, {"LIST", Bytes(5, 'x')}, {"data", samples}}), 1,
         16, 400},
        {"data longer than the file: the frames there",
         soundtest::Riff({{"fmt ", soundtest::FmtBody(2, 44100, 16)},
                          {"data", Bytes(samples.begin(), samples.begin() + 398), 4000}}),
         2, 16, 396},
    };
    for (const Case& k : cases) {
        DecodedSound s;
        ASSERT_TRUE(Decode(k.file, &s)) << k.what;
        EXPECT_EQ(s.format.channels, k.channels) << k.what;
        EXPECT_EQ(s.format.bitsPerSample, k.bits) << k.what;
        EXPECT_EQ(s.pcm.size(), k.bytes) << k.what;
        EXPECT_EQ(s.pcm[1], samples[1]) << k.what;
        EXPECT_EQ(s.loopStartMs, -1);
    }
}

TEST(SoundDecode, FilesThatAreNoSoundsAreRefused) {
    const Bytes samples = soundtest::Ramp(64);
    Bytes whole = soundtest::SimpleWave(1, 44100, 16, samples);
    const Bytes bad[] = {
        {},
        Bytes(whole.begin(), whole.begin() + 30),  // cut inside the format
        soundtest::Riff({{"fmt ", soundtest::FmtBody(1, 44100, 32, -1, 3)}, {"data", samples}}),  // float
        soundtest::Riff({{"data", samples}, {"fmt ", soundtest::FmtBody(1, 44100, 16)}}),         // no format first
        soundtest::Riff({{"fmt ", soundtest::FmtBody(9, 44100, 16)}, {"data", samples}}),         // nine channels
        soundtest::Riff({{"fmt ", soundtest::FmtBody(1, 44100, 16)}, {"LIST", Bytes(4), 100000}}),
        Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 1, 2, 3},
        Bytes(100, 0x55),
    };
    for (size_t i = 0; i < std::size(bad); ++i) {
        DecodedSound s;
        s.loopStartMs = 77;
        EXPECT_FALSE(Decode(bad[i], &s)) << "case " << i;
        EXPECT_EQ(s.loopStartMs, 77) << "untouched, case " << i;
    }
    DecodedSound s;
    EXPECT_FALSE(DecodeSoundFile("/nonexistent/none.wav", &s));
}

// Only a regular file is read: a FIFO or a folder fails as a missing file does, without waiting.
TEST(SoundDecode, OnlyRegularFilesAreRead) {
    soundtest::TempDir dir;
    const std::string wave = dir.Write("a.wav", soundtest::SimpleWave(1, 44100, 16, soundtest::Ramp(64)));
    const std::string fifo = dir.Path() + "/fifo.wav", folder = dir.Path() + "/folder.ogg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    struct Case {
        std::string path;
        bool decodes;
    } cases[] = {{wave, true}, {fifo, false}, {folder, false}};
    for (const Case& c : cases) {
        DecodedSound s;
        EXPECT_EQ(DecodeSoundFile(c.path, &s), c.decodes) << c.path;
    }
}

TEST(SoundDecode, OggWholeWithItsLoopStart) {
    DecodedSound s;
    ASSERT_TRUE(Decode(soundtest::EncodeOggSine(2, 22050, 11025, {"LOOPSTART=1234", "LOOPEND=2000"}), &s));
    EXPECT_EQ(s.format.channels, 2);
    EXPECT_EQ(s.format.samplesPerSec, 22050u);
    EXPECT_EQ(s.format.bitsPerSample, 16);
    EXPECT_EQ(s.pcm.size(), 11025u * 4);
    EXPECT_EQ(s.loopStartMs, 1234);

    DecodedSound plain;
    ASSERT_TRUE(Decode(soundtest::EncodeOggSine(1, 44100, 4410), &plain));
    EXPECT_EQ(plain.pcm.size(), 4410u * 2);
    EXPECT_EQ(plain.loopStartMs, -1);

    // A stream cut in half gives the frames before the cut, or nothing; never more than there was.
    Bytes cut = soundtest::EncodeOggSine(1, 44100, 44100);
    cut.resize(cut.size() / 2);
    DecodedSound part;
    if (Decode(cut, &part)) {
        EXPECT_LT(part.pcm.size(), 44100u * 2);
    }
}

}  // namespace
