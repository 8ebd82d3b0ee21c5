// The per-pixel half of the raster: texture-stage shading and blending, as the triangle, line and
// point loops of Raster.cpp use them. Internal to platform/raster.
#pragma once
#include <emmintrin.h>

#include <cstdint>

#include "platform/raster/Raster.h"

namespace platform::raster::detail {

// Lane by lane product of two such words (each lane 0..255), with Mul8's rounding.
inline uint32_t MulLanesBy(uint32_t x, uint32_t y) { return Mul8(x & 0xFF, y & 0xFF) | Mul8(x >> 16, y >> 16) << 16; }

// Mul8 on each of the four channels of two colours.
inline uint32_t Modulate(uint32_t a, uint32_t b) {
    uint32_t rb = MulLanesBy(a & 0x00FF00FFu, b & 0x00FF00FFu);
    uint32_t ag = MulLanesBy((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu);
    return rb | (ag << 8);
}

// src * a + dst * (1 - a) on all four channels, a = src alpha: the usual alpha blend with the
// alpha channel blended by the same factors, each channel Div255(s * a + d * (255 - a)). The sums
// stay within 16 bits, so two channels share one 32-bit word.
inline uint32_t BlendAlpha(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    uint32_t ia = 255 - a;
    auto lanes = [&](uint32_t s, uint32_t d) {
        uint32_t t = s * a + d * ia + 0x00800080u;
        return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    uint32_t rb = lanes(src & 0x00FF00FFu, dst & 0x00FF00FFu);
    uint32_t ag = lanes((src >> 8) & 0x00FF00FFu, (dst >> 8) & 0x00FF00FFu);
    return rb | (ag << 8);
}

// (t + (t >> 8)) >> 8 on eight 16-bit lanes, as the high half of t * 257: equal for every 16-bit t.
inline __m128i RoundLanes(__m128i t) { return _mm_mulhi_epu16(t, _mm_set1_epi16(257)); }

// Mul8 on eight 16-bit lanes (each 0..255): the same rounding, as the products fit 16 bits.
inline __m128i Mul8Lanes(__m128i a, __m128i b) {
    return RoundLanes(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128)));
}

inline __m128i AlphaLanes(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Div255 on eight 16-bit lanes holding sums up to 255 * 255.
inline __m128i Div255Lanes(__m128i v) { return RoundLanes(_mm_add_epi16(v, _mm_set1_epi16(128))); }

// BlendAlpha on four pixels at once; exactly BlendAlpha's result for each.
inline __m128i BlendAlpha4(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i sl = _mm_unpacklo_epi8(src, zero), sh = _mm_unpackhi_epi8(src, zero);
    __m128i dl = _mm_unpacklo_epi8(dst, zero), dh = _mm_unpackhi_epi8(dst, zero);
    __m128i al = AlphaLanes(sl), ah = AlphaLanes(sh);
    __m128i rl = _mm_add_epi16(_mm_mullo_epi16(sl, al), _mm_mullo_epi16(dl, _mm_sub_epi16(full, al)));
    __m128i rh = _mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(full, ah)));
    return _mm_packus_epi16(Div255Lanes(rl), Div255Lanes(rh));
}

// src * a + dst (saturated) on four pixels: the additive blend; a = each pixel's src alpha.
inline __m128i BlendAdditive4(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sl = _mm_unpacklo_epi8(src, zero), sh = _mm_unpackhi_epi8(src, zero);
    __m128i ml = Div255Lanes(_mm_mullo_epi16(sl, AlphaLanes(sl)));
    __m128i mh = Div255Lanes(_mm_mullo_epi16(sh, AlphaLanes(sh)));
    return _mm_adds_epu8(dst, _mm_packus_epi16(ml, mh));
}

// dst * src on four pixels: the multiplying blend (the alpha channel: dst alpha * src alpha).
inline __m128i BlendMultiply4(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128();
    __m128i l = Div255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)));
    __m128i h = Div255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
    return _mm_packus_epi16(l, h);
}

inline uint32_t BlendAdditive(uint32_t src, uint32_t dst) {
    __m128i r = BlendAdditive4(_mm_cvtsi32_si128(static_cast<int>(src)), _mm_cvtsi32_si128(static_cast<int>(dst)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(r));
}

// Modulate on four pixels by one colour.
inline __m128i Modulate4(__m128i px, __m128i colourLanes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i l = Mul8Lanes(_mm_unpacklo_epi8(px, zero), colourLanes);
    __m128i h = Mul8Lanes(_mm_unpackhi_epi8(px, zero), colourLanes);
    return _mm_packus_epi16(l, h);
}

// The lanes of one colour repeated for two pixels, for Modulate4.
inline __m128i ColourLanes(uint32_t c) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), _mm_setzero_si128());
}

// What a draw's state amounts to, worked out once per draw.
struct Pipeline {
    enum class Shade { ModulateTextureDiffuse, Generic };
    enum class Blend { Replace, Alpha, Additive, Multiply, Generic };
    const State* state = nullptr;
    Shade shade = Shade::Generic;
    Blend blend = Blend::Generic;
    uint32_t alphaOr = 0;        // 0xFF000000 for an X8R8G8B8 target
    bool samplesStage1 = false;  // stage 1 is active and reads a texture that exists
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
    case Pipeline::Blend::Additive: return BlendAdditive(src, dst) | p.alphaOr;
    case Pipeline::Blend::Multiply: return Modulate(dst, src) | p.alphaOr;
    default: return BlendGeneric(*p.state, src, dst) | p.alphaOr;
    }
}

}  // namespace platform::raster::detail
