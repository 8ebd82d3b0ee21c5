// Untextured shapes: points, lines, rectangles, quads, circles and ellipses. Filled shapes are
// pre-transformed triangles; outlines are drawn with the line object. Whole-pixel positions of
// points and filled rectangles are shifted by -0.5 so that they cover exactly their pixels.
#include <cmath>
#include <new>
#include <vector>

#include "library/renderer/DirectXDraw9.h"

namespace dev = platform::device;

namespace {

constexpr int kSegments = 96;
constexpr double kSegmentAngle = 0.06544984694978735;  // 2 pi / 96

ScreenVertex Vertex(float x, float y, ArgbColor c) {
    ScreenVertex v;
    v.x = x;
    v.y = y;
    v.z = 0.5f;
    v.rhw = 1.0f;
    v.color = c;
    return v;
}

// The 97 points of a ring (the last closes it), clockwise on the screen from the rightmost one.
void RingPoints(double cx, double cy, double rx, double ry, float* xs, float* ys) {
    for (int i = 0; i <= kSegments; ++i) {
        double angle = i * kSegmentAngle;
        xs[i] = static_cast<float>(std::cos(angle) * rx + cx);
        ys[i] = static_cast<float>(std::sin(angle) * ry + cy);
    }
}

}  // namespace

int DirectXDraw9::DrawUntextured(uint32_t primitive, unsigned count, const ScreenVertex* v) {
    if (!device_) return -1;
    device_->SetTexture(0, nullptr);
    device_->SetFVF(dev::kScreenVertexFormat);
    return device_->DrawPrimitiveUP(primitive, count, v, dev::kScreenVertexStride) == dev::D3D_OK ? 0 : -1;
}

int DirectXDraw9::DrawOutline(const dev::LinePoint* points, unsigned count, ArgbColor colour, double width,
                              int antialias) {
    if (!device_) return 0;
    dev::Line line(device_.get());
    line.SetWidth(static_cast<float>(width));
    line.SetAntialias(antialias != 0);
    try {
        line.Draw(points, count, colour);
    } catch (const std::bad_alloc&) {
        // nothing drawn; outlines report no failure
    }
    return 0;
}

int DirectXDraw9::DrawPoint(int x, int y, ArgbColor colour) {
    // Legs of 1.5 pixels: the triangle holds the centre of pixel (x, y) and no other.
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    ScreenVertex v[3] = {Vertex(X, Y, colour), Vertex(X + 1.5f, Y, colour), Vertex(X, Y + 1.5f, colour)};
    return DrawUntextured(dev::D3DPT_TRIANGLESTRIP, 1, v);
}

int DirectXDraw9::DrawLineSegment(int x1, int y1, int x2, int y2, ArgbColor colour, double width, int antialias) {
    line_.reset();
    if (!device_) return 0;
    line_ = std::make_unique<dev::Line>(device_.get());
    lineEnds_[0] = static_cast<float>(x1);
    lineEnds_[1] = static_cast<float>(y1);
    lineEnds_[2] = static_cast<float>(x2);
    lineEnds_[3] = static_cast<float>(y2);
    line_->SetWidth(static_cast<float>(width));
    line_->SetAntialias(antialias != 0);
    dev::LinePoint p[2] = {{lineEnds_[0], lineEnds_[1]}, {lineEnds_[2], lineEnds_[3]}};
    try {
        line_->Draw(p, 2, colour);
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

int DirectXDraw9::OutlineRectangle(int x, int y, int w, int h, ArgbColor colour, double width, int antialias) {
    float l = static_cast<float>(x), t = static_cast<float>(y);
    float r = static_cast<float>(x + w), b = static_cast<float>(y + h);
    dev::LinePoint p[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    return DrawOutline(p, 5, colour, width, antialias);
}

int DirectXDraw9::OutlineRectangleCentered(int x, int y, int w, int h, ArgbColor colour, double width, int antialias) {
    float l = static_cast<float>(x - w / 2.0), r = static_cast<float>(x + w / 2.0);
    float t = static_cast<float>(y - h / 2.0), b = static_cast<float>(y + h / 2.0);
    dev::LinePoint p[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    return DrawOutline(p, 5, colour, width, antialias);
}

int DirectXDraw9::FillQuadGradient(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor c0,
                                   ArgbColor c1, ArgbColor c2, ArgbColor c3) {
    auto f = [](int v) { return static_cast<float>(v); };
    ScreenVertex v[4] = {Vertex(f(x0), f(y0), c0), Vertex(f(x1), f(y1), c1), Vertex(f(x2), f(y2), c2),
                         Vertex(f(x3), f(y3), c3)};
    return DrawUntextured(dev::D3DPT_TRIANGLESTRIP, 2, v);
}

int DirectXDraw9::FillQuad(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, ArgbColor colour) {
    return FillQuadGradient(x0, y0, x1, y1, x2, y2, x3, y3, colour, colour, colour, colour);
}

int DirectXDraw9::FillRectangleGradient(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                        ArgbColor c3) {
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    ScreenVertex v[4] = {Vertex(X, Y, c0), Vertex(X + fw, Y, c1), Vertex(X, Y + fh, c2), Vertex(X + fw, Y + fh, c3)};
    return DrawUntextured(dev::D3DPT_TRIANGLESTRIP, 2, v);
}

int DirectXDraw9::FillRectangle(int x, int y, int w, int h, ArgbColor colour) {
    return FillRectangleGradient(x, y, w, h, colour, colour, colour, colour);
}

int DirectXDraw9::FillRectangleGradientCentered(int x, int y, int w, int h, ArgbColor c0, ArgbColor c1, ArgbColor c2,
                                                ArgbColor c3) {
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    float hw = static_cast<float>(w) / 2.0f, hh = static_cast<float>(h) / 2.0f;
    ScreenVertex v[4] = {Vertex(X - hw, Y - hh, c0), Vertex(X + hw, Y - hh, c1), Vertex(X - hw, Y + hh, c2),
                         Vertex(X + hw, Y + hh, c3)};
    return DrawUntextured(dev::D3DPT_TRIANGLESTRIP, 2, v);
}

int DirectXDraw9::FillRectangleCentered(int x, int y, int w, int h, ArgbColor colour) {
    return FillRectangleGradientCentered(x, y, w, h, colour, colour, colour, colour);
}

int DirectXDraw9::OutlineCircle(int x, int y, int radius, ArgbColor colour, double width, int antialias) {
    float xs[kSegments + 1], ys[kSegments + 1];
    RingPoints(x, y, radius, radius, xs, ys);
    dev::LinePoint p[kSegments + 1];
    for (int i = 0; i <= kSegments; ++i) p[i] = {xs[i], ys[i]};
    return DrawOutline(p, kSegments + 1, colour, width, antialias);
}

int DirectXDraw9::OutlineEllipse(int x, int y, int w, int h, ArgbColor colour, double width, int antialias) {
    float xs[kSegments + 1], ys[kSegments + 1];
    RingPoints(x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0, xs, ys);
    dev::LinePoint p[kSegments + 1];
    for (int i = 0; i <= kSegments; ++i) p[i] = {xs[i], ys[i]};
    return DrawOutline(p, kSegments + 1, colour, width, antialias);
}

namespace {

// A fan about the centre over the 97 ring points; no pixel-centre offset.
std::vector<ScreenVertex> Disc(double cx, double cy, double rx, double ry, ArgbColor colour) {
    float xs[kSegments + 1], ys[kSegments + 1];
    RingPoints(cx, cy, rx, ry, xs, ys);
    std::vector<ScreenVertex> v;
    v.reserve(kSegments + 2);
    v.push_back(Vertex(static_cast<float>(cx), static_cast<float>(cy), colour));
    for (int i = 0; i <= kSegments; ++i) v.push_back(Vertex(xs[i], ys[i], colour));
    return v;
}

}  // namespace

// A vertex array that cannot be made draws nothing and counts as a refused draw.
int DirectXDraw9::FillCircle(int x, int y, int radius, ArgbColor colour) {
    try {
        std::vector<ScreenVertex> v = Disc(x, y, radius, radius, colour);
        return DrawUntextured(dev::D3DPT_TRIANGLEFAN, kSegments, v.data());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int DirectXDraw9::FillEllipse(int x, int y, int w, int h, ArgbColor colour) {
    try {
        std::vector<ScreenVertex> v = Disc(x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0, colour);
        return DrawUntextured(dev::D3DPT_TRIANGLEFAN, kSegments, v.data());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}
