// Frame pacing and the frame hold of the library object.
#include "library/lifecycle/ArdekLibrary.h"

#include "library/renderer/DirectXDraw9.h"
#include "library/Globals.h"

#include "platform/base/Clock.h"

using platform::base::Sleep;
using platform::base::TimeGetTime;

namespace {

// The measuring window of one wait function: kept for the whole run, separately per function.
struct MeasuringWindow {
    bool started = false;
    uint32_t start = 0;
    uint32_t frames = 0;
};
MeasuringWindow g_sleep_window;
MeasuringWindow g_loop_window;

// Steps shared by the sleeping and the looping wait. Returns due - elapsed as a signed amount
// (positive: time left before the next frame is due), with now and elapsed for the caller.
int64_t Measure(MeasuringWindow& w, double rate, double* measured, uint32_t* nowOut) {
    Sleep(0);
    uint32_t now = TimeGetTime();
    if (!w.started) {
        w.started = true;
        w.start = now;
        w.frames = 0;
    }
    uint32_t elapsed = now - w.start;  // unsigned: correct across the clock's wrap
    // No measurement yet within the first millisecond: the rate stays as it was (0 at first).
    if (measured && elapsed > 0) *measured = static_cast<double>(w.frames) / elapsed * 1000.0;
    if (elapsed >= 1000) {
        w.start = now;
        elapsed = 0;
        w.frames = 0;
    }
    ++w.frames;
    uint32_t due = static_cast<uint32_t>(static_cast<int64_t>(1000.0 / rate * w.frames));
    *nowOut = now;
    return static_cast<int64_t>(due) - static_cast<int64_t>(elapsed);
}

}  // namespace

void ResetFrameWaitWindows() {
    g_sleep_window = {};
    g_loop_window = {};
}

int WaitFrameSleep(double rate, double* measured) {
    uint32_t now;
    int64_t left = Measure(g_sleep_window, rate, measured, &now);
    if (left > 0) {
        Sleep(static_cast<uint32_t>(left));
        return static_cast<int>(left);
    }
    return 0;
}

int WaitFrameLoop(double rate, double* measured) {
    uint32_t now;
    int64_t left = Measure(g_loop_window, rate, measured, &now);
    uint32_t deadline = now + static_cast<uint32_t>(left) - 1u;
    int sleeps = 0;
    // Compared as a signed difference so that the clock's wrap never turns this into a long wait.
    while (left > 1 && static_cast<int32_t>(deadline - TimeGetTime()) > 0) {
        Sleep(1);
        ++sleeps;
    }
    return sleeps;
}

int WaitFrameNone(double, double*) { return 0; }

double ArdekLibrary::SetFrameRate(double rate) {
    // A rate that is not above 0 would make the waits divide by zero or run backwards: keep the old one.
    if (!(rate > 0.0)) return targetFrameRate_;
    targetFrameRate_ = rate;
    return rate;
}

double ArdekLibrary::GetMeasuredFrameRate() { return measuredFrameRate_; }

int ArdekLibrary::WaitForNextFrame(int endFrame) {
    if (endFrame) EndFrame();
    if (frameWait_) frameWait_(targetFrameRate_, &measuredFrameRate_);
    return 0;
}

int ArdekLibrary::SetFrameWaitMode(int mode) {
    if (mode == 0) frameWait_ = WaitFrameLoop;
    else if (mode == 2) frameWait_ = WaitFrameNone;
    else frameWait_ = WaitFrameSleep;
    return 0;
}

int ArdekLibrary::SetFrameWaitFunction(FrameWaitFunction function) {
    frameWait_ = function;
    return 0;
}

// The flag is kept also without a renderer: the run loop hands it to the renderer in set-up.
int ArdekLibrary::SetVerticalSync(int flag) {
    verticalSync_ = flag;
    if (!TheRenderer) return -1;
    SetFrameWaitMode(2);
    return flag;
}

int ArdekLibrary::BeginFrame() {
    TheRenderer->BeginScene();
    holdState_.store(1);
    return 0;
}

// The frame hold, with sequentially consistent atomics: the main thread announces that it leaves
// the frame (hold state 0) and only then tests the request; a worker sets the request and only then
// reads the state. Whichever comes second sees the other, so a worker that saw the main thread inside
// a frame is sure to be seen, and the main thread parks instead of presenting.
int ArdekLibrary::EndFrame() {
    // With no frame begun (hold state 0) there is nothing to hold.
    if (holdState_.load() != 0) {
        for (;;) {
            while (holdRequest_.load() != 0) {
                int s = holdState_.load();
                holdState_.store(s < 2 ? 2 : s + 1);
                Sleep(1);
            }
            holdState_.store(0);
            if (holdRequest_.load() == 0) break;
            // A worker asked after the test above but saw this frame as still open: honour it.
            holdState_.store(1);
        }
    }
    deviceState_ = TheRenderer->PresentScene();
    if (resetPending_) {
        resetPending_ = false;
        int r = TheRenderer->ResetDevice(1);
        if (r != 0 && deviceState_ == 0) deviceState_ = r;
    }
    return 0;
}

int ArdekLibrary::HoldFrameEnd() {
    while (holdState_.load() > 1) Sleep(1);
    holdRequest_.store(1);
    while (holdState_.load() == 0) Sleep(1);
    return 0;
}

int ArdekLibrary::ReleaseFrameEnd() {
    holdRequest_.store(0);
    return 0;
}

int ArdekLibrary::WaitForClearCount(int count) {
    while (TheRenderer->GetClearCount() < count) Sleep(1);
    return 0;
}
