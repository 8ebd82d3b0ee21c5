#include "platform/raster/Spans.h"

#include <immintrin.h>

#include <atomic>

namespace platform::raster::detail {
namespace {

std::atomic<bool> gAvx2Allowed{true};
std::atomic<bool> gGeneralForced{false};

// --- SSE2: four pixels ----------------------------------------------------------------------

namespace sse2 {

struct V {
    using R = __m128i;
    static constexpr int N = 4;
    static R Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint32_t* p, R v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static R Set1(uint32_t c) { return _mm_set1_epi32(static_cast<int>(c)); }
    static R Or(R a, R b) { return _mm_or_si128(a, b); }
    static R Gather(const uint32_t* row, const uint32_t* idx) {
        return _mm_setr_epi32(static_cast<int>(row[idx[0]]), static_cast<int>(row[idx[1]]),
                              static_cast<int>(row[idx[2]]), static_cast<int>(row[idx[3]]));
    }
    // Texels t[3], t[2], t[1], t[0].
    static R Reversed(const uint32_t* t) { return _mm_shuffle_epi32(Load(t), _MM_SHUFFLE(0, 1, 2, 3)); }
    // Texels t[0], t[0], t[1], t[1].
    static R Doubled(const uint32_t* t) {
        R two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t));
        return _mm_unpacklo_epi32(two, two);
    }
    static R Lanes(uint32_t c) { return ColourLanes(c); }
    static R Modulate(R s, R lanes) { return Modulate4(s, lanes); }
    static R Alpha(R s, R d) { return BlendAlpha4(s, d); }
    static R Additive(R s, R d) { return BlendAdditive4(s, d); }
    static R Multiply(R s, R d) { return BlendMultiply4(s, d); }
    static bool Transparent(R s) {
        R a = _mm_and_si128(s, Set1(0xFF000000u));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF;
    }
    static bool Opaque(R s) {
        R a = _mm_or_si128(s, Set1(0x00FFFFFFu));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(-1))) == 0xFFFF;
    }
    // Alpha: c * a + 128 per channel lane; Additive: the colour's whole contribution, c * a / 255.
    static R ColourTerm(Pipeline::Blend b, uint32_t c) {
        if (b == Pipeline::Blend::Additive) return Set1(BlendAdditive(c, 0));
        R cl = ColourLanes(c), al = AlphaLanes(cl);
        return _mm_add_epi16(_mm_mullo_epi16(cl, al), _mm_set1_epi16(128));
    }
    // Alpha: 255 - a per lane; Multiply: the colour's lanes.
    static R ColourFactor(Pipeline::Blend b, uint32_t c) {
        R cl = ColourLanes(c);
        if (b == Pipeline::Blend::Multiply) return cl;
        return _mm_sub_epi16(_mm_set1_epi16(255), AlphaLanes(cl));
    }
    static R Round(R t) { return RoundLanes(t); }
    static R ColourAlpha(R d, R k, R ia) {
        const R zero = _mm_setzero_si128();
        R l = Round(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia), k));
        R h = Round(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia), k));
        return _mm_packus_epi16(l, h);
    }
    static R ColourAdd(R d, R k) { return _mm_adds_epu8(d, k); }
    static R ColourMultiply(R d, R f) { return Modulate4(d, f); }
};

#define LOOP_TARGET
#include "platform/raster/SpanLoops.inl"
#undef LOOP_TARGET

}  // namespace sse2

// --- AVX2: eight pixels, compiled for AVX2 function by function ------------------------------

namespace avx2 {

#define LOOP_TARGET __attribute__((target("avx2")))

struct V {
    using R = __m256i;
    static constexpr int N = 8;
    LOOP_TARGET static R Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    LOOP_TARGET static void Store(uint32_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    LOOP_TARGET static R Set1(uint32_t c) { return _mm256_set1_epi32(static_cast<int>(c)); }
    LOOP_TARGET static R Or(R a, R b) { return _mm256_or_si256(a, b); }
    LOOP_TARGET static R Gather(const uint32_t* row, const uint32_t* idx) {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row),
                                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(idx)), 4);
    }
    // Texels t[7], t[6], ..., t[0].
    LOOP_TARGET static R Reversed(const uint32_t* t) {
        return _mm256_permutevar8x32_epi32(Load(t), _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    }
    // Texels t[0], t[0], t[1], t[1], ..., t[3], t[3].
    LOOP_TARGET static R Doubled(const uint32_t* t) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        return _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(four), _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
    }
    LOOP_TARGET static R Lanes(uint32_t c) { return _mm256_unpacklo_epi8(Set1(c), _mm256_setzero_si256()); }
    // (t + (t >> 8)) >> 8 per 16-bit lane, as the high half of t * 257.
    LOOP_TARGET static R Round(R t) { return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257)); }
    LOOP_TARGET static R Mul8(R a, R b) {
        return Round(_mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128)));
    }
    LOOP_TARGET static R Div255(R v) { return Round(_mm256_add_epi16(v, _mm256_set1_epi16(128))); }
    LOOP_TARGET static R AlphaOf(R px) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
    // The alpha of each pixel of the low (high) unpacked half, in 16-bit lanes, from packed pixels.
    LOOP_TARGET static R AlphaLow(R px) {
        const char z = -128;
        return _mm256_shuffle_epi8(px, _mm256_setr_epi8(3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7, z, 3, z, 3, z, 3,
                                                        z, 3, z, 7, z, 7, z, 7, z, 7, z));
    }
    LOOP_TARGET static R AlphaHigh(R px) {
        const char z = -128;
        return _mm256_shuffle_epi8(px, _mm256_setr_epi8(11, z, 11, z, 11, z, 11, z, 15, z, 15, z, 15, z, 15, z, 11, z,
                                                        11, z, 11, z, 11, z, 15, z, 15, z, 15, z, 15, z));
    }
    // Unpacking and packing both work within each 128-bit half, so pixels keep their places.
    LOOP_TARGET static R Modulate(R s, R lanes) {
        const R zero = _mm256_setzero_si256();
        return _mm256_packus_epi16(Mul8(_mm256_unpacklo_epi8(s, zero), lanes),
                                   Mul8(_mm256_unpackhi_epi8(s, zero), lanes));
    }
    LOOP_TARGET static R Alpha(R s, R d) {
        const R zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
        R sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
        R dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
        R al = AlphaLow(s), ah = AlphaHigh(s);
        R rl = _mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(full, al)));
        R rh = _mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(full, ah)));
        return _mm256_packus_epi16(Div255(rl), Div255(rh));
    }
    LOOP_TARGET static R Additive(R s, R d) {
        const R zero = _mm256_setzero_si256();
        R sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
        R ml = Div255(_mm256_mullo_epi16(sl, AlphaLow(s))), mh = Div255(_mm256_mullo_epi16(sh, AlphaHigh(s)));
        return _mm256_adds_epu8(d, _mm256_packus_epi16(ml, mh));
    }
    LOOP_TARGET static R Multiply(R s, R d) {
        const R zero = _mm256_setzero_si256();
        R l = Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)));
        R h = Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
        return _mm256_packus_epi16(l, h);
    }
    LOOP_TARGET static bool Transparent(R s) { return _mm256_testz_si256(s, Set1(0xFF000000u)) != 0; }
    LOOP_TARGET static bool Opaque(R s) { return _mm256_testc_si256(s, Set1(0xFF000000u)) != 0; }
    LOOP_TARGET static R ColourTerm(Pipeline::Blend b, uint32_t c) {
        if (b == Pipeline::Blend::Additive) return Set1(BlendAdditive(c, 0));
        R cl = Lanes(c);
        return _mm256_add_epi16(_mm256_mullo_epi16(cl, AlphaOf(cl)), _mm256_set1_epi16(128));
    }
    LOOP_TARGET static R ColourFactor(Pipeline::Blend b, uint32_t c) {
        R cl = Lanes(c);
        if (b == Pipeline::Blend::Multiply) return cl;
        return _mm256_sub_epi16(_mm256_set1_epi16(255), AlphaOf(cl));
    }
    LOOP_TARGET static R ColourAlpha(R d, R k, R ia) {
        const R zero = _mm256_setzero_si256();
        R l = Round(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia), k));
        R h = Round(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia), k));
        return _mm256_packus_epi16(l, h);
    }
    LOOP_TARGET static R ColourAdd(R d, R k) { return _mm256_adds_epu8(d, k); }
    LOOP_TARGET static R ColourMultiply(R d, R f) { return Modulate(d, f); }
};

#include "platform/raster/SpanLoops.inl"
#undef LOOP_TARGET

}  // namespace avx2

bool CpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace

bool UsingAvx2() { return CpuHasAvx2() && gAvx2Allowed.load(std::memory_order_relaxed); }
void AllowAvx2(bool allowed) { gAvx2Allowed.store(allowed, std::memory_order_relaxed); }
void ForceGeneralPath(bool force) { gGeneralForced.store(force, std::memory_order_relaxed); }
bool GeneralPathForced() { return gGeneralForced.load(std::memory_order_relaxed); }

TexturedQuadFn TexturedQuadLoop(Pipeline::Blend blend, Fetch fetch, bool tinted, bool wide) {
    return UsingAvx2() ? avx2::TexturedFor(blend, fetch, tinted, wide) : sse2::TexturedFor(blend, fetch, tinted, wide);
}

ColourQuadFn ColourQuadLoop(Pipeline::Blend blend) {
    return UsingAvx2() ? avx2::ColourFor(blend) : sse2::ColourFor(blend);
}

void CopyPixels(uint32_t* dst, const uint32_t* src, size_t n, uint32_t orMask) {
    if (UsingAvx2()) avx2::CopyLoop(dst, src, n, orMask);
    else sse2::CopyLoop(dst, src, n, orMask);
}

}  // namespace platform::raster::detail
