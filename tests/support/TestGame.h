// The four game callbacks for tests of library code: each calls the hook a test sets (or does
// nothing). Reset() clears every hook. LibraryFixture makes a fresh library object per test.
#pragma once
#include <functional>
#include <memory>

class ArdekLibrary;
namespace game_test {
template <class L>
class LibraryProgram;
}

namespace testgame {

struct Hooks {
    std::function<int()> configure;
    std::function<int()> load;
    std::function<int()> frame;
    std::function<void()> release;
};

Hooks& Get();
void Reset();

// Makes TheLibrary (and with it every service object and facade) and deletes it again. Between
// tests the platform window state is reset and the event driver is "scripted".
class LibraryScope {
public:
    LibraryScope();
    ~LibraryScope();
    LibraryScope(const LibraryScope&) = delete;
    LibraryScope& operator=(const LibraryScope&) = delete;
    // Runs the run loop as the entry point does; returns its result.
    int Run();

private:
    std::unique_ptr<game_test::LibraryProgram<ArdekLibrary>> program_;
};

}  // namespace testgame
