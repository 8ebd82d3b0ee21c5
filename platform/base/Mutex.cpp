#include "platform/base/Mutex.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace platform::base {

struct NamedMutex::Shared {
    std::string name;
    std::mutex m;
    std::condition_variable cv;
    std::thread::id owner;
    uint32_t count = 0;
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
    Shared& s = *shared_;
    std::unique_lock lock(s.m);
    auto self = std::this_thread::get_id();
    if (s.count > 0 && s.owner == self) {
        ++s.count;
        return kWaitObject0;
    }
    auto free = [&] { return s.count == 0; };
    if (ms == kInfinite) s.cv.wait(lock, free);
    else if (!s.cv.wait_for(lock, std::chrono::milliseconds(ms), free)) return kWaitTimeout;
    s.owner = self;
    s.count = 1;
    return kWaitObject0;
}

bool NamedMutex::Unlock() {
    Shared& s = *shared_;
    std::unique_lock lock(s.m);
    if (s.count == 0 || s.owner != std::this_thread::get_id()) return false;
    if (--s.count == 0) {
        s.owner = std::thread::id();
        lock.unlock();
        s.cv.notify_one();
    }
    return true;
}

const std::string& NamedMutex::Name() const { return shared_->name; }

}  // namespace platform::base
