// The library object: the program's whole life (entry point, run loop, frame pacing, worker threads,
// named mutexes, frame hold). One instance, TheLibrary. Main thread, except the operations marked
// "worker" (HoldFrameEnd, ReleaseFrameEnd, WaitForClearCount and the mutex operations).
#pragma once
#include "library/WinTypes.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform::base {
class WorkerThread;
class NamedMutex;
}  // namespace platform::base

struct WorkerTicket;

// One worker-thread slot.
struct WorkerThreadRecord {
    int index = 0;
    std::atomic<HANDLE> thread{nullptr};  // nonzero exactly while the slot's thread runs
    int (*function)() = nullptr;
    int (*functionWithArgument)(void*) = nullptr;
    void* argument = nullptr;
    DWORD threadId = 0;
    int hasArgument = 0;
    std::shared_ptr<platform::base::WorkerThread> worker;  // keeps the running thread's state
    std::shared_ptr<WorkerTicket> ticket;
};

using FrameWaitFunction = int (*)(double targetRate, double* measuredRate);

// The frame-wait functions (FrameWaitMode 1 or any other value, 0, 2).
int WaitFrameSleep(double targetRate, double* measuredRate);
int WaitFrameLoop(double targetRate, double* measuredRate);
int WaitFrameNone(double targetRate, double* measuredRate);
// Starts the measuring windows of WaitFrameSleep and WaitFrameLoop anew (tests only).
void ResetFrameWaitWindows();

// The window procedure of the library's window class.
LRESULT WindowProcedure(HWND, UINT message, WPARAM, LPARAM);

// LifecyclePhase, read with ArdekLibrary::GetPhase: it only grows.
enum LifecyclePhase : int {
    kPhaseMade = 0,       // object made, Run not yet started (constructor)
    kPhaseConfigure = 1,  // GameConfigure
    kPhaseSetUp = 2,      // threads, network, window, device, input and sound set up; stays if Run fails
    kPhaseLoad = 3,       // GameLoad
    kPhaseMainLoop = 4,   // the main loop
    kPhaseRelease = 5,    // GameRelease
    kPhaseShutDown = 6,   // threads, mutexes, renderer and sounds shut down
    kPhaseDestroyed = 7,  // object being destroyed (destructor)
};

class ArdekLibrary {
public:
    static constexpr int kThreadSlots = 16;        // slots 0..15; a start on any other slot is refused
    static constexpr int kMutexSlots = 16;         // slots 0..15; others refused
    static constexpr uint32_t kStopWaitMs = 2000;  // bounded wait for a stopped worker to end

    ArdekLibrary();
    virtual ~ArdekLibrary();
    virtual int Initialize(HINSTANCE instance);
    virtual int CreateThreadTable();
    virtual void SetRunning(int running);
    virtual HINSTANCE GetInstanceHandle();
    virtual double SetFrameRate(double rate);
    virtual double GetMeasuredFrameRate();
    virtual int WaitForNextFrame(int endFrame);
    virtual int SetFrameWaitMode(int mode);
    virtual int SetFrameWaitFunction(FrameWaitFunction function);
    virtual int SetDeviceResetCallback(void (*callback)());
    virtual int Run(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int cmdShow);
    virtual int GetDeviceState();
    virtual int GetPhase();
    virtual int SetVerticalSync(int flag);
    virtual int SetFullScreenMode(int flag);
    virtual void SetPauseWhenInactive(int flag);
    virtual int GetPauseWhenInactive();
    virtual void SetActive(int flag);
    virtual int IsActive();
    virtual void SetScreenSaverAllowed(int flag);
    virtual int IsScreenSaverAllowed();
    virtual int StartThread(int slot, int (*function)());
    virtual int StartThreadWithArgument(int slot, int (*function)(void*), void* argument);
    virtual int RunThreadSlot(WorkerThreadRecord* record);
    virtual int StopThread(int slot);
    virtual HANDLE GetThreadHandle(int slot);
    virtual int WaitForThread(int slot, int milliseconds);
    virtual int HoldFrameEnd();
    virtual int ReleaseFrameEnd();
    virtual int WaitForClearCount(int count);
    virtual int CreateNamedMutex(int slot);
    virtual DWORD LockNamedMutex(int slot, DWORD milliseconds);
    virtual int UnlockNamedMutex(int slot);
    virtual int CloseNamedMutex(int slot);
    virtual int BeginFrame();
    virtual int EndFrame();

    // A device reset asked for by a new client size or a switch of full screen. Inside a frame it is
    // carried out after the frame's present; outside a frame at once.
    void RequestDeviceReset();
    int GetHoldState() const { return holdState_.load(); }
    // Whether a stopped worker did not end in time and runs on: it may still reach every object
    // through the globals, so none of them may be freed under it.
    bool WorkerLeftRunning() const { return workerLeftRunning_; }
    int GetTargetVerticalSync() const { return verticalSync_; }
    double GetTargetFrameRate() const { return targetFrameRate_; }
    FrameWaitFunction GetFrameWaitFunction() const { return frameWait_; }

private:
    int StartThreadRecord(int slot, int (*function)(), int (*functionWithArgument)(void*), void* argument);
    std::shared_ptr<platform::base::NamedMutex> MutexInSlot(int slot);
    void ShutDown();

    std::atomic<int> running_{1};
    int deviceState_ = 0;
    double targetFrameRate_ = 60.0;
    double measuredFrameRate_ = 0.0;
    int pauseWhenInactive_ = 1;
    int active_ = 1;
    HINSTANCE instance_ = nullptr;
    int phase_ = kPhaseMade;
    int verticalSync_ = 0;
    unsigned threadSlotCount_ = kThreadSlots;
    WorkerThreadRecord* threadTable_ = nullptr;
    FrameWaitFunction frameWait_ = nullptr;
    void (*deviceResetCallback_)() = nullptr;
    std::atomic<int> holdState_{0};
    std::atomic<int> holdRequest_{0};
    std::shared_ptr<platform::base::NamedMutex> mutexes_[kMutexSlots];  // under mutexSlotGuard_
    std::mutex mutexSlotGuard_;
    char mutexNames_[kMutexSlots][16] = {};
    int screenSaverAllowed_ = 0;
    bool resetPending_ = false;
    bool workerLeftRunning_ = false;
    bool fullScreenInForce_ = false;
};
