// Named mutexes inside this process, standing in for CreateMutexA/WaitForSingleObjectEx/ReleaseMutex:
// re-entrant for the owning thread, released as often as acquired, timed waits with the Windows
// wait results. A mutex whose owner thread ends holding it is abandoned: the next acquisition gets
// kWaitAbandoned. Any thread.
// Limits: a mutex is shared by name only within this process, not with other processes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform::base {

enum : uint32_t {
    kWaitObject0 = 0x00000000u,
    kWaitAbandoned = 0x00000080u,
    kWaitTimeout = 0x00000102u,
    kWaitFailed = 0xFFFFFFFFu,
    kInfinite = 0xFFFFFFFFu,
};

class NamedMutex {
public:
    // Opens the mutex of this name, making it when no open handle holds it. Null on failure.
    static std::shared_ptr<NamedMutex> Open(const std::string& name);
    ~NamedMutex();

    // Waits up to ms (kInfinite: no limit). kWaitObject0 acquired; kWaitAbandoned acquired from an
    // owner that ended without releasing it; kWaitTimeout timed out. The handle must be alive when
    // the call is made; closing handles while it waits, this one included, leaves the wait as it was.
    uint32_t Lock(uint32_t ms);
    // Releases one acquisition. False when the calling thread does not own it.
    bool Unlock();
    // Threads waiting in Lock now, on any handle of this name (for tests).
    uint32_t Waiting() const;
    const std::string& Name() const;

    struct Shared;

private:
    explicit NamedMutex(std::shared_ptr<Shared> s) : shared_(std::move(s)) {}
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform::base
