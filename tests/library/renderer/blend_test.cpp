// The blend table: every mode after modes 0, 4 and 6, one known texel drawn over a known colour,
// into the back buffer and into a texture target with a known alpha, against the formulas.
#include <algorithm>
#include <cmath>

#include "tests/library/renderer/RendererFixture.h"

namespace {

struct Rgba {
    double c[4];  // b, g, r, a in 0..1
};

Rgba Unpack(uint32_t v) {
    Rgba o;
    for (int i = 0; i < 4; ++i) o.c[i] = ((v >> (8 * i)) & 0xFF) / 255.0;
    return o;
}

uint32_t Pack(const Rgba& v) {
    uint32_t o = 0;
    for (int i = 0; i < 4; ++i) o |= static_cast<uint32_t>(std::lround(std::clamp(v.c[i], 0.0, 1.0) * 255)) << (8 * i);
    return o;
}

// The colour and alpha the table's formulas give for `mode` set after `prior` (itself set after
// the initial mode 0), src = texel times white corners, dst the target's pixel.
uint32_t Expected(int prior, int mode, uint32_t texel, uint32_t target, bool x8) {
    Rgba s = Unpack(texel), d = Unpack(target), out{};
    double a = s.c[3], da = d.c[3];
    auto inRange = [](int m) { return m >= 0 && m <= 8; };
    // Separate alpha is on once mode 6 ran, until mode 7.
    bool separate = (prior == 6 && mode != 7) || mode == 6;
    // Stage 1 blends with the white texture factor while mode 4's set-up stands (mode 3 keeps it).
    bool stage1Blend = mode == 4 || (mode == 3 && prior == 4);
    Rgba src = s;
    if (stage1Blend)
        for (int i = 0; i < 3; ++i) src.c[i] = s.c[i] * a + 1.0 * (1 - a);
    if (mode == 5)
        for (int i = 0; i < 3; ++i) src.c[i] = 1.0;  // the vertex colour alone
    int colourMode = mode == 6 ? (prior == 6 ? 0 : prior) : mode;
    for (int i = 0; i < 4; ++i) {
        double S = src.c[i], D = d.c[i];
        bool alpha = i == 3;
        double sc = alpha ? a : S;  // a colour factor read on the alpha channel is the alpha
        double v;
        switch (inRange(colourMode) ? colourMode : -1) {
        case 0:
        case 5: v = S * a + D * (1 - a); break;
        case 1:
        case 7: v = S * a + D; break;
        case 2: v = D * (1 - sc); break;
        case 3:
        case 4: v = D * sc; break;
        case 8: v = S * (1 - a) + D * a; break;
        default: v = S; break;
        }
        if (alpha && separate && inRange(mode) && mode != 7 && inRange(colourMode)) v = a * (1 - a) + da * (1 - a);
        out.c[i] = v;
    }
    uint32_t o = Pack(out);
    return x8 ? (o | 0xFF000000u) : o;
}

bool Near(uint32_t a, uint32_t b) {
    for (int i = 0; i < 4; ++i) {
        int x = static_cast<int>((a >> (8 * i)) & 0xFF), y = static_cast<int>((b >> (8 * i)) & 0xFF);
        if (std::abs(x - y) > 1) return false;
    }
    return true;
}

}  // namespace

TEST_F(RendererTest, BlendTableAgainstTheFormulas) {
    Start(4, 4);
    const uint32_t texel = 0x80C06030u;
    MakeTexture(1, 1, 1, [&](int, int) { return texel; });
    ASSERT_EQ(r.CreateBlankTexture(2, 4, 4, 0), 0);
    struct Target {
        const char* name;
        bool screen;
        uint32_t dst;
    } targets[] = {{"back buffer", true, 0xFF408020u}, {"texture target", false, 0x60408020u}};
    for (const Target& t : targets)
        for (int prior : {0, 4, 6})
            for (int mode : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}) {
                r.InitializeRenderStates();
                if (t.screen) r.RenderToScreen();
                else r.RenderToTexture(2);
                r.SetBlendMode(7);  // separate alpha off: nothing of an earlier case remains
                r.SetBlendMode(0);
                r.SetBlendMode(prior);
                r.ClearTarget(t.dst);
                r.SetBlendMode(mode);
                ASSERT_EQ(r.DrawRegion(1, 1, 1, 0, 0, 1, 1, 0), 0);
                auto& px = t.screen ? Back() : r.TextureEntry(2)->texture->Level0().Pixels();
                uint32_t got = px.Pixel(1, 1), want = Expected(prior, mode, texel, t.dst, t.screen);
                EXPECT_TRUE(Near(got, want)) << t.name << ", mode " << mode << " after " << prior << ": got "
                                             << Hex(got) << " want " << Hex(want);
                EXPECT_EQ(px.Pixel(0, 0), t.screen ? t.dst : t.dst) << "neighbour untouched";
            }
}

TEST_F(RendererTest, ShapesWithoutTextureAndSilhouettes) {
    Start(4, 4);
    r.ClearTarget(0xFF000000u);
    r.SetBlendMode(0);
    // No texture: the vertex colour, blended by its own alpha.
    r.FillRectangle(0, 0, 1, 1, 0xFF3366CCu);
    EXPECT_EQ(Pixel(0, 0), 0xFF3366CCu);
    // Mode 5: the vertex colour with the texture's alpha.
    MakeTexture(1, 2, 1, [](int x, int) { return x == 0 ? 0xFF123456u : 0x00FFFFFFu; });
    for (ArgbColor& k : r.TextureEntry(1)->corners) k = 0xFFFF0000u;
    r.SetBlendMode(5);
    ASSERT_EQ(r.DrawRegion(1, 2, 2, 0, 0, 2, 1, 0), 0);
    EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(Pixel(3, 2), 0xFF000000u);
    // Under additive blending a shape brightens what lies beneath.
    r.SetBlendMode(1);
    r.FillRectangle(0, 1, 1, 1, 0x80404040u);
    r.FillRectangle(0, 1, 1, 1, 0x80404040u);
    EXPECT_TRUE(Near(Pixel(0, 1), 0xFF404040u)) << Hex(Pixel(0, 1));
}
