// The lines a recording stand-in writes, one a call, and the picks a test makes of them.
#pragma once
#include <cstdarg>
#include <string>
#include <vector>

#include "tests/support/Format.h"

namespace game_test {

struct CallLog {
    std::vector<std::string> log;

    // The lines that begin with `op` (an operation's name, or a name and its first arguments).
    std::vector<std::string> Of(const std::string& op) const {
        std::vector<std::string> out;
        for (const std::string& s : log)
            if (s == op || s.compare(0, op.size() + 1, op + ' ') == 0) out.push_back(s);
        return out;
    }
    // The lines recorded since the last Take, which starts the next ones.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

protected:
    // Records one call, formatted as printf does.
    void Put(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        va_list ap;
        va_start(ap, fmt);
        log.push_back(FormatList(fmt, ap));
        va_end(ap);
    }
};

}  // namespace game_test
