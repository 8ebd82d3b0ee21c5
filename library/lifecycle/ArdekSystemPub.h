// The system facade: the frame, worker threads, the frame hold and named mutexes of the library
// object, for games. Forwards to TheLibrary; adds only the rules noted below.
#pragma once
#include "library/Edition.h"
#include "library/WinTypes.h"

class ArdekSystemPub {
public:
    virtual ~ArdekSystemPub();
    virtual double SetFrameRate(double rate);
    virtual double GetMeasuredFrameRate();  // the measured rate + 0.5
    virtual int WaitForNextFrame(int endFrame);
    virtual int SetFrameWaitMode(int mode);
    virtual int GetDeviceState();
    virtual int SetVerticalSync(int flag);  // only in phases 0 and 1; -1 afterwards
#if ARDEK_EDITION != ARDEK_EDITION_FENDRO   // the saucer program's edition lacks it
    virtual int SetFullScreenMode(int flag);
#endif
    virtual void SetPauseWhenInactive(int flag);
    virtual int StartThread(int slot, int (*function)());
    virtual int StartThreadWithArgument(int slot, int (*function)(void*), void* argument);
    virtual int StopThread(int slot);
    virtual HANDLE GetThreadHandle(int slot);
    virtual int WaitForThread(int slot, int milliseconds);
    virtual int HoldFrameEnd();
    virtual int ReleaseFrameEnd();
    virtual int WaitForClearCount(int count);
    virtual int CreateNamedMutex(int slot);
    virtual DWORD LockNamedMutex(int slot, DWORD milliseconds);
    virtual int UnlockNamedMutex(int slot);
};
