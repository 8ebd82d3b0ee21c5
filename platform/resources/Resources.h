// Program resources: files embedded into the program at build time, found by type and name.
// Stands in for the Windows resource section (FindResource/LoadResource) of module 0, the program.
// Names and types match without regard to case, as on Windows; a number N is named "#N".
// Built on: a table filled at start-up by the generated source of ardek_embed_resources().
#pragma once
#include <cstddef>

namespace platform::resources {

struct Resource {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

// Adds an entry; called by the generated table before main, and by tests. A later entry with the
// same type and name replaces the earlier one. The bytes are not copied: they must outlive the program.
void Register(const char* type, const char* name, const void* data, size_t size);

// Removes every entry added with this type and name (tests only). Returns whether one was found.
bool Unregister(const char* type, const char* name);

// The handle of the program's own module: what the entry point passes on, so that "module 0 means the
// program" maps to a real handle. Never null; every look-up here is in this one module.
void* ProgramModule();

// Looks up (type, name). False, and *out untouched, when there is no such entry or an argument is null.
bool Find(const char* type, const char* name, Resource* out);

}  // namespace platform::resources
