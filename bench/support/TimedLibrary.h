// What the benchmarks of the library's games share: the library object that times each frame, run
// headless on scripted events, and the report of its frame times.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "library/Ardek.h"
#include "library/lifecycle/ArdekLibrary.h"
#include "tests/support/LibraryProgram.h"

namespace bench_support {

// The library object with the frame timed: from the start of BeginFrame to the start of the
// present, and the present itself. The frame wait is left out, so frames follow at once. Steer()
// runs before each frame of the main loop; once it sets timing_, frames are counted, and the run
// ends after `frames` of them (Measured() is called first).
class TimedLibrary : public ArdekLibrary {
public:
    std::vector<double> frameMs, presentMs;

    explicit TimedLibrary(int frames) : frames_(frames) {}

    int BeginFrame() override {
        if (GetPhase() == kPhaseMainLoop) Steer();
        start_ = Clock::now();
        return ArdekLibrary::BeginFrame();
    }

    int WaitForNextFrame(int endFrame) override {
        const Clock::time_point drawn = Clock::now();
        if (endFrame) EndFrame();
        if (timing_) {
            frameMs.push_back(Ms(drawn - start_));
            presentMs.push_back(Ms(Clock::now() - drawn));
            if (static_cast<int>(frameMs.size()) >= frames_) {
                Measured();
                SetRunning(0);
            }
        }
        return 0;
    }

protected:
    virtual void Steer() = 0;
    virtual void Measured() {}

    bool timing_ = false;

private:
    int frames_;
    Clock::time_point start_;
};

// A library object of type L made with args and run to its end on the headless harness (a Headless
// guard must be up); deleted again at the end of scope.
template <class L>
class HeadlessRun {
public:
    template <class... Args>
    explicit HeadlessRun(Args&&... args) : program_(std::forward<Args>(args)...) {
        program_();
    }
    L* operator->() const { return program_.operator->(); }

private:
    game_test::LibraryProgram<L> program_;
};

// Each iteration given the time of one frame in turn; "median_ms", "max_ms" and "budget_ms".
inline void ReportFrames(benchmark::State& state, const std::vector<double>& ms, double budgetMs) {
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(ms[i++ % ms.size()] / 1000.0);
    state.counters["median_ms"] = Median(ms);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["budget_ms"] = budgetMs;
}

}  // namespace bench_support
