#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <time.h>

namespace platform::base {
namespace {
std::atomic<TestClock*> g_test_clock{nullptr};
}

uint32_t TimeGetTime() {
    if (TestClock* c = g_test_clock.load()) return c->Now();
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t TickCount() {
    if (TestClock* c = g_test_clock.load()) return c->Now();
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void Sleep(uint32_t ms) {
    if (TestClock* c = g_test_clock.load()) {
        c->Sleep(ms);
        return;
    }
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void InstallTestClock(TestClock* clock) { g_test_clock.store(clock); }

void ManualClock::Sleep(uint32_t ms) {
    if (ms == 0) {
        ++yieldCalls;
        return;
    }
    ++sleepCalls;
    sleptTotal += ms;
    now_.fetch_add(ms);
}

}  // namespace platform::base
