// Named mutexes inside this process, standing in for CreateMutexA/WaitForSingleObjectEx/ReleaseMutex:
// re-entrant for the owning thread, released as often as acquired, timed waits with the Windows
// wait results. Any thread.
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

    // Waits up to ms (kInfinite: no limit). kWaitObject0 acquired; kWaitTimeout timed out.
    uint32_t Lock(uint32_t ms);
    // Releases one acquisition. False when the calling thread does not own it.
    bool Unlock();
    const std::string& Name() const;

    struct Shared;

private:
    explicit NamedMutex(std::shared_ptr<Shared> s) : shared_(std::move(s)) {}
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform::base
