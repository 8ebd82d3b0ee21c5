// The renderer's device: present parameters, creation and its fallbacks, back-buffer size, the
// clear count, and recovery from a lost device through the device's test seam.
#include <climits>

#include "platform/device/Seams.h"
#include "tests/library/renderer/RendererFixture.h"
#include "platform/image/Image.h"
#include "platform/resources/Resources.h"

namespace dev = platform::device;

TEST(RendererPresentParameters, WindowFullScreenVerticalSyncAndSize) {
    struct Case {
        const char* name;
        int full, vsync, w, h;
        uint32_t ew, eh, format, swap, interval;
        int windowed;
    } cases[] = {
        {"window", 0, 0, 0, 0, 0, 0, dev::D3DFMT_UNKNOWN, dev::D3DSWAPEFFECT_COPY, dev::D3DPRESENT_INTERVAL_IMMEDIATE,
         1},
        {"window, vsync", 0, 1, 0, 0, 0, 0, dev::D3DFMT_UNKNOWN, dev::D3DSWAPEFFECT_DISCARD,
         dev::D3DPRESENT_INTERVAL_DEFAULT, 1},
        {"window, size", 0, 0, 400, 225, 400, 225, dev::D3DFMT_UNKNOWN, dev::D3DSWAPEFFECT_COPY,
         dev::D3DPRESENT_INTERVAL_IMMEDIATE, 1},
        {"full screen, no size", 1, 0, 0, 0, 640, 480, dev::D3DFMT_X8R8G8B8, dev::D3DSWAPEFFECT_DISCARD,
         dev::D3DPRESENT_INTERVAL_IMMEDIATE, 0},
        {"full screen, vsync is immediate", 1, 1, 800, 450, 800, 450, dev::D3DFMT_X8R8G8B8, dev::D3DSWAPEFFECT_DISCARD,
         dev::D3DPRESENT_INTERVAL_IMMEDIATE, 0},
    };
    for (const Case& c : cases) {
        dev::PresentParameters p = DirectXDraw9::BuildPresentParameters(c.full, c.vsync, c.w, c.h);
        EXPECT_EQ(p.BackBufferWidth, c.ew) << c.name;
        EXPECT_EQ(p.BackBufferHeight, c.eh) << c.name;
        EXPECT_EQ(p.BackBufferFormat, c.format) << c.name;
        EXPECT_EQ(p.SwapEffect, c.swap) << c.name;
        EXPECT_EQ(p.PresentationInterval, c.interval) << c.name;
        EXPECT_EQ(p.Windowed, c.windowed) << c.name;
        EXPECT_EQ(p.BackBufferCount, 1u) << c.name;
        EXPECT_EQ(p.EnableAutoDepthStencil, 0) << c.name;
        EXPECT_EQ(p.hDeviceWindow, nullptr) << c.name;
    }
}

TEST_F(RendererTest, CreationResultsAndFallbacks) {
    r.SetWindowHandle(nullptr);
    EXPECT_EQ(r.CreateDevice(1), 1);
    r.SetWindowHandle(window);
    dev::seam::FailDirect3DCreate();
    EXPECT_EQ(r.CreateDevice(1), 2);
    EXPECT_EQ(r.GetDevice(), nullptr);
    dev::seam::RefuseDevices(3);
    EXPECT_EQ(r.CreateDevice(1), 3);
    EXPECT_EQ(r.GetDevice(), nullptr);
    dev::seam::RefuseDevices(2);
    ASSERT_EQ(r.CreateDevice(1), 0);
    dev::CreationParameters cp = r.GetDevice()->GetCreationParameters();
    EXPECT_EQ(cp.DeviceType, dev::D3DDEVTYPE_REF);
    EXPECT_EQ(cp.BehaviorFlags, dev::D3DCREATE_SOFTWARE_VERTEXPROCESSING | dev::D3DCREATE_MULTITHREADED);
    EXPECT_EQ(cp.hFocusWindow, window);
    // Render states and the default font's sampler states.
    uint32_t v = 0;
    r.GetDevice()->GetRenderState(dev::D3DRS_CULLMODE, &v);
    EXPECT_EQ(v, dev::D3DCULL_NONE);
    r.GetDevice()->GetRenderState(dev::D3DRS_ZFUNC, &v);
    EXPECT_EQ(v, dev::D3DCMP_ALWAYS);
    r.GetDevice()->GetRenderState(dev::D3DRS_SRCBLEND, &v);
    EXPECT_EQ(v, dev::D3DBLEND_SRCALPHA);
    r.GetDevice()->GetSamplerState(0, dev::D3DSAMP_MAGFILTER, &v);
    EXPECT_EQ(v, dev::D3DTEXF_NONE);
    r.GetDevice()->GetTextureStageState(0, dev::D3DTSS_ALPHAOP, &v);
    EXPECT_EQ(v, dev::D3DTOP_MODULATE);
}

TEST_F(RendererTest, BackBufferSizeFollowsRequestsAndTheClientArea) {
    Start();
    EXPECT_EQ(r.GetBackBufferWidth(0), 0);
    EXPECT_EQ(r.GetBackBufferWidth(1), 64);
    EXPECT_EQ(r.GetBackBufferHeight(1), 48);
    r.SetBlendMode(1);
    ASSERT_EQ(r.SetBackBufferSize(400, 225), 0);  // resets at once
    EXPECT_EQ(r.GetBackBufferWidth(0), 400);
    EXPECT_EQ(r.GetBackBufferWidth(1), 400);
    EXPECT_EQ(Back().Width(), 400);
    uint32_t v = 0;
    r.GetDevice()->GetRenderState(dev::D3DRS_DESTBLEND, &v);
    EXPECT_EQ(v, dev::D3DBLEND_INVSRCALPHA);  // blend mode 0 again
    // Full screen with no requested size: 640 x 480 on the device, the request stays 0 x 0 so a
    // window afterwards follows its client area again.
    r.SetBackBufferSize(0, 0);
    r.SetFullScreenMode(1);
    ASSERT_EQ(r.ResetDevice(1), 0);
    EXPECT_EQ(r.GetBackBufferWidth(1), 640);
    EXPECT_EQ(r.GetBackBufferHeight(1), 480);
    EXPECT_EQ(r.GetDevice()->GetPresentParameters().BackBufferFormat, dev::D3DFMT_X8R8G8B8);
    EXPECT_EQ(r.GetBackBufferWidth(0), 0);
    r.SetFullScreenMode(0);
    ASSERT_EQ(r.ResetDevice(1), 0);
    RECT rc;
    platform::window::GetClientRect(window, &rc);
    EXPECT_EQ(r.GetBackBufferWidth(1), rc.right);
}

TEST_F(RendererTest, BackBufferSizesTheDeviceCannotMakeAreRefused) {
    // Before the device: refused, and the size kept is the one the device is made with.
    EXPECT_EQ(r.SetBackBufferSize(-1, 20), 1);
    EXPECT_EQ(r.GetBackBufferWidth(0), 0);
    Start(400, 225);
    const struct {
        int w, h, result;
    } cases[] = {
        {-1, 225, 1},          {400, -5, 1},  {16385, 100, 1}, {100, 16385, 1},
        {INT_MIN, INT_MAX, 1}, {16384, 1, 0}, {1, 16384, 0},   {0, 0, 0},  // the largest side, and the client area
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        ASSERT_EQ(r.SetBackBufferSize(400, 225), 0);
        EXPECT_EQ(r.SetBackBufferSize(c.w, c.h), c.result);
        const int w = c.result ? 400 : c.w, h = c.result ? 225 : c.h;
        EXPECT_EQ(r.GetBackBufferWidth(0), w);
        EXPECT_EQ(r.GetBackBufferHeight(0), h);
        ASSERT_NE(r.GetDevice(), nullptr);
        EXPECT_EQ(r.GetBackBufferWidth(1), w ? w : 64);
        EXPECT_EQ(r.GetBackBufferHeight(1), h ? h : 48);
        EXPECT_EQ(r.BeginScene(), 0) << "frames go on";
        EXPECT_EQ(r.PresentScene(), 0);
    }
    // A size within the limits that the device still cannot be made at goes back to the last one.
    ASSERT_EQ(r.SetBackBufferSize(400, 225), 0);
    dev::seam::FailReset(dev::D3DERR_INVALIDCALL, 1);
    dev::seam::RefuseDevices(3);
    EXPECT_EQ(r.SetBackBufferSize(320, 200), 1);
    dev::seam::ClearSeam();
    ASSERT_NE(r.GetDevice(), nullptr);
    EXPECT_EQ(r.GetBackBufferWidth(0), 400);
    EXPECT_EQ(r.GetBackBufferWidth(1), 400);
}

TEST_F(RendererTest, ClearCountAcrossScenesAndBackBufferKeepsItsPixels) {
    Start(16, 16);
    EXPECT_EQ(r.GetClearCount(), 0);
    for (int i = 0; i < 3; ++i) r.ClearTarget(0xFF102030u);
    EXPECT_EQ(r.GetClearCount(), 3);
    EXPECT_EQ(r.BeginScene(), 1);  // a scene is open: refused, the count stays
    EXPECT_EQ(r.GetClearCount(), 3);
    EXPECT_EQ(r.PresentScene(), 0);
    EXPECT_EQ(Pixel(15, 15), 0xFF102030u);
    EXPECT_EQ(r.BeginScene(), 0);
    EXPECT_EQ(r.GetClearCount(), 0);
    EXPECT_EQ(Pixel(3, 7), 0xFF102030u);
    dev::seam::FailPresent(static_cast<dev::HRESULT>(0x0876086Fu), 1);  // a positive success code
    EXPECT_EQ(r.PresentScene(), 0);
}

namespace {
uint32_t Texel(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 40) << 8;
}
}  // namespace

// Each path of the recovery, from a lost present to drawing again.
TEST_F(RendererTest, LostDeviceRecoveryPaths) {
    struct Case {
        const char* name;
        dev::HRESULT cooperative;  // forced first answer of the cooperative-level test (0: none)
        dev::HRESULT reset;        // forced answer of the first reset (0: none)
        int firstResult;           // ResetDevice(0) after the lost present
    } cases[] = {
        {"still lost: nothing released", dev::D3DERR_DEVICELOST, 0, 1},
        {"not reset: reset and re-created", 0, 0, 0},
        {"reset refused, lost again: reported, retried", 0, dev::D3DERR_DEVICELOST, 1},
        {"reset refused otherwise: full re-creation", 0, dev::D3DERR_INVALIDCALL, 0},
        {"cooperative test fails otherwise", dev::D3DERR_INVALIDCALL, 0, 2},
    };
    // A 4 x 4 image resource: re-created entries come back with its pixels.
    std::vector<uint32_t> image(16);
    for (int i = 0; i < 16; ++i) image[i] = Texel(i % 4, i / 4);
    static std::vector<uint8_t> png;
    platform::image::Source src{image.data(), 4, 4, 16, false};
    ASSERT_TRUE(platform::image::Encode(platform::image::FileFormat::Png, src, &png));
    platform::resources::Register("IMAGE", "RecoveryImage", png.data(), png.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.ReleaseResources();
        r.ReleaseDevice();
        dev::seam::ClearSeam();
        Start(8, 8);
        ASSERT_EQ(r.LoadTextureResource(5, nullptr, "RecoveryImage", 0, 0), 0);
        for (ArgbColor& k : r.TextureEntry(5)->corners) k = 0x80FFFFFFu;
        r.SetBlendMode(3);
        std::shared_ptr<dev::Texture> before = r.TextureEntry(5)->texture;
        dev::seam::FailPresent(dev::D3DERR_DEVICELOST, 1);
        ASSERT_EQ(r.PresentScene(), static_cast<int>(dev::D3DERR_DEVICELOST));
        if (c.cooperative) dev::seam::FailCooperativeLevel(c.cooperative, 1);
        if (c.reset) dev::seam::FailReset(c.reset, 1);
        EXPECT_EQ(r.ResetDevice(0), c.firstResult);
        TextureRecord* e = r.TextureEntry(5);
        EXPECT_EQ(r.GetTextureState(5), 1);
        if (c.firstResult == 1 && c.cooperative) {
            EXPECT_EQ(e->texture, before) << "nothing released while lost";
        }
        if (c.firstResult != 0) {
            EXPECT_EQ(r.ResetDevice(0), 0);
        }
        // Recovered: blend mode 0, corner colours white, the texture re-made from its source.
        e = r.TextureEntry(5);
        ASSERT_NE(e->texture, nullptr);
        EXPECT_NE(e->texture, before);
        for (ArgbColor k : e->corners) EXPECT_EQ(k, 0xFFFFFFFFu);
        uint32_t v = 0;
        r.GetDevice()->GetRenderState(dev::D3DRS_DESTBLEND, &v);
        EXPECT_EQ(v, dev::D3DBLEND_INVSRCALPHA);
        ASSERT_EQ(r.BeginScene(), 0);
        r.ClearTarget(0xFF0000FFu);
        EXPECT_EQ(r.DrawRegion(5, 1, 1, 0, 0, 4, 4, 0), 0);
        EXPECT_EQ(Differences(Back(),
                              [](int x, int y) {
                                  return x >= 1 && x < 5 && y >= 1 && y < 5 ? Texel(x - 1, y - 1) : 0xFF0000FFu;
                              }),
                  "");
        EXPECT_EQ(r.PresentScene(), 0);
        ASSERT_EQ(r.BeginScene(), 0);
    }
    platform::resources::Unregister("IMAGE", "RecoveryImage");
}

TEST_F(RendererTest, TargetBackupsSurviveAFullRecreation) {
    Start(8, 8);
    ASSERT_EQ(r.CreateBlankTexture(2, 4, 4, 0), 0);
    EXPECT_EQ(r.BackupTargetTexture(2, 0), -1);  // backups off
    EXPECT_EQ(r.BackupTargetTexture(3, 1), 1);   // empty entry
    EXPECT_EQ(r.BackupTargetTexture(256, 1), 1);
    r.SetTargetBackup(1);
    ASSERT_EQ(r.RenderToTexture(2), 0);
    r.ClearTarget(0x80112233u);
    ASSERT_EQ(r.RenderToScreen(), 0);  // leaving the texture backs it up
    ASSERT_NE(r.TextureEntry(2)->backup, nullptr);
    dev::seam::FailPresent(dev::D3DERR_DEVICELOST, 1);
    r.PresentScene();
    dev::seam::FailReset(dev::D3DERR_INVALIDCALL, 1);  // forces the full re-creation
    ASSERT_EQ(r.ResetDevice(0), 0);
    auto& px = r.TextureEntry(2)->texture->Level0().Pixels();
    EXPECT_EQ(px.Pixel(3, 3), 0x80112233u);
    // Without backups a target texture comes back blank.
    r.SetTargetBackup(0);
    r.TextureEntry(2)->backup.reset();
    ASSERT_EQ(r.ResetDevice(1), 0);
    EXPECT_EQ(r.TextureEntry(2)->texture->Level0().Pixels().Pixel(3, 3), 0u);
}

TEST_F(RendererTest, TargetsSwitchAndClearTheWholeTarget) {
    Start(8, 8);
    r.ClearTarget(0xFF000000u);
    ASSERT_EQ(r.CreateBlankTexture(1, 3, 2, 0), 0);
    EXPECT_EQ(r.RenderToTexture(7), 1);    // empty entry
    EXPECT_EQ(r.RenderToTexture(256), 1);  // beyond the table
    EXPECT_EQ(r.targetIsScreen_, 1);
    ASSERT_EQ(r.RenderToTexture(1), 0);
    EXPECT_EQ(r.targetIsScreen_, 0);
    EXPECT_EQ(r.TextureEntry(1)->depth, nullptr);
    r.ClearTarget(0x7F00FF00u);
    r.FillRectangle(0, 0, 100, 1, 0xFFFF0000u);  // counts in the texture's pixels, clipped to them
    r.RenderToScreen();
    EXPECT_EQ(r.targetTexture_, 1);
    EXPECT_EQ(r.GetClearCount(), 2);
    auto& t = r.TextureEntry(1)->texture->Level0().Pixels();
    EXPECT_EQ(Differences(t, [](int, int y) { return y == 0 ? 0xFFFF0000u : 0x7F00FF00u; }), "");
    EXPECT_EQ(Differences(Back(), [](int, int) { return 0xFF000000u; }), "");
    EXPECT_EQ(r.SetValueMapping(1), 0);
    EXPECT_EQ(r.MapValueToZero(7), 0);
    EXPECT_EQ(r.MapValueUnchanged(7), 7);
}
