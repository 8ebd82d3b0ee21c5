// The program entry of every library-based game: one library object, its run loop, exit code 0;
// 1 when the run ended in its set-up (no window could be opened, no device made), having said why
// in one line.
#include "library/lifecycle/ArdekLibrary.h"
#include "library/Globals.h"
#include "platform/resources/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// The set-up step a run that stopped in its set-up failed at, by the run loop's result.
const char* FailedStep(int result) {
    switch (result) {
    case 1: return "the window class could not be registered";
    case 2: return "the game window could not be opened";
    case 3: return "the graphics device could not be made";
    default: return "its set-up failed";
    }
}

}  // namespace

int main(int, char**) {
    TheLibrary = new (std::nothrow) ArdekLibrary();
    if (!TheLibrary) {
        std::fputs("library: cannot start: out of memory\n", stderr);
        return 1;
    }
    // The program's own module, as the instance handle that module 0 stands for in resource loads.
    const int result = TheLibrary->Run(static_cast<HINSTANCE>(platform::resources::ProgramModule()), nullptr, "", 1);
    const bool setUp = TheLibrary->GetPhase() >= kPhaseLoad;
    if (!setUp) std::fprintf(stderr, "library: cannot start: %s\n", FailedStep(result));
    if (TheLibrary->WorkerLeftRunning()) {
        // A worker that would not stop still reaches the library through its globals: the program
        // ends here, with its files flushed, instead of freeing every object under it.
        std::fflush(nullptr);
        std::_Exit(setUp ? 0 : 1);
    }
    delete TheLibrary;
    return setUp ? 0 : 1;
}
