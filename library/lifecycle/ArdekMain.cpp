// The program entry of every library-based game: one library object, its run loop, exit code 0.
#include "library/lifecycle/ArdekLibrary.h"
#include "library/Globals.h"

#include <new>

int main(int, char**) {
    TheLibrary = new (std::nothrow) ArdekLibrary();
    if (!TheLibrary) return 1;
    TheLibrary->Run(nullptr, nullptr, "", 1);
    delete TheLibrary;
    return 0;
}
