// The saucer program's window: it takes no dropped files, and its own window-type and mode tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/Globals.h"
#include "library/window/Window.h"
#include "platform/window/Seams.h"
#include "tests/support/TestGame.h"

namespace {

namespace pw = platform::window;

int dropsSeen = 0;
void CountDrop(int) { ++dropsSeen; }

TEST(FendroWindow, DroppedFilesNeverReachTheProgram) {
    testgame::Reset();
    testgame::LibraryScope library;
    dropsSeen = 0;
    int frames = 0;
    uint32_t dropAt = 0;
    testgame::Get().load = [&] {
        TheWindow->SetDropCallback(CountDrop);  // even a callback set on the window itself
        dropAt = pw::ScriptPumpCount() + 2;
        pw::ScriptDrop(dropAt, {"a.png", "b.txt"});
        return 0;
    };
    testgame::Get().frame = [&] { return ++frames < 10 ? 0 : 1; };
    EXPECT_EQ(library.Run(), 0);
    EXPECT_EQ(frames, 10);
    EXPECT_GT(pw::ScriptPumpCount(), dropAt);  // the drop was offered
    EXPECT_EQ(dropsSeen, 0);
}

TEST(FendroWindow, WindowTypeTable) {
    testgame::Reset();
    testgame::LibraryScope library;
    struct Case {
        int type;
        DWORD style;
    } cases[] = {{1, 0x10CB0000u}, {2, 0x10CF0000u}, {3, 0x90000000u}, {4, 0x90000000u},
                 {5, 0x12345678u}, {0, 0x12345678u}, {6, 0x12345678u}};
    for (const Case& c : cases) {
        TheWindow->SetStyle(0x12345678u);
        TheWindow->SetWindowType(c.type);
        EXPECT_EQ(TheWindow->GetStyle(), c.style) << "type " << c.type;
    }
}

TEST(FendroWindow, ModeTable) {
    testgame::Reset();
    testgame::LibraryScope library;
    struct Case {
        int mode;
        DWORD style;  // stored afterwards
        bool moved;   // to the stored position and size, keeping its style
    } cases[] = {
        {0, 0x10CB0000u, true},  {4, 0x10CB0000u, true},
        {5, 0x10CB0000u, true},  {static_cast<int>(0x90000000u), 0x90000000u, false},
        {2, 0x10CF0000u, false},
    };
    std::vector<std::string> failures;
    testgame::Get().frame = [&] {
        for (const Case& c : cases) {
            TheWindow->SetWindowType(1);
            TheWindow->ApplyMode(1, 0);
            TheWindow->SetPosition(40, 30);
            TheWindow->SetOuterSize(300, 200);
            const int result = TheWindow->ApplyMode(c.mode, 0);
            RECT r{};
            pw::GetWindowRect(TheWindow->GetHandle(), &r);
            const bool moved = r.left == 40 && r.top == 30 && r.right - r.left == 300 && r.bottom - r.top == 200;
            if (TheWindow->GetStyle() != c.style || (c.moved && (!moved || result != 0)))
                failures.push_back("mode " + std::to_string(c.mode));
        }
        return 1;
    };
    EXPECT_EQ(library.Run(), 0);
    EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace
