// Worker-thread slots and named mutexes of the library object.
// Threads stop cooperatively (there is no safe forced stop here): StopThread asks, waits a bounded
// time and leaves a thread that does not end detached; its slot is empty either way.
#include "library/lifecycle/ArdekLibrary.h"

#include "library/Globals.h"

#include "platform/base/Clock.h"
#include "platform/base/Mutex.h"
#include "platform/base/Thread.h"

#include <cstdio>
#include <mutex>
#include <thread>

// What a running worker shares with its slot. A worker whose slot let it go (a stop that did not
// end it in time) no longer touches the slot, which may be gone by the time it ends.
struct WorkerTicket {
    std::mutex m;
    bool released = false;
    std::atomic<bool> open{false};
};

namespace {

// The thread start routine of every worker.
int WorkerThreadEntry(WorkerThreadRecord* record, const std::shared_ptr<WorkerTicket>& ticket) {
    if (!record) return -1;
    int result = TheLibrary->RunThreadSlot(record);
    std::lock_guard lock(ticket->m);
    if (!ticket->released) record->thread.store(nullptr);
    return result;
}

}  // namespace

int ArdekLibrary::CreateThreadTable() {
    delete[] threadTable_;
    threadTable_ = new WorkerThreadRecord[threadSlotCount_];
    for (unsigned i = 0; i < threadSlotCount_; ++i) threadTable_[i].index = static_cast<int>(i);
    return 0;
}

int ArdekLibrary::StartThreadRecord(int slot, int (*function)(), int (*functionWithArgument)(void*), void* argument) {
    if (!threadTable_ || static_cast<unsigned>(slot) >= threadSlotCount_) return 1;
    WorkerThreadRecord& r = threadTable_[slot];
    if (r.thread.load() != nullptr) StopThread(slot);
    r.index = slot;
    r.function = function;
    r.functionWithArgument = functionWithArgument;
    r.argument = argument;
    r.hasArgument = functionWithArgument ? 1 : 0;
    r.worker.reset();
    auto ticket = std::make_shared<WorkerTicket>();
    WorkerThreadRecord* rec = &r;
    // The handle is stored before the function can run: the body waits until the gate opens. The
    // gate is opened a moment after the start, so the wait yields rather than sleeping on the
    // program's clock (which a test may drive from the main thread).
    auto started = platform::base::WorkerThread::Start([ticket, rec]() -> int {
        while (!ticket->open.load()) std::this_thread::yield();
        {
            std::lock_guard lock(ticket->m);
            if (ticket->released) return 1;  // stopped before it ran
        }
        return WorkerThreadEntry(rec, ticket);
    });
    if (!started) {
        // The system refused the thread: the slot stays empty and the caller hears of it.
        r.thread.store(nullptr);
        return 2;
    }
    r.worker = started;
    r.ticket = ticket;
    r.threadId = started->Id();
    r.thread.store(started.get());
    ticket->open.store(true);
    return 0;
}

int ArdekLibrary::StartThread(int slot, int (*function)()) {
    return StartThreadRecord(slot, function, nullptr, nullptr);
}

int ArdekLibrary::StartThreadWithArgument(int slot, int (*function)(void*), void* argument) {
    return StartThreadRecord(slot, nullptr, function, argument);
}

int ArdekLibrary::RunThreadSlot(WorkerThreadRecord* record) {
    if (!record) return -1;
    if (record->hasArgument) return record->functionWithArgument ? record->functionWithArgument(record->argument) : -1;
    return record->function ? record->function() : -1;
}

int ArdekLibrary::StopThread(int slot) {
    if (!threadTable_ || static_cast<unsigned>(slot) >= threadSlotCount_) return 1;
    WorkerThreadRecord& r = threadTable_[slot];
    if (r.ticket) {
        std::lock_guard lock(r.ticket->m);
        r.ticket->released = true;
    }
    HANDLE h = r.thread.exchange(nullptr);
    r.ticket.reset();
    if (!h) {
        r.worker.reset();
        return 1;
    }
    if (r.worker && !r.worker->Stop(kStopWaitMs)) {
        std::fprintf(stderr, "library: worker thread %d did not end; left running detached\n", slot);
        workerLeftRunning_ = true;
    }
    r.worker.reset();
    return 0;
}

HANDLE ArdekLibrary::GetThreadHandle(int slot) {
    if (!threadTable_ || static_cast<unsigned>(slot) >= threadSlotCount_) return nullptr;
    return threadTable_[slot].thread.load();
}

int ArdekLibrary::WaitForThread(int slot, int milliseconds) {
    if (!threadTable_ || static_cast<unsigned>(slot) >= threadSlotCount_) return 1;
    if (threadTable_[slot].thread.load() == nullptr) return 1;
    uint32_t step = milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0;
    while (threadTable_[slot].thread.load() != nullptr) platform::base::Sleep(step);
    return 0;
}

int ArdekLibrary::CreateNamedMutex(int slot) {
    if (static_cast<unsigned>(slot) >= kMutexSlots) return 1;
    if (MutexInSlot(slot)) CloseNamedMutex(slot);
    else std::snprintf(mutexNames_[slot], sizeof mutexNames_[slot], "ARDEKMUTEX_%d", slot);
    auto made = platform::base::NamedMutex::Open(mutexNames_[slot]);
    std::lock_guard lock(mutexSlotGuard_);
    mutexes_[slot] = made;
    return made ? 0 : 2;
}

// The slot's handle, held by the caller for its call: a wait on it goes on when the main thread
// closes or re-makes the slot meanwhile.
std::shared_ptr<platform::base::NamedMutex> ArdekLibrary::MutexInSlot(int slot) {
    if (static_cast<unsigned>(slot) >= kMutexSlots) return nullptr;
    std::lock_guard lock(mutexSlotGuard_);
    return mutexes_[slot];
}

DWORD ArdekLibrary::LockNamedMutex(int slot, DWORD milliseconds) {
    auto m = MutexInSlot(slot);
    return m ? m->Lock(milliseconds) : 1;
}

int ArdekLibrary::UnlockNamedMutex(int slot) {
    // A bad slot gives 0 (failure): 1 would read as a released mutex.
    auto m = MutexInSlot(slot);
    return m && m->Unlock() ? 1 : 0;
}

int ArdekLibrary::CloseNamedMutex(int slot) {
    std::shared_ptr<platform::base::NamedMutex> closed;
    {
        std::lock_guard lock(mutexSlotGuard_);
        if (static_cast<unsigned>(slot) >= kMutexSlots || !mutexes_[slot]) return 1;
        closed = std::move(mutexes_[slot]);
    }
    return 0;
}
