// Text helpers of the game tests: printf into a string, for the logs of the recording facades and
// the messages of the tests, and a log's entries of one kind.
#pragma once
#include <cstdarg>
#include <string>
#include <vector>

namespace game_test {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatList(const char* fmt, va_list ap) __attribute__((format(printf, 1, 0)));

// The entries of `log` that begin with `op`, in order.
std::vector<std::string> StartingWith(const std::vector<std::string>& log, const std::string& op);

}  // namespace game_test
