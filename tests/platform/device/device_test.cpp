// The Direct3D-9-like device: creation, states by number, targets, clears, drawing, copies, present,
// lost-device behaviour through the test seam, and texture creation from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Seams.h"
#include "platform/device/Line.h"
#include "platform/window/Seams.h"
#include "platform/window/Window.h"

namespace d = platform::device;
namespace pw = platform::window;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::ResetForTest();
        d::seam::ClearSeam();
        pw::WNDCLASSEXA wc;
        wc.lpfnWndProc = pw::DefWindowProcA;
        wc.lpszClassName = "DEVICETEST";
        pw::RegisterClassExA(&wc);
        window = pw::CreateWindowExA(0, "DEVICETEST", "device", pw::WS_POPUP | pw::WS_VISIBLE, 0, 0, 64, 48, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        d3d = d::Direct3DCreate9(d::D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
    }
    void TearDown() override {
        device.reset();
        d3d.reset();
        d::seam::ClearSeam();
        pw::ResetForTest();
    }
    d::PresentParameters Windowed(uint32_t w = 0, uint32_t h = 0) {
        d::PresentParameters p;
        p.BackBufferWidth = w;
        p.BackBufferHeight = h;
        p.BackBufferCount = 1;
        p.SwapEffect = d::D3DSWAPEFFECT_COPY;
        p.Windowed = 1;
        p.PresentationInterval = d::D3DPRESENT_INTERVAL_IMMEDIATE;
        return p;
    }
    void Create(d::PresentParameters p) {
        ASSERT_EQ(d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, window, d::D3DCREATE_MULTITHREADED, &p, &device), d::D3D_OK);
    }
    std::shared_ptr<d::DeviceSurface> BackBuffer() {
        std::shared_ptr<d::DeviceSurface> bb;
        EXPECT_EQ(device->GetBackBuffer(0, 0, d::D3DBACKBUFFER_TYPE_MONO, &bb), d::D3D_OK);
        return bb;
    }
    // A filled quad over pixels [x, x+w) x [y, y+h) of the current target, with the centre offset.
    d::HRESULT FillQuad(int x, int y, int w, int h, uint32_t c) {
        float l = x - 0.5f, t = y - 0.5f;
        platform::raster::Vertex v[4];
        float xs[4] = {l, l + w, l, l + w}, ys[4] = {t, t, t + h, t + h};
        for (int i = 0; i < 4; ++i) {
            v[i].x = xs[i];
            v[i].y = ys[i];
            v[i].z = 0.5f;
            v[i].color = c;
        }
        device->SetFVF(d::kScreenVertexFormat);
        return device->DrawPrimitiveUP(d::D3DPT_TRIANGLESTRIP, 2, v, d::kScreenVertexStride);
    }

    pw::HWND window = nullptr;
    std::unique_ptr<d::Direct3D> d3d;
    std::unique_ptr<d::Device> device;
};

}  // namespace

TEST_F(DeviceTest, CreationSizesTheBackBuffer) {
    struct Case {
        const char* name;
        uint32_t w, h;
        uint32_t ew, eh;
    } cases[] = {{"0 x 0 takes the client area", 0, 0, 64, 48}, {"a requested size", 320, 200, 320, 200}};
    for (const Case& c : cases) {
        d::PresentParameters p = Windowed(c.w, c.h);
        std::unique_ptr<d::Device> dev;
        ASSERT_EQ(d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, window, d::D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &dev),
                  d::D3D_OK);
        EXPECT_EQ(p.BackBufferWidth, c.ew) << c.name;
        EXPECT_EQ(p.BackBufferHeight, c.eh) << c.name;
        EXPECT_EQ(p.BackBufferFormat, d::D3DFMT_X8R8G8B8) << c.name;
        EXPECT_EQ(dev->GetPresentParameters().BackBufferWidth, c.ew);
        std::shared_ptr<d::DeviceSurface> bb;
        ASSERT_EQ(dev->GetBackBuffer(0, 0, d::D3DBACKBUFFER_TYPE_MONO, &bb), d::D3D_OK);
        EXPECT_EQ(bb->GetDesc().Width, c.ew);
        EXPECT_EQ(bb->GetDesc().Format, d::D3DFMT_X8R8G8B8);
        EXPECT_EQ(dev->GetCreationParameters().BehaviorFlags, d::D3DCREATE_HARDWARE_VERTEXPROCESSING);
    }
    d::PresentParameters p = Windowed();
    std::unique_ptr<d::Device> none;
    EXPECT_EQ(d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, nullptr, 0, &p, &none), d::D3DERR_INVALIDCALL);
    d::seam::RefuseDevices(2);
    EXPECT_EQ(d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, window, 0, &p, &none), d::D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CreateDevice(0, d::D3DDEVTYPE_HAL, window, 0, &p, &none), d::D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CreateDevice(0, d::D3DDEVTYPE_REF, window, 0, &p, &none), d::D3D_OK);
    EXPECT_EQ(d::Direct3DCreate9(31), nullptr);
    d::seam::FailDirect3DCreate();
    EXPECT_EQ(d::Direct3DCreate9(d::D3D_SDK_VERSION), nullptr);
    EXPECT_NE(d::Direct3DCreate9(d::D3D_SDK_VERSION), nullptr);
}

TEST_F(DeviceTest, StatesByNumberStartAtDefaultsAndResetRestoresThem) {
    Create(Windowed());
    struct Default {
        uint32_t state, value;
    } renderDefaults[] = {
        {d::D3DRS_ALPHABLENDENABLE, 0},
        {d::D3DRS_SRCBLEND, d::D3DBLEND_ONE},
        {d::D3DRS_DESTBLEND, d::D3DBLEND_ZERO},
        {d::D3DRS_BLENDOP, 1},
        {d::D3DRS_SEPARATEALPHABLENDENABLE, 0},
        {d::D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
        {d::D3DRS_CULLMODE, d::D3DCULL_CCW},
        {d::D3DRS_LIGHTING, 1},
        {d::D3DRS_SRCBLENDALPHA, d::D3DBLEND_ONE},
    };
    for (const Default& c : renderDefaults) {
        uint32_t v = 12345;
        ASSERT_EQ(device->GetRenderState(c.state, &v), d::D3D_OK);
        EXPECT_EQ(v, c.value) << "render state " << c.state;
    }
    uint32_t v = 0;
    device->GetTextureStageState(0, d::D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, d::D3DTOP_MODULATE);
    device->GetTextureStageState(0, d::D3DTSS_ALPHAOP, &v);
    EXPECT_EQ(v, d::D3DTOP_SELECTARG1);
    device->GetTextureStageState(1, d::D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, d::D3DTOP_DISABLE);
    device->GetSamplerState(0, d::D3DSAMP_MAGFILTER, &v);
    EXPECT_EQ(v, d::D3DTEXF_POINT);
    EXPECT_EQ(device->SetRenderState(d::kRenderStateCount, 1), d::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTextureStageState(d::kStageCount, 1, 1), d::D3DERR_INVALIDCALL);

    // Change states, bind a texture and a texture target; a reset brings every default back.
    std::shared_ptr<d::Texture> tex;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, d::D3DUSAGE_RENDERTARGET, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &tex),
              d::D3D_OK);
    std::shared_ptr<d::DeviceSurface> level;
    tex->GetSurfaceLevel(0, &level);
    device->SetRenderState(d::D3DRS_ALPHABLENDENABLE, 1);
    device->SetTextureStageState(0, d::D3DTSS_COLOROP, d::D3DTOP_SELECTARG2);
    device->SetSamplerState(0, d::D3DSAMP_MAGFILTER, d::D3DTEXF_NONE);
    device->SetTexture(0, tex);
    ASSERT_EQ(device->SetRenderTarget(0, level), d::D3D_OK);
    d::PresentParameters p = Windowed(100, 50);
    ASSERT_EQ(device->Reset(&p), d::D3D_OK);
    EXPECT_EQ(p.BackBufferWidth, 100u);
    device->GetRenderState(d::D3DRS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, 0u);
    device->GetTextureStageState(0, d::D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, d::D3DTOP_MODULATE);
    device->GetSamplerState(0, d::D3DSAMP_MAGFILTER, &v);
    EXPECT_EQ(v, d::D3DTEXF_POINT);
    EXPECT_EQ(device->GetTexture(0), nullptr);
    std::shared_ptr<d::DeviceSurface> rt;
    device->GetRenderTarget(0, &rt);
    EXPECT_EQ(rt, BackBuffer());
    EXPECT_EQ(rt->GetDesc().Width, 100u);
}

TEST_F(DeviceTest, TargetsClearsAndDrawsFollowTheTarget) {
    Create(Windowed(8, 6));
    std::shared_ptr<d::Texture> tex;
    ASSERT_EQ(device->CreateTexture(4, 3, 1, d::D3DUSAGE_RENDERTARGET, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &tex),
              d::D3D_OK);
    std::shared_ptr<d::DeviceSurface> level;
    ASSERT_EQ(tex->GetSurfaceLevel(0, &level), d::D3D_OK);
    ASSERT_EQ(device->BeginScene(), d::D3D_OK);
    EXPECT_EQ(device->BeginScene(), d::D3DERR_INVALIDCALL);
    ASSERT_EQ(device->Clear(0, nullptr, d::D3DCLEAR_TARGET, 0x00102030u, 1.0f, 0), d::D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, level), d::D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, d::D3DCLEAR_TARGET, 0x40506070u, 1.0f, 0), d::D3D_OK);
    ASSERT_EQ(FillQuad(0, 0, 100, 1, 0xFFFF0000u), d::D3D_OK);  // clipped to the 4-wide texture
    ASSERT_EQ(device->SetRenderTarget(0, BackBuffer()), d::D3D_OK);
    d::RECT r{6, 4, 20, 20};
    ASSERT_EQ(device->Clear(1, &r, d::D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0), d::D3D_OK);
    ASSERT_EQ(device->EndScene(), d::D3D_OK);
    auto& t = level->Pixels();
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(t.Pixel(x, 0), 0xFFFF0000u);
        EXPECT_EQ(t.Pixel(x, 1), 0x40506070u);  // a texture target keeps the alpha it is given
    }
    auto& b = BackBuffer()->Pixels();
    EXPECT_EQ(b.Pixel(0, 0), 0xFF102030u);  // the back buffer is X8R8G8B8
    EXPECT_EQ(b.Pixel(5, 5), 0xFF102030u);
    EXPECT_EQ(b.Pixel(6, 4), 0xFFFFFFFFu);
    EXPECT_EQ(b.Pixel(7, 5), 0xFFFFFFFFu);
    // Plain surfaces are no render targets; drawing needs the screen vertex format and stride.
    std::shared_ptr<d::DeviceSurface> plain;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(2, 2, d::D3DFMT_A8R8G8B8, d::D3DPOOL_SYSTEMMEM, &plain), d::D3D_OK);
    EXPECT_EQ(device->SetRenderTarget(0, plain), d::D3DERR_INVALIDCALL);
    platform::raster::Vertex v[3];
    device->SetFVF(0x142);
    EXPECT_EQ(device->DrawPrimitiveUP(d::D3DPT_TRIANGLELIST, 1, v, 28), d::D3DERR_INVALIDCALL);
    device->SetFVF(d::kScreenVertexFormat);
    EXPECT_EQ(device->DrawPrimitiveUP(d::D3DPT_TRIANGLELIST, 1, v, 32), d::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(7, 1, v, 28), d::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(d::D3DPT_TRIANGLELIST, 1, v, 28), d::D3D_OK);
    std::shared_ptr<d::Texture> bad;
    EXPECT_EQ(device->CreateTexture(0, 4, 1, 0, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &bad), d::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(16385, 4, 1, 0, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &bad),
              d::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, 50, d::D3DPOOL_DEFAULT, &bad), d::D3DERR_INVALIDCALL);
    std::shared_ptr<d::DeviceSurface> depth;
    EXPECT_EQ(device->GetDepthStencilSurface(&depth), d::D3DERR_NOTFOUND);
    EXPECT_EQ(depth, nullptr);
}

TEST_F(DeviceTest, SurfaceCopiesAndLocks) {
    Create(Windowed(8, 6));
    std::shared_ptr<d::Texture> tex;
    ASSERT_EQ(device->CreateTexture(4, 3, 1, d::D3DUSAGE_RENDERTARGET, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT, &tex),
              d::D3D_OK);
    std::shared_ptr<d::DeviceSurface> level, sys, small;
    tex->GetSurfaceLevel(0, &level);
    level->Pixels().SetPixel(2, 1, 0x12345678u);
    ASSERT_EQ(device->CreateOffscreenPlainSurface(4, 3, d::D3DFMT_A8R8G8B8, d::D3DPOOL_SYSTEMMEM, &sys), d::D3D_OK);
    ASSERT_EQ(device->GetRenderTargetData(level, sys), d::D3D_OK);
    d::LockedRect lr;
    d::RECT r{2, 1, 4, 3};
    ASSERT_EQ(sys->LockRect(&lr, &r, d::D3DLOCK_READONLY), d::D3D_OK);
    EXPECT_EQ(lr.Pitch, 16);
    EXPECT_EQ(*static_cast<uint32_t*>(lr.pBits), 0x12345678u);
    EXPECT_EQ(sys->LockRect(&lr, nullptr, 0), d::D3DERR_INVALIDCALL);  // already locked
    static_cast<uint32_t*>(lr.pBits)[1] = 0xCAFEBABEu;                 // (3, 1)
    ASSERT_EQ(sys->UnlockRect(), d::D3D_OK);
    EXPECT_EQ(sys->UnlockRect(), d::D3DERR_INVALIDCALL);
    d::RECT outside{3, 0, 5, 1};
    EXPECT_EQ(sys->LockRect(&lr, &outside, 0), d::D3DERR_INVALIDCALL);
    ASSERT_EQ(device->UpdateSurface(sys, nullptr, level, nullptr), d::D3D_OK);
    EXPECT_EQ(level->Pixels().Pixel(3, 1), 0xCAFEBABEu);
    // Sizes must match; a copy back into a default-pool surface needs a system-memory source.
    ASSERT_EQ(device->CreateOffscreenPlainSurface(2, 2, d::D3DFMT_A8R8G8B8, d::D3DPOOL_SYSTEMMEM, &small), d::D3D_OK);
    EXPECT_EQ(device->GetRenderTargetData(level, small), d::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->UpdateSurface(level, nullptr, level, nullptr), d::D3DERR_INVALIDCALL);
    int at[2] = {2, 1};
    ASSERT_EQ(device->UpdateSurface(small, nullptr, level, at), d::D3D_OK);
    EXPECT_EQ(level->Pixels().Pixel(2, 1), 0u);
    int tooFar[2] = {3, 1};
    EXPECT_EQ(device->UpdateSurface(small, nullptr, level, tooFar), d::D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, PresentKeepsTheBackBufferAndLostDeviceFollowsTheSeam) {
    Create(Windowed(16, 16));
    device->Clear(0, nullptr, d::D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), d::D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), d::D3D_OK);
    EXPECT_EQ(d::seam::PresentCount(), 2);
    EXPECT_EQ(BackBuffer()->Pixels().Pixel(15, 15), 0xFF00FF00u);
    d::RECT rc{0, 0, 1, 1};
    EXPECT_EQ(device->Present(&rc, nullptr, nullptr, nullptr), d::D3DERR_INVALIDCALL);

    // A lost device stays lost until reset; the seam decides how long it cannot be reset.
    d::seam::FailPresent(d::D3DERR_DEVICELOST, 1);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), d::D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), d::D3DERR_DEVICELOST);
    d::seam::FailCooperativeLevel(d::D3DERR_DEVICELOST, 1);
    EXPECT_EQ(device->TestCooperativeLevel(), d::D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), d::D3DERR_DEVICENOTRESET);
    d::seam::FailReset(d::D3DERR_DEVICELOST, 1);
    d::PresentParameters p = Windowed(16, 16);
    EXPECT_EQ(device->Reset(&p), d::D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), d::D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&p), d::D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), d::D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), d::D3D_OK);
    d::seam::FailPresent(static_cast<d::HRESULT>(0x88760870u), 1);  // another failure: not lost
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), static_cast<d::HRESULT>(0x88760870u));
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), d::D3D_OK);
}

TEST_F(DeviceTest, TexturesAreMadeOnAnotherThreadWhileTheMainThreadDraws) {
    Create(Windowed(32, 32));
    std::atomic<int> made{0};
    std::vector<std::shared_ptr<d::Texture>> textures(64);
    std::thread loader([&] {
        for (auto& t : textures) {
            if (device->CreateTexture(16, 16, 1, d::D3DUSAGE_RENDERTARGET, d::D3DFMT_A8R8G8B8, d::D3DPOOL_DEFAULT,
                                      &t) == d::D3D_OK) {
                std::shared_ptr<d::DeviceSurface> s;
                std::shared_ptr<d::DeviceSurface> sys;
                device->CreateOffscreenPlainSurface(16, 16, d::D3DFMT_A8R8G8B8, d::D3DPOOL_SYSTEMMEM, &sys);
                sys->Pixels().SetPixel(0, 0, 0xFF0000FFu);
                t->GetSurfaceLevel(0, &s);
                device->UpdateSurface(sys, nullptr, s, nullptr);
                made.fetch_add(1, std::memory_order_release);
            }
        }
    });
    int drawn = 0;
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(FillQuad(i % 32, i / 2, 3, 3, 0xFF808080u), d::D3D_OK);
        ++drawn;
    }
    loader.join();
    EXPECT_EQ(made.load(), 64);
    for (auto& t : textures) EXPECT_EQ(t->Level0().Pixels().Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(drawn, 64);
}

TEST_F(DeviceTest, LineObjectRingCoversEachPixelOnce) {
    Create(Windowed(16, 16));
    device->SetRenderState(d::D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(d::D3DRS_SRCBLEND, d::D3DBLEND_ONE);
    device->SetRenderState(d::D3DRS_DESTBLEND, d::D3DBLEND_ONE);
    d::Line line(device.get());
    line.SetWidth(1.0f);
    d::LinePoint ring[5] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}, {2, 3}};
    ASSERT_EQ(line.Draw(ring, 5, 0xFF000001u), d::D3D_OK);
    auto& b = BackBuffer()->Pixels();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool border = (x >= 2 && x <= 12 && (y == 3 || y == 9)) || (y >= 3 && y <= 9 && (x == 2 || x == 12));
            EXPECT_EQ(b.Pixel(x, y) & 0xFFFFFFu, border ? 1u : 0u) << x << "," << y;
        }
    EXPECT_EQ(device->GetFVF(), 0u);  // restored
    d::LinePoint one[1] = {{0, 0}};
    EXPECT_EQ(line.Draw(one, 1, 0xFFFFFFFFu), d::D3DERR_INVALIDCALL);
}
