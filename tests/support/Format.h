// printf into a string, for the logs of the recording facades and the messages of the game tests.
#pragma once
#include <string>

namespace game_test {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace game_test
