// Every specialised loop of the rasterizer gives exactly the general per-pixel path's pixels: each
// scene (axis-aligned quads, and the same quads turned, drawn as triangle spans) is drawn with the
// AVX2 loops (where the processor has them), with SSE2 only, and through the general path, and
// every pixel is compared.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/raster/Raster.h"
#include "platform/raster/Spans.h"

namespace r = platform::raster;
namespace detail = platform::raster::detail;

namespace {

// A texture whose alpha runs through 0, 255 and values between in runs of 4 to 16 texels, so the
// loops meet groups that are all transparent, all opaque and mixed.
r::Surface Texture(int w, int h, r::Format format) {
    r::Surface t(w, h, format);
    uint32_t seed = 99;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            static const uint32_t kRuns[] = {0, 255, 128, 254, 1, 255, 0};
            int run = (x / (4 + y % 13) + y) % 8;
            uint32_t a = run < 7 ? kRuns[run] : seed >> 24;
            t.Data()[y * w + x] = a << 24 | (seed >> 8 & 0xFFFFFFu);
        }
    return t;
}

struct Quad {
    float l, t, rr, b;
    float u0, v0, u1, v1;
    uint32_t colour;
};

struct Blend {
    bool on;
    uint32_t src, dest;
};
constexpr Blend kReplace{false, r::BlendOne, r::BlendZero};
constexpr Blend kAlpha{true, r::BlendSrcAlpha, r::BlendInvSrcAlpha};
constexpr Blend kAdditive{true, r::BlendSrcAlpha, r::BlendOne};
constexpr Blend kMultiply{true, r::BlendZero, r::BlendSrcColor};
constexpr Blend kDarken{true, r::BlendZero, r::BlendInvSrcColor};  // no specialised loop

constexpr uint32_t kWhite = 0xFFFFFFFFu, kTint = 0xC080FF40u;

struct Scene {
    std::string name;
    Blend blend;
    bool textured;
    r::Format textureFormat, targetFormat;
    std::vector<Quad> quads;
    bool turned = false;  // each quad turned by a small angle about its centre: triangle spans
};

// Quads of the common shapes: 1:1, exact 2x in both phases, 3x, shrunk, mirrored, wrapped,
// clipped at the target's edges, narrow (under the wide-quad width) and wide, odd widths for the
// loops' tails. The texture is 128 x 16 texels.
std::vector<Quad> TexturedQuads(uint32_t colour) {
    return {
        {2.5f, 1.5f, 35.5f, 9.5f, 0, 0, 33 / 128.0f, 0.5f, colour},                    // 1:1, 33 wide
        {10.5f, 3.5f, 138.5f, 19.5f, 0, 0, 1, 1, colour},                              // 1:1, 128 wide
        {-0.5f, 8.5f, 255.5f, 40.5f, 0, 0, 1, 1, colour},                              // 2x, 256 wide
        {4.5f, 20.5f, 41.5f, 30.5f, 0.5f / 128, 0, 19 / 128.0f, 0.25f, colour},        // 2x, second half first
        {30.5f, 2.5f, 131.5f, 38.5f, 0.25f, 0.125f, 0.25f + 101 / 256.0f, 1, colour},  // 2x, 101 wide
        {-20.5f, -3.5f, 60.5f, 14.5f, 0, 0, 1, 1, colour},                             // clipped at the left and top
        {100.5f, 25.5f, 190.5f, 50.5f, 0, 0, 30 / 128.0f, 0.5f, colour},               // 3x, clipped right and bottom
        {5.5f, 30.5f, 75.5f, 38.5f, 0.9f, 1, 0.2f, 0, colour},                         // mirrored, shrunk
        {20.5f, 12.5f, 52.5f, 20.5f, 0.25f, 0, 0, 0.5f, colour},                       // mirrored 1:1
        {5.5f, 22.5f, 105.5f, 30.5f, 100 / 128.0f, 0.5f, 0, 1, colour},                // mirrored 1:1, 100 wide
        {50.5f, 10.5f, 120.5f, 22.5f, 3.25f, -1.5f, 4.5f, -0.75f, colour},             // wrapped
        {60.5f, 4.5f, 67.5f, 11.5f, 0, 0, 7 / 128.0f, 7 / 16.0f, colour},              // 7 wide
        {10.5f, 3.5f, 42.5f, 11.5f, 0, 0, 0.25f, 0.5f, colour},                        // two cells of one sheet,
        {50.5f, 3.5f, 82.5f, 11.5f, 0.25f, 0, 0.5f, 0.5f, colour},                     // tables alike but the start
    };
}

std::vector<Quad> ColourQuads() {
    return {
        {2, 1, 35, 9, 0, 0, 0, 0, 0x80336699u},    {10, 3, 139, 19, 0, 0, 0, 0, 0x40FF8020u},
        {-5, 20, 90, 60, 0, 0, 0, 0, 0xC0102030u}, {100, -2, 170, 30, 0, 0, 0, 0, 0xFFA0B0C0u},
        {40, 5, 47, 38, 0, 0, 0, 0, 0x00FFFFFFu},  {3, 33, 12, 38, 0, 0, 0, 0, 0x01FEFDFCu},
    };
}

// Regions that run past the texture's edge, as wrap addressing reads them: every width (under,
// at and over the texture's 128 texels) from every place of the wrap (just inside the right edge,
// past it, before the left edge), read forwards, mirrored and magnified twice, the rows wrapping too.
std::vector<Quad> WrappedQuads(uint32_t colour) {
    std::vector<Quad> q;
    float top = -2.5f;
    for (int start : {1, 64, 120, 127, 130, 250, -9}) {
        for (int width : {9, 31, 64, 127, 128, 129, 150}) {
            const float u = start / 128.0f, l = static_cast<float>(start % 5) + 3.5f;
            const float v0 = 0.75f, v1 = 1.125f;
            q.push_back({l, top, l + width, top + 6, u, v0, u + width / 128.0f, v1, colour});
            q.push_back({l, top + 2, l + width, top + 8, u + width / 128.0f, v1, u, v0, colour});
            q.push_back({l, top + 4, l + width, top + 10, u, v0, u + width / 256.0f, v1, colour});
            top = top > 30 ? -2.5f : top + 5;
        }
    }
    return q;
}

struct NamedBlend {
    const char* name;
    Blend blend;
};
constexpr NamedBlend kBlends[] = {
    {"replace", kReplace}, {"alpha", kAlpha}, {"additive", kAdditive}, {"multiply", kMultiply}, {"darken", kDarken}};

std::vector<Scene> WrappedScenes() {
    const auto A = r::Format::A8R8G8B8, X = r::Format::X8R8G8B8;
    std::vector<Scene> s;
    for (auto& b : kBlends) {
        for (uint32_t colour : {kWhite, kTint}) {
            std::string n = std::string(b.name) + (colour == kWhite ? ", wrapped" : ", wrapped, tinted");
            s.push_back({n + ", A8R8G8B8 into A8R8G8B8", b.blend, true, A, A, WrappedQuads(colour)});
            s.push_back({n + ", A8R8G8B8 into X8R8G8B8", b.blend, true, A, X, WrappedQuads(colour)});
            s.push_back({n + ", X8R8G8B8 into A8R8G8B8", b.blend, true, X, A, WrappedQuads(colour)});
        }
    }
    return s;
}

std::vector<Scene> Scenes() {
    const auto A = r::Format::A8R8G8B8, X = r::Format::X8R8G8B8;
    std::vector<Scene> s;
    for (auto& b : kBlends) {
        for (uint32_t colour : {kWhite, kTint}) {
            std::string n = std::string(b.name) + (colour == kWhite ? "" : ", tinted");
            s.push_back({n + ", A8R8G8B8 into A8R8G8B8", b.blend, true, A, A, TexturedQuads(colour)});
            s.push_back({n + ", A8R8G8B8 into X8R8G8B8", b.blend, true, A, X, TexturedQuads(colour)});
            s.push_back({n + ", X8R8G8B8 into A8R8G8B8", b.blend, true, X, A, TexturedQuads(colour)});
        }
        s.push_back({std::string(b.name) + ", untextured into A8R8G8B8", b.blend, false, A, A, ColourQuads()});
        s.push_back({std::string(b.name) + ", untextured into X8R8G8B8", b.blend, false, A, X, ColourQuads()});
        s.push_back({std::string(b.name) + ", turned", b.blend, true, A, X, TexturedQuads(kWhite), true});
        s.push_back({std::string(b.name) + ", turned, tinted", b.blend, true, X, A, TexturedQuads(kTint), true});
        s.push_back({std::string(b.name) + ", turned, untextured", b.blend, false, A, A, ColourQuads(), true});
    }
    return s;
}

r::Surface Draw(const Scene& sc, const r::Surface& tex) {
    r::State st;
    st.stages[0] = {r::TopModulate,
                    r::ArgTexture,
                    r::ArgDiffuse,
                    r::TopModulate,
                    r::ArgTexture,
                    r::ArgDiffuse,
                    sc.textured ? &tex : nullptr};
    st.alphaBlend = sc.blend.on;
    st.srcBlend = sc.blend.src;
    st.destBlend = sc.blend.dest;
    r::Surface target(160, 44, sc.targetFormat);
    // A start of varied colours and alphas; an X8R8G8B8 target's pixels may still hold any alpha
    // written through a lock, which a draw must then force to opaque.
    uint32_t seed = 7;
    for (int i = 0; i < target.Width() * target.Height(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        target.Data()[i] = seed;
    }
    for (const Quad& q : sc.quads) {
        r::Vertex v[4];
        const float xs[4] = {q.l, q.rr, q.l, q.rr}, ys[4] = {q.t, q.t, q.b, q.b};
        const float us[4] = {q.u0, q.u1, q.u0, q.u1}, vs[4] = {q.v0, q.v0, q.v1, q.v1};
        const float cx = (q.l + q.rr) / 2, cy = (q.t + q.b) / 2, c = sc.turned ? 0.996f : 1, sn = sc.turned ? 0.09f : 0;
        for (int k = 0; k < 4; ++k) {
            v[k].x = cx + (xs[k] - cx) * c - (ys[k] - cy) * sn;
            v[k].y = cy + (xs[k] - cx) * sn + (ys[k] - cy) * c;
            v[k].color = q.colour;
            v[k].u = us[k];
            v[k].v = vs[k];
        }
        r::Draw(target, st, r::Primitive::TriangleStrip, v, 2);
        // The same quad moved by whole pixels: its index tables now come from the cache.
        for (r::Vertex& k : v) {
            k.x += 5;
            k.y += 3;
        }
        r::Draw(target, st, r::Primitive::TriangleStrip, v, 2);
    }
    return target;
}

std::string Compare(const r::Surface& got, const r::Surface& want) {
    int differ = 0;
    char first[96] = "";
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
            if (got.Pixel(x, y) != want.Pixel(x, y) && differ++ == 0)
                snprintf(first, sizeof first, "first at (%d,%d): %08X, general path %08X", x, y, got.Pixel(x, y),
                         want.Pixel(x, y));
    return differ ? std::to_string(differ) + " pixels differ, " + first : "";
}

// Restores the hooks however the test ends.
struct Hooks {
    ~Hooks() {
        detail::AllowAvx2(true);
        detail::ForceGeneralPath(false);
    }
};

void ExpectEveryLoopGivesTheGeneralPathsPixels(const std::vector<Scene>& scenes) {
    Hooks hooks;
    for (const Scene& sc : scenes) {
        const r::Surface tex = Texture(128, 16, sc.textureFormat);
        detail::ForceGeneralPath(true);
        const r::Surface general = Draw(sc, tex);
        detail::ForceGeneralPath(false);
        detail::AllowAvx2(true);
        EXPECT_EQ(Compare(Draw(sc, tex), general), "") << sc.name << (detail::UsingAvx2() ? ", AVX2" : ", SSE2");
        detail::AllowAvx2(false);
        EXPECT_EQ(Compare(Draw(sc, tex), general), "") << sc.name << ", SSE2";
    }
}

}  // namespace

TEST(RasterPaths, EveryLoopGivesTheGeneralPathsPixels) { ExpectEveryLoopGivesTheGeneralPathsPixels(Scenes()); }

// A wrapping region is drawn piece by piece between its wraps.
TEST(RasterPaths, WrappedRegionsGiveTheGeneralPathsPixels) {
    ExpectEveryLoopGivesTheGeneralPathsPixels(WrappedScenes());
}

TEST(RasterPaths, CopyPixelsAtEveryAlignmentAndLength) {
    Hooks hooks;
    std::vector<uint32_t> src(300), dst(300);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint32_t>(i * 2654435761u);
    for (bool avx2 : {true, false}) {
        detail::AllowAvx2(avx2);
        for (size_t offset : {0, 1, 3}) {
            for (size_t n : {0, 1, 7, 8, 31, 32, 33, 100, 250}) {
                for (uint32_t mask : {0u, 0xFF000000u}) {
                    std::fill(dst.begin(), dst.end(), 0x12345678u);
                    detail::CopyPixels(dst.data() + offset, src.data() + 2 * offset, n, mask);
                    for (size_t i = 0; i < dst.size(); ++i) {
                        bool in = i >= offset && i < offset + n;
                        uint32_t want = in ? src[i - offset + 2 * offset] | mask : 0x12345678u;
                        ASSERT_EQ(dst[i], want) << "avx2 " << avx2 << " offset " << offset << " n " << n << " at " << i;
                    }
                }
            }
        }
    }
}
