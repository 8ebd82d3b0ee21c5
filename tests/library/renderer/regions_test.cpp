// Texture regions: the quad each operation builds, and the pixels of scaled, wrapped, unloaded
// and tinted regions.
#include <array>
#include <cmath>
#include <functional>

#include "tests/library/renderer/RendererFixture.h"

namespace {

struct V {
    float x, y, z, u, v;
};

class RegionTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        Start(64, 48);
        MakeTexture(1, 8, 4, [](int x, int y) {
            return 0xFF000000u | static_cast<uint32_t>(x * 30) << 16 | static_cast<uint32_t>(y * 60);
        });
        TextureRecord* e = r.TextureEntry(1);
        e->corners[0] = 0xFF000001u;
        e->corners[1] = 0xFF000002u;
        e->corners[2] = 0xFF000003u;
        e->corners[3] = 0xFF000004u;
    }
    std::string Quad(const V (&want)[4]) {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            const ScreenVertex& q = r.quad_[i];
            if (std::fabs(q.x - want[i].x) > 1e-4 || std::fabs(q.y - want[i].y) > 1e-4 || q.z != want[i].z ||
                std::fabs(q.u - want[i].u) > 1e-6 || std::fabs(q.v - want[i].v) > 1e-6 ||
                q.color != 0xFF000001u + static_cast<uint32_t>(i) || q.rhw != 1.0f) {
                char b[160];
                snprintf(b, sizeof b, " v%d got (%g,%g,%g u%g v%g %08X) want (%g,%g,%g u%g v%g)", i, q.x, q.y, q.z, q.u,
                         q.v, q.color, want[i].x, want[i].y, want[i].z, want[i].u, want[i].v);
                out += b;
            }
        }
        return out;
    }
};

// x = 10, y = 20, source (2, 1, 4, 2) of the 8 x 4 texture: u 0.25..0.75, v 0.25..0.75.
constexpr float L = 0.25f, R = 0.75f, T = 0.25f, B = 0.75f;

}  // namespace

TEST_F(RegionTest, EachOperationBuildsItsQuad) {
    auto box = [](float l, float t, float rr, float b, float z, float ul = L, float ur = R, float vt = T,
                  float vb = B) {
        return std::array<V, 4>{V{l, t, z, ul, vt}, V{rr, t, z, ur, vt}, V{l, b, z, ul, vb}, V{rr, b, z, ur, vb}};
    };
    const double half = std::acos(-1.0) / 2;
    float c = std::cos(static_cast<float>(half)), s = std::sin(static_cast<float>(half));
    auto turned = [&](float a, float b, float z) {
        const float k[4][2] = {{-a, -b}, {a, -b}, {-a, b}, {a, b}};
        std::array<V, 4> o;
        const float us[4] = {L, R, L, R}, vs[4] = {T, T, B, B};
        for (int i = 0; i < 4; ++i)
            o[i] = {k[i][0] * c - k[i][1] * s + 9.5f, k[i][0] * s + k[i][1] * c + 19.5f, z, us[i], vs[i]};
        return o;
    };
    struct Case {
        const char* name;
        std::function<int()> draw;
        std::array<V, 4> want;
    } cases[] = {
        {"placed", [&] { return r.DrawRegion(1, 10, 20, 2, 1, 4, 2, 0); }, box(9.5f, 19.5f, 13.5f, 21.5f, 0.5f)},
        {"mirror 1", [&] { return r.DrawRegion(1, 10, 20, 2, 1, 4, 2, 1); },
         box(9.5f, 19.5f, 13.5f, 21.5f, 0.5f, R, L)},
        {"mirror 2", [&] { return r.DrawRegion(1, 10, 20, 2, 1, 4, 2, 2); },
         box(9.5f, 19.5f, 13.5f, 21.5f, 0.5f, L, R, B, T)},
        {"mirror 3", [&] { return r.DrawRegion(1, 10, 20, 2, 1, 4, 2, 3); },
         box(9.5f, 19.5f, 13.5f, 21.5f, 0.5f, R, L, B, T)},
        {"mirror 7 acts as 3", [&] { return r.DrawRegion(1, 10, 20, 2, 1, 4, 2, 7); },
         box(9.5f, 19.5f, 13.5f, 21.5f, 0.5f, R, L, B, T)},
        {"mirror 4 acts as 0", [&] { return r.DrawRegion(1, 10, 20, 2, 1, 4, 2, 4); },
         box(9.5f, 19.5f, 13.5f, 21.5f, 0.5f)},
        {"centred", [&] { return r.DrawRegionCentered(1, 10, 20, 2, 1, 4, 2, 0); },
         box(7.5f, 18.5f, 11.5f, 20.5f, 0.5f)},
        {"stretched", [&] { return r.DrawRegionStretched(1, 10, 20, 2, 1, 4, 2, 6, 3, 0); },
         box(9.5f, 19.5f, 15.5f, 22.5f, 0.5f)},
        {"scaled", [&] { return r.DrawRegionScaled(1, 10, 20, 2, 1, 4, 2, 1.5, 0); },
         box(9.5f, 19.5f, 15.5f, 22.5f, 0.5f)},
        {"stretched centred", [&] { return r.DrawRegionStretchedCentered(1, 10, 20, 2, 1, 4, 2, 6, 3, 0); },
         box(6.5f, 18.0f, 12.5f, 21.0f, 0.5f)},
        {"scaled centred", [&] { return r.DrawRegionScaledCentered(1, 10, 20, 2, 1, 4, 2, 1.5, 0); },
         box(6.5f, 18.0f, 12.5f, 21.0f, 0.5f)},
        {"rotated by 0 is centred", [&] { return r.DrawRegionRotated(1, 10, 20, 2, 1, 4, 2, 0.0, 0); },
         box(7.5f, 18.5f, 11.5f, 20.5f, 0.5f)},
        {"rotated a quarter turn", [&] { return r.DrawRegionRotated(1, 10, 20, 2, 1, 4, 2, half, 0); },
         turned(2, 1, 0.5f)},
        {"rotated 90 degrees", [&] { return r.DrawRegionRotatedDegrees(1, 10, 20, 2, 1, 4, 2, 90.0, 0); },
         turned(2, 1, 0.5f)},
        {"stretched rotated", [&] { return r.DrawRegionStretchedRotated(1, 10, 20, 2, 1, 4, 2, 6, 4, half, 0); },
         turned(3, 2, 0.0f)},
        {"scaled rotated", [&] { return r.DrawRegionScaledRotated(1, 10, 20, 2, 1, 4, 2, 2.0, half, 0); },
         turned(4, 2, 0.0f)},
        {"stretched rotated degrees",
         [&] { return r.DrawRegionStretchedRotatedDegrees(1, 10, 20, 2, 1, 4, 2, 6, 4, 90.0, 0); }, turned(3, 2, 0.0f)},
        {"scaled rotated degrees",
         [&] { return r.DrawRegionScaledRotatedDegrees(1, 10, 20, 2, 1, 4, 2, 2.0, 90.0, 0); }, turned(4, 2, 0.0f)},
        {"to corners",
         [&] { return r.DrawRegionToCorners(1, 2, 1, 4, 2, 1, 2, 11, 3, 4, 12, 14, 15, 0); },
         {V{0.5f, 1.5f, 0.5f, L, T}, V{10.5f, 2.5f, 0.5f, R, T}, V{3.5f, 11.5f, 0.5f, L, B},
          V{13.5f, 14.5f, 0.5f, R, B}}},
        {"to corners with depth",
         [&] {
             return r.DrawRegionToCornersWithDepth(1, 2, 1, 4, 2, 1, 2, 0.1, 11, 3, 0.2, 4, 12, 0.3, 14, 15, 0.4, 1);
         },
         {V{0.5f, 1.5f, 0.1f, R, T}, V{10.5f, 2.5f, 0.2f, L, T}, V{3.5f, 11.5f, 0.3f, R, B},
          V{13.5f, 14.5f, 0.4f, L, B}}},
        {"to fractional corners",
         [&] { return r.DrawRegionToCornersFractional(1, 2, 1, 4, 2, 1.25, 2, 11, 3, 4, 12, 14, 15.75, 0); },
         {V{0.75f, 1.5f, 0.5f, L, T}, V{10.5f, 2.5f, 0.5f, R, T}, V{3.5f, 11.5f, 0.5f, L, B},
          V{13.5f, 15.25f, 0.5f, R, B}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.draw(), 0) << c.name;
        V want[4] = {c.want[0], c.want[1], c.want[2], c.want[3]};
        EXPECT_EQ(Quad(want), "") << c.name;
    }
}

TEST_F(RegionTest, ScaledTargetWrappedSourceUnloadedAndTinted) {
    r.ReleaseResources();
    r.ReleaseDevice();
    Start(800, 450);
    auto texel = [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>((x * 7) & 255) << 16 | static_cast<uint32_t>((y * 5) & 255) << 8 |
               static_cast<uint32_t>((x ^ y) & 255);
    };
    ASSERT_EQ(r.CreateBlankTexture(1, 400, 225, 0), 0);
    ASSERT_EQ(r.RenderToTexture(1), 0);
    r.ClearTarget(0xFF000000u);
    r.SetBlendMode(-1);
    for (int y = 0; y < 225; ++y)
        for (int x = 0; x < 400; ++x) r.TextureEntry(1)->texture->Level0().Pixels().SetPixel(x, y, texel(x, y));
    r.RenderToScreen();
    r.SetBlendMode(0);
    ASSERT_EQ(r.DrawRegionScaled(1, 0, 0, 0, 0, 400, 225, 2.0, 0), 0);
    EXPECT_EQ(Differences(Back(), [&](int x, int y) { return texel(x / 2, y / 2); }), "")
        << "each texel on 2 x 2 pixels";

    // A source far past the image's width shows the image repeated.
    MakeTexture(2, 8, 4, [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x * 30) << 16 | static_cast<uint32_t>(y * 60);
    });
    r.ClearTarget(0xFF000000u);
    ASSERT_EQ(r.DrawRegion(2, 0, 0, 3, 1, 16, 4, 0), 0);
    ASSERT_EQ(r.DrawRegion(2, 0, 10, 8 * 1000 + 3, 4 * 50 + 1, 16, 4, 0), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(Pixel(x, y), Pixel(x, y + 10)) << x << "," << y;
            EXPECT_EQ(Pixel(x, y), 0xFF000000u | static_cast<uint32_t>(((x + 3) % 8) * 30) << 16 |
                                       static_cast<uint32_t>(((y + 1) % 4) * 60));
        }

    // Unloaded or beyond the table: 1, nothing drawn.
    r.ClearTarget(0xFF000000u);
    EXPECT_EQ(r.DrawRegion(3, 0, 0, 0, 0, 8, 4, 0), 1);
    EXPECT_EQ(r.DrawRegion(256, 0, 0, 0, 0, 8, 4, 0), 1);
    EXPECT_EQ(r.DrawRegion(-1, 0, 0, 0, 0, 8, 4, 0), 1);
    r.UnloadTexture(2);
    EXPECT_EQ(r.DrawRegionRotated(2, 0, 0, 0, 0, 8, 4, 1.0, 0), 1);
    EXPECT_EQ(Differences(Back(), [](int, int) { return 0xFF000000u; }), "");
    // Degenerate regions draw nothing and succeed.
    MakeTexture(4, 2, 2, [](int, int) { return 0xFFFFFFFFu; });
    EXPECT_EQ(r.DrawRegion(4, 5, 5, 0, 0, 0, 2, 0), 0);
    EXPECT_EQ(r.DrawRegionScaled(4, 5, 5, 0, 0, 2, 2, 0.0, 0), 0);
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);

    // Corner colours 0x80FFFFFF: white at half opacity over black under blend mode 0.
    for (ArgbColor& k : r.TextureEntry(4)->corners) k = 0x80FFFFFFu;
    ASSERT_EQ(r.DrawRegion(4, 5, 5, 0, 0, 2, 2, 0), 0);
    EXPECT_EQ(Pixel(5, 5), 0xFF808080u);
    EXPECT_EQ(Pixel(6, 6), 0xFF808080u);
}
