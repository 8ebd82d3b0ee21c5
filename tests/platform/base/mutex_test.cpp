// Named mutexes: owners that end holding them, and waits that outlive the handles they began on.
#include "platform/base/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace platform::base;

// Until some thread waits on the mutex of this name.
void UntilWaiting(const std::string& name, uint32_t n = 1) {
    auto h = NamedMutex::Open(name);
    while (h->Waiting() < n) std::this_thread::yield();
}

TEST(NamedMutexTest, AThreadThatEndsHoldingAMutexAbandonsIt) {
    const struct {
        const char* name;
        int holds;           // acquisitions the thread makes
        bool releases;       // and releases again before it ends
        bool waiterAlready;  // another thread waits without limit when it ends
        uint32_t want;
    } cases[] = {
        {"held once, a later lock", 1, false, false, kWaitAbandoned},
        {"held three times, a later lock", 3, false, false, kWaitAbandoned},
        {"held once, a waiter", 1, false, true, kWaitAbandoned},
        {"held twice, a waiter", 2, false, true, kWaitAbandoned},
        {"released before the end", 2, true, false, kWaitObject0},
        {"released before the end, a waiter", 1, true, true, kWaitObject0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "ABANDON_" + std::to_string(n++);
        auto mine = NamedMutex::Open(name);
        std::atomic<bool> held{false}, end{false};
        std::thread owner([&] {
            auto h = NamedMutex::Open(name);
            for (int i = 0; i < c.holds; ++i) EXPECT_EQ(h->Lock(0), kWaitObject0);
            if (c.releases) {
                for (int i = 0; i < c.holds; ++i) EXPECT_TRUE(h->Unlock());
            }
            held = true;
            while (!end) std::this_thread::yield();
        });
        while (!held) std::this_thread::yield();
        uint32_t got = 0x12345;
        std::thread waiter;
        if (c.waiterAlready && !c.releases) {
            waiter = std::thread([&] {
                got = mine->Lock(kInfinite);
                EXPECT_TRUE(mine->Unlock());
            });
            UntilWaiting(name);
        }
        end = true;
        owner.join();
        if (waiter.joinable()) {
            waiter.join();
        } else {
            got = mine->Lock(c.waiterAlready ? uint32_t{kInfinite} : 0u);
            EXPECT_TRUE(mine->Unlock());
        }
        EXPECT_EQ(got, c.want);
        // Told once: the next acquisition is an ordinary one.
        EXPECT_EQ(mine->Lock(0), kWaitObject0);
        EXPECT_TRUE(mine->Unlock());
        EXPECT_FALSE(mine->Unlock()) << "owned by nobody after the releases";
    }
}

TEST(NamedMutexTest, AWaitOutlivesTheLastHandleClosedUnderIt) {
    const struct {
        const char* name;
        bool ownerEnds;  // the owner ends holding it instead of releasing it through a new handle
        uint32_t want;
    } cases[] = {
        {"the owner releases it", false, kWaitObject0},
        {"the owner ends holding it", true, kWaitAbandoned},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "OUTLIVE_" + std::to_string(n++);
        auto only = NamedMutex::Open(name);
        NamedMutex* handle = only.get();
        std::atomic<bool> held{false}, go{false};
        std::thread owner([&] {
            EXPECT_EQ(handle->Lock(0), kWaitObject0);
            held = true;
            while (!go) std::this_thread::yield();
            if (!c.ownerEnds) {
                EXPECT_TRUE(NamedMutex::Open(name)->Unlock()) << "the name lives while the wait holds it";
            }
        });
        while (!held) std::this_thread::yield();
        uint32_t got = 0x12345;
        std::thread waiter([&] { got = handle->Lock(kInfinite); });
        UntilWaiting(name);
        only.reset();  // the last handle of the name, closed while the waiter waits on it
        go = true;
        owner.join();
        waiter.join();
        EXPECT_EQ(got, c.want);
    }
}

}  // namespace
