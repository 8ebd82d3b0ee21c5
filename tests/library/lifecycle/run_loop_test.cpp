#include "library/lifecycle/ArdekLibrary.h"
#include "library/lifecycle/ArdekSystemPub.h"
#include "library/renderer/DirectXDraw9.h"
#include "library/sound/ArdekSoundPub.h"
#include "library/window/ArdekWindowPub.h"
#include "library/Globals.h"
#include "library/window/Window.h"
#include "tests/library/lifecycle/FakeRenderer.h"
#include "tests/support/TestGame.h"

#include "platform/base/Clock.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace pw = platform::window;

namespace {

struct RunLoop : ::testing::Test {
    platform::base::ManualClock clock{1000};
    void SetUp() override { platform::base::InstallTestClock(&clock); }
    void TearDown() override { platform::base::InstallTestClock(nullptr); }
};

TEST_F(RunLoop, CallbacksSeeTheirPhasesAndFramesRunUntilGameFrameEnds) {
    testgame::LibraryScope lib;
    std::vector<int> phases;
    int frames = 0;
    auto& h = testgame::Get();
    h.configure = [&] {
        phases.push_back(TheLibrary->GetPhase());
        return 0;
    };
    h.load = [&] {
        phases.push_back(TheLibrary->GetPhase());
        return 0;
    };
    h.frame = [&] {
        if (frames == 0) phases.push_back(TheLibrary->GetPhase());
        return ++frames == 5 ? 1 : 0;
    };
    h.release = [&] { phases.push_back(TheLibrary->GetPhase()); };
    EXPECT_EQ(lib.Run(), 0);
    EXPECT_EQ(phases, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(TheLibrary->GetPhase(), 6);
}

TEST_F(RunLoop, DefaultsBeforeGameConfigure) {
    testgame::LibraryScope lib;
    auto& h = testgame::Get();
    int clientW = 0, clientH = 0;
    h.configure = [&] {
        EXPECT_DOUBLE_EQ(TheLibrary->GetTargetFrameRate(), 60.0);
        EXPECT_EQ(TheLibrary->GetFrameWaitFunction(), &WaitFrameSleep);
        EXPECT_EQ(TheLibrary->GetPauseWhenInactive(), 1);
        EXPECT_EQ(TheLibrary->IsActive(), 1);
        EXPECT_EQ(TheLibrary->GetTargetVerticalSync(), 0);
        EXPECT_EQ(TheLibrary->IsScreenSaverAllowed(), 0);
        return 0;
    };
    h.load = [&] {
        clientW = TheWindow->GetWidth(1);
        clientH = TheWindow->GetHeight(1);
        return 0;
    };
    lib.Run();
    EXPECT_EQ(clientW, 640);
    EXPECT_EQ(clientH, 480);
}

// The sound facade with its unload written into the test's log.
struct LoggingSoundFacade : ArdekSoundPub {
    std::vector<std::string>* log = nullptr;
    void UnloadAllSounds() override {
        log->push_back("UnloadAllSounds");
        ArdekSoundPub::UnloadAllSounds();
    }
};

std::atomic<bool> workerMayEnd{false}, workerStarted{false};
std::vector<std::string>* workerLog = nullptr;
std::mutex workerLogMutex;

TEST_F(RunLoop, ShutdownReleasesInOrderAfterGameRelease) {
    testgame::LibraryScope lib;
    std::vector<std::string> log;
    FakeRenderer* fake = nullptr;
    auto* sound = new LoggingSoundFacade;
    sound->log = &log;
    delete SoundFacade;
    SoundFacade = sound;
    workerLog = &log;
    workerMayEnd = false;
    workerStarted = false;
    bool mutexOpenInRelease = false, workerRunningInRelease = false;
    auto& h = testgame::Get();
    h.configure = [&] {
        fake = InstallFakeRenderer();
        fake->log = &log;
        return 0;
    };
    h.load = [&] {
        TheLibrary->CreateNamedMutex(2);
        TheLibrary->StartThread(3, [] {
            workerStarted = true;
            while (!workerMayEnd.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::lock_guard<std::mutex> lock(workerLogMutex);
            workerLog->push_back("worker ended");
            return 0;
        });
        return 0;
    };
    h.release = [&] {
        while (!workerStarted.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> lock(workerLogMutex);
        log.push_back("GameRelease");
        mutexOpenInRelease = TheLibrary->LockNamedMutex(2, 0) == 0 && TheLibrary->UnlockNamedMutex(2) == 1;
        workerRunningInRelease = TheLibrary->GetThreadHandle(3) != nullptr;
        workerMayEnd = true;
    };
    lib.Run();
    EXPECT_TRUE(mutexOpenInRelease);
    EXPECT_TRUE(workerRunningInRelease);
    EXPECT_EQ(TheLibrary->LockNamedMutex(2, 0), 1u) << "closed in shutdown";
    EXPECT_EQ(log, (std::vector<std::string>{"CreateDevice", "GameRelease", "worker ended", "ReleaseResources",
                                             "ReleaseDevice", "FreeFontTable", "UnloadAllSounds"}));
}

struct EarlyFailure {
    const char* name;
    pw::Failure windowFailure;
    int createResult;
    int expected;
};

TEST_F(RunLoop, EarlyFailuresEndWithoutLoadReleaseOrShutdown) {
    const EarlyFailure cases[] = {
        {"class", pw::Failure::RegisterClass, 0, 1},
        {"window", pw::Failure::CreateWindow, 0, 2},
        {"no WM_CREATE", pw::Failure::CreateWithoutCreateMessage, 0, 2},
        {"device", pw::Failure::None, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testgame::LibraryScope lib;
        std::vector<std::string> log;
        bool loaded = false, released = false;
        auto& h = testgame::Get();
        h.configure = [&] {
            FakeRenderer* f = InstallFakeRenderer();
            f->createResult = c.createResult;
            f->log = &log;
            pw::FailNext(c.windowFailure);
            return 0;
        };
        h.load = [&] {
            loaded = true;
            return 0;
        };
        h.release = [&] { released = true; };
        EXPECT_EQ(lib.Run(), c.expected);
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(released);
        EXPECT_EQ(TheLibrary->GetPhase(), 2);
        for (const auto& e : log) EXPECT_NE(e, "ReleaseDevice");
    }
}

TEST_F(RunLoop, NonzeroGameFrameEndsWithoutPresentingThatFrame) {
    testgame::LibraryScope lib;
    FakeRenderer* fake = nullptr;
    auto& h = testgame::Get();
    h.configure = [&] {
        fake = InstallFakeRenderer();
        return 0;
    };
    h.frame = [] { return 1; };
    lib.Run();
    EXPECT_EQ(fake->presents, 1);  // GameLoad's frame only
    EXPECT_EQ(TheLibrary->GetHoldState(), 1);
}

TEST_F(RunLoop, CloseClearsRunningButThePassFinishesItsFrame) {
    testgame::LibraryScope lib;
    int frames = 0;
    bool released = false;
    pw::ScriptClose(3);
    auto& h = testgame::Get();
    h.frame = [&] {
        ++frames;
        return 0;
    };
    h.release = [&] { released = true; };
    EXPECT_EQ(lib.Run(), 0);
    EXPECT_EQ(frames, 4);  // passes 0..3, the closing pass included
    EXPECT_TRUE(released);
    EXPECT_FALSE(pw::IsWindow(TheWindow->GetHandle()));
    EXPECT_NE(TheWindow->GetHandle(), nullptr);  // the handle stays
}

TEST_F(RunLoop, InactiveWindowSleepsTenMillisecondsUnlessPausingIsOff) {
    for (int pause : {1, 0}) {
        SCOPED_TRACE(pause);
        testgame::LibraryScope lib;
        int frames = 0;
        pw::ScriptActivate(0, false);
        pw::ScriptClose(20);
        auto& h = testgame::Get();
        h.configure = [&] {
            TheLibrary->SetPauseWhenInactive(pause);
            TheLibrary->SetFrameWaitMode(2);
            return 0;
        };
        h.frame = [&] {
            ++frames;
            return 0;
        };
        uint64_t before = clock.sleptTotal;
        lib.Run();
        if (pause == 1) {
            EXPECT_EQ(frames, 0);
            EXPECT_EQ(clock.sleptTotal - before, 21u * 10u);
        } else {
            EXPECT_EQ(frames, 21);
        }
    }
}

TEST_F(RunLoop, LostDeviceIsRetriedEveryPassWithoutFramesAndCallsTheResetCallbackOnce) {
    testgame::LibraryScope lib;
    static int callbacks;
    callbacks = 0;
    FakeRenderer* fake = nullptr;
    int frames = 0;
    auto& h = testgame::Get();
    h.configure = [&] {
        fake = InstallFakeRenderer();
        TheLibrary->SetDeviceResetCallback([] { ++callbacks; });
        TheLibrary->SetFrameWaitMode(2);
        return 0;
    };
    h.load = [&] {
        fake->presentFailures = 1;
        fake->resetResultsLost = 4;
        return 0;
    };
    h.frame = [&] { return ++frames == 3 ? 1 : 0; };
    uint64_t sleptBefore = clock.sleptTotal;
    lib.Run();
    EXPECT_EQ(fake->resetCalls, 5);  // 4 still lost, then recovered
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(clock.sleptTotal, sleptBefore);  // recovery passes never sleep
}

TEST_F(RunLoop, NewClientSizeInsideAFrameResetsTheDeviceAfterThePresent) {
    testgame::LibraryScope lib;
    FakeRenderer* fake = nullptr;
    int resetsSeenInFrame = -1;
    int frames = 0;
    auto& h = testgame::Get();
    h.configure = [&] {
        fake = InstallFakeRenderer();
        WindowFacade->SetClientSize(800, 450);  // phase 1: stored only
        return 0;
    };
    h.frame = [&] {
        ++frames;
        if (frames == 1) {
            WindowFacade->SetClientSize(320, 240);
            resetsSeenInFrame = fake->forcedResets;
        }
        return frames == 2 ? 1 : 0;
    };
    lib.Run();
    EXPECT_EQ(resetsSeenInFrame, 0);
    EXPECT_EQ(fake->forcedResets, 1);
    EXPECT_EQ(TheWindow->GetWidth(1), 320);
}

TEST_F(RunLoop, ClientSizeFromGameConfigureMakesTheWindowAndCentresIt) {
    testgame::LibraryScope lib;
    auto& h = testgame::Get();
    h.configure = [] {
        WindowFacade->SetClientSize(800, 450);
        return 0;
    };
    int w = 0, hgt = 0, x = 0, y = 0;
    h.load = [&] {
        w = WindowFacade->GetWidth(1);
        hgt = WindowFacade->GetHeight(1);
        x = WindowFacade->GetX(0);
        y = WindowFacade->GetY(0);
        return 0;
    };
    lib.Run();
    EXPECT_EQ(w, 800);
    EXPECT_EQ(hgt, 450);
    RECT desk;
    ASSERT_TRUE(pw::GetClientRect(pw::GetDesktopWindow(), &desk));
    EXPECT_EQ(x, (desk.right - TheWindow->GetWidth(0)) / 2);
    EXPECT_EQ(y, (desk.bottom - TheWindow->GetHeight(0)) / 2);
}

TEST_F(RunLoop, VerticalSyncOnlyUpToGameConfigure) {
    testgame::LibraryScope lib;
    EXPECT_EQ(SystemFacade->SetVerticalSync(0), 0);  // phase 0
    EXPECT_EQ(TheLibrary->GetFrameWaitFunction(), &WaitFrameNone) << "also with 0 the wait is switched off";
    int inConfigure = 0, inFrame = 0;
    FrameWaitFunction afterConfigure = nullptr;
    auto& h = testgame::Get();
    h.configure = [&] {
        inConfigure = SystemFacade->SetVerticalSync(1);
        afterConfigure = TheLibrary->GetFrameWaitFunction();
        return 0;
    };
    h.frame = [&] {
        inFrame = SystemFacade->SetVerticalSync(0);
        return 1;
    };
    lib.Run();
    EXPECT_EQ(inConfigure, 1);
    EXPECT_EQ(afterConfigure, &WaitFrameNone);
    EXPECT_EQ(inFrame, -1);
    EXPECT_EQ(TheLibrary->GetTargetVerticalSync(), 1);
}

TEST_F(RunLoop, VerticalSyncWithoutARendererIsKeptForTheRenderer) {
    testgame::LibraryScope lib;
    DirectXDraw9* renderer = TheRenderer;
    TheRenderer = nullptr;
    FrameWaitFunction before = TheLibrary->GetFrameWaitFunction();
    EXPECT_EQ(TheLibrary->SetVerticalSync(1), -1);
    TheRenderer = renderer;
    EXPECT_EQ(TheLibrary->GetTargetVerticalSync(), 1);
    EXPECT_EQ(TheLibrary->GetFrameWaitFunction(), before) << "the wait stays as it was";
}

// A reset asked for in the frame that ends the loop, or in GameRelease, is dropped: that frame is
// never presented and the device is released right after.
TEST_F(RunLoop, DeviceResetAskedForAfterTheLastFrameIsDropped) {
    for (bool inRelease : {false, true}) {
        testgame::LibraryScope lib;
        FakeRenderer* fake = nullptr;
        std::vector<std::string> log;
        auto& h = testgame::Get();
        h.configure = [&] {
            fake = InstallFakeRenderer();
            fake->log = &log;
            return 0;
        };
        h.frame = [&] {
            if (!inRelease) WindowFacade->SetClientSize(320, 240);
            return 1;
        };
        h.release = [&] {
            if (inRelease) WindowFacade->SetClientSize(320, 240);
        };
        lib.Run();
        EXPECT_EQ(fake->forcedResets, 0) << inRelease;
        EXPECT_EQ(TheWindow->GetWidth(1), 320) << "the size itself is taken";
        EXPECT_EQ(log.back(), "FreeFontTable") << "the device is released as usual";
    }
}

TEST_F(RunLoop, FullScreenSwitchBackRestoresTheWindowedPlacement) {
    testgame::LibraryScope lib;
    FakeRenderer* fake = nullptr;
    int frames = 0;
    int x0 = 0, y0 = 0, w0 = 0, h0 = 0;
    DWORD style0 = 0, styleFull = 0;
    auto& h = testgame::Get();
    h.configure = [&] {
        fake = InstallFakeRenderer();
        return 0;
    };
    h.frame = [&] {
        ++frames;
        if (frames == 1) {
            x0 = TheWindow->GetX(0);
            y0 = TheWindow->GetY(0);
            w0 = TheWindow->GetWidth(0);
            h0 = TheWindow->GetHeight(0);
            style0 = TheWindow->GetStyle();
            SystemFacade->SetFullScreenMode(1);
            styleFull = TheWindow->GetStyle();
            SystemFacade->SetFullScreenMode(1);  // already full screen: nothing happens
        }
        if (frames == 2) SystemFacade->SetFullScreenMode(0);
        if (frames == 3) SystemFacade->SetFullScreenMode(0);  // already windowed
        return frames == 4 ? 1 : 0;
    };
    lib.Run();
    EXPECT_EQ(styleFull, 0x90000000u);
    EXPECT_EQ(TheWindow->GetStyle(), style0);
    EXPECT_EQ(TheWindow->GetX(0), x0);
    EXPECT_EQ(TheWindow->GetY(0), y0);
    EXPECT_EQ(TheWindow->GetWidth(0), w0);
    EXPECT_EQ(TheWindow->GetHeight(0), h0);
    EXPECT_EQ(fake->forcedResets, 2);
    // Each switch resets the device after its frame's present (the load's present, then frames 1, 2).
    EXPECT_EQ(fake->presentsAtForcedResets, (std::vector<int>{2, 3}));
}

// With the real renderer: the back buffer follows the window it presents into, full screen and back.
TEST_F(RunLoop, FullScreenSwitchedOffGivesTheBackBufferTheClientAreaAgain) {
    testgame::LibraryScope lib;
    int frames = 0;
    struct Size {
        int w, h;
        bool operator==(const Size& o) const { return w == o.w && h == o.h; }
    };
    std::vector<Size> backBuffers, clients;
    auto record = [&] {
        backBuffers.push_back({TheRenderer->GetBackBufferWidth(1), TheRenderer->GetBackBufferHeight(1)});
        RECT rc{};
        pw::GetClientRect(TheWindow->GetHandle(), &rc);
        clients.push_back({rc.right, rc.bottom});
    };
    auto& h = testgame::Get();
    h.frame = [&] {
        ++frames;
        record();
        if (frames == 1 || frames == 3) SystemFacade->SetFullScreenMode(1);
        if (frames == 2 || frames == 4) SystemFacade->SetFullScreenMode(0);
        return frames == 5 ? 1 : 0;
    };
    lib.Run();
    ASSERT_EQ(backBuffers.size(), 5u);
    for (int f : {0, 2, 4}) {
        EXPECT_EQ(clients[f].w, 640) << "frame " << f + 1;
        EXPECT_EQ(clients[f].h, 480) << "frame " << f + 1;
        EXPECT_EQ(backBuffers[f].w, 640) << "frame " << f + 1 << ": the client area";
        EXPECT_EQ(backBuffers[f].h, 480) << "frame " << f + 1 << ": the client area";
    }
    for (int f : {1, 3}) {
        EXPECT_EQ(backBuffers[f].w, 640) << "frame " << f + 1 << ": full screen with no size";
        EXPECT_EQ(backBuffers[f].h, 480) << "frame " << f + 1 << ": full screen with no size";
    }
}

TEST_F(RunLoop, FullScreenFromGameConfigureSwitchedOffGivesAFramedWindow) {
    testgame::LibraryScope lib;
    int frames = 0;
    auto& h = testgame::Get();
    h.configure = [] {
        InstallFakeRenderer();
        SystemFacade->SetFullScreenMode(1);
        return 0;
    };
    h.frame = [&] {
        if (++frames == 1) SystemFacade->SetFullScreenMode(0);
        return frames == 2 ? 1 : 0;
    };
    lib.Run();
    EXPECT_EQ(TheWindow->GetStyle(), 0x10CB0000u);
    RECT frame{0, 0, 640, 480};
    pw::AdjustWindowRectEx(&frame, 0x10CB0000u, false, 0);
    EXPECT_EQ(TheWindow->GetWidth(0), frame.right - frame.left) << "a 640 x 480 client area";
    EXPECT_EQ(TheWindow->GetHeight(0), frame.bottom - frame.top);
}

TEST_F(RunLoop, FullScreenInGameConfigureOnlyMarksTheDevice) {
    testgame::LibraryScope lib;
    DWORD styleAfterZero = 0, styleAfterOne = 0;
    auto& h = testgame::Get();
    h.configure = [&] {
        SystemFacade->SetFullScreenMode(0);
        styleAfterZero = TheWindow->GetStyle();
        SystemFacade->SetFullScreenMode(1);
        styleAfterOne = TheWindow->GetStyle();
        return 0;
    };
    lib.Run();
    EXPECT_EQ(styleAfterZero, 0x10CB0000u);
    EXPECT_EQ(styleAfterOne, 0x90000000u);
}

}  // namespace
