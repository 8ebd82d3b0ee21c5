#include "platform/base/Mutex.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::base {

struct NamedMutex::Shared {
    std::string name;
    std::mutex m;
    std::condition_variable cv;
    std::thread::id owner;
    uint32_t count = 0;
    uint32_t waiting = 0;
    bool abandoned = false;  // its owner ended holding it; the next acquisition is told so
};

namespace {
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
// Weak references: a name lives while some handle holds it, as a Windows named object does.
std::map<std::string, std::weak_ptr<NamedMutex::Shared>>& Registry() {
    static std::map<std::string, std::weak_ptr<NamedMutex::Shared>> r;
    return r;
}

// The mutexes a thread owns. When the thread ends they are released as abandoned, as Windows does
// for a thread that ends holding a mutex; otherwise they would stay owned by nobody for ever.
struct OwnedByThread {
    std::vector<std::weak_ptr<NamedMutex::Shared>> list;
    ~OwnedByThread() {
        const auto self = std::this_thread::get_id();
        for (auto& w : list) {
            std::shared_ptr<NamedMutex::Shared> s = w.lock();
            if (!s) continue;
            std::unique_lock lock(s->m);
            if (s->count == 0 || s->owner != self) continue;
            s->count = 0;
            s->owner = std::thread::id();
            s->abandoned = true;
            lock.unlock();
            s->cv.notify_one();
        }
    }
    void Remove(const NamedMutex::Shared* s) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [s](const std::weak_ptr<NamedMutex::Shared>& w) {
                                      auto p = w.lock();
                                      return !p || p.get() == s;
                                  }),
                   list.end());
    }
};
thread_local OwnedByThread t_owned;
}  // namespace

std::shared_ptr<NamedMutex> NamedMutex::Open(const std::string& name) {
    std::lock_guard lock(RegistryMutex());
    auto& reg = Registry();
    std::shared_ptr<Shared> s = reg[name].lock();
    if (!s) {
        s = std::make_shared<Shared>();
        s->name = name;
        reg[name] = s;
    }
    return std::shared_ptr<NamedMutex>(new NamedMutex(s));
}

NamedMutex::~NamedMutex() {
    std::lock_guard lock(RegistryMutex());
    std::string name = shared_->name;
    shared_.reset();
    auto it = Registry().find(name);
    if (it != Registry().end() && it->second.expired()) Registry().erase(it);
}

uint32_t NamedMutex::Lock(uint32_t ms) {
    // The wait holds the mutex itself: a handle closed meanwhile (the last one included) does not
    // free what this thread waits on.
    const std::shared_ptr<Shared> keep = shared_;
    Shared& s = *keep;
    std::unique_lock lock(s.m);
    auto self = std::this_thread::get_id();
    if (s.count > 0 && s.owner == self) {
        ++s.count;
        return kWaitObject0;
    }
    auto free = [&] { return s.count == 0; };
    ++s.waiting;
    bool got = true;
    if (ms == kInfinite) s.cv.wait(lock, free);
    else got = s.cv.wait_for(lock, std::chrono::milliseconds(ms), free);
    --s.waiting;
    if (!got) return kWaitTimeout;
    s.owner = self;
    s.count = 1;
    t_owned.list.push_back(keep);
    const bool abandoned = s.abandoned;
    s.abandoned = false;
    return abandoned ? kWaitAbandoned : kWaitObject0;
}

bool NamedMutex::Unlock() {
    Shared& s = *shared_;
    std::unique_lock lock(s.m);
    if (s.count == 0 || s.owner != std::this_thread::get_id()) return false;
    if (--s.count == 0) {
        s.owner = std::thread::id();
        lock.unlock();
        t_owned.Remove(&s);
        s.cv.notify_one();
    }
    return true;
}

uint32_t NamedMutex::Waiting() const {
    std::lock_guard lock(shared_->m);
    return shared_->waiting;
}

const std::string& NamedMutex::Name() const { return shared_->name; }

}  // namespace platform::base
