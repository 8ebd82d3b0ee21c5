#include "library/sound/OstrelThread.h"

#include <system_error>

namespace Ostrel {

Thread::Thread() = default;

Thread::~Thread() {
    if (handle_.joinable()) handle_.join();
}

std::unique_lock<std::mutex> Thread::Lock() { return std::unique_lock<std::mutex>(lock_); }

bool Thread::StartThread() {
    JoinEnded();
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
