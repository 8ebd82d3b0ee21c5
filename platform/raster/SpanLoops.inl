// The axis-aligned quad loops, written once over a vector type V of V::N pixels and compiled once
// per instruction set by Spans.cpp, which defines V and LOOP_TARGET (the function attribute of
// that instruction set) before including this file inside a namespace of its own.

// The scalar rule for one pixel: exactly what the vector form gives for each of its pixels.
template <Pipeline::Blend B, bool Tint>
LOOP_TARGET inline uint32_t OnePixel(uint32_t texel, uint32_t d, const TexturedQuad& q) {
    uint32_t s = texel | q.texOr;
    if constexpr (Tint) s = Modulate(s, q.colour);
    if constexpr (B == Pipeline::Blend::Replace) return s | q.alphaOr;
    else if constexpr (B == Pipeline::Blend::Alpha) return BlendAlpha(s, d) | q.alphaOr;
    else if constexpr (B == Pipeline::Blend::Additive) return BlendAdditive(s, d) | q.alphaOr;
    else return Modulate(d, s) | q.alphaOr;
}

template <Pipeline::Blend B, Fetch F, bool Tint, bool Skips>
LOOP_TARGET void TexturedLoop(const TexturedQuad& q) {
    using R = typename V::R;
    constexpr int N = V::N;
    const R texOr = V::Set1(q.texOr), alphaOr = V::Set1(q.alphaOr), lanes = V::Lanes(q.colour);
    for (int y = 0; y < q.rows; ++y) {
        uint32_t* dst = q.dst + static_cast<size_t>(y) * q.dstPitch;
        const uint32_t* row = q.texture + static_cast<size_t>(q.rowIndex[y]) * q.texturePitch;
        const uint32_t* tex = row + q.start;
        int n = q.cols;
        if constexpr (F == Fetch::Doubled) {
            if (q.phase) {
                dst[0] = OnePixel<B, Tint>(tex[0], dst[0], q);
                ++dst;
                ++tex;
                --n;
            }
        }
        int x = 0;
        for (; x + N <= n; x += N) {
            R s;
            if constexpr (F == Fetch::Contiguous) s = V::Load(tex + x);
            else if constexpr (F == Fetch::Reversed) s = V::Reversed(tex - x - (N - 1));
            else if constexpr (F == Fetch::Doubled) s = V::Doubled(tex + x / 2);
            else s = V::Gather(row, q.columnIndex + x);
            s = V::Or(s, texOr);
            if constexpr (Tint) s = V::Modulate(s, lanes);
            uint32_t* out = dst + x;
            if constexpr (B == Pipeline::Blend::Replace) {
                V::Store(out, V::Or(s, alphaOr));
            } else if constexpr (B == Pipeline::Blend::Multiply) {
                V::Store(out, V::Or(V::Multiply(s, V::Load(out)), alphaOr));
            } else {
                // Transparent pixels leave the target as it is (but for the alpha an X8R8G8B8
                // target forces); under alpha blending opaque ones replace it.
                if (Skips && V::Transparent(s)) {
                    if (q.alphaOr) V::Store(out, V::Or(V::Load(out), alphaOr));
                    continue;
                }
                if constexpr (B == Pipeline::Blend::Additive) {
                    V::Store(out, V::Or(V::Additive(s, V::Load(out)), alphaOr));
                } else if (Skips && V::Opaque(s)) {
                    V::Store(out, V::Or(s, alphaOr));
                } else {
                    V::Store(out, V::Or(V::Alpha(s, V::Load(out)), alphaOr));
                }
            }
        }
        for (; x < n; ++x) {
            uint32_t t;
            if constexpr (F == Fetch::Contiguous) t = tex[x];
            else if constexpr (F == Fetch::Reversed) t = *(tex - x);
            else if constexpr (F == Fetch::Doubled) t = tex[x / 2];
            else t = row[q.columnIndex[x]];
            dst[x] = OnePixel<B, Tint>(t, dst[x], q);
        }
    }
}

template <Pipeline::Blend B>
LOOP_TARGET void ColourLoop(const ColourQuad& q) {
    using R = typename V::R;
    constexpr int N = V::N;
    const R alphaOr = V::Set1(q.alphaOr);
    const uint32_t c = q.colour;
    // What every pixel shares, worked out once: see V's ColourAlpha, ColourAdd and ColourMultiply.
    const R k = V::ColourTerm(B, c), f = V::ColourFactor(B, c);
    for (int y = 0; y < q.rows; ++y) {
        uint32_t* dst = q.dst + static_cast<size_t>(y) * q.dstPitch;
        int x = 0;
        for (; x + N <= q.cols; x += N) {
            R d = V::Load(dst + x), r;
            if constexpr (B == Pipeline::Blend::Alpha) r = V::ColourAlpha(d, k, f);
            else if constexpr (B == Pipeline::Blend::Additive) r = V::ColourAdd(d, k);
            else r = V::ColourMultiply(d, f);
            V::Store(dst + x, V::Or(r, alphaOr));
        }
        for (; x < q.cols; ++x) {
            uint32_t d = dst[x];
            if constexpr (B == Pipeline::Blend::Alpha) dst[x] = BlendAlpha(c, d) | q.alphaOr;
            else if constexpr (B == Pipeline::Blend::Additive) dst[x] = BlendAdditive(c, d) | q.alphaOr;
            else dst[x] = Modulate(d, c) | q.alphaOr;
        }
    }
}

LOOP_TARGET void CopyLoop(uint32_t* dst, const uint32_t* src, size_t n, uint32_t orMask) {
    using R = typename V::R;
    constexpr size_t N = V::N;
    const R m = V::Set1(orMask);
    size_t x = 0;
    // Four loads before four stores: a store cannot stall the next load when source and
    // destination lie a few bytes apart modulo the page size.
    for (; x + 4 * N <= n; x += 4 * N) {
        R a = V::Load(src + x), b = V::Load(src + x + N), c = V::Load(src + x + 2 * N), d = V::Load(src + x + 3 * N);
        V::Store(dst + x, V::Or(a, m));
        V::Store(dst + x + N, V::Or(b, m));
        V::Store(dst + x + 2 * N, V::Or(c, m));
        V::Store(dst + x + 3 * N, V::Or(d, m));
    }
    for (; x + N <= n; x += N) V::Store(dst + x, V::Or(V::Load(src + x), m));
    for (; x < n; ++x) dst[x] = src[x] | orMask;
}

template <Pipeline::Blend B, bool Skips>
constexpr TexturedQuadFn kTexturedByFetch[4][2] = {
    {&TexturedLoop<B, Fetch::Contiguous, false, Skips>, &TexturedLoop<B, Fetch::Contiguous, true, Skips>},
    {&TexturedLoop<B, Fetch::Reversed, false, Skips>, &TexturedLoop<B, Fetch::Reversed, true, Skips>},
    {&TexturedLoop<B, Fetch::Doubled, false, Skips>, &TexturedLoop<B, Fetch::Doubled, true, Skips>},
    {&TexturedLoop<B, Fetch::Gather, false, Skips>, &TexturedLoop<B, Fetch::Gather, true, Skips>},
};

// Skips: the loop tests each group of pixels for all transparent or all opaque and saves the
// blend; worth it on wide quads, whose long runs the branches predict, not on small sprites.
inline TexturedQuadFn TexturedFor(Pipeline::Blend blend, Fetch fetch, bool tinted, bool skips) {
    const int f = static_cast<int>(fetch), t = tinted ? 1 : 0;
    switch (blend) {
    case Pipeline::Blend::Replace: return kTexturedByFetch<Pipeline::Blend::Replace, false>[f][t];
    case Pipeline::Blend::Alpha:
        return skips ? kTexturedByFetch<Pipeline::Blend::Alpha, true>[f][t]
                     : kTexturedByFetch<Pipeline::Blend::Alpha, false>[f][t];
    case Pipeline::Blend::Additive:
        return skips ? kTexturedByFetch<Pipeline::Blend::Additive, true>[f][t]
                     : kTexturedByFetch<Pipeline::Blend::Additive, false>[f][t];
    case Pipeline::Blend::Multiply: return kTexturedByFetch<Pipeline::Blend::Multiply, false>[f][t];
    default: return nullptr;
    }
}

inline ColourQuadFn ColourFor(Pipeline::Blend blend) {
    switch (blend) {
    case Pipeline::Blend::Alpha: return &ColourLoop<Pipeline::Blend::Alpha>;
    case Pipeline::Blend::Additive: return &ColourLoop<Pipeline::Blend::Additive>;
    case Pipeline::Blend::Multiply: return &ColourLoop<Pipeline::Blend::Multiply>;
    default: return nullptr;
    }
}
