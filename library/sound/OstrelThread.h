// Ostrel::Thread: a thread of the sound layer with its lock. The owner starts the thread while
// holding the lock; the body marks itself ended under the lock; the owner (or the destructor)
// joins it.
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Ostrel {

class Thread {
public:
    // Tests only: the next n thread starts fail as when the system refuses a thread.
    static void FailNextStarts(int n);

    // The thread body.
    virtual void Run() = 0;
    // Waits, without a time limit, for a thread that was started and not yet joined.
    virtual ~Thread();

    // Enters the lock; the owner leaves it when it goes out of scope (or earlier by unlock()).
    std::unique_lock<std::mutex> Lock();

protected:
    Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts Run on a new thread and marks it alive. Caller holds the lock. False when no thread
    // could be made: nothing runs and the thread is not alive.
    bool StartThread();
    // Called by the body, holding the lock, as its last step: the thread is no longer alive.
    void MarkEnded();
    // Waits for an alive thread to end and joins it. Caller holds the lock through owner; it is
    // released while waiting and held again on return.
    void WaitForEnd(std::unique_lock<std::mutex>& owner);
    // Joins a thread that has ended. Caller holds the lock.
    void JoinEnded();

    std::mutex lock_;
    std::condition_variable signal_;  // the thread ended, or a stop was asked of it
    bool alive_ = false;              // under lock_

private:
    std::thread handle_;
};

}  // namespace Ostrel
