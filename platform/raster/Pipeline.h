// The per-pixel half of the raster: texture-stage shading and blending, as the triangle, line and
// point loops of Raster.cpp use them. Internal to platform/raster.
#pragma once
#include <cstdint>

#include "platform/raster/Raster.h"

namespace platform::raster::detail {

// Two lanes (bits 0-7 and 16-23) of x, each multiplied by f (0..255) with Mul8's rounding.
inline uint32_t MulLanes(uint32_t x, uint32_t f) {
    uint32_t t = x * f + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Lane by lane product of two such words (each lane 0..255), with Mul8's rounding.
inline uint32_t MulLanesBy(uint32_t x, uint32_t y) {
    return Mul8(x & 0xFF, y & 0xFF) | Mul8(x >> 16, y >> 16) << 16;
}

// Mul8 on each of the four channels of two colours.
inline uint32_t Modulate(uint32_t a, uint32_t b) {
    uint32_t rb = MulLanesBy(a & 0x00FF00FFu, b & 0x00FF00FFu);
    uint32_t ag = MulLanesBy((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu);
    return rb | (ag << 8);
}

// src * a + dst * (1 - a) on all four channels, a = src alpha: the usual alpha blend with the
// alpha channel blended by the same factors. Each sum stays within 255, so nothing saturates.
inline uint32_t BlendAlpha(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    uint32_t ia = 255 - a;
    uint32_t rb = MulLanes(src & 0x00FF00FFu, a) + MulLanes(dst & 0x00FF00FFu, ia);
    uint32_t ag = MulLanes((src >> 8) & 0x00FF00FFu, a) + MulLanes((dst >> 8) & 0x00FF00FFu, ia);
    return rb | (ag << 8);
}

// What a draw's state amounts to, worked out once per draw.
struct Pipeline {
    enum class Shade { ModulateTextureDiffuse, Generic };
    enum class Blend { Replace, Alpha, Generic };
    const State* state = nullptr;
    Shade shade = Shade::Generic;
    Blend blend = Blend::Generic;
    uint32_t alphaOr = 0;          // 0xFF000000 for an X8R8G8B8 target
    bool samplesStage1 = false;    // stage 1 is active and reads a texture that exists
};

Pipeline Analyse(const State& state, const Surface& target);

// The colour the texture stages produce from the diffuse colour and the two stages' samples.
uint32_t ShadeGeneric(const State& s, uint32_t diffuse, uint32_t tex0, uint32_t tex1);
// The colour written to the target for src over dst under the state's blending.
uint32_t BlendGeneric(const State& s, uint32_t src, uint32_t dst);

inline uint32_t ShadePixel(const Pipeline& p, uint32_t diffuse, uint32_t tex0, uint32_t tex1) {
    if (p.shade == Pipeline::Shade::ModulateTextureDiffuse)
        return diffuse == 0xFFFFFFFFu ? tex0 : Modulate(tex0, diffuse);
    return ShadeGeneric(*p.state, diffuse, tex0, tex1);
}

inline uint32_t BlendPixel(const Pipeline& p, uint32_t src, uint32_t dst) {
    switch (p.blend) {
        case Pipeline::Blend::Replace: return src | p.alphaOr;
        case Pipeline::Blend::Alpha: return BlendAlpha(src, dst) | p.alphaOr;
        default: return BlendGeneric(*p.state, src, dst) | p.alphaOr;
    }
}

}  // namespace platform::raster::detail
