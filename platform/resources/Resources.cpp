#include "platform/resources/Resources.h"

#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

namespace platform::resources {
namespace {

struct Entry {
    std::string type;
    std::string name;
    Resource resource;
};

// Function-local statics: the generated registrars run before main in any order.
std::vector<Entry>& Table() {
    static std::vector<Entry> table;
    return table;
}
std::mutex& TableMutex() {
    static std::mutex m;
    return m;
}

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

void* ProgramModule() {
    static char module;
    return &module;
}

void Register(const char* type, const char* name, const void* data, size_t size) {
    if (!type || !name) return;
    std::lock_guard lock(TableMutex());
    for (Entry& e : Table()) {
        if (Same(e.type, type) && Same(e.name, name)) {
            e.resource = {static_cast<const unsigned char*>(data), size};
            return;
        }
    }
    Table().push_back({type, name, {static_cast<const unsigned char*>(data), size}});
}

bool Unregister(const char* type, const char* name) {
    if (!type || !name) return false;
    std::lock_guard lock(TableMutex());
    auto& t = Table();
    for (auto it = t.begin(); it != t.end(); ++it) {
        if (Same(it->type, type) && Same(it->name, name)) {
            t.erase(it);
            return true;
        }
    }
    return false;
}

bool Find(const char* type, const char* name, Resource* out) {
    if (!type || !name || !out) return false;
    std::lock_guard lock(TableMutex());
    for (const Entry& e : Table()) {
        if (Same(e.type, type) && Same(e.name, name)) {
            *out = e.resource;
            return true;
        }
    }
    return false;
}

}  // namespace platform::resources
