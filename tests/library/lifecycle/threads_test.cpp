#include "library/lifecycle/ArdekLibrary.h"
#include "library/lifecycle/ArdekSystemPub.h"
#include "library/Globals.h"
#include "tests/support/TestGame.h"
#include "platform/base/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::atomic<int> g_counter{0};
std::atomic<bool> g_go{false};

int ReturnSeven() { return 7; }
int WaitForGo() {
    for (int i = 0; i < 5000 && !g_go.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}
int AddArgument(void* p) {
    g_counter += *static_cast<int*>(p);
    return 0;
}

struct Threads : ::testing::Test {
    testgame::LibraryScope lib;
    void SetUp() override {
        TheLibrary->CreateThreadTable();
        g_go = false;
        g_counter = 0;
    }
};

void WaitUntilEmpty(int slot) {
    for (int i = 0; i < 5000 && SystemFacade->GetThreadHandle(slot) != nullptr; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(Threads, HandleClearsWhenTheFunctionReturns) {
    EXPECT_EQ(SystemFacade->StartThread(15, ReturnSeven), 0);
    WaitUntilEmpty(15);
    EXPECT_EQ(SystemFacade->GetThreadHandle(15), nullptr);
    int value = 5;
    EXPECT_EQ(SystemFacade->StartThreadWithArgument(0, AddArgument, &value), 0);
    EXPECT_EQ(SystemFacade->WaitForThread(0, 1), 0);
    EXPECT_EQ(g_counter.load(), 5);
    EXPECT_EQ(SystemFacade->WaitForThread(0, 1), 1);  // empty slot
}

TEST_F(Threads, BadSlotsAreRefused) {
    for (int slot : {16, -1, 100}) {
        EXPECT_EQ(SystemFacade->StartThread(slot, ReturnSeven), 1) << slot;
        EXPECT_EQ(SystemFacade->StopThread(slot), 1);
        EXPECT_EQ(SystemFacade->GetThreadHandle(slot), nullptr);
        EXPECT_EQ(SystemFacade->WaitForThread(slot, 1), 1);
    }
    EXPECT_EQ(SystemFacade->StopThread(3), 1);  // empty slot
}

TEST_F(Threads, AllSixteenSlotsRunAndStopEmptiesThem) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SystemFacade->StartThread(i, WaitForGo), 0);
    EXPECT_EQ(SystemFacade->StartThread(16, WaitForGo), 1);
    for (int i = 0; i < 16; ++i) EXPECT_NE(SystemFacade->GetThreadHandle(i), nullptr);
    std::thread go([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        g_go = true;
    });
    EXPECT_EQ(SystemFacade->StopThread(0), 0);  // waits for the function to end
    EXPECT_EQ(SystemFacade->GetThreadHandle(0), nullptr);
    go.join();
    for (int i = 1; i < 16; ++i) {
        WaitUntilEmpty(i);
        EXPECT_EQ(SystemFacade->GetThreadHandle(i), nullptr) << i;
    }
}

TEST_F(Threads, MutexesAreReentrantTimeOutAndRefuseForeignUnlock) {
    EXPECT_EQ(SystemFacade->CreateNamedMutex(3), 0);
    EXPECT_EQ(SystemFacade->CreateNamedMutex(3), 0);  // closed and made again
    EXPECT_EQ(SystemFacade->LockNamedMutex(3, INFINITE), 0u);
    EXPECT_EQ(SystemFacade->LockNamedMutex(3, 0), 0u);  // re-entrant
    DWORD other = 0;
    int otherUnlock = -1;
    std::thread t([&] {
        other = SystemFacade->LockNamedMutex(3, 0);
        otherUnlock = SystemFacade->UnlockNamedMutex(3);
    });
    t.join();
    EXPECT_EQ(other, 0x102u);
    EXPECT_EQ(otherUnlock, 0);
    EXPECT_NE(SystemFacade->UnlockNamedMutex(3), 0);
    EXPECT_NE(SystemFacade->UnlockNamedMutex(3), 0);
    EXPECT_EQ(SystemFacade->UnlockNamedMutex(3), 0);  // no longer owned
    std::thread t2([&] {
        other = SystemFacade->LockNamedMutex(3, 100);
        SystemFacade->UnlockNamedMutex(3);
    });
    t2.join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(SystemFacade->UnlockNamedMutex(16), 0);
    EXPECT_EQ(SystemFacade->LockNamedMutex(16, 0), 1u);
    EXPECT_EQ(SystemFacade->LockNamedMutex(4, 0), 1u);  // no mutex in the slot
    EXPECT_EQ(TheLibrary->CloseNamedMutex(3), 0);
    EXPECT_EQ(TheLibrary->CloseNamedMutex(3), 1);
}

// Until some thread waits on the game mutex of this slot.
void UntilWaitingOnSlot(int slot) {
    auto h = platform::base::NamedMutex::Open("ARDEKMUTEX_" + std::to_string(slot));
    while (h->Waiting() < 1) std::this_thread::yield();
}

std::atomic<int> g_abandonSlot{0};
std::atomic<bool> g_waitForWaiter{false};
std::atomic<bool> g_held{false};
int LockAndReturn() {
    EXPECT_EQ(SystemFacade->LockNamedMutex(g_abandonSlot, 0), 0u);
    EXPECT_EQ(SystemFacade->LockNamedMutex(g_abandonSlot, 0), 0u);
    g_held = true;
    if (g_waitForWaiter) UntilWaitingOnSlot(g_abandonSlot);
    return 0;
}

TEST_F(Threads, AWorkerThatReturnsHoldingAMutexLeavesItAbandoned) {
    const struct {
        const char* name;
        bool waiterAlready;  // the main thread waits without limit before the worker returns
    } cases[] = {{"a later lock", false}, {"a wait under way", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SystemFacade->CreateNamedMutex(6), 0);
        g_abandonSlot = 6;
        g_waitForWaiter = c.waiterAlready;
        g_held = false;
        ASSERT_EQ(SystemFacade->StartThread(2, LockAndReturn), 0);
        while (!g_held) std::this_thread::yield();
        if (c.waiterAlready) {
            EXPECT_EQ(SystemFacade->LockNamedMutex(6, INFINITE), 0x80u);
        } else {
            WaitUntilEmpty(2);
            // The slot empties just before the thread is gone; the wait ends as it goes.
            EXPECT_EQ(SystemFacade->LockNamedMutex(6, 10000), 0x80u);
        }
        EXPECT_NE(SystemFacade->UnlockNamedMutex(6), 0);
        EXPECT_EQ(SystemFacade->UnlockNamedMutex(6), 0) << "acquired once, not as often as the worker did";
        EXPECT_EQ(SystemFacade->LockNamedMutex(6, 0), 0u) << "abandonment is told once";
        EXPECT_NE(SystemFacade->UnlockNamedMutex(6), 0);
        WaitUntilEmpty(2);
        EXPECT_EQ(TheLibrary->CloseNamedMutex(6), 0);
    }
}

TEST_F(Threads, ClosingOrRemakingASlotWhileAThreadWaitsOnItLeavesTheWait) {
    const struct {
        const char* name;
        bool remake;
        DWORD want;  // the waiter's result
    } cases[] = {
        // Made again under the same name: the owner releases through the new handle.
        {"made again", true, 0u},
        // Closed: the owner has no handle left to release it with and ends holding it.
        {"closed", false, 0x80u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SystemFacade->CreateNamedMutex(5), 0);
        std::atomic<bool> held{false}, go{false};
        int ownerUnlock = -1;
        std::thread owner([&] {
            EXPECT_EQ(SystemFacade->LockNamedMutex(5, 0), 0u);
            held = true;
            while (!go) std::this_thread::yield();
            ownerUnlock = SystemFacade->UnlockNamedMutex(5);
        });
        while (!held) std::this_thread::yield();
        DWORD got = 0x12345;
        std::thread waiter([&] { got = SystemFacade->LockNamedMutex(5, INFINITE); });
        UntilWaitingOnSlot(5);
        if (c.remake) {
            EXPECT_EQ(SystemFacade->CreateNamedMutex(5), 0);
        } else {
            EXPECT_EQ(TheLibrary->CloseNamedMutex(5), 0);
        }
        go = true;
        owner.join();
        waiter.join();
        EXPECT_EQ(ownerUnlock, c.remake ? 1 : 0);
        EXPECT_EQ(got, c.want);
        if (c.remake) {
            EXPECT_EQ(SystemFacade->LockNamedMutex(5, 0), 0x80u) << "the waiter ended holding it";
            EXPECT_NE(SystemFacade->UnlockNamedMutex(5), 0);
        }
        TheLibrary->CloseNamedMutex(5);
    }
}

}  // namespace
