// The headless harness for tests: Headless with its stops made test failures. A whole-program
// run that the watch had to end (its frame limit, SIGTERM) fails the test with where it was, and so
// does a run of frames that reaches its limit before its condition holds.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>
#include <utility>

#include "tests/support/Headless.h"

namespace game_test {

class Harness : public Headless {
public:
    explicit Harness(HeadlessOptions options = {}) : Headless(std::move(options)) {}
    // Runs the whole program (its main, or the library's run loop) to its end; its result.
    template <class Program>
    int Run(Program&& program, std::source_location at = std::source_location::current()) {
        const int result = program();
        if (!Stopped().empty())
            ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
                << "the program did not end by itself: " << Stopped();
        return result;
    }
};

// Frames of a game's code run by a test: a limit reached fails the test.
class TestFrames : public Frames {
public:
    explicit TestFrames(std::function<int()> step, std::function<std::string()> where = {})
        : Frames(std::move(step), std::move(where)) {
        fail = [](const std::string& message) { ADD_FAILURE() << message; };
    }
};

}  // namespace game_test
