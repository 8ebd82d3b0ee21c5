// What the game benchmarks share: milliseconds of a clock span, the median of a sample, the sums of
// two samples, and a working folder of their own with the game's data folders linked in, so a run
// never writes into the game's working folder.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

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

// A new folder /tmp/<name>_XXXXXX made the current one, holding a link to each named folder of
// runDir; removed again at the end. Stops the program when the folder cannot be made.
class WorkFolder {
public:
    WorkFolder(const char* name, const std::string& runDir, std::initializer_list<const char*> links) : name_(name) {
        std::string tmpl = std::string("/tmp/") + name + "_XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
        for (const char* sub : links) {
            const std::string from = runDir + "/" + sub;
            if (symlink(from.c_str(), (path_ + "/" + sub).c_str()) != 0) std::abort();
        }
        if (chdir(path_.c_str()) != 0) std::abort();
    }
    ~WorkFolder() {
        if (chdir("/") != 0) return;
        const std::string cmd = "rm -rf '" + path_ + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "%s: could not remove %s\n", name_, path_.c_str());
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    const char* name_;
    std::string path_;
};

}  // namespace bench_support
