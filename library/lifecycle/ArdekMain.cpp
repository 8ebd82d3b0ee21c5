// The program entry of every library-based game: one library object, its run loop, exit code 0.
#include "library/lifecycle/ArdekLibrary.h"
#include "library/Globals.h"
#include "platform/resources/Resources.h"

#include <new>

int main(int, char**) {
    TheLibrary = new (std::nothrow) ArdekLibrary();
    if (!TheLibrary) return 1;
    // The program's own module, as the instance handle that module 0 stands for in resource loads.
    TheLibrary->Run(static_cast<HINSTANCE>(platform::resources::ProgramModule()), nullptr, "", 1);
    delete TheLibrary;
    return 0;
}
