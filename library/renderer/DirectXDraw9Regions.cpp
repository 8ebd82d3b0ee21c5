// Texture regions: a rectangle of a loaded texture drawn as one textured quad of two triangles,
// placed, centred, stretched, scaled, rotated or onto four corners. Positions take the -0.5 pixel
// centre offset; texture coordinates have no half-texel correction. Source rectangles are not
// clipped: past the image the sampler wraps, so the image repeats.
#include <cmath>

#include "library/renderer/DirectXDraw9.h"

namespace dev = platform::device;

namespace {
constexpr double kDegreesToRadians = 6.283185307179586 / 360;
}

bool DirectXDraw9::UsableTexture(TextureNumber n) {
    TextureRecord* e = TextureEntry(n);
    return e && e->loaded.load(std::memory_order_acquire) && e->texture && device_;
}

void DirectXDraw9::SetRegionCoordinates(const TextureRecord& e, int srcX, int srcY, int w, int h, int mirror) {
    float W = static_cast<float>(e.width), H = static_cast<float>(e.height);
    float lu = static_cast<float>(srcX + ((mirror & 1) ? w : 0)) / W;
    float ru = static_cast<float>(srcX + ((mirror & 1) ? 0 : w)) / W;
    float tv = static_cast<float>(srcY + ((mirror & 2) ? h : 0)) / H;
    float bv = static_cast<float>(srcY + ((mirror & 2) ? 0 : h)) / H;
    quad_[0].u = quad_[2].u = lu;
    quad_[1].u = quad_[3].u = ru;
    quad_[0].v = quad_[1].v = tv;
    quad_[2].v = quad_[3].v = bv;
    for (int i = 0; i < 4; ++i) {
        quad_[i].color = e.corners[i];
        quad_[i].rhw = 1.0f;
    }
}

void DirectXDraw9::SetAxisQuad(float left, float top, float right, float bottom, float z) {
    quad_[0].x = left, quad_[0].y = top;
    quad_[1].x = right, quad_[1].y = top;
    quad_[2].x = left, quad_[2].y = bottom;
    quad_[3].x = right, quad_[3].y = bottom;
    for (ScreenVertex& v : quad_) v.z = z;
}

// The corners (-a, -b), (a, -b), (-a, b), (a, b) turned by the angle and moved to (X, Y): with y
// downward a positive angle turns the picture clockwise on the screen.
void DirectXDraw9::SetRotatedQuad(float width, float height, double radians, float X, float Y, float z) {
    float a = width / 2, b = height / 2;
    float theta = static_cast<float>(radians);
    float c = std::cos(theta), s = std::sin(theta);
    const float corners[4][2] = {{-a, -b}, {a, -b}, {-a, b}, {a, b}};
    for (int i = 0; i < 4; ++i) {
        float cx = corners[i][0], cy = corners[i][1];
        quad_[i].x = cx * c - cy * s + X;
        quad_[i].y = cx * s + cy * c + Y;
        quad_[i].z = z;
    }
}

int DirectXDraw9::DrawRegionQuad(TextureRecord& e) {
    lastResult_ = device_->SetTexture(0, e.texture);
    device_->SetFVF(dev::kScreenVertexFormat);
    return device_->DrawPrimitiveUP(dev::D3DPT_TRIANGLESTRIP, 2, quad_, dev::kScreenVertexStride) == dev::D3D_OK ? 0
                                                                                                                 : -1;
}

int DirectXDraw9::DrawRegion(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    SetAxisQuad(X, Y, X + static_cast<float>(w), Y + static_cast<float>(h), 0.5f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionCentered(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    float hw = static_cast<float>(w) / 2, hh = static_cast<float>(h) / 2;
    SetAxisQuad(X - hw, Y - hh, X + hw, Y + hh, 0.5f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionStretched(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int dw, int dh,
                                      int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    SetAxisQuad(X, Y, X + static_cast<float>(dw), Y + static_cast<float>(dh), 0.5f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionScaled(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                   int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    SetAxisQuad(X, Y, X + static_cast<float>(w * scale), Y + static_cast<float>(h * scale), 0.5f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionStretchedCentered(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int dw,
                                              int dh, int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    float hw = static_cast<float>(dw) / 2, hh = static_cast<float>(dh) / 2;
    SetAxisQuad(X - hw, Y - hh, X + hw, Y + hh, 0.5f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionScaledCentered(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h,
                                           double scale, int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    float X = static_cast<float>(x) - 0.5f, Y = static_cast<float>(y) - 0.5f;
    float hw = static_cast<float>(w * scale) / 2, hh = static_cast<float>(h * scale) / 2;
    SetAxisQuad(X - hw, Y - hh, X + hw, Y + hh, 0.5f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionRotated(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, double radians,
                                    int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    SetRotatedQuad(static_cast<float>(w), static_cast<float>(h), radians, static_cast<float>(x) - 0.5f,
                   static_cast<float>(y) - 0.5f, 0.5f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionRotatedDegrees(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h,
                                           double degrees, int mirror) {
    return DrawRegionRotated(n, x, y, srcX, srcY, w, h, degrees * kDegreesToRadians, mirror);
}

int DirectXDraw9::DrawRegionStretchedRotated(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, int dw,
                                             int dh, double radians, int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    SetRotatedQuad(static_cast<float>(dw), static_cast<float>(dh), radians, static_cast<float>(x) - 0.5f,
                   static_cast<float>(y) - 0.5f, 0.0f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionScaledRotated(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h, double scale,
                                          double radians, int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    SetRotatedQuad(static_cast<float>(w * scale), static_cast<float>(h * scale), radians, static_cast<float>(x) - 0.5f,
                   static_cast<float>(y) - 0.5f, 0.0f);
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionStretchedRotatedDegrees(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h,
                                                    int dw, int dh, double degrees, int mirror) {
    return DrawRegionStretchedRotated(n, x, y, srcX, srcY, w, h, dw, dh, degrees * kDegreesToRadians, mirror);
}

int DirectXDraw9::DrawRegionScaledRotatedDegrees(TextureNumber n, int x, int y, int srcX, int srcY, int w, int h,
                                                 double scale, double degrees, int mirror) {
    return DrawRegionScaledRotated(n, x, y, srcX, srcY, w, h, scale, degrees * kDegreesToRadians, mirror);
}

int DirectXDraw9::DrawRegionToCorners(TextureNumber n, int srcX, int srcY, int w, int h, int x0, int y0, int x1, int y1,
                                      int x2, int y2, int x3, int y3, int mirror) {
    if (!UsableTexture(n)) return 1;
    return DrawRegionToCornersWithDepth(n, srcX, srcY, w, h, x0, y0, 0.5, x1, y1, 0.5, x2, y2, 0.5, x3, y3, 0.5,
                                        mirror);
}

int DirectXDraw9::DrawRegionToCornersWithDepth(TextureNumber n, int srcX, int srcY, int w, int h, double x0, double y0,
                                               double z0, double x1, double y1, double z1, double x2, double y2,
                                               double z2, double x3, double y3, double z3, int mirror) {
    if (!UsableTexture(n)) return 1;
    TextureRecord& e = *TextureEntry(n);
    SetRegionCoordinates(e, srcX, srcY, w, h, mirror);
    const double c[4][3] = {{x0, y0, z0}, {x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}};
    for (int i = 0; i < 4; ++i) {
        quad_[i].x = static_cast<float>(c[i][0] - 0.5);
        quad_[i].y = static_cast<float>(c[i][1] - 0.5);
        quad_[i].z = static_cast<float>(c[i][2]);
    }
    return DrawRegionQuad(e);
}

int DirectXDraw9::DrawRegionToCornersFractional(TextureNumber n, int srcX, int srcY, int w, int h, double x0, double y0,
                                                double x1, double y1, double x2, double y2, double x3, double y3,
                                                int mirror) {
    if (!UsableTexture(n)) return 1;
    return DrawRegionToCornersWithDepth(n, srcX, srcY, w, h, x0, y0, 0.5, x1, y1, 0.5, x2, y2, 0.5, x3, y3, 0.5,
                                        mirror);
}
