// The harness ends a run that would go on for ever: the library's run loop with a game that never
// quits stops at the frame limit, or on SIGTERM, and the test fails saying where the run was; frames
// run by hand stop at their limit the same way.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>

#include "tests/support/Harness.h"
#include "tests/support/LibraryProgram.h"
#include "tests/support/TestGame.h"

namespace {

game_test::HeadlessOptions Limited(uint32_t frames) {
    game_test::HeadlessOptions o;
    o.name = "harness";
    o.frameLimit = frames;
    return o;
}

int g_frames = 0;

// A game whose frame never asks to end; at `termAt` it sends itself SIGTERM.
void NeverEnding(int termAt) {
    g_frames = 0;
    testgame::Reset();
    testgame::Get().frame = [termAt] {
        if (++g_frames == termAt) raise(SIGTERM);
        return 0;
    };
}

void RunForEver(uint32_t limit, int termAt) {
    game_test::Harness harness(Limited(limit));
    harness.where = [] { return "game frame " + std::to_string(g_frames); };
    NeverEnding(termAt);
    game_test::LibraryProgram<> program;
    EXPECT_EQ(harness.Run(program), 0);
    testgame::Reset();
}

TEST(Harness, AProgramThatNeverEndsStopsAtTheFrameLimitAndFailsSayingWhere) {
    EXPECT_NONFATAL_FAILURE(RunForEver(300, -1),
                            "the program did not end by itself: frame limit of 300 reached, at frame 300: game frame");
    EXPECT_GE(g_frames, 295);
    EXPECT_LE(g_frames, 301);  // the frame that reads the close
}

TEST(Harness, SigtermEndsTheRunSayingWhereThenEndsTheProgram) {
    EXPECT_EXIT(RunForEver(100000, 50), testing::KilledBySignal(SIGTERM),
                "stopped by SIGTERM, at frame 5[01]: game frame 50");
}

TEST(Harness, FramesStopAtTheirLimitSayingWhere) {
    int frames = 0;
    game_test::TestFrames run([&] { return ++frames; }, [&] { return "counted " + std::to_string(frames); });
    run.At(3, [&] { frames += 100; });
    EXPECT_EQ(run.Until([&] { return frames >= 104; }, 10), 4);
    EXPECT_EQ(run.Next(), 105);
    EXPECT_NONFATAL_FAILURE(run.Until([] { return false; }, 5, "the end"),
                            "frame limit of 5 reached before the end, at frame 10: counted 110");
}

}  // namespace
