// The replay file: 436,060 little-endian bytes laid out field by field, read back as written,
// and refused whole when it is the wrong size or holds values no flight can have.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/games/talvex/TalvexFixture.h"

namespace {

using namespace talvex_test;

uint64_t U64(const std::string& b, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(U64(b.substr(at, 4) + std::string(4, '\0'), 0));
}
uint64_t Bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

void FillBuffers() {
    Replay.seed = -123456789;
    Replay.startCoins = 7;
    Replay.start = {1.5, 2.25, 3.125, -4.5, 30, 31, 1};
    Replay.frameCount = 4242;
    for (int i = 0; i < kCoinSlots; ++i)
        Replay.coins[i] = {100.0 + i, 200.5 + i, 0.25 * i, 0.1, static_cast<uint8_t>(i % 2)};
    for (int i = 0; i < kTrackEntries; ++i) {
        ClimbTrack[i] = i % 3 == 0;
        DiveTrack[i] = i % 5 == 0;
    }
}

std::string Encoded() {
    std::string b(kReplayBytes, '\0');
    EncodeReplay(reinterpret_cast<uint8_t*>(b.data()));
    return b;
}

TEST(ReplayFile, FieldOffsets) {
    ResetGame(1);
    FillBuffers();
    const std::string b = Encoded();
    EXPECT_EQ(U32(b, 0), static_cast<uint32_t>(-123456789));
    EXPECT_EQ(U32(b, 4), 7u);
    EXPECT_EQ(U64(b, 8), Bits(1.5));
    EXPECT_EQ(U64(b, 16), Bits(2.25));
    EXPECT_EQ(U64(b, 24), Bits(3.125));
    EXPECT_EQ(U64(b, 32), Bits(-4.5));
    EXPECT_EQ(U64(b, 40), Bits(30));
    EXPECT_EQ(U32(b, 48), 31u);
    EXPECT_EQ(b[52], 1);
    EXPECT_EQ(U32(b, 56), 4242u);
    for (int i : {0, 1, 99}) {
        const size_t at = 60 + 40 * i;
        EXPECT_EQ(U64(b, at), Bits(100.0 + i)) << i;
        EXPECT_EQ(U64(b, at + 8), Bits(200.5 + i)) << i;
        EXPECT_EQ(U64(b, at + 16), Bits(0.25 * i)) << i;
        EXPECT_EQ(U64(b, at + 24), Bits(0.1)) << i;
        EXPECT_EQ(b[at + 32], i % 2) << i;
    }
    for (int n : {0, 1, 3, 5, 215999}) {
        EXPECT_EQ(b[4060 + n], n % 3 == 0) << n;
        EXPECT_EQ(b[220060 + n], n % 5 == 0) << n;
    }
}

TEST(ReplayFile, ReadBackAsWrittenAndSavedFromTheStandardStart) {
    Harness harness{Layout()};
    ResetGame(1);
    FillBuffers();
    ASSERT_TRUE(SaveReplayFile("Data/r.dat"));
    const std::string file = GetFile("Data/r.dat");
    ASSERT_EQ(file.size(), static_cast<size_t>(kReplayBytes));
    EXPECT_FALSE(FileExists("Data/r.dat.new"));
    // A stored replay starts as a live flight does: standard start, no coins.
    EXPECT_EQ(U32(file, 4), 0u);
    EXPECT_EQ(U64(file, 16), Bits(100));
    EXPECT_EQ(U64(file, 24), Bits(6));
    EXPECT_EQ(U64(file, 32), Bits(-2));
    EXPECT_EQ(file.substr(60, 4000), std::string(4000, '\0'));

    std::memset(&Replay, 0x55, sizeof Replay);
    std::memset(ClimbTrack, 9, sizeof ClimbTrack);
    std::memset(DiveTrack, 9, sizeof DiveTrack);
    ASSERT_TRUE(LoadReplayFile("Data/r.dat"));
    EXPECT_EQ(Encoded(), file);
    EXPECT_EQ(ClimbTrack[kLastFrameIndex], 9);  // never stored, never read
}

TEST(ReplayFile, RefusedFilesChangeNothing) {
    Harness harness{Layout()};
    ResetGame(1);
    FillBuffers();
    const std::string good = Encoded();
    auto withInt32 = [&](size_t at, int32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    auto withDouble = [&](size_t at, double v) {
        std::string b = good;
        const uint64_t u = Bits(v);
        for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>(u >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one byte short", good.substr(0, kReplayBytes - 1)},
        {"one byte long", good + "x"},
        {"NaN start y", withDouble(16, std::nan(""))},
        {"infinite speed", withDouble(24, std::numeric_limits<double>::infinity())},
        {"huge x", withDouble(8, 1e300)},
        {"NaN coin phase", withDouble(60 + 40 * 50 + 16, std::nan(""))},
        {"huge coin y", withDouble(60 + 40 * 99 + 8, -1e12)},
        {"dive count at the largest int32", withInt32(48, INT32_MAX)},
        {"dive count one past the frames of a track", withInt32(48, kLastFrameIndex + 1)},
        {"negative dive count", withInt32(48, -1)},
    };
    for (const Case& c : cases) {
        PutFile("Data/bad.dat", c.bytes);
        ResetGame(1);
        FillBuffers();
        EXPECT_FALSE(LoadReplayFile("Data/bad.dat")) << c.name;
        EXPECT_EQ(Encoded(), good) << c.name;
    }
    EXPECT_FALSE(LoadReplayFile("Data/missing.dat"));
    // The longest dive a track can hold is still a flight.
    PutFile("Data/long.dat", withInt32(48, kLastFrameIndex));
    ASSERT_TRUE(LoadReplayFile("Data/long.dat"));
    EXPECT_EQ(Replay.start.diveFrames, kLastFrameIndex);
}

}  // namespace
