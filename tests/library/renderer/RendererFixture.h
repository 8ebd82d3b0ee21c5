// A renderer on a real (headless) window, with its device, tables and one scene begun.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "library/renderer/DirectXDraw9.h"
#include "platform/device/Device.h"
#include "platform/device/Seams.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

// Opens the renderer's protected state to the tests.
struct RendererUnderTest : DirectXDraw9 {
    using DirectXDraw9::deviceMutex_;
    using DirectXDraw9::quad_;
    using DirectXDraw9::targetIsScreen_;
    using DirectXDraw9::targetTexture_;
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::window::ResetForTest();
        platform::device::seam::ClearSeam();
        platform::window::WNDCLASSEXA wc;
        wc.lpfnWndProc = platform::window::DefWindowProcA;
        wc.lpszClassName = "RENDERERTEST";
        platform::window::RegisterClassExA(&wc);
        window = platform::window::CreateWindowExA(0, "RENDERERTEST", "renderer", platform::window::WS_POPUP, 0, 0, 64,
                                                   48, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        r.Initialize(nullptr, 256, 1023, 256);
        r.SetWindowHandle(window);
    }
    void TearDown() override {
        r.ReleaseResources();
        r.ReleaseDevice();
        r.FreeFontTable();
        platform::device::seam::ClearSeam();
        platform::window::ResetForTest();
    }
    // Device of the given back-buffer size (0 x 0: the 64 x 48 client area), resources, a scene.
    void Start(int w = 0, int h = 0) {
        r.SetBackBufferSize(w, h);
        ASSERT_EQ(r.CreateDevice(1), 0);
        ASSERT_EQ(r.CreateResources(), 0);
        ASSERT_EQ(r.BeginScene(), 0);
    }
    platform::raster::Surface& Back() {
        std::shared_ptr<platform::device::DeviceSurface> bb;
        r.GetDevice()->GetBackBuffer(0, 0, platform::device::D3DBACKBUFFER_TYPE_MONO, &bb);
        return bb->Pixels();
    }
    uint32_t Pixel(int x, int y) { return Back().Pixel(x, y); }
    // A blank texture whose pixels are set by f(x, y).
    template <class F>
    void MakeTexture(TextureNumber n, int w, int h, F f) {
        ASSERT_EQ(r.CreateBlankTexture(n, w, h, 0), 0);
        auto& px = r.TextureEntry(n)->texture->Level0().Pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px.SetPixel(x, y, f(x, y));
    }
    static std::string Hex(uint32_t v) {
        char b[16];
        snprintf(b, sizeof b, "%08X", v);
        return b;
    }
    // The pixels of the back buffer (or a surface) that differ from want(x, y): a count and the first.
    template <class F>
    static std::string Differences(const platform::raster::Surface& s, F want) {
        int n = 0;
        std::string first;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                uint32_t w = want(x, y);
                if (s.Pixel(x, y) != w && n++ == 0)
                    first = " first (" + std::to_string(x) + "," + std::to_string(y) + ") got " + Hex(s.Pixel(x, y)) +
                            " want " + Hex(w);
            }
        return n ? std::to_string(n) + " pixels differ;" + first : "";
    }

    platform::window::HWND window = nullptr;
    RendererUnderTest r;
};
