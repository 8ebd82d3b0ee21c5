#include "library/lifecycle/ArdekLibrary.h"
#include "library/window/ArdekWindowPub.h"
#include "library/Globals.h"
#include "library/window/Window.h"
#include "tests/support/TestGame.h"

#include "platform/window/Seams.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw = platform::window;

namespace {

RECT Frame(DWORD style) {
    RECT r{0, 0, 0, 0};
    pw::AdjustWindowRectEx(&r, style, false, 0);
    return r;
}

TEST(WindowObject, NewWindowHasTheOuterSizeOfA640By480ClientArea) {
    Window w;
    RECT f = Frame(0x10CB0000u);
    EXPECT_EQ(w.GetWidth(0), 640 + (f.right - f.left));
    EXPECT_EQ(w.GetHeight(0), 480 + (f.bottom - f.top));
    EXPECT_GT(w.GetWidth(0), 640);
    EXPECT_STREQ(w.GetTitle(), "Window");
    EXPECT_STREQ(w.GetWindowClassName(), "ARDEKWINDOW");
    EXPECT_EQ(w.GetStyle(), 0x10CB0000u);
}

TEST(WindowObject, GeometryTable) {
    struct Case {
        int w, h;
        int expectW, expectH, result;
    } cases[] = {{0, 300, 640, 300, 1}, {800, 0, 800, 480, 2}, {0, 0, 640, 480, 0}, {320, 200, 320, 200, 3}};
    for (auto c : cases) {
        Window w;
        EXPECT_EQ(w.SetOuterSize(c.w, c.h), c.result) << c.w << "x" << c.h;
        EXPECT_EQ(w.GetWidth(0), c.expectW);
        EXPECT_EQ(w.GetHeight(0), c.expectH);
    }
}

TEST(WindowObject, WindowTypesAndTitles) {
    Window w;
    struct Case {
        int type;
        DWORD style;
    } types[] = {{2, 0x10CF0000u}, {3, 0x90000000u}, {1, 0x10CB0000u},
                 {0, 0x10CB0000u}, {6, 0x10CB0000u}, {5, 0x90000000u}};
    for (auto c : types) {
        w.SetWindowType(c.type);
        EXPECT_EQ(w.GetStyle(), c.style) << c.type;
    }
    std::string t255(255, 'a'), t256(256, 'a');
    EXPECT_EQ(w.SetTitle(t255.c_str()), 0);
    EXPECT_EQ(w.SetTitle(t256.c_str()), 1);
    EXPECT_EQ(std::string(w.GetTitle()), t255);
    EXPECT_EQ(w.SetTitle(nullptr), 1);
}

TEST(WindowObject, RestoreWithoutSaveChangesNothing) {
    Window w;
    w.SetPosition(10, 20);
    w.RestoreState();
    EXPECT_EQ(w.GetX(0), 10);
    w.SaveState();
    w.SetPosition(50, 60);
    w.SetWindowType(5);
    w.RestoreState();
    EXPECT_EQ(w.GetX(0), 10);
    EXPECT_EQ(w.GetY(0), 20);
    EXPECT_EQ(w.GetStyle(), 0x10CB0000u);
}

TEST(WindowRun, JapaneseTitleReachesTheWindowAsUtf8) {
    testgame::LibraryScope lib;
    std::string shown;
    auto& h = testgame::Get();
    h.configure = [] {
        WindowFacade->SetTitle("\x83\x51\x81\x5B\x83\x80");
        return 0;
    };  // "ゲーム" in CP932
    h.load = [&] {
        shown = pw::GetWindowTitleUtf8(WindowFacade->GetHandle());
        return 0;
    };
    lib.Run();
    EXPECT_EQ(shown, "ゲーム");
}

TEST(WindowRun, ApplyModeThreeOnAMissingDisplayCoversThePrimaryDesktopOnTop) {
    testgame::LibraryScope lib;
    RECT client{};
    auto& h = testgame::Get();
    h.load = [&] {
        TheWindow->ApplyMode(3, 99);
        pw::GetClientRect(TheWindow->GetHandle(), &client);
        return 0;
    };
    lib.Run();
    RECT desk;
    ASSERT_TRUE(pw::GetClientRect(pw::GetDesktopWindow(), &desk));
    EXPECT_EQ(TheWindow->GetX(0), 0);
    EXPECT_EQ(TheWindow->GetY(0), 0);
    EXPECT_EQ(client.right, desk.right);
    EXPECT_EQ(client.bottom, desk.bottom);
}

std::vector<std::string> g_dropped;
int g_drop_count = -1;
void OnDrop(int count) {
    g_drop_count = count;
    for (int i = -1; i <= count; ++i) {
        const char* n = WindowFacade->GetDroppedFile(i);
        g_dropped.push_back(n ? n : "(null)");
    }
}

TEST(WindowRun, DropOfThreeFilesWithAndWithoutACallback) {
    for (bool withCallback : {true, false}) {
        testgame::LibraryScope lib;
        g_dropped.clear();
        g_drop_count = -1;
        std::string longName(300, 'x');
        pw::ScriptDrop(1, {"a.dat", "b.dat", longName});
        pw::ScriptClose(3);
        auto& h = testgame::Get();
        h.configure = [&] {
            if (withCallback) WindowFacade->SetDropCallback(OnDrop);
            return 0;
        };
        h.frame = [] { return 0; };
        lib.Run();
        if (withCallback) {
            EXPECT_EQ(g_drop_count, 3);
            EXPECT_EQ(g_dropped,
                      (std::vector<std::string>{"(null)", "a.dat", "b.dat", std::string(259, 'x'), "(null)"}));
        } else {
            EXPECT_EQ(g_drop_count, -1);
        }
        EXPECT_EQ(WindowFacade->GetDroppedFile(0), nullptr);
    }
}

TEST(WindowRun, ActivationFollowsFocusAndTheScreenSaverIsRefusedUnlessAllowed) {
    {
        testgame::LibraryScope lib;
        std::vector<int> active;
        pw::ScriptActivate(2, false);
        pw::ScriptActivate(4, true);
        pw::ScriptClose(6);
        auto& h = testgame::Get();
        h.configure = [] {
            TheLibrary->SetPauseWhenInactive(0);
            return 0;
        };
        h.frame = [&] {
            active.push_back(TheLibrary->IsActive());
            return 0;
        };
        lib.Run();
        EXPECT_EQ(active, (std::vector<int>{1, 1, 0, 0, 1, 1, 1}));
        EXPECT_FALSE(pw::ScreenSaverAllowed());
    }
    testgame::LibraryScope lib2;
    pw::ScriptClose(2);
    testgame::Get().configure = [] {
        TheLibrary->SetScreenSaverAllowed(1);
        return 0;
    };
    testgame::Get().frame = [] { return 0; };
    lib2.Run();
    EXPECT_TRUE(pw::ScreenSaverAllowed());
}

}  // namespace
