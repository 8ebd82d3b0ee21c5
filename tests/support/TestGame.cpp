#include "tests/support/TestGame.h"

#include "tests/support/LibraryProgram.h"
#include "library/Globals.h"

#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace testgame {

Hooks& Get() {
    static Hooks h;
    return h;
}

void Reset() { Get() = Hooks{}; }

LibraryScope::LibraryScope() {
    platform::window::ResetForTest();
    platform::window::SelectEventDriver("scripted");
    program_ = std::make_unique<game_test::LibraryProgram<>>();
}

LibraryScope::~LibraryScope() {
    program_.reset();
    platform::window::ResetForTest();
    Reset();
}

int LibraryScope::Run() { return (*program_)(); }

}  // namespace testgame

int GameConfigure() {
    auto& h = testgame::Get();
    return h.configure ? h.configure() : 0;
}
int GameLoad() {
    auto& h = testgame::Get();
    return h.load ? h.load() : 0;
}
int GameFrame() {
    auto& h = testgame::Get();
    return h.frame ? h.frame() : 1;
}
void GameRelease() {
    auto& h = testgame::Get();
    if (h.release) h.release();
}
