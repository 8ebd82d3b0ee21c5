// The library object of a whole-program run on the harness: made with the frame pacing as at program
// start once a Headless guard is up, run as the entry point runs it, deleted at the end. Header
// only, so each game's tests and benchmarks build it against their own edition of the library.
#pragma once
#include <utility>

#include "library/Globals.h"
#include "library/lifecycle/ArdekLibrary.h"

namespace game_test {

template <class L = ArdekLibrary>
class LibraryProgram {
public:
    template <class... Args>
    explicit LibraryProgram(Args&&... args) {
        ResetFrameWaitWindows();
        library_ = new L(std::forward<Args>(args)...);
        TheLibrary = library_;
    }
    ~LibraryProgram() {
        delete library_;
        TheLibrary = nullptr;
    }
    LibraryProgram(const LibraryProgram&) = delete;
    LibraryProgram& operator=(const LibraryProgram&) = delete;

    // The run loop, as the entry point runs it; its result.
    int operator()() { return library_->Run(nullptr, nullptr, "", 1); }
    L* operator->() const { return library_; }

private:
    L* library_;
};

}  // namespace game_test
