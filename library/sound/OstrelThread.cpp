#include "library/sound/OstrelThread.h"

#include <atomic>
#include <system_error>

namespace Ostrel {
namespace {
std::atomic<int> failingStarts{0};
}  // namespace

void Thread::FailNextStarts(int n) { failingStarts.store(n); }

Thread::Thread() = default;

Thread::~Thread() {
    if (handle_.joinable()) handle_.join();
}

std::unique_lock<std::mutex> Thread::Lock() { return std::unique_lock<std::mutex>(lock_); }

bool Thread::StartThread() {
    JoinEnded();
    if (failingStarts.load() > 0) {
        failingStarts.fetch_sub(1);
        return false;
    }
    alive_ = true;
    try {
        handle_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        alive_ = false;
        return false;
    }
    return true;
}

void Thread::MarkEnded() {
    alive_ = false;
    signal_.notify_all();
}

void Thread::WaitForEnd(std::unique_lock<std::mutex>& owner) {
    signal_.wait(owner, [this] { return !alive_; });
    JoinEnded();
}

void Thread::JoinEnded() {
    // A thread that is no longer alive only has to return from its body; it takes no lock again.
    if (!alive_ && handle_.joinable()) handle_.join();
}

}  // namespace Ostrel
