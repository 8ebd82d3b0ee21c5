// Pixel rules of the software rasterizer: coverage, fill rule, sampling, stages, blending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/raster/Pipeline.h"
#include "platform/raster/Raster.h"

namespace r = platform::raster;

namespace {

r::Vertex V(float x, float y, uint32_t c = 0xFFFFFFFFu, float u = 0, float v = 0) {
    r::Vertex out;
    out.x = x;
    out.y = y;
    out.z = 0.5f;
    out.color = c;
    out.u = u;
    out.v = v;
    return out;
}

// Strip order: top-left, top-right, bottom-left, bottom-right.
std::vector<r::Vertex> Quad(float l, float t, float rr, float b, uint32_t c = 0xFFFFFFFFu, float u0 = 0, float v0 = 0,
                            float u1 = 1, float v1 = 1) {
    return {V(l, t, c, u0, v0), V(rr, t, c, u1, v0), V(l, b, c, u0, v1), V(rr, b, c, u1, v1)};
}

// The same quad as a list of two triangles, which never takes the axis-aligned path.
std::vector<r::Vertex> AsList(const std::vector<r::Vertex>& q) { return {q[0], q[1], q[2], q[1], q[2], q[3]}; }

// Additive blending of colour 1: each pixel's blue counts how often it was covered.
r::State Counting() {
    r::State s;
    s.alphaBlend = true;
    s.srcBlend = r::BlendOne;
    s.destBlend = r::BlendOne;
    s.stages[0].alphaOp = r::TopSelectArg2;
    s.stages[0].alphaArg2 = r::ArgDiffuse;
    return s;
}

std::string CoveredRect(const r::Surface& s, uint32_t expect, int l, int t, int rr, int b) {
    int differ = 0;
    std::string first;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            bool in = x >= l && x < rr && y >= t && y < b;
            uint32_t want = in ? expect : 0;
            if (s.Pixel(x, y) != want) {
                if (differ++ == 0)
                    first = "first at (" + std::to_string(x) + "," + std::to_string(y) + ") got " +
                            std::to_string(s.Pixel(x, y)) + " want " + std::to_string(want);
            }
        }
    return differ ? std::to_string(differ) + " pixels differ, " + first : "";
}

std::string Compare(const r::Surface& a, const r::Surface& b) {
    int differ = 0;
    std::string first;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y) && differ++ == 0) {
                char buf[96];
                snprintf(buf, sizeof buf, "first at (%d,%d): %08X vs %08X", x, y, a.Pixel(x, y), b.Pixel(x, y));
                first = buf;
            }
    return differ ? std::to_string(differ) + " pixels differ, " + first : "";
}

r::Surface Checker(int w, int h) {
    r::Surface t(w, h, r::Format::A8R8G8B8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, 0x80000000u | static_cast<uint32_t>(y * 16 + x) << 8 | (x * 37 + y * 11) % 256);
    return t;
}

}  // namespace

TEST(RasterCoverage, QuadsCoverExactlyTheirPixels) {
    struct Case {
        const char* name;
        float l, t, rr, b;
        int el, et, er, eb;  // expected covered pixel rectangle
    } cases[] = {
        {"5x3 with centre offset", 1.5f, 2.5f, 6.5f, 5.5f, 2, 3, 7, 6},
        {"integer edges: centres on left/top edges count", 2, 1, 4, 3, 2, 1, 4, 3},
        {"fractional edges", 0.2f, 0.7f, 3.2f, 2.7f, 1, 1, 4, 3},
        {"negative width and height", 6.5f, 5.5f, 1.5f, 2.5f, 2, 3, 7, 6},
        {"partly outside the target", -3.5f, -2.5f, 2.5f, 1.5f, 0, 0, 3, 2},
        {"zero width", 3, 1, 3, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool list : {false, true}) {
            r::Surface s(10, 8, r::Format::A8R8G8B8);
            auto q = Quad(c.l, c.t, c.rr, c.b, 0x00000001u);
            auto v = list ? AsList(q) : q;
            ASSERT_TRUE(
                r::Draw(s, Counting(), list ? r::Primitive::TriangleList : r::Primitive::TriangleStrip, v.data(), 2));
            EXPECT_EQ(CoveredRect(s, 1, c.el, c.et, c.er, c.eb), "") << c.name << (list ? " (list)" : " (strip)");
        }
    }
}

TEST(RasterCoverage, TrianglesSharingEdgesCoverEachPixelOnce) {
    // A fan of 96 thin triangles about a centre, a rotated quad and a diagonal split at odd angles.
    r::Surface s(64, 64, r::Format::A8R8G8B8);
    std::vector<r::Vertex> fan{V(31.3f, 30.7f, 1)};
    for (int i = 0; i <= 96; ++i) {
        double a = i * 2 * M_PI / 96;
        fan.push_back(V(static_cast<float>(std::cos(a) * 20 + 31.3), static_cast<float>(std::sin(a) * 17 + 30.7), 1));
    }
    ASSERT_TRUE(r::Draw(s, Counting(), r::Primitive::TriangleFan, fan.data(), 96));
    std::vector<r::Vertex> rotated{V(10, 2, 1), V(40.25f, 9.5f, 1), V(3.75f, 30, 1), V(33, 37.5f, 1)};
    r::Surface s2(64, 64, r::Format::A8R8G8B8);
    ASSERT_TRUE(r::Draw(s2, Counting(), r::Primitive::TriangleStrip, rotated.data(), 2));
    for (const r::Surface* sf : {&s, &s2}) {
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                ASSERT_LE(sf->Pixel(x, y), 1u) << "pixel (" << x << "," << y << ") drawn twice";
                covered += static_cast<int>(sf->Pixel(x, y));
            }
        EXPECT_GT(covered, 500);
    }
}

TEST(RasterCoverage, PointsAndLines) {
    r::Surface s(16, 16, r::Format::A8R8G8B8);
    // Points cover the pixel whose centre is within half a pixel (left/top half included).
    std::vector<r::Vertex> pts{V(3, 4, 1), V(5.5f, 6.5f, 1), V(7.49f, 8.51f, 1)};
    ASSERT_TRUE(r::Draw(s, Counting(), r::Primitive::PointList, pts.data(), 3));
    EXPECT_EQ(s.Pixel(3, 4), 1u);
    EXPECT_EQ(s.Pixel(5, 6), 1u);
    EXPECT_EQ(s.Pixel(7, 9), 1u);
    int total = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) total += static_cast<int>(s.Pixel(x, y));
    EXPECT_EQ(total, 3);

    // A closed strip round a rectangle: every border pixel once, the last point left out.
    r::Surface b(16, 16, r::Format::A8R8G8B8);
    std::vector<r::Vertex> ring{V(2, 3, 1), V(9, 3, 1), V(9, 7, 1), V(2, 7, 1), V(2, 3, 1)};
    ASSERT_TRUE(r::Draw(b, Counting(), r::Primitive::LineStrip, ring.data(), 4));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool border = (x >= 2 && x <= 9 && (y == 3 || y == 7)) || (y >= 3 && y <= 7 && (x == 2 || x == 9));
            EXPECT_EQ(b.Pixel(x, y), border ? 1u : 0u) << x << "," << y;
        }
    // A line list: a steep diagonal from (1,1) to (4,10) has one pixel per row 1..9.
    r::Surface d(16, 16, r::Format::A8R8G8B8);
    std::vector<r::Vertex> seg{V(1, 1, 1), V(4, 10, 1)};
    ASSERT_TRUE(r::Draw(d, Counting(), r::Primitive::LineList, seg.data(), 1));
    for (int y = 0; y < 16; ++y) {
        int n = 0;
        for (int x = 0; x < 16; ++x) n += static_cast<int>(d.Pixel(x, y));
        EXPECT_EQ(n, y >= 1 && y <= 9 ? 1 : 0) << "row " << y;
    }
}

TEST(RasterCoverage, BadInputDrawsNothingAndNeverCrashes) {
    r::Surface s(8, 8, r::Format::A8R8G8B8);
    auto q = Quad(NAN, 0, 4, 4, 1);
    EXPECT_TRUE(r::Draw(s, Counting(), r::Primitive::TriangleStrip, q.data(), 2));
    auto huge = Quad(-1e30f, -1e30f, 1e30f, 1e30f, 1);
    EXPECT_TRUE(r::Draw(s, Counting(), r::Primitive::TriangleList, AsList(huge).data(), 2));
    EXPECT_EQ(CoveredRect(s, 1, 0, 0, 0, 0), "");
    EXPECT_FALSE(r::Draw(s, Counting(), static_cast<r::Primitive>(7), q.data(), 1));
    EXPECT_FALSE(r::Draw(s, Counting(), r::Primitive::TriangleList, nullptr, 1));
    // Slivers have planes far steeper than any colour or texel range: drawn, without overflow.
    r::Surface tex(4, 4, r::Format::A8R8G8B8);
    r::State modulating;
    modulating.stages[0] = {r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate,
                            r::ArgTexture,  r::ArgDiffuse, &tex};
    r::Fill(tex, 0xFFFFFFFFu);
    // Nearly collinear: the planes' slopes run to about 1e8 per pixel.
    std::vector<r::Vertex> sliver{V(0, 0, 0xFF000000u, 0, 0),
                                  V(8, 4, 0xFFFFFFFFu, 1e6f, -1e6f),
                                  V(8 + 1 / 256.0f, 4 + 1 / 512.0f + 1e-6f, 0xFFFF00FFu, -1e6f, 1e6f),
                                  V(0, 0, 0xFF000000u, 0, 0),
                                  V(6, 3, 0xFFFFFFFFu, 1e6f, -1e6f),
                                  V(6 - 1 / 256.0f, 3 - 1 / 512.0f - 1e-6f, 0xFFFF00FFu, -1e6f, 1e6f)};
    r::Surface t(8, 8, r::Format::A8R8G8B8);
    EXPECT_TRUE(r::Draw(t, modulating, r::Primitive::TriangleList, sliver.data(), 2));
    int covered = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) covered += t.Pixel(x, y) != 0;
    EXPECT_GT(covered, 0);
    // A large triangle far beyond the target but within range clips to the whole target.
    std::vector<r::Vertex> big{V(-100000, -100000, 1), V(300000, -100000, 1), V(-100000, 300000, 1)};
    EXPECT_TRUE(r::Draw(s, Counting(), r::Primitive::TriangleList, big.data(), 1));
    EXPECT_EQ(CoveredRect(s, 1, 0, 0, 8, 8), "");
}

TEST(RasterSampling, PointSamplingAtPixelCentresAndWrap) {
    r::Surface tex = Checker(4, 3);
    r::State st;
    st.stages[0].texture = &tex;
    struct Case {
        const char* name;
        float srcX, srcY;  // region origin in texels (may be far past the size or negative)
    } cases[] = {{"inside", 0, 0}, {"far past the width", 4000 + 1, 30 + 2}, {"negative", -7, -5}};
    for (const Case& c : cases) {
        r::Surface s(4, 3, r::Format::A8R8G8B8);
        // 4x3 region drawn 1:1 at (0,0) with the centre offset.
        auto q =
            Quad(-0.5f, -0.5f, 3.5f, 2.5f, 0xFFFFFFFFu, c.srcX / 4, c.srcY / 3, (c.srcX + 4) / 4, (c.srcY + 3) / 3);
        for (bool list : {false, true}) {
            r::State drawn = st;
            if (list)
                drawn.stages[0] = {r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate,
                                   r::ArgTexture,  r::ArgDiffuse, &tex};
            ASSERT_TRUE(list ? r::Draw(s, drawn, r::Primitive::TriangleList, AsList(q).data(), 2)
                             : r::Draw(s, drawn, r::Primitive::TriangleStrip, q.data(), 2));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) {
                    int tx = ((x + static_cast<int>(c.srcX)) % 4 + 4) % 4,
                        ty = ((y + static_cast<int>(c.srcY)) % 3 + 3) % 3;
                    EXPECT_EQ(s.Pixel(x, y), tex.Pixel(tx, ty))
                        << c.name << (list ? " (triangles)" : "") << " at " << x << "," << y;
                }
        }
    }
    EXPECT_EQ(r::Sample(nullptr, 0.3, 0.3), 0xFFFFFFFFu);
    EXPECT_EQ(r::Sample(&tex, 1e12, -1e12), tex.Pixel(0, 0));
}

TEST(RasterSampling, ScaledBy2PutsEachTexelOn2x2Pixels) {
    r::Surface tex = Checker(4, 3);
    r::State st;
    st.stages[0].texture = &tex;
    r::Surface s(8, 6, r::Format::X8R8G8B8);
    auto q = Quad(-0.5f, -0.5f, 7.5f, 5.5f);
    ASSERT_TRUE(r::Draw(s, st, r::Primitive::TriangleStrip, q.data(), 2));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(s.Pixel(x, y), tex.Pixel(x / 2, y / 2) | 0xFF000000u) << x << "," << y;
}

TEST(RasterFastPath, AxisAlignedQuadsMatchTheTrianglePath) {
    r::Surface tex = Checker(5, 4);
    struct Case {
        const char* name;
        float l, t, rr, b, u0, v0, u1, v1;
        uint32_t colour;
        bool blend;
        bool textured;
        uint32_t src = r::BlendSrcAlpha, dest = r::BlendInvSrcAlpha;
    } cases[] = {
        {"additive", 1.5f, 0.5f, 9.5f, 6.5f, 0, 0, 1.6f, 1, 0xFFFFFFFFu, true, true, r::BlendSrcAlpha, r::BlendOne},
        {"additive, tinted", 1.5f, 0.5f, 9.5f, 6.5f, 0, 0, 1, 1, 0xC0FF80FFu, true, true, r::BlendSrcAlpha,
         r::BlendOne},
        {"multiply", 0.5f, 0.5f, 11.5f, 7.5f, 0, 0, 1, 1, 0xFFFFFFFFu, true, true, r::BlendZero, r::BlendSrcColor},
        {"untextured additive", 1, 1, 9, 7, 0, 0, 0, 0, 0x80336699u, true, false, r::BlendSrcAlpha, r::BlendOne},
        {"1:1 blended", 1.5f, 0.5f, 6.5f, 4.5f, 0, 0, 1, 1, 0xFFFFFFFFu, true, true},
        {"mirrored, tinted", 0.5f, 1.5f, 10.5f, 9.5f, 1, 1, 0, 0, 0x80FF8040u, true, true},
        {"stretched 3x, replace", -0.5f, -0.5f, 14.5f, 11.5f, 0, 0, 1, 1, 0xFFFFFFFFu, false, true},
        {"wrapped source", 2.5f, 2.5f, 9.5f, 7.5f, 3.2f, -1.5f, 4.6f, -0.25f, 0xFFFFFFFFu, true, true},
        {"untextured half alpha", 1, 1, 9, 7, 0, 0, 0, 0, 0x80336699u, true, false},
        {"untextured opaque", 1, 1, 9, 7, 0, 0, 0, 0, 0xFF336699u, true, false},
    };
    for (const Case& c : cases) {
        r::State st;
        st.stages[0].colorOp = r::TopModulate;
        st.stages[0].alphaOp = r::TopModulate;
        st.stages[0].colorArg2 = r::ArgDiffuse;
        st.stages[0].alphaArg2 = r::ArgDiffuse;
        st.stages[0].texture = c.textured ? &tex : nullptr;
        st.alphaBlend = c.blend;
        st.srcBlend = c.src;
        st.destBlend = c.dest;
        r::Surface a(16, 12, r::Format::A8R8G8B8), b(16, 12, r::Format::A8R8G8B8);
        r::Fill(a, 0x7F204060u);
        r::Fill(b, 0x7F204060u);
        auto q = Quad(c.l, c.t, c.rr, c.b, c.colour, c.u0, c.v0, c.u1, c.v1);
        ASSERT_TRUE(r::Draw(a, st, r::Primitive::TriangleStrip, q.data(), 2));
        ASSERT_TRUE(r::Draw(b, st, r::Primitive::TriangleList, AsList(q).data(), 2));
        EXPECT_EQ(Compare(a, b), "") << c.name;
    }
}

// Fans the library draws (circles and ellipses as a centre and a closed ring of points) and others:
// each drawn as one fan gives exactly the pixels of its triangles drawn one by one, under blends
// that show a pixel covered twice or missed.
TEST(RasterFastPath, FansMatchTheirTrianglesDrawnOneByOne) {
    auto ring = [](double cx, double cy, double rx, double ry, int segments, double turns = 1, int points = -1) {
        std::vector<r::Vertex> v{V(static_cast<float>(cx), static_cast<float>(cy))};
        if (points < 0) points = segments + 1;
        for (int i = 0; i < points; ++i) {
            double a = i * turns * 2 * M_PI / segments;
            v.push_back(V(static_cast<float>(std::cos(a) * rx + cx), static_cast<float>(std::sin(a) * ry + cy)));
        }
        return v;
    };
    struct Fan {
        std::string name;
        std::vector<r::Vertex> v;
    };
    std::vector<Fan> fans = {
        {"circle on a whole pixel", ring(31, 30, 20, 20, 96)},
        {"circle off the pixel grid", ring(31.3, 30.7, 17.25, 17.25, 96)},
        {"ellipse", ring(20.5, 40, 19, 5.5, 96)},
        {"circle larger than the target", ring(30, 40, 150, 150, 96)},
        {"circle over the top left corner", ring(2, 3, 12, 12, 96)},
        {"circle over the bottom right corner", ring(60, 44, 9, 9, 96)},
        {"small circles", ring(5, 5, 3, 3, 96)},
        {"circle under a pixel", ring(9.2, 9.7, 0.4, 0.4, 96)},
        {"hexagon", ring(40, 20, 14, 14, 6)},
        {"square, edges on pixel centres", ring(32, 24, 8, 8, 4)},
        {"quarter pie, the centre a corner", ring(10, 10, 30, 30, 96, 1, 25)},
        {"circle past the target", ring(-40, 20, 10, 10, 96)},
        {"ring not quite closed", ring(30, 30, 15, 15, 96, 0.9999)},
        {"ring twice round", ring(30, 25, 15, 12, 48, 2, 97)},
        {"ring of 128 points", ring(30, 25, 18, 18, 128)},
    };
    // And ellipses of every size and number of sides anywhere about the target (a fixed stream).
    uint32_t seed = 2027;
    auto next = [&](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < 60; ++i) {
        const double cx = next(-10, 74), cy = next(-10, 58), rx = next(0.3, 40), ry = next(0.3, 40);
        fans.push_back(
            {"ellipse " + std::to_string(i) + " of the stream", ring(cx, cy, rx, ry, static_cast<int>(next(3, 120)))});
    }
    Fan reversed{"circle drawn the other way round", ring(33.5, 22.5, 16, 16, 96)};
    std::reverse(reversed.v.begin() + 1, reversed.v.end());
    fans.push_back(reversed);
    Fan star{"star, not convex", ring(30, 26, 18, 18, 20)};
    for (size_t i = 1; i < star.v.size(); i += 2) {
        star.v[i].x = (star.v[i].x - 30) / 3 + 30;
        star.v[i].y = (star.v[i].y - 26) / 3 + 26;
    }
    fans.push_back(star);
    Fan repeated{"a point repeated", ring(28, 28, 14, 14, 12)};
    repeated.v.insert(repeated.v.begin() + 5, repeated.v[4]);
    fans.push_back(repeated);
    Fan gradient{"gradient", ring(30, 30, 20, 20, 96)};
    for (size_t i = 0; i < gradient.v.size(); ++i)
        gradient.v[i].color = 0x80000000u | static_cast<uint32_t>(i * 40503u);
    fans.push_back(gradient);

    r::Surface tex = Checker(5, 4);
    struct Blend {
        const char* name;
        r::State state;
        uint32_t colour;
        r::Format target;
    };
    std::vector<Blend> blends;
    blends.push_back({"counting", Counting(), 0x00000001u, r::Format::A8R8G8B8});
    r::State alpha;
    alpha.stages[0] = {r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate,
                       r::ArgTexture,  r::ArgDiffuse, nullptr};
    alpha.alphaBlend = true;
    alpha.srcBlend = r::BlendSrcAlpha;
    alpha.destBlend = r::BlendInvSrcAlpha;
    blends.push_back({"alpha", alpha, 0xF9336699u, r::Format::A8R8G8B8});
    blends.push_back({"alpha into X8R8G8B8", alpha, 0x80C08040u, r::Format::X8R8G8B8});
    r::State additive = alpha;
    additive.destBlend = r::BlendOne;
    blends.push_back({"additive", additive, 0x80402010u, r::Format::A8R8G8B8});
    r::State darken = alpha;
    darken.srcBlend = r::BlendZero;
    darken.destBlend = r::BlendInvSrcColor;
    blends.push_back({"darken", darken, 0x80402010u, r::Format::X8R8G8B8});
    blends.push_back({"replace", r::State{}, 0x12345678u, r::Format::A8R8G8B8});
    r::State textured = alpha;
    textured.stages[0].texture = &tex;
    blends.push_back({"textured", textured, 0xC0FFFFFFu, r::Format::A8R8G8B8});

    for (const Blend& b : blends) {
        for (const Fan& f : fans) {
            std::vector<r::Vertex> fan = f.v, list;
            for (r::Vertex& k : fan)
                if (f.name != gradient.name) k.color = b.colour;
            for (size_t i = 1; i + 1 < fan.size(); ++i) list.insert(list.end(), {fan[0], fan[i], fan[i + 1]});
            r::Surface a(64, 48, b.target), want(64, 48, b.target);
            if (b.colour != 1) {
                for (int i = 0; i < 64 * 48; ++i) a.Data()[i] = want.Data()[i] = static_cast<uint32_t>(i) * 2654435761u;
            }
            const unsigned count = static_cast<unsigned>(fan.size() - 2);
            ASSERT_TRUE(r::Draw(a, b.state, r::Primitive::TriangleFan, fan.data(), count));
            ASSERT_TRUE(r::Draw(want, b.state, r::Primitive::TriangleList, list.data(), count));
            EXPECT_EQ(Compare(a, want), "") << f.name << ", " << b.name;
        }
    }
}

TEST(RasterPixels, RoundingRuleIsRoundedDivisionBy255) {
    for (uint32_t v = 0; v <= 2 * 255 * 255; ++v)
        ASSERT_EQ(r::Div255(v), static_cast<uint32_t>(std::lround(v / 255.0))) << v;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b) {
            ASSERT_EQ(r::Mul8(a, b), static_cast<uint32_t>(std::lround(a * b / 255.0))) << a << "*" << b;
        }
    // The packed alpha blend equals the per-channel formula.
    r::State st;
    st.alphaBlend = true;
    st.srcBlend = r::BlendSrcAlpha;
    st.destBlend = r::BlendInvSrcAlpha;
    r::State add = st, mul = st;
    add.destBlend = r::BlendOne;
    mul.srcBlend = r::BlendZero;
    mul.destBlend = r::BlendSrcColor;
    for (uint32_t a = 0; a < 256; a += 5)
        for (uint32_t c = 0; c < 256; c += 3) {
            uint32_t src = a << 24 | c << 16 | (255 - c) << 8 | (c * 7 % 256);
            uint32_t dst = (255 - a) << 24 | (c * 3 % 256) << 16 | c << 8 | (255 - c);
            ASSERT_EQ(r::detail::BlendAlpha(src, dst), r::detail::BlendGeneric(st, src, dst)) << a << " " << c;
            ASSERT_EQ(r::detail::BlendAdditive(src, dst), r::detail::BlendGeneric(add, src, dst)) << a << " " << c;
            ASSERT_EQ(r::detail::Modulate(dst, src), r::detail::BlendGeneric(mul, src, dst)) << a << " " << c;
        }
}

TEST(RasterStages, StageCombinations) {
    r::Surface tex(1, 1, r::Format::A8R8G8B8);
    tex.SetPixel(0, 0, 0x80C04020u);
    const uint32_t diffuse = 0xC0FF8000u;
    auto stage = [](uint32_t cop, uint32_t c1, uint32_t c2, uint32_t aop, uint32_t a1, uint32_t a2) {
        r::TextureStage s;
        s.colorOp = cop;
        s.colorArg1 = c1;
        s.colorArg2 = c2;
        s.alphaOp = aop;
        s.alphaArg1 = a1;
        s.alphaArg2 = a2;
        return s;
    };
    auto M = r::Mul8;
    struct Case {
        const char* name;
        r::TextureStage s0, s1;
        bool bound;
        uint32_t factor;
        uint32_t want;
    } cases[] = {
        {"modulate",
         stage(r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate, r::ArgTexture, r::ArgDiffuse),
         {},
         true,
         0xFFFFFFFFu,
         M(0x80, 0xC0) << 24 | M(0xC0, 0xFF) << 16 | M(0x40, 0x80) << 8 | M(0x20, 0)},
        {"no texture reads white: vertex colour",
         stage(r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate, r::ArgTexture, r::ArgDiffuse),
         {},
         false,
         0xFFFFFFFFu,
         diffuse},
        {"select arg 2 colour, texture alpha",
         stage(r::TopSelectArg2, r::ArgTexture, r::ArgDiffuse, r::TopModulate, r::ArgTexture, r::ArgDiffuse),
         {},
         true,
         0xFFFFFFFFu,
         M(0x80, 0xC0) << 24 | 0xFF8000u},
        {"select arg 1",
         stage(r::TopSelectArg1, r::ArgTexture, r::ArgDiffuse, r::TopSelectArg1, r::ArgTexture, r::ArgDiffuse),
         {},
         true,
         0xFFFFFFFFu,
         0x80C04020u},
        {"blend current alpha with the factor",
         stage(r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate, r::ArgTexture, r::ArgDiffuse),
         stage(r::TopBlendCurrentAlpha, r::ArgCurrent, r::ArgTFactor, r::TopSelectArg1, r::ArgCurrent, r::ArgTexture),
         true, 0xFFFFFFFFu,
         [&] {
             uint32_t a = M(0x80, 0xC0);
             auto ch = [&](uint32_t c) {
                 return static_cast<uint32_t>(std::lround((c * a + 255.0 * (255 - a)) / 255));
             };
             return a << 24 | ch(M(0xC0, 0xFF)) << 16 | ch(M(0x40, 0x80)) << 8 | ch(M(0x20, 0));
         }()},
        {"stage 0 off passes diffuse",
         stage(r::TopDisable, r::ArgTexture, r::ArgDiffuse, r::TopDisable, r::ArgTexture, r::ArgDiffuse),
         {},
         true,
         0xFFFFFFFFu,
         diffuse},
        {"complement and alpha replicate",
         stage(r::TopSelectArg1, r::ArgTexture | r::ArgAlphaReplicate, r::ArgDiffuse, r::TopSelectArg1,
               r::ArgTexture | r::ArgComplement, r::ArgDiffuse),
         {},
         true,
         0xFFFFFFFFu,
         0x7F808080u},
    };
    for (const Case& c : cases) {
        r::State st;
        st.stages[0] = c.s0;
        st.stages[0].texture = c.bound ? &tex : nullptr;
        st.stages[1] = c.s1;
        st.textureFactor = c.factor;
        r::Surface s(2, 2, r::Format::A8R8G8B8);
        auto q = Quad(-0.5f, -0.5f, 1.5f, 1.5f, diffuse);
        ASSERT_TRUE(r::Draw(s, st, r::Primitive::TriangleStrip, q.data(), 2));
        char buf[64];
        snprintf(buf, sizeof buf, "%08X want %08X", s.Pixel(1, 1), c.want);
        EXPECT_EQ(s.Pixel(1, 1), c.want) << c.name << ": " << buf;
        r::Surface g(2, 2, r::Format::A8R8G8B8);
        ASSERT_TRUE(r::Draw(g, st, r::Primitive::TriangleList, AsList(q).data(), 2));
        EXPECT_EQ(Compare(s, g), "") << c.name;
    }
}

TEST(RasterBlend, FactorsAndOperations) {
    const uint32_t src = 0x40806020u, dst = 0xA0104080u;
    auto ch = [](uint32_t c, int i) { return (c >> (8 * i)) & 0xFF; };
    struct Case {
        const char* name;
        uint32_t sf, df, op;
        bool separate;
        uint32_t sfa, dfa;
        uint32_t want;
    } cases[] = {
        {"alpha", r::BlendSrcAlpha, r::BlendInvSrcAlpha, r::OpAdd, false, 0, 0, 0},
        {"additive saturates", r::BlendSrcAlpha, r::BlendOne, r::OpAdd, false, 0, 0, 0},
        {"multiply", r::BlendZero, r::BlendSrcColor, r::OpAdd, false, 0, 0, 0},
        {"inverse colour", r::BlendZero, r::BlendInvSrcColor, r::OpAdd, false, 0, 0, 0},
        {"dest factors", r::BlendDestColor, r::BlendInvDestAlpha, r::OpAdd, false, 0, 0, 0},
        {"subtract clamps", r::BlendOne, r::BlendOne, r::OpSubtract, false, 0, 0, 0},
        {"reverse subtract", r::BlendOne, r::BlendOne, r::OpRevSubtract, false, 0, 0, 0},
        {"min and max ignore factors", r::BlendZero, r::BlendZero, r::OpMax, false, 0, 0, 0},
        {"separate alpha", r::BlendSrcAlpha, r::BlendInvSrcAlpha, r::OpAdd, true, r::BlendInvSrcColor,
         r::BlendInvSrcAlpha, 0},
    };
    for (Case& c : cases) {
        // The expected value from the formulas, channel by channel.
        uint32_t sa = src >> 24, da = dst >> 24;
        auto factor = [&](uint32_t f, uint32_t s, uint32_t d) -> uint32_t {
            switch (f) {
            case r::BlendZero: return 0;
            case r::BlendOne: return 255;
            case r::BlendSrcColor: return s;
            case r::BlendInvSrcColor: return 255 - s;
            case r::BlendSrcAlpha: return sa;
            case r::BlendInvSrcAlpha: return 255 - sa;
            case r::BlendDestColor: return d;
            case r::BlendInvDestAlpha: return 255 - da;
            }
            return 0;
        };
        uint32_t want = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t s = ch(src, i), d = ch(dst, i);
            bool alpha = i == 3;
            uint32_t fs = alpha && c.separate ? c.sfa : c.sf, fd = alpha && c.separate ? c.dfa : c.df;
            double a = s * factor(fs, s, d) / 255.0, b = d * factor(fd, s, d) / 255.0;
            double v = c.op == r::OpAdd           ? a + b
                       : c.op == r::OpSubtract    ? a - b
                       : c.op == r::OpRevSubtract ? b - a
                                                  : std::max(s, d);
            want |= static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << (8 * i);
        }
        r::State st;
        st.stages[0].texture = nullptr;
        st.stages[0].alphaOp = r::TopSelectArg2;
        st.stages[0].alphaArg2 = r::ArgDiffuse;
        st.alphaBlend = true;
        st.srcBlend = c.sf;
        st.destBlend = c.df;
        st.blendOp = c.op;
        st.separateAlpha = c.separate;
        st.srcBlendAlpha = c.sfa;
        st.destBlendAlpha = c.dfa;
        r::Surface s(3, 3, r::Format::A8R8G8B8);
        r::Fill(s, dst);
        auto q = Quad(-0.5f, -0.5f, 2.5f, 2.5f, src);
        ASSERT_TRUE(r::Draw(s, st, r::Primitive::TriangleStrip, q.data(), 2));
        char buf[64];
        snprintf(buf, sizeof buf, "%08X want %08X", s.Pixel(1, 1), want);
        EXPECT_EQ(s.Pixel(1, 1), want) << c.name << ": " << buf;
        EXPECT_EQ(s.Pixel(0, 0), want) << c.name;
    }
    // An X8R8G8B8 target keeps alpha 0xFF and reads as opaque for destination alpha.
    r::State st;
    st.alphaBlend = true;
    st.srcBlend = r::BlendZero;
    st.destBlend = r::BlendInvDestAlpha;
    r::Surface x8(2, 2, r::Format::X8R8G8B8);
    r::Fill(x8, 0x00123456u);
    EXPECT_EQ(x8.Pixel(0, 0), 0xFF123456u);
    auto q = Quad(-0.5f, -0.5f, 1.5f, 1.5f, 0xFFFFFFFFu);
    ASSERT_TRUE(r::Draw(x8, st, r::Primitive::TriangleStrip, q.data(), 2));
    EXPECT_EQ(x8.Pixel(1, 1), 0xFF000000u);
}

TEST(RasterPixels, GradientColoursAreInterpolated) {
    // Corner pixel centres coincide with vertices: their colours come out exactly. The default
    // stages take the general path; modulating stages with no texture the direct one.
    r::State general, modulating;
    modulating.stages[0] = {r::TopModulate, r::ArgTexture, r::ArgDiffuse, r::TopModulate,
                            r::ArgTexture,  r::ArgDiffuse, nullptr};
    for (const r::State* st : {&general, &modulating}) {
        std::vector<r::Vertex> big{V(0, 0, 0xFF000000u), V(4, 0, 0xFFFF0000u), V(0, 4, 0xFF0000FFu),
                                   V(4, 4, 0xFFFF00FFu)};
        r::Surface t(5, 5, r::Format::A8R8G8B8);
        ASSERT_TRUE(r::Draw(t, *st, r::Primitive::TriangleStrip, big.data(), 2));
        EXPECT_EQ(t.Pixel(0, 0), 0xFF000000u);
        EXPECT_EQ(t.Pixel(2, 0), 0xFF800000u);  // 127.5 rounds up
        EXPECT_EQ(t.Pixel(0, 2), 0xFF000080u);
        EXPECT_EQ(t.Pixel(2, 2), 0xFF800080u);
        EXPECT_EQ(t.Pixel(3, 3), 0xFFBF00BFu);
    }
}

TEST(RasterSurfaces, FillAndCopyClip) {
    r::Surface s(6, 4, r::Format::A8R8G8B8);
    r::Rect rc{-2, 1, 3, 10};
    r::Fill(s, 0x11223344u, &rc);
    EXPECT_EQ(CoveredRect(s, 0x11223344u, 0, 1, 3, 4), "");
    r::Surface d(4, 4, r::Format::X8R8G8B8);
    r::Rect src{1, 0, 6, 4};
    r::Copy(s, &src, d, -1, 1);             // source column 1 lands at -1: columns 2.. of the source are copied
    EXPECT_EQ(d.Pixel(0, 2), 0xFF223344u);  // source (2, 1)
    EXPECT_EQ(d.Pixel(1, 2), 0xFF000000u);  // source (3, 1) is empty: opaque black in X8
    EXPECT_EQ(d.Pixel(0, 1), 0xFF000000u);  // source (2, 0)
    EXPECT_EQ(r::Surface(0, 5, r::Format::A8R8G8B8).Empty(), true);
    EXPECT_EQ(r::Surface(r::Surface::kMaxSide + 1, 1, r::Format::A8R8G8B8).Empty(), true);
}
