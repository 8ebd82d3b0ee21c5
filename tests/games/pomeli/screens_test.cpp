// Screens by number, the fades, and the cleared-stage table read at start-up.
#include <cmath>
#include <cstring>
#include <limits>

#include "ClearData.h"
#include "PomeliFixture.h"

namespace {

using pomeli_test::GetFile;
using pomeli_test::PomeliTest;
using pomeli_test::PutFile;

TEST(Fades, OpacityByFrameBeforeTheKitClampsIt) {
    struct Case {
        int counter, in, out;
    };
    const Case cases[] = {{0, 255, 0}, {1, 251, 4}, {32, 127, 128}, {63, 3, 252}, {64, -1, 256}, {65, -5, 260}};
    for (const Case& k : cases) {
        EXPECT_EQ(FadeInOpacity(k.counter), k.in) << k.counter;
        EXPECT_EQ(FadeOutOpacity(k.counter), k.out) << k.counter;
    }
}

TEST_F(PomeliTest, AFadeInLasts66FramesAndALeaveFromItsEnd64) {
    auto stage = Stage(10, {{5, 6, 1, 0}, {6, 6, 1, 0}, {7, 6, 1, 0}});  // ground under the walker
    int frames = 0;
    while (stage->State == GameMain::kFadeIn && frames < 200) {
        // The fade box darkens the frame: full black at first.
        if (frames == 0) {
            Frame(*stage);
            EXPECT_EQ(kit::ReadPixel(100, 100), 0);
        } else {
            Frame(*stage);
        }
        ++frames;
    }
    EXPECT_EQ(frames, 66);
    EXPECT_EQ(stage->FadeCounter, 1);  // the next fade goes on from here
    stage->State = GameMain::kLeave;
    frames = 0;
    int n = 0;
    while ((n = Frame(*stage)) == kModeStay && frames < 200) ++frames;
    EXPECT_EQ(frames + 1, 64);
    EXPECT_EQ(n, kModeSelectWorld1);
}

TEST_F(PomeliTest, ScreensBySwitchNumber) {
    const int replaced[] = {1, 2, 3, 4, 10, 13, 16, 20, 25, 26};
    const int kept[] = {0, -1, 5, 9, 17, 19, 27, 99, 100, 1000};
    ModeHolder holder;
    ASSERT_TRUE(ChangeMode(holder, kModeTitle));
    for (int n : replaced) {
        GameMode* before = holder.screen;
        EXPECT_TRUE(ChangeMode(holder, n)) << n;
        EXPECT_NE(holder.screen, before) << n;
        auto* stage = dynamic_cast<GameMain*>(holder.screen);
        EXPECT_EQ(stage != nullptr, n >= 10) << n;
        if (stage) {
            EXPECT_EQ(stage->StageNumber, n);
        }
        EXPECT_EQ(holder.screen->State, 0);  // every screen starts with its fade-in
    }
    for (int n : kept) {
        GameMode* before = holder.screen;
        EXPECT_FALSE(ChangeMode(holder, n)) << n;
        EXPECT_EQ(holder.screen, before) << n;
    }
    delete holder.screen;
}

std::string Le32(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = char(uint32_t(v) >> (8 * i));
    return s;
}
std::string LeDouble(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i) s[i] = char(bits >> (8 * i));
    return s;
}

TEST_F(PomeliTest, ClearDataAbsentShortAndFull) {
    // Absent: all zero.
    ReadClearData();
    for (int i = 0; i < kClearEntries; ++i) ASSERT_TRUE(ClearFlags[i] == 0 && ClearTimes[i] == 0);

    // Full: every field little endian, flags then times.
    std::string full;
    for (int i = 0; i < kClearEntries; ++i) full += Le32(i % 3 == 0 ? 1 : 0);
    for (int i = 0; i < kClearEntries; ++i) full += LeDouble(i * 1.25);
    ASSERT_EQ(full.size(), kClearFileBytes);
    PutFile("data.dat", full);
    ReadClearData();
    for (int i = 0; i < kClearEntries; ++i) {
        EXPECT_EQ(ClearFlags[i], i % 3 == 0 ? 1 : 0) << i;
        EXPECT_EQ(ClearTimes[i], i * 1.25) << i;
    }

    // Short: what is there is read, the rest stays as it was (a cut element is not read).
    std::memset(ClearFlags, 0, sizeof ClearFlags);
    std::memset(ClearTimes, 0, sizeof ClearTimes);
    ClearTimes[0] = 7;
    PutFile("data.dat", Le32(1) + Le32(-2) + Le32(1).substr(0, 3));
    ReadClearData();
    EXPECT_EQ(ClearFlags[0], 1);
    EXPECT_EQ(ClearFlags[1], -2);
    EXPECT_EQ(ClearFlags[2], 0);
    EXPECT_EQ(ClearTimes[0], 7);
}

TEST_F(PomeliTest, TimesThatAreNoTimesReadAsZero) {
    std::string bytes(400, '\0');
    const double times[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -3.5,
                            1e300, 12.5};
    for (double t : times) bytes += LeDouble(t);
    PutFile("data.dat", bytes);
    ReadClearData();
    EXPECT_EQ(ClearTimes[0], 0);
    EXPECT_EQ(ClearTimes[1], 0);
    EXPECT_EQ(ClearTimes[2], 0);
    EXPECT_EQ(ClearTimes[3], 1e300);  // huge but a time: the text of it is bounded by the kit
    EXPECT_EQ(ClearTimes[4], 12.5);
}

}  // namespace
