// Worker threads: std::thread with a cooperative stop, standing in for CreateThread/TerminateThread.
// There is no safe forced stop on Linux: Stop asks, waits a bounded time, and leaves a thread that
// does not end detached (it keeps its own state alive, so it never touches freed memory).
// Started and stopped on the main thread; the body runs on its own thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::base {

class WorkerThread {
public:
    // Starts body on a new thread. The returned object exists before body runs. Null when the
    // system refuses the thread.
    static std::shared_ptr<WorkerThread> Start(std::function<int()> body);

    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool Finished() const { return finished_.load(); }
    int ExitCode() const { return exitCode_.load(); }
    uint32_t Id() const { return id_; }
    // Set by Stop; a body may poll it to end early.
    bool StopRequested() const { return stopRequested_.load(); }

    // Asks the thread to stop and waits up to waitMs for it to end. True when it ended; false when it
    // was left running detached.
    bool Stop(uint32_t waitMs);

private:
    WorkerThread() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<int> exitCode_{0};
    uint32_t id_ = 0;
};

}  // namespace platform::base
