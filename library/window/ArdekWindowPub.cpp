#include "library/window/ArdekWindowPub.h"

#include "library/lifecycle/ArdekLibrary.h"
#include "library/Globals.h"
#include "library/window/Window.h"

ArdekWindowPub::~ArdekWindowPub() = default;
const char* ArdekWindowPub::GetTitle() { return TheWindow->GetTitle(); }

int ArdekWindowPub::SetTitle(const char* title) {
    int r = TheWindow->SetTitle(title);
    TheWindow->ApplyMode(kModeMove, 0);
    return r;
}

int ArdekWindowPub::SetIconByName(const char* name) { return TheWindow->SetIconsByName(name, name); }
int ArdekWindowPub::SetIconsByName(const char* smallName, const char* largeName) {
    return TheWindow->SetIconsByName(smallName, largeName);
}
int ArdekWindowPub::SetIconByNumber(int number) { return TheWindow->SetIconsByNumber(number, number); }
int ArdekWindowPub::SetIconsByNumber(int smallNumber, int largeNumber) {
    return TheWindow->SetIconsByNumber(smallNumber, largeNumber);
}
int ArdekWindowPub::GetWidth(int client) { return TheWindow->GetWidth(client); }
int ArdekWindowPub::GetHeight(int client) { return TheWindow->GetHeight(client); }

int ArdekWindowPub::SetClientSize(int width, int height) {
    int r = TheWindow->SetClientSize(width, height);
    TheWindow->ApplyMode(kModeMove, 0);
    // The back buffer follows the new size; inside a frame the reset waits for the frame's present.
    if (TheLibrary->GetPhase() > kPhaseSetUp) TheLibrary->RequestDeviceReset();
    return r;
}

int ArdekWindowPub::GetX(int client) { return TheWindow->GetX(client); }
int ArdekWindowPub::GetY(int client) { return TheWindow->GetY(client); }

int ArdekWindowPub::SetPosition(int x, int y) {
    TheWindow->SetPosition(x, y);
    TheWindow->ApplyMode(kModeMove, 0);
    return 0;
}

HWND ArdekWindowPub::GetHandle() { return TheWindow->GetHandle(); }
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
int ArdekWindowPub::SetDropCallback(void (*callback)(int)) { return TheWindow->SetDropCallback(callback); }
const char* ArdekWindowPub::GetDroppedFile(int index) { return TheWindow->GetDroppedFile(index); }
#endif
