// What the game benchmarks share: milliseconds of a clock span, the median of a sample, the sums of
// two samples, and the headless harness in a work folder of their own.
#pragma once
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Headless.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The median: the middle value, or the mean of the two middle ones; 0 for no values.
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The sums of two samples, value by value (as many as the shorter holds).
inline std::vector<double> Sums(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> s(std::min(a.size(), b.size()));
    for (size_t i = 0; i < s.size(); ++i) s[i] = a[i] + b[i];
    return s;
}

// The harness for a benchmark: a work folder /tmp/<name>_test_XXXXXX holding a link to each named
// entry of runDir, so a run never writes into the game's working folder; the system clock runs.
inline game_test::HeadlessOptions Layout(const char* name, const std::string& runDir, std::vector<std::string> links) {
    game_test::HeadlessOptions o;
    o.name = name;
    o.linkFrom = runDir;
    o.links = std::move(links);
    o.manualClock = false;
    return o;
}

}  // namespace bench_support
