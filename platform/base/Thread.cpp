#include "platform/base/Thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::base {

struct WorkerThread::Impl {
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
};

namespace {
std::atomic<uint32_t> g_next_id{1};
}

std::shared_ptr<WorkerThread> WorkerThread::Start(std::function<int()> body) {
    std::shared_ptr<WorkerThread> t(new WorkerThread());
    t->impl_ = std::make_unique<Impl>();
    t->id_ = g_next_id.fetch_add(1);
    try {
        // The thread holds its own reference: a detached thread keeps its state alive.
        std::shared_ptr<WorkerThread> self = t;
        t->impl_->thread = std::thread([self, body = std::move(body)]() mutable {
            int code = body ? body() : -1;
            self->exitCode_.store(code);
            {
                std::lock_guard lock(self->impl_->m);
                self->finished_.store(true);
            }
            self->impl_->cv.notify_all();
            self.reset();
        });
    } catch (...) {
        return nullptr;
    }
    return t;
}

WorkerThread::~WorkerThread() {
    // Reached either from the last outside owner (after Stop or a finished join) or from the thread
    // itself when it was detached.
    if (impl_ && impl_->thread.joinable()) {
        if (impl_->thread.get_id() == std::this_thread::get_id()) impl_->thread.detach();
        else impl_->thread.join();
    }
}

bool WorkerThread::Stop(uint32_t waitMs) {
    stopRequested_.store(true);
    {
        std::unique_lock lock(impl_->m);
        impl_->cv.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return finished_.load(); });
    }
    if (finished_.load()) {
        if (impl_->thread.joinable()) impl_->thread.join();
        return true;
    }
    // The thread did not end in time: it runs on detached and frees its state when it ends.
    if (impl_->thread.joinable()) impl_->thread.detach();
    return false;
}

}  // namespace platform::base
