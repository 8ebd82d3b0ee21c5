#include "library/lifecycle/ArdekSystemPub.h"

#include "library/lifecycle/ArdekLibrary.h"
#include "library/Globals.h"

ArdekSystemPub::~ArdekSystemPub() = default;
double ArdekSystemPub::SetFrameRate(double rate) { return TheLibrary->SetFrameRate(rate); }
double ArdekSystemPub::GetMeasuredFrameRate() { return TheLibrary->GetMeasuredFrameRate() + 0.5; }
int ArdekSystemPub::WaitForNextFrame(int endFrame) { return TheLibrary->WaitForNextFrame(endFrame); }
int ArdekSystemPub::SetFrameWaitMode(int mode) { return TheLibrary->SetFrameWaitMode(mode); }
int ArdekSystemPub::GetDeviceState() { return TheLibrary->GetDeviceState(); }

int ArdekSystemPub::SetVerticalSync(int flag) {
    if (TheLibrary->GetPhase() > kPhaseConfigure) return -1;
    return TheLibrary->SetVerticalSync(flag);
}

#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
int ArdekSystemPub::SetFullScreenMode(int flag) { return TheLibrary->SetFullScreenMode(flag); }
#endif
void ArdekSystemPub::SetPauseWhenInactive(int flag) { TheLibrary->SetPauseWhenInactive(flag); }
int ArdekSystemPub::StartThread(int slot, int (*function)()) { return TheLibrary->StartThread(slot, function); }
int ArdekSystemPub::StartThreadWithArgument(int slot, int (*function)(void*), void* argument) {
    return TheLibrary->StartThreadWithArgument(slot, function, argument);
}
int ArdekSystemPub::StopThread(int slot) { return TheLibrary->StopThread(slot); }
HANDLE ArdekSystemPub::GetThreadHandle(int slot) { return TheLibrary->GetThreadHandle(slot); }
int ArdekSystemPub::WaitForThread(int slot, int milliseconds) { return TheLibrary->WaitForThread(slot, milliseconds); }
int ArdekSystemPub::HoldFrameEnd() { return TheLibrary->HoldFrameEnd(); }
int ArdekSystemPub::ReleaseFrameEnd() { return TheLibrary->ReleaseFrameEnd(); }
int ArdekSystemPub::WaitForClearCount(int count) { return TheLibrary->WaitForClearCount(count); }
int ArdekSystemPub::CreateNamedMutex(int slot) { return TheLibrary->CreateNamedMutex(slot); }
DWORD ArdekSystemPub::LockNamedMutex(int slot, DWORD milliseconds) {
    return TheLibrary->LockNamedMutex(slot, milliseconds);
}
int ArdekSystemPub::UnlockNamedMutex(int slot) { return TheLibrary->UnlockNamedMutex(slot); }
