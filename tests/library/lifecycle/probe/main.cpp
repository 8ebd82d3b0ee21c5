// A library program for the tests of the entry point; ARDEK_PROBE names what goes wrong:
//   worker                 a worker that never ends, calling the system facade without pause
//   class, window, device  that step of the set-up fails
//   (unset)                nothing
// Two frames, then the end.
#include "Ardek.h"
#include "platform/base/Clock.h"
#include "platform/device/Seams.h"
#include "platform/window/Seams.h"

#include <cstdlib>
#include <string>

namespace {

std::string Probe() {
    const char* p = std::getenv("ARDEK_PROBE");
    return p ? p : "";
}

int Spin() {
    for (;;) {
        SystemFacade->LockNamedMutex(15, 0);
        platform::base::Sleep(0);
    }
}

int g_frames = 0;

}  // namespace

int GameConfigure() {
    const std::string probe = Probe();
    namespace pw = platform::window;
    if (probe == "class") pw::FailNext(pw::Failure::RegisterClass);
    if (probe == "window") pw::FailNext(pw::Failure::CreateWindow);
    if (probe == "device") platform::device::seam::RefuseDevices(3);
    return 0;
}

int GameLoad() {
    if (Probe() == "worker") SystemFacade->StartThread(0, Spin);
    return 0;
}

int GameFrame() { return ++g_frames >= 2 ? 1 : 0; }

void GameRelease() {}
