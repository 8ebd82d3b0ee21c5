// A window stand-in for the game tests that records the title and icon it is given. Header only,
// so each game's tests build it against their own edition of the library.
#pragma once
#include <string>
#include <vector>

#include "library/Ardek.h"

namespace game_test {

class WindowLog : public ArdekWindowPub {
public:
    int SetTitle(const char* title) override {
        log.push_back(std::string("title ") + title);
        return 0;
    }
    int SetIconByName(const char* name) override {
        log.push_back(std::string("icon ") + name);
        return 0;
    }
    std::vector<std::string> log;
};

}  // namespace game_test
