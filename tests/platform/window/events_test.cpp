// The table of event drivers: chosen by name only; choosing the scripted one starts its pumps anew.
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace w = platform::window;

namespace {

TEST(EventDrivers, ChosenByNameOnlyAndAnUnknownNameChangesNothing) {
    w::ResetForTest();
    ASSERT_TRUE(w::SelectEventDriver("sdl"));
    EXPECT_EQ(std::string(w::CurrentEventDriver()), "sdl");
    for (const char* bad : {"", "SDL", "script", "disk", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(w::SelectEventDriver(bad)) << (bad ? bad : "null");
        EXPECT_EQ(std::string(w::CurrentEventDriver()), "sdl");
    }
    ASSERT_TRUE(w::SelectEventDriver("scripted"));
    EXPECT_EQ(std::string(w::CurrentEventDriver()), "scripted");
    w::SelectEventDriver("sdl");
}

TEST(EventDrivers, ChoosingTheScriptedDriverForgetsTheScriptAndCountsPumpsFromZero) {
    w::ResetForTest();
    ASSERT_TRUE(w::SelectEventDriver("scripted"));
    w::WNDCLASSEXA wc;
    wc.lpfnWndProc = w::DefWindowProcA;
    wc.lpszClassName = "EVENTSTEST";
    ASSERT_TRUE(w::RegisterClassExA(&wc));
    w::HWND h =
        w::CreateWindowExA(0, "EVENTSTEST", "events", w::WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    w::MSG m;
    w::PeekMessageA(&m);
    w::PeekMessageA(&m);
    EXPECT_EQ(w::ScriptPumpCount(), 2u);
    w::ScriptClose(0);  // forgotten by the new selection below
    ASSERT_TRUE(w::SelectEventDriver("scripted"));
    EXPECT_EQ(w::ScriptPumpCount(), 0u);
    w::ScriptClose(1);
    EXPECT_FALSE(w::PeekMessageA(&m));  // pump 0: the close of the old script is gone
    ASSERT_TRUE(w::PeekMessageA(&m));   // pump 1
    EXPECT_EQ(m.message, static_cast<uint32_t>(w::WM_CLOSE));
    EXPECT_EQ(m.hwnd, h);
    w::ResetForTest();
    w::SelectEventDriver("sdl");
}

}  // namespace
