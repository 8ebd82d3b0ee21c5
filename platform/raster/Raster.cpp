#include "platform/raster/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/raster/Pipeline.h"
#include "platform/raster/Spans.h"

namespace platform::raster {
namespace {

using detail::Pipeline;

constexpr double kMaxCoordinate = 2097152.0;  // 2^21: sums of fixed-point edge products stay within int64
constexpr int kSubBits = 8;                   // positions snap to 1/256 pixel
constexpr int64_t kOne = int64_t{1} << kSubBits;

// round(v * 256), halves away from zero, as std::llround, for the usable range (|v| <= 2^21, so
// the product and its truncation are exact), without a call into the maths library.
int64_t Snap(double v) {
    const double x = v * static_cast<double>(kOne);
    int64_t i = static_cast<int64_t>(x);
    const double f = x - static_cast<double>(i);
    return i + (f >= 0.5) - (f <= -0.5);
}
// Smallest integer i with i * kOne >= f.
int64_t CeilDiv(int64_t f) { return -((-f) >> kSubBits); }

bool Usable(const Vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= kMaxCoordinate &&
           std::fabs(v.y) <= kMaxCoordinate;
}

int64_t FloorToInt(double t) {
    int64_t i = static_cast<int64_t>(t);
    return i - (t < static_cast<double>(i) ? 1 : 0);
}

inline uint32_t WrapIndex(double t, int size) {
    double f = t * size;
    if (!(std::fabs(f) < 9.0e15)) return 0;  // not finite, or too far out to hold a texel index
    int64_t i = FloorToInt(f);
    if (static_cast<uint64_t>(i) < static_cast<uint64_t>(size)) return static_cast<uint32_t>(i);
    i %= size;
    return static_cast<uint32_t>(i < 0 ? i + size : i);
}

inline uint32_t Fetch(const Surface& t, uint32_t alphaOr, double u, double v) {
    return t.Row(static_cast<int>(WrapIndex(v, t.Height())))[WrapIndex(u, t.Width())] | alphaOr;
}

// Floor and ceiling of a / b for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Everything the per-pixel work of one draw needs.
struct Context {
    Surface& target;
    const State& state;
    Pipeline pipe;
    const Surface* tex0;
    const Surface* tex1;
    bool sampleTex0;

    uint32_t ShadeAt(uint32_t diffuse, double u, double v) const {
        uint32_t t0 = sampleTex0 ? Sample(tex0, u, v) : 0xFFFFFFFFu;
        uint32_t t1 = pipe.samplesStage1 ? Sample(tex1, u, v) : 0xFFFFFFFFu;
        return detail::ShadePixel(pipe, diffuse, t0, t1);
    }
    void Put(int x, int y, uint32_t diffuse, double u, double v) {
        uint32_t* p = target.Row(y) + x;
        *p = detail::BlendPixel(pipe, ShadeAt(diffuse, u, v), *p);
    }
};

uint32_t PackChannels(const double c[4]) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        double r = std::floor(c[i] + 0.5);
        uint32_t b = r <= 0 ? 0 : r >= 255 ? 255 : static_cast<uint32_t>(r);
        out |= b << (8 * i);  // channel 0 is blue, 3 alpha
    }
    return out;
}

void Unpack(uint32_t c, double out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<double>((c >> (8 * i)) & 0xFF);
}

// --- Triangles -------------------------------------------------------------------------------

// Quads (and spans) at least this many pixels wide test groups of pixels for the blend they can skip.
constexpr int kWideQuad = 64;
// The texels of one triangle span, fetched for the blending loops; reused per thread.
thread_local std::vector<uint32_t> tSpan;

// An attribute as a plane over the triangle: value = base + dx * (px - x0) + dy * (py - y0).
struct Plane {
    double base, dx, dy;
    double At(double px, double py, double x0, double y0) const { return base + dx * (px - x0) + dy * (py - y0); }
};

Plane MakePlane(double x0, double y0, double x1, double y1, double x2, double y2, double a0, double a1, double a2) {
    double det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    Plane p{a0, 0, 0};
    if (det == 0) return p;
    p.dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / det;
    p.dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / det;
    return p;
}

// Set-up: the vertices snapped and ordered so that the area is positive, and the pixels the
// triangle can reach, clipped to the target.
struct TriangleSetup {
    const Vertex* v[3];
    int64_t X[3], Y[3];
    int64_t minX, minY, maxX, maxY;
};

// False when the triangle covers no pixel of the target (or is not drawn at all).
bool SetUp(const Surface& target, const Vertex& a, const Vertex& b, const Vertex& c, TriangleSetup& t) {
    if (!Usable(a) || !Usable(b) || !Usable(c)) return false;
    t.v[0] = &a;
    t.v[1] = &b;
    t.v[2] = &c;
    for (int i = 0; i < 3; ++i) {
        t.X[i] = Snap(t.v[i]->x);
        t.Y[i] = Snap(t.v[i]->y);
    }
    int64_t area = (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.Y[1] - t.Y[0]) * (t.X[2] - t.X[0]);
    if (area == 0) return false;
    if (area < 0) {
        std::swap(t.v[1], t.v[2]);
        std::swap(t.X[1], t.X[2]);
        std::swap(t.Y[1], t.Y[2]);
    }
    t.minX = std::max<int64_t>(0, CeilDiv(std::min({t.X[0], t.X[1], t.X[2]})));
    t.minY = std::max<int64_t>(0, CeilDiv(std::min({t.Y[0], t.Y[1], t.Y[2]})));
    t.maxX = std::min<int64_t>(target.Width() - 1, std::max({t.X[0], t.X[1], t.X[2]}) >> kSubBits);
    t.maxY = std::min<int64_t>(target.Height() - 1, std::max({t.Y[0], t.Y[1], t.Y[2]}) >> kSubBits);
    return t.minX <= t.maxX && t.minY <= t.maxY;
}

// One edge of a convex outline in positive order, from (X, Y) by (dx, dy), in 1/256 pixel. Inside
// is where the edge function is positive; a centre on the edge counts only for a top edge
// (horizontal, inside below) or a left edge.
struct Edge {
    int64_t X, Y, dx, dy, bias;

    void Through(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        X = x0;
        Y = y0;
        dx = x1 - x0;
        dy = y1 - y0;
        bias = dy < 0 || (dy == 0 && dx > 0) ? 0 : -1;
    }
    // The edge function at the centre of pixel (px, py).
    int64_t At(int64_t px, int64_t py) const { return dx * (py * kOne - Y) - dy * (px * kOne - X); }
    // Narrows [first, last] of a row to the centres on the inside; w is the edge function at
    // (minX, the row).
    void Clip(int64_t w, int64_t minX, int64_t& first, int64_t& last) const {
        const int64_t w0 = w + bias, stepX = -dy * kOne;
        if (stepX > 0) first = std::max(first, minX + CeilDiv(-w0, stepX));
        else if (stepX < 0) last = std::min(last, minX + FloorDiv(w0, -stepX));
        else if (w0 < 0) last = first - 1;
    }
};

// Edge walk: a triangle's three edge functions, stepped from row to row. Edge i runs from vertex i
// to vertex i+1.
struct EdgeWalk {
    Edge edge[3];
    int64_t rowW[3];
    int64_t minX, maxX;

    EdgeWalk(const TriangleSetup& t) : minX(t.minX), maxX(t.maxX) {
        for (int i = 0; i < 3; ++i) {
            const int j = i == 2 ? 0 : i + 1;
            edge[i].Through(t.X[i], t.Y[i], t.X[j], t.Y[j]);
            rowW[i] = edge[i].At(t.minX, t.minY);
        }
    }
    // The current row's span, where all three edge functions pass, solved edge by edge (empty when
    // first > last); then moves on to the next row.
    void NextRow(int64_t& first, int64_t& last) {
        first = minX;
        last = maxX;
        for (int i = 0; i < 3 && first <= last; ++i) edge[i].Clip(rowW[i], minX, first, last);
        for (int i = 0; i < 3; ++i) rowW[i] += edge[i].dx * kOne;
    }
};

// Texel positions stepping across a span in 32.32 fixed point.
struct TexelStep {
    int64_t tu = 0, tv = 0, du = 0, dv = 0;
    int64_t tw = 1, th = 1;
};

inline int64_t WrapStep(int64_t i, int64_t size) {
    if (static_cast<uint64_t>(i) < static_cast<uint64_t>(size)) return i;
    i %= size;
    return i < 0 ? i + size : i;
}

// Span: the pixels of one row of a triangle, shaded from its planes and blended into the target.
class SpanPainter {
public:
    SpanPainter(Context& cx, const TriangleSetup& t) : cx_(cx) {
        const Vertex* const* v = t.v;
        x0_ = v[0]->x;
        y0_ = v[0]->y;
        const double x1 = v[1]->x, y1 = v[1]->y, x2 = v[2]->x, y2 = v[2]->y;
        flat_ = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
        if (!flat_) {
            double c0[4], c1[4], c2[4];
            Unpack(v[0]->color, c0);
            Unpack(v[1]->color, c1);
            Unpack(v[2]->color, c2);
            for (int k = 0; k < 4; ++k) colour_[k] = MakePlane(x0_, y0_, x1, y1, x2, y2, c0[k], c1[k], c2[k]);
        }
        pu_ = MakePlane(x0_, y0_, x1, y1, x2, y2, v[0]->u, v[1]->u, v[2]->u);
        pv_ = MakePlane(x0_, y0_, x1, y1, x2, y2, v[0]->v, v[1]->v, v[2]->v);
        // The common case, one colour and stage 0 modulating a texture by it, samples straight away.
        tex_ = cx.sampleTex0 ? cx.tex0 : nullptr;
        direct_ = !cx.pipe.samplesStage1 && cx.pipe.shade == Pipeline::Shade::ModulateTextureDiffuse;
        texOr_ = tex_ && tex_->GetFormat() == Format::X8R8G8B8 ? 0xFF000000u : 0u;
        flatColour_ = v[0]->color;
        // A one-row quad over a span's fetched texels (see FetchedSpan); dst, texture and cols per span.
        spanQuad_.dstPitch = spanQuad_.texturePitch = 0;
        spanQuad_.rowIndex = &zero_;
        spanQuad_.columnIndex = nullptr;
        spanQuad_.start = 0;
        spanQuad_.phase = 0;
        spanQuad_.rows = 1;
        spanQuad_.texOr = texOr_;
        spanQuad_.alphaOr = cx.pipe.alphaOr;
        spanQuad_.colour = flatColour_;
    }

    void Paint(int64_t y, int64_t first, int64_t last) {
        const double fy = static_cast<double>(y);
        const double uRow = pu_.base + pu_.dy * (fy - y0_), vRow = pv_.base + pv_.dy * (fy - y0_);
        uint32_t* row = cx_.target.Row(static_cast<int>(y));
        if (direct_) DirectSpan(row, fy, uRow, vRow, first, last);
        else GeneralSpan(fy, uRow, vRow, first, last, static_cast<int>(y));
    }

private:
    // Texel positions step across the span while they stay well within range; past that the exact
    // double form takes over (false).
    bool StepTexels(double uRow, double vRow, int64_t first, int64_t last, TexelStep& s) const {
        double fx = static_cast<double>(first) - x0_, n = static_cast<double>(last - first);
        double W = tex_->Width(), H = tex_->Height();
        double u0 = (uRow + pu_.dx * fx) * W, v0 = (vRow + pv_.dx * fx) * H;
        double u1 = u0 + pu_.dx * W * n, v1 = v0 + pv_.dx * H * n;
        const double limit = 1073741824.0;  // 2^30 texels
        if (!(std::fabs(u0) < limit && std::fabs(v0) < limit && std::fabs(u1) < limit && std::fabs(v1) < limit &&
              std::fabs(pu_.dx * W) < limit && std::fabs(pv_.dx * H) < limit))
            return false;
        s.tu = std::llround(u0 * 4294967296.0);
        s.tv = std::llround(v0 * 4294967296.0);
        s.du = std::llround(pu_.dx * W * 4294967296.0);
        s.dv = std::llround(pv_.dx * H * 4294967296.0);
        return true;
    }

    void DirectSpan(uint32_t* row, double fy, double uRow, double vRow, int64_t first, int64_t last) {
        TexelStep s;
        bool stepping = false;
        if (tex_) {
            stepping = StepTexels(uRow, vRow, first, last, s);
            s.tw = tex_->Width();
            s.th = tex_->Height();
        }
        // One colour and a blend with a loop of its own: the span's texels are fetched into a row
        // and blended by the axis-aligned quads' loops, as a one-row quad over that row.
        if (flat_ && (!tex_ || stepping) && cx_.pipe.blend != Pipeline::Blend::Generic) {
            FetchedSpan(row + first, static_cast<int>(last - first + 1), s);
            return;
        }
        // A gradient's channels step across the span in 16.16 fixed point.
        int64_t chan[4], step[4];  // read only for a gradient
        if (!flat_) {
            double fx = static_cast<double>(first);
            for (int k = 0; k < 4; ++k) {
                // A sliver's planes can be steep beyond any colour: held within +-2^24 per
                // channel, which still clamps to the same 0 or 255.
                const double cap = 16777216.0;
                chan[k] = std::llround(std::clamp(colour_[k].At(fx, fy, x0_, y0_), -cap, cap) * 65536.0) + 0x8000;
                step[k] = std::llround(std::clamp(colour_[k].dx, -cap, cap) * 65536.0);
            }
        }
        auto span = [&](auto blend) {
            for (int64_t x = first; x <= last; ++x) {
                uint32_t t = 0xFFFFFFFFu;
                if (stepping) {
                    t = tex_->Row(static_cast<int>(WrapStep(s.tv >> 32, s.th)))[WrapStep(s.tu >> 32, s.tw)] | texOr_;
                    s.tu += s.du;
                    s.tv += s.dv;
                } else if (tex_) {
                    double fx = static_cast<double>(x) - x0_;
                    t = Fetch(*tex_, texOr_, uRow + pu_.dx * fx, vRow + pv_.dx * fx);
                }
                uint32_t diffuse = flatColour_;
                if (!flat_) {
                    diffuse = 0;
                    for (int k = 0; k < 4; ++k) {
                        int64_t c = chan[k] >> 16;
                        diffuse |= static_cast<uint32_t>(c < 0 ? 0 : c > 255 ? 255 : c) << (8 * k);
                        chan[k] += step[k];
                    }
                }
                uint32_t src = diffuse == 0xFFFFFFFFu ? t : t == 0xFFFFFFFFu ? diffuse : detail::Modulate(t, diffuse);
                row[x] = blend(src, row[x]);
            }
        };
        const uint32_t aor = cx_.pipe.alphaOr;
        switch (cx_.pipe.blend) {
        case Pipeline::Blend::Replace: span([&](uint32_t s, uint32_t) { return s | aor; }); break;
        case Pipeline::Blend::Alpha:
            span([&](uint32_t s, uint32_t d) { return detail::BlendAlpha(s, d) | aor; });
            break;
        case Pipeline::Blend::Additive:
            span([&](uint32_t s, uint32_t d) { return detail::BlendAdditive(s, d) | aor; });
            break;
        case Pipeline::Blend::Multiply:
            span([&](uint32_t s, uint32_t d) { return detail::Modulate(d, s) | aor; });
            break;
        default: span([&](uint32_t s, uint32_t d) { return detail::BlendPixel(cx_.pipe, s, d); }); break;
        }
    }

    // n pixels from out in one colour, over texels fetched in a row when there is a texture.
    void FetchedSpan(uint32_t* out, int n, TexelStep s) {
        if (!tex_) {
            if (detail::ColourQuadFn loop = detail::ColourQuadLoop(cx_.pipe.blend))
                loop({out, 0, 1, n, flatColour_, cx_.pipe.alphaOr});
            else std::fill(out, out + n, flatColour_ | cx_.pipe.alphaOr);
            return;
        }
        tSpan.resize(static_cast<size_t>(n));
        uint32_t* texels = tSpan.data();
        const int64_t endU = s.tu + s.du * (n - 1), endV = s.tv + s.dv * (n - 1);
        const bool inside = static_cast<uint64_t>(s.tu >> 32) < static_cast<uint64_t>(s.tw) &&
                            static_cast<uint64_t>(endU >> 32) < static_cast<uint64_t>(s.tw) &&
                            static_cast<uint64_t>(s.tv >> 32) < static_cast<uint64_t>(s.th) &&
                            static_cast<uint64_t>(endV >> 32) < static_cast<uint64_t>(s.th);
        if (inside) {
            // Positions move linearly, so a span whose ends lie inside the texture never wraps.
            const uint32_t* data = tex_->Data();
            for (int i = 0; i < n; ++i, s.tu += s.du, s.tv += s.dv)
                texels[i] = data[(s.tv >> 32) * s.tw + (s.tu >> 32)];
        } else {
            for (int i = 0; i < n; ++i, s.tu += s.du, s.tv += s.dv)
                texels[i] = tex_->Row(static_cast<int>(WrapStep(s.tv >> 32, s.th)))[WrapStep(s.tu >> 32, s.tw)];
        }
        spanQuad_.dst = out;
        spanQuad_.texture = texels;
        spanQuad_.cols = n;
        detail::TexturedQuadLoop(cx_.pipe.blend, detail::Fetch::Contiguous, flatColour_ != 0xFFFFFFFFu,
                                 n >= kWideQuad)(spanQuad_);
    }

    // Pixel by pixel through the texture stages and the blend, with the exact double form.
    void GeneralSpan(double fy, double uRow, double vRow, int64_t first, int64_t last, int y) {
        for (int64_t x = first; x <= last; ++x) {
            double fx = static_cast<double>(x);
            uint32_t diffuse = flatColour_;
            if (!flat_) {
                double ch[4];
                for (int k = 0; k < 4; ++k) ch[k] = colour_[k].At(fx, fy, x0_, y0_);
                diffuse = PackChannels(ch);
            }
            cx_.Put(static_cast<int>(x), y, diffuse, uRow + pu_.dx * (fx - x0_), vRow + pv_.dx * (fx - x0_));
        }
    }

    Context& cx_;
    double x0_, y0_;
    bool flat_, direct_;
    Plane colour_[4], pu_, pv_;
    const Surface* tex_;
    uint32_t texOr_, flatColour_;
    const uint32_t zero_ = 0;
    detail::TexturedQuad spanQuad_;
};

void Triangle(Context& cx, const Vertex& a, const Vertex& b, const Vertex& c) {
    TriangleSetup t;
    if (!SetUp(cx.target, a, b, c, t)) return;
    EdgeWalk edges(t);
    SpanPainter painter(cx, t);
    for (int64_t y = t.minY; y <= t.maxY; ++y) {
        int64_t first, last;
        edges.NextRow(first, last);
        if (first <= last) painter.Paint(y, first, last);
    }
}

// --- Convex fans -----------------------------------------------------------------------------

// Fans of up to this many triangles may be drawn as one polygon; longer ones triangle by triangle.
constexpr unsigned kMaxPolygonFan = 126;

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

// The n points in positive order turn the same way at every corner and go round once: a convex
// polygon. A turn between two edge directions is under half a turn, so the directions pass the
// +x axis once per time round.
bool Convex(const int64_t* X, const int64_t* Y, int n) {
    if (n < 3) return false;
    auto upper = [](int64_t dx, int64_t dy) { return dy > 0 || (dy == 0 && dx > 0); };
    int rounds = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n, k = (i + 2) % n;
        const int64_t ax = X[j] - X[i], ay = Y[j] - Y[i], bx = X[k] - X[j], by = Y[k] - Y[j];
        if (Cross(ax, ay, bx, by) <= 0) return false;
        rounds += !upper(ax, ay) && upper(bx, by);
    }
    return rounds == 1;
}

// Each row of a convex polygon crosses one edge that bounds its span on the left and one on the
// right: the edges that cross the row just below its centres, by the top-left rule's own reading
// (a centre on an edge belongs to the side it would fall on if moved a hair right and a hair
// further down). So a row's span is solved from those two edges alone, each edge taken in turn as
// the rows pass its ends.
class PolygonWalk {
public:
    PolygonWalk(const int64_t* X, const int64_t* Y, int n, int64_t minX, int64_t maxX) : minX_(minX), maxX_(maxX) {
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            Edge e;
            e.Through(X[i], Y[i], X[j], Y[j]);
            if (e.dy < 0) left_[leftCount_++] = e;
            else if (e.dy > 0) right_[rightCount_++] = e;
        }
        auto byTop = [](const Edge& a, const Edge& b) { return Top(a) < Top(b); };
        std::sort(left_, left_ + leftCount_, byTop);
        std::sort(right_, right_ + rightCount_, byTop);
    }
    // The span of row y; rows are asked for from the top down.
    void Row(int64_t y, int64_t& first, int64_t& last) {
        const int64_t at = y * kOne;
        while (l_ < leftCount_ && Bottom(left_[l_]) <= at) ++l_;
        while (r_ < rightCount_ && Bottom(right_[r_]) <= at) ++r_;
        first = minX_;
        last = maxX_;
        if (l_ == leftCount_ || r_ == rightCount_ || Top(left_[l_]) > at || Top(right_[r_]) > at) {
            last = first - 1;
            return;
        }
        left_[l_].Clip(left_[l_].At(minX_, y), minX_, first, last);
        right_[r_].Clip(right_[r_].At(minX_, y), minX_, first, last);
    }

private:
    static int64_t Top(const Edge& e) { return std::min(e.Y, e.Y + e.dy); }
    static int64_t Bottom(const Edge& e) { return std::max(e.Y, e.Y + e.dy); }

    int64_t minX_, maxX_;
    Edge left_[kMaxPolygonFan + 2], right_[kMaxPolygonFan + 2];
    int leftCount_ = 0, rightCount_ = 0, l_ = 0, r_ = 0;
};

// A fan in one colour that reads no texture, whose triangles all turn the same way and together
// make a convex polygon (a ring closed on its first point about a centre inside it, or the centre
// as a corner of an open ring), covers by the top-left rule exactly that polygon's pixels, each
// once: drawn as the polygon, one span per row. False for any other fan, drawn triangle by
// triangle.
bool ConvexFan(Context& cx, const Vertex* v, unsigned count) {
    if (count < 2 || count > kMaxPolygonFan || cx.sampleTex0 || cx.pipe.samplesStage1) return false;
    const int n = static_cast<int>(count) + 2;
    int64_t X[kMaxPolygonFan + 2], Y[kMaxPolygonFan + 2];
    for (int i = 0; i < n; ++i) {
        if (v[i].color != v[0].color || !Usable(v[i])) return false;
        X[i] = Snap(v[i].x);
        Y[i] = Snap(v[i].y);
    }
    int sign = 0;
    for (int i = 1; i + 1 < n; ++i) {
        const int64_t area = Cross(X[i] - X[0], Y[i] - Y[0], X[i + 1] - X[0], Y[i + 1] - Y[0]);
        const int s = area > 0 ? 1 : area < 0 ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign)) return false;
        sign = s;
    }
    // The outline in positive order.
    const bool closed = X[n - 1] == X[1] && Y[n - 1] == Y[1];
    const int from = closed ? 1 : 0, m = closed ? n - 2 : n;
    int64_t PX[kMaxPolygonFan + 2], PY[kMaxPolygonFan + 2];
    for (int i = 0; i < m; ++i) {
        const int k = from + (sign > 0 ? i : (m - i) % m);
        PX[i] = X[k];
        PY[i] = Y[k];
    }
    if (!Convex(PX, PY, m)) return false;

    const int64_t minX = std::max<int64_t>(0, CeilDiv(*std::min_element(PX, PX + m)));
    const int64_t minY = std::max<int64_t>(0, CeilDiv(*std::min_element(PY, PY + m)));
    const int64_t maxX = std::min<int64_t>(cx.target.Width() - 1, *std::max_element(PX, PX + m) >> kSubBits);
    const int64_t maxY = std::min<int64_t>(cx.target.Height() - 1, *std::max_element(PY, PY + m) >> kSubBits);
    if (minX > maxX || minY > maxY) return true;
    PolygonWalk walk(PX, PY, m, minX, maxX);
    const Pipeline& p = cx.pipe;
    const uint32_t src = cx.ShadeAt(v[0].color, 0, 0);
    const detail::ColourQuadFn loop = detail::ColourQuadLoop(p.blend);
    for (int64_t y = minY; y <= maxY; ++y) {
        int64_t first, last;
        walk.Row(y, first, last);
        if (first > last) continue;
        uint32_t* out = cx.target.Row(static_cast<int>(y)) + first;
        const int w = static_cast<int>(last - first + 1);
        if (p.blend == Pipeline::Blend::Replace) std::fill(out, out + w, src | p.alphaOr);
        else if (loop) loop({out, 0, 1, w, src, p.alphaOr});
        else
            for (int x = 0; x < w; ++x) out[x] = detail::BlendPixel(p, src, out[x]);
    }
    return true;
}

// --- Axis-aligned quads ---------------------------------------------------------------------

// The texel index of each pixel along one axis of an axis-aligned quad: the index at pixel i is
// WrapIndex(start + step * ((first + i) - edge), size), first the quad's first pixel and edge its
// vertex coordinate. When first - edge is exact in double, (first + i) - edge rounds to the same
// value for every quad with the same difference, so the table depends only on (start, step,
// first - edge, count, size): quads that repeat those (sprites of one cell anywhere on a whole
// pixel) share one table, kept per thread.
// How a piece of a table reads its texels: in a row (Contiguous, Reversed, Doubled) or not (Gather).
struct Reading {
    detail::Fetch fetch = detail::Fetch::Gather;
    int phase = 0;
};

// A run of n indices that never wraps reads texels in a row, one per pixel forwards or backwards,
// or each on two pixels.
Reading Classify(const uint32_t* index, int n) {
    auto all = [&](auto rule) {
        for (int i = 1; i < n; ++i)
            if (index[i] != rule(i)) return false;
        return true;
    };
    if (all([&](int i) { return index[0] + static_cast<uint32_t>(i); })) return {detail::Fetch::Contiguous, 0};
    if (all([&](int i) { return index[0] - static_cast<uint32_t>(i); })) return {detail::Fetch::Reversed, 0};
    if (n >= 2) {
        int p = index[1] == index[0] + 1 ? 1 : 0;
        if (all([&](int i) { return index[0] + static_cast<uint32_t>((i + p) / 2); }))
            return {detail::Fetch::Doubled, p};
    }
    return {};
}

// A piece of a wrapping table between two wraps: count pixels from pixel at, read in a row.
struct Run {
    int at, count;
    Reading reading;
};

// Pieces of a wrapped table at least this long on average are drawn piece by piece, in bands of
// this many rows.
constexpr int kShortestRuns = 8;
constexpr int kRunBand = 8;

struct AxisTable {
    float start = 0;
    double step = 0, offset = 0;
    int count = -1, size = 0;
    std::vector<uint32_t> index;
    Reading reading;
    // A table that wraps (reading Gather) cut where it wraps, when every piece reads in a row and
    // the pieces are long enough; empty otherwise.
    std::vector<Run> runs;

    bool Holds(float s, double st, double off, int n, int sz) const {
        return count == n && size == sz && start == s && step == st && offset == off &&
               std::signbit(offset) == std::signbit(off);
    }
    void Build(float s, double st, double off, int64_t first, double edge, int n, int sz) {
        start = s;
        step = st;
        offset = off;
        count = n;
        size = sz;
        index.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) index[i] = WrapIndex(s + st * (static_cast<double>(first + i) - edge), sz);
        reading = Classify(index.data(), n);
        runs.clear();
        if (reading.fetch == detail::Fetch::Gather) Cut();
    }

private:
    // A wrap is a step between neighbours of more than one texel.
    void Cut() {
        const int n = count;
        for (int at = 0; at < n;) {
            int end = at + 1;
            while (end < n && index[end] - index[end - 1] + 1 <= 2) ++end;
            Reading r = Classify(index.data() + at, end - at);
            if (r.fetch == detail::Fetch::Gather || static_cast<int>(runs.size() + 1) * kShortestRuns > n) {
                runs.clear();
                return;
            }
            runs.push_back({at, end - at, r});
            at = end;
        }
    }
};

constexpr int kTableSlots = 32;  // per axis; a new key replaces the slot's table
struct TableCache {
    AxisTable slots[kTableSlots];
    AxisTable scratch;  // for quads whose offset is not exact
};
thread_local TableCache tColumns, tRows;

// The table for one axis, from the cache when its key repeats.
const AxisTable& TableFor(TableCache& cache, float start, double step, int64_t first, float edge, int n, int size) {
    // first - edge, exactly, or not at all: the rounding error of the difference by two-sum.
    double a = static_cast<double>(first), b = -static_cast<double>(edge);
    double off = a + b, bb = off - a, err = (a - (off - bb)) + (b - bb);
    if (err != 0 || !std::isfinite(off)) {
        cache.scratch.Build(start, step, off, first, edge, n, size);
        cache.scratch.count = -1;  // never matched
        return cache.scratch;
    }
    uint64_t bits[3];
    uint32_t sb;
    std::memcpy(&sb, &start, sizeof sb);
    std::memcpy(&bits[0], &step, sizeof step);
    std::memcpy(&bits[1], &off, sizeof off);
    bits[2] = static_cast<uint64_t>(n) << 32 | static_cast<uint32_t>(size);
    uint64_t h = sb * 0x9E3779B97F4A7C15ull;
    for (uint64_t w : bits) h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    AxisTable& slot = cache.slots[(h >> 58) % kTableSlots];
    if (!slot.Holds(start, step, off, n, size)) slot.Build(start, step, off, first, edge, n, size);
    return slot;
}

// A strip of two triangles (L,T) (R,T) (L,B) (R,B) in one colour with u along x and v along y
// covers the pixel centres with L <= x < R and T <= y < B (either order of each pair), each once:
// exactly what the two triangles cover under the top-left rule. Drawn row by row here.
bool AxisAlignedQuad(Context& cx, const Vertex* q) {
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[2].x || q[1].x != q[3].x) return false;
    if (q[0].u != q[2].u || q[1].u != q[3].u || q[0].v != q[1].v || q[2].v != q[3].v) return false;
    uint32_t colour = q[0].color;
    if (q[1].color != colour || q[2].color != colour || q[3].color != colour) return false;
    if (cx.pipe.samplesStage1) return false;
    for (int i = 0; i < 4; ++i)
        if (!Usable(q[i])) return true;  // skipped, as the triangles would be

    int64_t xa = Snap(q[0].x), xb = Snap(q[1].x), ya = Snap(q[0].y), yb = Snap(q[2].y);
    int64_t c0 = std::max<int64_t>(0, CeilDiv(std::min(xa, xb)));
    int64_t c1 = std::min<int64_t>(cx.target.Width(), CeilDiv(std::max(xa, xb)));
    int64_t r0 = std::max<int64_t>(0, CeilDiv(std::min(ya, yb)));
    int64_t r1 = std::min<int64_t>(cx.target.Height(), CeilDiv(std::max(ya, yb)));
    if (c0 >= c1 || r0 >= r1) return true;
    int cols = static_cast<int>(c1 - c0), rows = static_cast<int>(r1 - r0);

    const Surface* tex = cx.sampleTex0 ? cx.tex0 : nullptr;
    Pipeline& p = cx.pipe;
    uint32_t* first = cx.target.Row(static_cast<int>(r0)) + c0;
    const size_t pitch = static_cast<size_t>(cx.target.Width());
    if (!tex) {
        // One colour over the whole quad.
        uint32_t src = cx.ShadeAt(colour, 0, 0);
        bool opaque = p.blend == Pipeline::Blend::Replace || (p.blend == Pipeline::Blend::Alpha && (src >> 24) == 255);
        if (opaque) {
            for (int y = 0; y < rows; ++y) std::fill(first + y * pitch, first + y * pitch + cols, src | p.alphaOr);
        } else if (p.blend == Pipeline::Blend::Alpha && (src >> 24) == 0 && p.alphaOr == 0) {
            // nothing changes
        } else if (detail::ColourQuadFn loop = detail::ColourQuadLoop(p.blend)) {
            loop({first, pitch, rows, cols, src, p.alphaOr});
        } else {
            for (int y = 0; y < rows; ++y) {
                uint32_t* row = first + y * pitch;
                for (int x = 0; x < cols; ++x) row[x] = detail::BlendPixel(p, src, row[x]);
            }
        }
        return true;
    }

    // u and v at each pixel centre, by the same linear rule as the triangles' planes.
    double dux = (q[1].u - q[0].u) / (static_cast<double>(q[1].x) - q[0].x);
    double dvy = (q[2].v - q[0].v) / (static_cast<double>(q[2].y) - q[0].y);
    const AxisTable& columns = TableFor(tColumns, q[0].u, dux, c0, q[0].x, cols, tex->Width());
    const AxisTable& rowTable = TableFor(tRows, q[0].v, dvy, r0, q[0].y, rows, tex->Height());
    const uint32_t* colIdx = columns.index.data();
    uint32_t texOr = tex->GetFormat() == Format::X8R8G8B8 ? 0xFF000000u : 0u;
    bool white = colour == 0xFFFFFFFFu;
    bool modulate = p.shade == Pipeline::Shade::ModulateTextureDiffuse;
    if (modulate && detail::TexturedQuadLoop(p.blend, detail::Fetch::Gather, !white, false)) {
        // A wrapping table's pieces each read their texels in a row; they cover separate columns,
        // drawn band by band of rows so that a band's target rows are still in the cache.
        const Run whole{0, cols, columns.reading};
        const Run* runs = columns.runs.empty() ? &whole : columns.runs.data();
        const size_t count = columns.runs.empty() ? 1 : columns.runs.size();
        const int band = count == 1 ? rows : kRunBand;
        for (int y = 0; y < rows; y += band) {
            for (size_t k = 0; k < count; ++k) {
                const Run& run = runs[k];
                detail::TexturedQuadLoop(p.blend, run.reading.fetch, !white, run.count >= kWideQuad)(
                    {first + static_cast<size_t>(y) * pitch + run.at, pitch, tex->Data(),
                     static_cast<size_t>(tex->Width()), rowTable.index.data() + y, colIdx + run.at, colIdx[run.at],
                     run.reading.phase, std::min(band, rows - y), run.count, texOr, p.alphaOr, colour});
            }
        }
        return true;
    }
    for (int y = 0; y < rows; ++y) {
        const uint32_t* texRow = tex->Row(static_cast<int>(rowTable.index[y]));
        uint32_t* row = first + y * pitch;
        for (int x = 0; x < cols; ++x) {
            uint32_t s = detail::ShadePixel(p, colour, texRow[colIdx[x]] | texOr, 0xFFFFFFFFu);
            row[x] = detail::BlendPixel(p, s, row[x]);
        }
    }
    return true;
}

// --- Points and lines -----------------------------------------------------------------------

// A point covers the one pixel whose centre lies in the unit square about it (top-left rule).
void Point(Context& cx, const Vertex& v) {
    if (!Usable(v)) return;
    int64_t x = CeilDiv(Snap(v.x) - kOne / 2), y = CeilDiv(Snap(v.y) - kOne / 2);
    if (x < 0 || y < 0 || x >= cx.target.Width() || y >= cx.target.Height()) return;
    cx.Put(static_cast<int>(x), static_cast<int>(y), v.color, v.u, v.v);
}

// A one-pixel line: one pixel per column (or row, along the longer axis) whose centre lies in
// [start, end) in the direction of travel, so the last pixel is left for the next segment.
void Line(Context& cx, const Vertex& a, const Vertex& b) {
    if (!Usable(a) || !Usable(b)) return;
    double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    bool xMajor = std::fabs(dx) >= std::fabs(dy);
    double s0 = xMajor ? a.x : a.y, s1 = xMajor ? b.x : b.y;
    double length = s1 - s0;
    int64_t first, last, step;
    if (length > 0) {
        first = static_cast<int64_t>(std::ceil(s0));
        last = static_cast<int64_t>(std::ceil(s1)) - 1;
        step = 1;
    } else {
        first = static_cast<int64_t>(std::floor(s0));
        last = static_cast<int64_t>(std::floor(s1)) + 1;
        step = -1;
    }
    double ca[4], cb[4];
    Unpack(a.color, ca);
    Unpack(b.color, cb);
    int limit = xMajor ? cx.target.Width() : cx.target.Height();
    int across = xMajor ? cx.target.Height() : cx.target.Width();
    for (int64_t i = first; step > 0 ? i <= last : i >= last; i += step) {
        if (i < 0 || i >= limit) {
            if ((step > 0 && i >= limit) || (step < 0 && i < 0)) break;
            continue;
        }
        double t = (static_cast<double>(i) - s0) / length;
        double m = xMajor ? a.y + t * dy : a.x + t * dx;
        int64_t j = static_cast<int64_t>(std::floor(m + 0.5));
        if (j < 0 || j >= across) continue;
        double ch[4];
        for (int k = 0; k < 4; ++k) ch[k] = ca[k] + t * (cb[k] - ca[k]);
        uint32_t diffuse = a.color == b.color ? a.color : PackChannels(ch);
        int px = static_cast<int>(xMajor ? i : j), py = static_cast<int>(xMajor ? j : i);
        cx.Put(px, py, diffuse, a.u + t * (b.u - a.u), a.v + t * (b.v - a.v));
    }
}

}  // namespace

void CopyRow(uint32_t* dst, const uint32_t* src, int count, uint32_t orMask) {
    if (count > 0) detail::CopyPixels(dst, src, static_cast<size_t>(count), orMask);
}

uint32_t Sample(const Surface* texture, double u, double v) {
    if (!texture || texture->Empty()) return 0xFFFFFFFFu;
    return Fetch(*texture, texture->GetFormat() == Format::X8R8G8B8 ? 0xFF000000u : 0u, u, v);
}

bool Draw(Surface& target, const State& state, Primitive type, const Vertex* v, unsigned count) {
    if (type < Primitive::PointList || type > Primitive::TriangleFan) return false;
    if (count == 0 || target.Empty()) return true;
    if (!v) return false;
    Context cx{target, state, detail::Analyse(state, target), state.stages[0].texture, state.stages[1].texture, false};
    const TextureStage& s0 = state.stages[0];
    auto readsTexture = [](uint32_t op, uint32_t a1, uint32_t a2) {
        bool on = op == TopSelectArg1 || op == TopSelectArg2 || op == TopModulate || op == TopBlendCurrentAlpha;
        return on && (((op != TopSelectArg2) && (a1 & ArgSelectMask) == ArgTexture) ||
                      ((op != TopSelectArg1) && (a2 & ArgSelectMask) == ArgTexture));
    };
    cx.sampleTex0 =
        s0.texture && !s0.texture->Empty() &&
        (readsTexture(s0.colorOp, s0.colorArg1, s0.colorArg2) || readsTexture(s0.alphaOp, s0.alphaArg1, s0.alphaArg2));
    switch (type) {
    case Primitive::PointList:
        for (unsigned i = 0; i < count; ++i) Point(cx, v[i]);
        break;
    case Primitive::LineList:
        for (unsigned i = 0; i < count; ++i) Line(cx, v[2 * i], v[2 * i + 1]);
        break;
    case Primitive::LineStrip:
        for (unsigned i = 0; i < count; ++i) Line(cx, v[i], v[i + 1]);
        break;
    case Primitive::TriangleList:
        for (unsigned i = 0; i < count; ++i) Triangle(cx, v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        break;
    case Primitive::TriangleStrip:
        if (count == 2 && !detail::GeneralPathForced() && AxisAlignedQuad(cx, v)) break;
        for (unsigned i = 0; i < count; ++i) Triangle(cx, v[i], v[i + 1], v[i + 2]);
        break;
    case Primitive::TriangleFan:
        if (!detail::GeneralPathForced() && ConvexFan(cx, v, count)) break;
        for (unsigned i = 0; i < count; ++i) Triangle(cx, v[0], v[i + 1], v[i + 2]);
        break;
    }
    return true;
}

void Fill(Surface& target, uint32_t argb, const Rect* rect) {
    if (target.Empty()) return;
    Rect r{0, 0, target.Width(), target.Height()};
    if (rect) {
        r.left = std::max(r.left, rect->left);
        r.top = std::max(r.top, rect->top);
        r.right = std::min(r.right, rect->right);
        r.bottom = std::min(r.bottom, rect->bottom);
    }
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (target.GetFormat() == Format::X8R8G8B8) argb |= 0xFF000000u;
    if (r.left == 0 && r.right == target.Width()) {
        // Whole rows are contiguous: one fill.
        std::fill(target.Row(r.top), target.Row(r.bottom - 1) + target.Width(), argb);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) std::fill(target.Row(y) + r.left, target.Row(y) + r.right, argb);
}

void Copy(const Surface& src, const Rect* srcRect, Surface& dst, int dx, int dy) {
    if (src.Empty() || dst.Empty()) return;
    Rect r = srcRect ? *srcRect : Rect{0, 0, src.Width(), src.Height()};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, src.Width());
    r.bottom = std::min(r.bottom, src.Height());
    if (srcRect) {
        dx += r.left - srcRect->left;
        dy += r.top - srcRect->top;
    }
    if (dx < 0) {
        r.left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        r.top -= dy;
        dy = 0;
    }
    r.right = std::min(r.right, r.left + (dst.Width() - dx));
    r.bottom = std::min(r.bottom, r.top + (dst.Height() - dy));
    if (r.left >= r.right || r.top >= r.bottom) return;
    uint32_t orMask = dst.GetFormat() == Format::X8R8G8B8 ? 0xFF000000u : 0u;
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* s = src.Row(y) + r.left;
        uint32_t* d = dst.Row(dy + (y - r.top)) + dx;
        int n = r.right - r.left;
        if (&src != &dst) detail::CopyPixels(d, s, static_cast<size_t>(n), orMask);
        else if (orMask == 0) std::copy(s, s + n, d);  // within one surface the rows may overlap
        else
            for (int x = 0; x < n; ++x) d[x] = s[x] | orMask;
    }
}

}  // namespace platform::raster
