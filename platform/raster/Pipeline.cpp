#include "platform/raster/Pipeline.h"

#include <algorithm>

#include "platform/raster/Spans.h"

namespace platform::raster::detail {
namespace {

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// The value of one stage argument, with its modifiers.
uint32_t Argument(const State& s, uint32_t arg, uint32_t diffuse, uint32_t current, uint32_t texture) {
    uint32_t v;
    switch (arg & ArgSelectMask) {
    case ArgDiffuse: v = diffuse; break;
    case ArgCurrent: v = current; break;
    case ArgTexture: v = texture; break;
    case ArgTFactor: v = s.textureFactor; break;
    default: v = 0; break;  // specular and temp registers are never written: black
    }
    if (arg & ArgComplement) v = ~v;
    if (arg & ArgAlphaReplicate) {
        uint32_t a = v >> 24;
        v = a << 24 | a << 16 | a << 8 | a;
    }
    return v;
}

// One operation on one channel; a is the current alpha for BlendCurrentAlpha.
uint32_t Operate(uint32_t op, uint32_t x, uint32_t y, uint32_t a) {
    switch (op) {
    case TopSelectArg1: return x;
    case TopSelectArg2: return y;
    case TopModulate: return Mul8(x, y);
    case TopBlendCurrentAlpha: return Div255(x * a + y * (255 - a));
    default: return x;
    }
}

bool Active(uint32_t op) {
    return op == TopSelectArg1 || op == TopSelectArg2 || op == TopModulate || op == TopBlendCurrentAlpha;
}

bool ReadsTexture(uint32_t op, uint32_t arg1, uint32_t arg2) {
    if (!Active(op)) return false;
    bool uses1 = op != TopSelectArg2, uses2 = op != TopSelectArg1;
    return (uses1 && (arg1 & ArgSelectMask) == ArgTexture) || (uses2 && (arg2 & ArgSelectMask) == ArgTexture);
}

// The argument reads the texture, or the diffuse colour (which is also "current" on stage 0).
bool IsTexture(uint32_t arg) { return arg == ArgTexture; }
bool IsDiffuse(uint32_t arg) { return arg == ArgDiffuse || arg == ArgCurrent; }

// Stage 1 passes the colour of stage 0 through unchanged.
bool Stage1IsIdentity(const State& s) {
    const TextureStage& t = s.stages[1];
    if (!Active(t.colorOp)) return true;
    auto white = [&](uint32_t arg) {
        return (arg == ArgTexture && !t.texture) || (arg == ArgTFactor && s.textureFactor == 0xFFFFFFFFu);
    };
    bool colour = (t.colorOp == TopSelectArg1 && t.colorArg1 == ArgCurrent) ||
                  (t.colorOp == TopSelectArg2 && t.colorArg2 == ArgCurrent) ||
                  (t.colorOp == TopModulate && ((t.colorArg1 == ArgCurrent && white(t.colorArg2)) ||
                                                (t.colorArg2 == ArgCurrent && white(t.colorArg1))));
    bool alpha = !Active(t.alphaOp) || (t.alphaOp == TopSelectArg1 && t.alphaArg1 == ArgCurrent) ||
                 (t.alphaOp == TopSelectArg2 && t.alphaArg2 == ArgCurrent) ||
                 (t.alphaOp == TopModulate && ((t.alphaArg1 == ArgCurrent && white(t.alphaArg2)) ||
                                               (t.alphaArg2 == ArgCurrent && white(t.alphaArg1))));
    return colour && alpha;
}

// One blend factor for one channel: colour channels read colour, the alpha channel reads alpha.
uint32_t Factor(uint32_t f, uint32_t s, uint32_t sa, uint32_t d, uint32_t da) {
    switch (f) {
    case BlendZero: return 0;
    case BlendOne: return 255;
    case BlendSrcColor: return s;
    case BlendInvSrcColor: return 255 - s;
    case BlendSrcAlpha: return sa;
    case BlendInvSrcAlpha: return 255 - sa;
    case BlendDestAlpha: return da;
    case BlendInvDestAlpha: return 255 - da;
    case BlendDestColor: return d;
    case BlendInvDestColor: return 255 - d;
    case BlendSrcAlphaSat: return std::min(sa, 255 - da);
    default: return 0;
    }
}

uint32_t Combine(uint32_t op, uint32_t s, uint32_t fs, uint32_t d, uint32_t fd) {
    int a = static_cast<int>(s * fs), b = static_cast<int>(d * fd);
    int v;
    switch (op) {
    case OpSubtract: v = a - b; break;
    case OpRevSubtract: v = b - a; break;
    case OpMin: return std::min(s, d);
    case OpMax: return std::max(s, d);
    default: v = a + b; break;
    }
    return std::min<uint32_t>(255, Div255(static_cast<uint32_t>(std::max(v, 0))));
}

}  // namespace

Pipeline Analyse(const State& s, const Surface& target) {
    Pipeline p;
    p.state = &s;
    p.alphaOr = target.GetFormat() == Format::X8R8G8B8 ? 0xFF000000u : 0u;
    const TextureStage& t0 = s.stages[0];
    const TextureStage& t1 = s.stages[1];
    p.samplesStage1 = Active(t0.colorOp) && t1.texture && ReadsTexture(t1.colorOp, t1.colorArg1, t1.colorArg2);
    if (GeneralPathForced()) return p;
    bool modulate =
        t0.colorOp == TopModulate && t0.alphaOp == TopModulate &&
        ((IsTexture(t0.colorArg1) && IsDiffuse(t0.colorArg2)) ||
         (IsTexture(t0.colorArg2) && IsDiffuse(t0.colorArg1))) &&
        ((IsTexture(t0.alphaArg1) && IsDiffuse(t0.alphaArg2)) || (IsTexture(t0.alphaArg2) && IsDiffuse(t0.alphaArg1)));
    if (modulate && Stage1IsIdentity(s)) p.shade = Pipeline::Shade::ModulateTextureDiffuse;
    if (!s.alphaBlend) {
        p.blend = Pipeline::Blend::Replace;
    } else {
        // The colour factors, and the alpha channel's (the same ones unless blended separately).
        auto is = [&](uint32_t src, uint32_t dest) {
            return s.srcBlend == src && s.destBlend == dest && s.blendOp == OpAdd &&
                   (!s.separateAlpha ||
                    (s.srcBlendAlpha == src && s.destBlendAlpha == dest && s.blendOpAlpha == OpAdd));
        };
        if (is(BlendSrcAlpha, BlendInvSrcAlpha)) p.blend = Pipeline::Blend::Alpha;
        else if (is(BlendSrcAlpha, BlendOne)) p.blend = Pipeline::Blend::Additive;
        else if (is(BlendZero, BlendSrcColor)) p.blend = Pipeline::Blend::Multiply;
    }
    return p;
}

uint32_t ShadeGeneric(const State& s, uint32_t diffuse, uint32_t tex0, uint32_t tex1) {
    uint32_t current = diffuse;
    for (int i = 0; i < 2; ++i) {
        const TextureStage& t = s.stages[i];
        if (!Active(t.colorOp)) break;
        uint32_t tex = i == 0 ? tex0 : tex1;
        uint32_t c1 = Argument(s, t.colorArg1, diffuse, current, tex);
        uint32_t c2 = Argument(s, t.colorArg2, diffuse, current, tex);
        uint32_t a = current >> 24;
        uint32_t rgb = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            rgb |= Operate(t.colorOp, Channel(c1, shift), Channel(c2, shift), a) << shift;
        uint32_t alpha = a;  // a stage whose alpha operation is off passes the current alpha on
        if (Active(t.alphaOp)) {
            uint32_t a1 = Argument(s, t.alphaArg1, diffuse, current, tex) >> 24;
            uint32_t a2 = Argument(s, t.alphaArg2, diffuse, current, tex) >> 24;
            alpha = Operate(t.alphaOp, a1, a2, a);
        }
        current = alpha << 24 | rgb;
    }
    return current;
}

uint32_t BlendGeneric(const State& s, uint32_t src, uint32_t dst) {
    if (!s.alphaBlend) return src;
    uint32_t sa = src >> 24, da = dst >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sc = Channel(src, shift), dc = Channel(dst, shift);
        out |= Combine(s.blendOp, sc, Factor(s.srcBlend, sc, sa, dc, da), dc, Factor(s.destBlend, sc, sa, dc, da))
               << shift;
    }
    uint32_t fs = s.separateAlpha ? s.srcBlendAlpha : s.srcBlend;
    uint32_t fd = s.separateAlpha ? s.destBlendAlpha : s.destBlend;
    uint32_t op = s.separateAlpha ? s.blendOpAlpha : s.blendOp;
    out |= Combine(op, sa, Factor(fs, sa, sa, da, da), da, Factor(fd, sa, sa, da, da)) << 24;
    return out;
}

}  // namespace platform::raster::detail
