// A popup window of a given client size on SDL's offscreen video driver, whose shown pixels are read
// back from its surface: the fixture of the presenter tests.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/window/NativeAccess.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace window_test {

namespace w = platform::window;

class ShownWindow : public ::testing::Test {
protected:
    ShownWindow(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        w::ResetForTest();
        w::WNDCLASSEXA wc;
        wc.lpfnWndProc = w::DefWindowProcA;
        wc.lpszClassName = "SHOWNWINDOWTEST";
        ASSERT_TRUE(w::RegisterClassExA(&wc));
        w::RECT r{0, 0, width_, height_};
        w::AdjustWindowRectEx(&r, w::WS_POPUP, false, 0);
        hwnd = w::CreateWindowExA(0, "SHOWNWINDOWTEST", "shown", w::WS_POPUP, 0, 0, r.right - r.left, r.bottom - r.top,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override { w::ResetForTest(); }

    // The window's pixel at (x, y) as 0xRRGGBB.
    uint32_t Shown(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(w::SdlWindowOf(hwnd));
        if (!s) return 0xDEADBEEF;
        uint32_t raw =
            *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
        uint8_t r, g, b;
        SDL_GetRGB(raw, s->format, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }

    w::HWND hwnd = nullptr;

private:
    int width_, height_;
};

}  // namespace window_test
