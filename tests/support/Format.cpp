#include "tests/support/Format.h"

#include <cstdarg>
#include <cstdio>

namespace game_test {

std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string out = FormatList(fmt, ap);
    va_end(ap);
    return out;
}

std::string FormatList(const char* fmt, va_list ap) {
    va_list again;
    va_copy(again, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, ap);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&out[0], out.size(), fmt, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

std::vector<std::string> StartingWith(const std::vector<std::string>& log, const std::string& op) {
    std::vector<std::string> out;
    for (const std::string& s : log)
        if (s.compare(0, op.size(), op) == 0) out.push_back(s);
    return out;
}

}  // namespace game_test
