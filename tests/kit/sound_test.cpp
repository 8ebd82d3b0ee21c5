// Sounds through the pull output: played whole from the start, restarted by a play while playing,
// looped from the loop point, stopped, at a volume.
#include <sys/stat.h>

#include <cstring>

#include "KitFixture.h"

namespace {

using kit_test::KitTest;

// A mono 16-bit WAVE at 44100 Hz whose sample i is i + 1.
std::string WriteRamp(const char* name, int frames) {
    std::string bytes = "RIFF....WAVEfmt ";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += char(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        bytes += char(v & 0xFF);
        bytes += char(v >> 8);
    };
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    bytes += "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i + 1));
    game_test::PutFile(name, bytes);
    return name;
}

class KitSound : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::seam::SetAudioDriver("pull");
        ASSERT_EQ(kit::Start(), 0);
        ASSERT_TRUE(kit::seam::HasAudio());
    }
    // The next n frames of the left channel.
    std::vector<int> Pull(int n) {
        std::vector<int16_t> out(2 * n);
        kit::seam::PullAudio(out.data(), n);
        std::vector<int> left;
        for (int i = 0; i < n; ++i) left.push_back(out[2 * i]);
        return left;
    }
};

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

TEST_F(KitSound, PlayedOnceFromTheStartAndRestartedByAPlayWhilePlaying) {
    kit::Handle s = kit::LoadSound(WriteRamp("ramp.wav", 100).c_str());
    ASSERT_NE(s, kit::kNoHandle);
    kit::PlaySound(s, kit::Play::Once);
    EXPECT_TRUE(kit::IsSoundPlaying(s));
    EXPECT_EQ(Pull(30), Range(1, 30));
    kit::PlaySound(s, kit::Play::Once);
    std::vector<int> again = Pull(110);
    EXPECT_EQ(std::vector<int>(again.begin(), again.begin() + 100), Range(1, 100));
    EXPECT_EQ(again[100], 0);  // played once, then silent
    EXPECT_FALSE(kit::IsSoundPlaying(s));
}

TEST_F(KitSound, ALoopedSoundGoesOnFromItsLoopPoint) {
    // 44100 frames a second: 1 ms is 44.1 frames, so 1 ms starts the loop at frame 44.
    kit::Handle s = kit::LoadSound(WriteRamp("ramp.wav", 100).c_str());
    kit::SetSoundLoopPoint(1, s);
    kit::PlaySound(s, kit::Play::Loop);
    std::vector<int> got = Pull(100 + 56 + 10);
    std::vector<int> want = Range(1, 100);
    for (int round = 0; round < 2; ++round)
        for (int v : Range(45, 100)) want.push_back(v);
    want.resize(got.size());
    EXPECT_EQ(got, want);
    // A loop point past the end is ignored: the loop stays where it was.
    kit::SetSoundLoopPoint(5000, s);
    kit::PlaySound(s, kit::Play::Loop);
    got = Pull(101);
    EXPECT_EQ(got[100], 45);
    kit::StopSound(s);
    EXPECT_FALSE(kit::IsSoundPlaying(s));
    EXPECT_EQ(Pull(5), std::vector<int>(5, 0));
}

TEST_F(KitSound, VolumeScalesTheAmplitude) {
    kit::Handle s = kit::LoadSound(WriteRamp("ramp.wav", 2000).c_str());
    kit::SetSoundVolume(0, s);
    kit::PlaySound(s, kit::Play::Once);
    EXPECT_EQ(Pull(10), std::vector<int>(10, 0));
    kit::SetSoundVolume(96, s);
    kit::PlaySound(s, kit::Play::Once);
    std::vector<int> got = Pull(2000);
    EXPECT_NEAR(got[1999], 2000 * 96 / 255.0, 2);
    kit::SetSoundVolume(300, s);  // clamped to full
    kit::PlaySound(s, kit::Play::Once);
    EXPECT_EQ(Pull(3), Range(1, 3));
}

TEST_F(KitSound, MissingFilesGiveNoHandleAndFilesThatAreNoSoundsPlayNothing) {
    mkdir("folder.ogg", 0755);
    for (const char* name : {"missing.ogg", "folder.ogg"}) EXPECT_EQ(kit::LoadSound(name), kit::kNoHandle) << name;
    // Decoded after the load returns: a garbled file is found out when it is played.
    game_test::PutFile("garbage.wav", std::string("RIFF\x10\0\0\0WAVEfmt \xff\xff", 18));
    game_test::PutFile("garbage.ogg", std::string("OggS and then nothing of a stream"));
    for (const char* name : {"garbage.wav", "garbage.ogg"}) {
        kit::Handle h = kit::LoadSound(name);
        ASSERT_NE(h, kit::kNoHandle) << name;
        kit::SetSoundLoopPoint(0, h);
        kit::SetSoundVolume(200, h);
        kit::PlaySound(h, kit::Play::Loop);
        EXPECT_FALSE(kit::IsSoundPlaying(h)) << name;
        EXPECT_EQ(Pull(4), std::vector<int>(4, 0)) << name;
    }
    kit::PlaySound(kit::kNoHandle, kit::Play::Loop);
    kit::SetSoundVolume(10, 99);
    EXPECT_FALSE(kit::IsSoundPlaying(-1));
}

// A sound file in the place of a FIFO or a folder gives no handle, as a missing one does, at once.
TEST_F(KitSound, OnlyRegularFilesLoad) {
    ASSERT_EQ(mkfifo("fifo.ogg", 0600), 0);
    ASSERT_EQ(mkdir("folder.wav", 0755), 0);
    WriteRamp("ramp.wav", 64);
    struct Case {
        const char* path;
        bool loads;
    } cases[] = {{"ramp.wav", true}, {"fifo.ogg", false}, {"folder.wav", false}};
    for (const Case& c : cases) EXPECT_EQ(kit::LoadSound(c.path) != kit::kNoHandle, c.loads) << c.path;
}

}  // namespace

namespace {

TEST_F(KitTest, NoSoundOutputLeavesTheKitRunningSilent) {
    kit::seam::SetAudioDriver("no such output");
    ASSERT_EQ(kit::Start(), 0);
    EXPECT_FALSE(kit::seam::HasAudio());
    kit::Handle s = kit::LoadSound(WriteRamp("ramp.wav", 100).c_str());
    EXPECT_NE(s, kit::kNoHandle);  // the game keeps its handles and plays nothing
    kit::PlaySound(s, kit::Play::Loop);
    EXPECT_FALSE(kit::IsSoundPlaying(s));
    kit::SetSoundLoopPoint(1, s);
    kit::StopSound(s);
}

}  // namespace
