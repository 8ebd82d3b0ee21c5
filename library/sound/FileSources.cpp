#include <cstdint>
#include <string>

#include "library/sound/FileSources.h"
#include "platform/resources/Resources.h"

namespace Ostrel {

std::unique_ptr<IFile> CreateFileSource(const char* path, bool inMemory) {
    if (inMemory) {
        auto file = std::make_unique<MemoryFile>();
        if (!file->Open(path)) return nullptr;
        return file;
    }
    auto file = std::make_unique<DiskFile>();
    if (!file->Open(path)) return nullptr;
    return file;
}

std::unique_ptr<IFile> CreateResourceSource(HMODULE, const char* name) {
    if (name == nullptr) return nullptr;
    std::string key;
    auto value = reinterpret_cast<uintptr_t>(name);
    if (value < 0x10000) {
        key = "#" + std::to_string(value);  // a resource named by number
        name = key.c_str();
    }
    platform::resources::Resource found;
    if (!platform::resources::Find("SOUND", name, &found) || found.data == nullptr) return nullptr;
    if (found.size > 0xFFFFFFFFu) return nullptr;
    return std::make_unique<ResourceFile>(found.data, static_cast<uint32_t>(found.size));
}

}  // namespace Ostrel
