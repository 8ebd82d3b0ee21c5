// The millisecond clock and sleep: timeGetTime and Sleep of the original platform.
// Any thread. u32 milliseconds since an arbitrary start; wraps after 49.7 days, so callers compare
// differences (now - start), never absolute values.
#pragma once
#include <atomic>
#include <cstdint>

namespace platform::base {

// Milliseconds on the active clock (the steady system clock unless a test clock is installed).
uint32_t TimeGetTime();

// Milliseconds since the machine started (CLOCK_BOOTTIME), truncated to 32 bits: GetTickCount. An
// installed test clock is read instead, as by TimeGetTime.
uint32_t TickCount();

// Sleeps ms milliseconds on the active clock; 0 yields the rest of the time slice.
void Sleep(uint32_t ms);

// Test seam: a clock that tests drive by hand. Installing one makes TimeGetTime and TickCount read it and makes
// Sleep advance it instead of sleeping. Pass nullptr to go back to the system clock.
struct TestClock {
    virtual ~TestClock() = default;
    virtual uint32_t Now() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};
void InstallTestClock(TestClock* clock);

// A ready-made test clock: Sleep advances Now by exactly ms; Sleep(0) counts as a yield. Any thread:
// a worker may sleep on it while the main thread reads and advances it; each call is one atomic step.
class ManualClock : public TestClock {
public:
    explicit ManualClock(uint32_t start = 0) : now_(start) {}
    uint32_t Now() override { return now_.load(); }
    void Sleep(uint32_t ms) override;
    void Advance(uint32_t ms) { now_.fetch_add(ms); }
    std::atomic<uint32_t> sleepCalls{0};  // Sleep calls with ms > 0
    std::atomic<uint32_t> yieldCalls{0};  // Sleep(0) calls
    std::atomic<uint64_t> sleptTotal{0};  // sum of ms slept
private:
    std::atomic<uint32_t> now_;
};

}  // namespace platform::base
