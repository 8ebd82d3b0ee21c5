// Start to the first presented frame, as the game benchmarks time it: each round a fresh process,
// forked before this one has started SDL, runs the program from its first line; at its first present
// the program sends the time since the fork and the child ends there.
#pragma once
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/support/BenchSupport.h"

namespace bench_support {

inline Clock::time_point g_forked;
inline int g_startPipe = -1;

// In the child: milliseconds since the fork.
inline double SinceFork() { return Ms(Clock::now() - g_forked); }

// In the child, at the first present: sends `ms` (-1 for a start that failed) and ends the process.
[[noreturn]] inline void SendStart(double ms) { _exit(write(g_startPipe, &ms, sizeof ms) == sizeof ms ? 0 : 1); }

// Runs `program` in a forked child; the milliseconds it sent, or -1 when it sent none or -1.
inline double StartOnce(const std::function<void()>& program) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        g_forked = Clock::now();
        g_startPipe = fds[1];
        program();
        _exit(1);  // the program ended before a present
    }
    close(fds[1]);
    double ms = -1;
    if (pid < 0 || read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return ms;
}

// One start a round; "median_ms", "max_ms" and "budget_ms". Register it first, so that its forks
// happen before the process has started SDL.
inline void TimeStarts(benchmark::State& state, const std::function<void()>& program, double budgetMs) {
    std::vector<double> starts;
    for (auto _ : state) {
        const double ms = StartOnce(program);
        if (ms < 0) {
            state.SkipWithError("the program did not reach its first present");
            return;
        }
        starts.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["median_ms"] = Median(starts);
    state.counters["max_ms"] = *std::max_element(starts.begin(), starts.end());
    state.counters["budget_ms"] = budgetMs;
}

}  // namespace bench_support
