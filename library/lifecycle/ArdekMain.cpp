// The program entry of every library-based game: one library object, its run loop, exit code 0;
// 1 when the run ended in its set-up (no window could be opened, no device made), having said why.
#include "library/lifecycle/ArdekLibrary.h"
#include "library/Globals.h"
#include "platform/resources/Resources.h"

#include <new>

int main(int, char**) {
    TheLibrary = new (std::nothrow) ArdekLibrary();
    if (!TheLibrary) return 1;
    // The program's own module, as the instance handle that module 0 stands for in resource loads.
    TheLibrary->Run(static_cast<HINSTANCE>(platform::resources::ProgramModule()), nullptr, "", 1);
    const bool setUp = TheLibrary->GetPhase() >= kPhaseLoad;
    delete TheLibrary;
    return setUp ? 0 : 1;
}
