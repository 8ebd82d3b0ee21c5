#include "library/lifecycle/ArdekLibrary.h"
#include "library/lifecycle/ArdekSystemPub.h"
#include "library/Globals.h"
#include "library/renderer/DirectXDraw9.h"
#include "tests/support/TestGame.h"

#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

struct FramePacing : ::testing::Test {
    platform::base::ManualClock clock{5000};
    void SetUp() override {
        platform::base::InstallTestClock(&clock);
        ResetFrameWaitWindows();
    }
    void TearDown() override { platform::base::InstallTestClock(nullptr); }
};

TEST_F(FramePacing, SleepingWaitHitsTheDueTimesOfItsWindow) {
    double measured = 0;
    // The frame itself takes 5 ms each time; the wait sleeps the rest up to 16, 33, 50, 66, 83 ms.
    const uint32_t due[] = {16, 33, 50, 66, 83};
    uint32_t start = clock.Now();
    for (uint32_t d : due) {
        clock.Advance(5);
        WaitFrameSleep(60.0, &measured);
        EXPECT_EQ(clock.Now() - start - 5, d);  // the window starts at the first call, 5 ms in
    }
    EXPECT_NEAR(measured, 4.0 / 71.0 * 1000.0, 1e-9);  // 4 frames over 71 ms before the fifth wait
}

TEST_F(FramePacing, LateFrameReturnsAtOnce) {
    double measured = 0;
    WaitFrameSleep(60.0, &measured);  // due 16
    clock.Advance(40);                // late for frame 2 (due 33)
    uint32_t before = clock.Now();
    EXPECT_EQ(WaitFrameSleep(60.0, &measured), 0);
    EXPECT_EQ(clock.Now(), before);
    WaitFrameLoop(60.0, &measured);  // the loop wait's own window starts here
    clock.Advance(40);
    uint32_t sleeps = clock.sleepCalls;
    EXPECT_EQ(WaitFrameLoop(60.0, &measured), 0);
    EXPECT_EQ(clock.sleepCalls, sleeps);
}

TEST_F(FramePacing, AboutSixtyFramesAndAFreshWindowEverySecond) {
    double measured = 0;
    int frames = 0;
    uint32_t start = clock.Now();
    while (clock.Now() - start < 3000) {
        clock.Advance(2);
        WaitFrameSleep(60.0, &measured);
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_NEAR(measured, 60.0, 1.5);
}

TEST_F(FramePacing, LoopingWaitEndsOneMillisecondEarly) {
    double measured = 0;
    uint32_t start = clock.Now();
    int sleeps = WaitFrameLoop(60.0, &measured);
    EXPECT_EQ(sleeps, 15);
    EXPECT_EQ(clock.Now() - start, 15u);
}

TEST_F(FramePacing, FirstMeasurementIsZeroNotNaN) {
    double measured = -1;
    measured = 0;
    WaitFrameSleep(60.0, &measured);
    EXPECT_EQ(measured, 0.0);
    EXPECT_FALSE(std::isnan(measured));
}

TEST_F(FramePacing, WaitsSurviveTheClockWrap) {
    clock.Advance(0xFFFFFFFFu - clock.Now() - 5);  // 5 ms before the wrap
    double measured = 0;
    uint32_t before = clock.Now();
    WaitFrameSleep(60.0, &measured);
    EXPECT_EQ(static_cast<uint32_t>(clock.Now() - before), 16u);
    uint32_t b2 = clock.Now();
    EXPECT_EQ(WaitFrameLoop(60.0, &measured), 15);
    EXPECT_EQ(static_cast<uint32_t>(clock.Now() - b2), 15u);
    WaitFrameSleep(60.0, &measured);
    EXPECT_GT(measured, 0.0);
    EXPECT_LT(measured, 100.0);
}

TEST_F(FramePacing, WaitModesInstallTheirFunctions) {
    testgame::LibraryScope lib;
    struct Case {
        int mode;
        FrameWaitFunction f;
    } cases[] = {
        {0, &WaitFrameLoop}, {1, &WaitFrameSleep}, {2, &WaitFrameNone}, {3, &WaitFrameSleep}, {-1, &WaitFrameSleep}};
    for (auto c : cases) {
        TheLibrary->SetFrameWaitMode(c.mode);
        EXPECT_EQ(TheLibrary->GetFrameWaitFunction(), c.f) << c.mode;
    }
    EXPECT_EQ(WaitFrameNone(60.0, nullptr), 0);
}

TEST_F(FramePacing, FacadeAddsHalfToTheMeasuredRate) {
    testgame::LibraryScope lib;
    EXPECT_DOUBLE_EQ(SystemFacade->GetMeasuredFrameRate(), 0.5);
}

TEST_F(FramePacing, RateNotAboveZeroKeepsTheOldRate) {
    testgame::LibraryScope lib;
    EXPECT_DOUBLE_EQ(TheLibrary->SetFrameRate(30.0), 30.0);
    EXPECT_DOUBLE_EQ(TheLibrary->SetFrameRate(0.0), 30.0);
    EXPECT_DOUBLE_EQ(TheLibrary->SetFrameRate(-5.0), 30.0);
    EXPECT_DOUBLE_EQ(TheLibrary->GetTargetFrameRate(), 30.0);
}

// The frame hold runs on the real clock: a worker holds the frame end while the main thread runs.
TEST(FrameHold, WorkerStopsThePresentUntilItReleases) {
    platform::base::InstallTestClock(nullptr);
    testgame::LibraryScope lib;
    std::atomic<int> frames{0};
    std::atomic<bool> held{false}, release{false}, done{false};
    std::atomic<int> framesAtHold{-1}, framesAtRelease{-1};
    std::atomic<int> parkedState{0};
    std::thread worker;
    auto& h = testgame::Get();
    h.configure = [] {
        TheLibrary->SetFrameWaitMode(2);
        return 0;
    };
    h.frame = [&] {
        int f = ++frames;
        if (f == 3) {
            worker = std::thread([&] {
                SystemFacade->HoldFrameEnd();
                framesAtHold = frames.load();
                held = true;
                // The main thread must be parked in this frame's end, not presenting further frames.
                for (int i = 0; i < 2000 && TheLibrary->GetHoldState() < 5; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                parkedState = TheLibrary->GetHoldState();
                framesAtRelease = frames.load();
                SystemFacade->ReleaseFrameEnd();
                release = true;
            });
            // Stay inside this frame until the worker holds it, so that this frame's end is the one held.
            for (int i = 0; i < 2000 && !held; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (release && !done) done = true;
        return f >= 8 ? 1 : 0;
    };
    lib.Run();
    worker.join();
    EXPECT_TRUE(held);
    EXPECT_GE(parkedState.load(), 5);
    EXPECT_EQ(framesAtRelease.load(), framesAtHold.load());  // no frame ran while parked
    EXPECT_EQ(frames.load(), 8);
}

// A hold asked for while the main thread sleeps between frames takes effect at the next frame's end.
TEST(FrameHold, HoldAskedDuringTheFrameWaitParksTheNextFrame) {
    platform::base::InstallTestClock(nullptr);
    testgame::LibraryScope lib;
    std::atomic<int> frames{0}, framesAtAsk{-1}, framesAtPark{-1}, framesAtRelease{-1}, parkedState{0};
    std::atomic<bool> workerDone{false};
    std::thread worker;
    auto& h = testgame::Get();
    h.frame = [&] {
        int f = ++frames;
        if (f == 2) {
            worker = std::thread([&] {
                // A frame has ended (hold state 0): the main thread is in its sleeping frame wait.
                int seen;
                while (!((seen = frames.load()) >= 2 && TheLibrary->GetHoldState() == 0)) std::this_thread::yield();
                framesAtAsk = seen;
                SystemFacade->HoldFrameEnd();
                for (int i = 0; i < 2000 && TheLibrary->GetHoldState() < 5; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                parkedState = TheLibrary->GetHoldState();
                framesAtPark = frames.load();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                framesAtRelease = frames.load();
                SystemFacade->ReleaseFrameEnd();
                workerDone = true;
            });
        }
        // The loop goes on until the worker is done, so the frame it holds always reaches its end.
        return f >= 5 && workerDone.load() ? 1 : 0;
    };
    lib.Run();
    worker.join();
    EXPECT_GE(parkedState.load(), 5);
    EXPECT_GT(framesAtPark.load(), framesAtAsk.load()) << "the frame after the wait is the one held";
    EXPECT_EQ(framesAtRelease.load(), framesAtPark.load()) << "no frame ran while parked";
}

// A worker waiting for a clear count that the main thread reaches later in the frame (the count
// starts again from 0 with every scene).
TEST(FrameHold, ClearCountWaitEndsWhenTheCountIsReached) {
    platform::base::InstallTestClock(nullptr);
    testgame::LibraryScope lib;
    std::atomic<bool> woke{false};
    bool wokeEarly = true;
    auto& h = testgame::Get();
    h.frame = [&] {
        std::thread worker([&] {
            SystemFacade->WaitForClearCount(3);
            woke = true;
        });
        TheRenderer->ClearTarget(0xFF000000);
        TheRenderer->ClearTarget(0xFF000000);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wokeEarly = woke.load();
        TheRenderer->ClearTarget(0xFF000000);
        worker.join();
        return 1;
    };
    lib.Run();
    EXPECT_FALSE(wokeEarly) << "two clears are not three";
    EXPECT_TRUE(woke);
}

TEST(FrameHold, ClearCountWaitReturnsAtOnceForZeroOrLess) {
    testgame::LibraryScope lib;
    EXPECT_EQ(SystemFacade->WaitForClearCount(0), 0);
    EXPECT_EQ(SystemFacade->WaitForClearCount(-3), 0);
}

}  // namespace
