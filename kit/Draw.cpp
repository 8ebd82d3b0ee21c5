// The back screen and everything drawn into it: images, boxes, blending, brightness, read-back.
// Every draw goes through platform/raster: a quad of two triangles whose corners sit half a pixel
// before the pixels they cover (the raster's pixel centres lie at integer coordinates), so a draw
// at scale 1 and angle 0 covers exactly its pixels and samples each texel once.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "kit/KitState.h"
#include "platform/base/Text.h"
#include "platform/image/Image.h"
#include "platform/raster/Raster.h"

namespace kit {
using detail::S;
namespace pr = platform::raster;

namespace {

constexpr int kMaxMadeImageSide = 4096;

// Decodes an image file into a new surface; any thread. False when it is missing, cannot be
// decoded, or memory runs out.
bool DecodeImage(const std::string& utf8Path, pr::Surface* out) {
    platform::image::Image img;
    if (!platform::image::DecodeFile(utf8Path, &img)) return false;
    try {
        pr::Surface surface(static_cast<int>(img.width), static_cast<int>(img.height), pr::Format::A8R8G8B8);
        if (surface.Empty()) return false;
        std::copy(img.pixels.begin(), img.pixels.end(), surface.Data());
        *out = std::move(surface);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

Handle AddImage(pr::Surface&& pixels) {
    auto& table = S().images;
    size_t i = 0;
    while (i < table.size() && table[i].used) ++i;
    if (i == table.size()) table.emplace_back();
    detail::ImageEntry& e = table[i];
    e.used = true;
    e.pixels = std::move(pixels);
    e.keyed = pr::Surface();
    e.keyedFor = 0xFFFFFFFFu;
    return static_cast<Handle>(i);
}

void FindRuns(detail::ImageEntry& e) {
    const int w = e.keyed.Width(), h = e.keyed.Height();
    e.runs.clear();
    e.rowRuns.assign(1, 0);
    e.keyedBinary = true;
    for (int y = 0; y < h && e.keyedBinary; ++y) {
        const uint32_t* row = e.keyed.Row(y);
        for (int x = 0; x < w;) {
            const uint32_t a = row[x] >> 24;
            if (a != 0 && a != 0xFF) {
                e.keyedBinary = false;
                break;
            }
            int end = x + 1;
            while (end < w && (row[end] >> 24) == a) ++end;
            if (a == 0xFF) {
                e.runs.push_back(static_cast<uint16_t>(x));
                e.runs.push_back(static_cast<uint16_t>(end));
            }
            x = end;
        }
        e.rowRuns.push_back(static_cast<uint32_t>(e.runs.size()));
    }
    if (!e.keyedBinary) {
        e.runs.clear();
        e.rowRuns.clear();
    }
}

// The image as a transparent draw sees it: pixels of the transparent colour get alpha 0. Made once
// per transparent colour, with the table of its opaque runs where every pixel is wholly opaque or
// wholly transparent (then such a draw is a copy of the runs).
const pr::Surface& KeyedPixels(detail::ImageEntry& e) {
    uint32_t key = S().transparent;
    if (e.keyedFor != key) {
        e.keyed = e.pixels;
        uint32_t* p = e.keyed.Data();
        for (size_t i = 0, n = size_t(e.keyed.Width()) * e.keyed.Height(); i < n; ++i)
            if ((p[i] & 0xFFFFFFu) == key) p[i] = key;
        e.keyedFor = key;
        FindRuns(e);
    }
    return e.keyed;
}

// The state of an image or box draw under the current blending and brightness.
pr::State DrawState(const pr::Surface* texture, bool transparent, uint32_t* diffuse) {
    detail::State& s = S();
    pr::State st;
    pr::TextureStage& t0 = st.stages[0];
    t0.texture = texture;
    t0.colorOp = pr::TopModulate;
    t0.colorArg1 = pr::ArgTexture;
    t0.colorArg2 = pr::ArgDiffuse;
    // An opaque draw ignores the image's own alpha: only the blend parameter counts (without
    // blending alpha is not read at all, and the modulating stage keeps the raster's fast path).
    t0.alphaOp = transparent || s.blend == Blend::None ? pr::TopModulate : pr::TopSelectArg2;
    t0.alphaArg1 = pr::ArgTexture;
    t0.alphaArg2 = pr::ArgDiffuse;
    uint32_t alpha = s.blend == Blend::None ? 255u : static_cast<uint32_t>(s.blendParam);
    *diffuse = alpha << 24 | s.brightness;
    switch (s.blend) {
    case Blend::None:
        st.alphaBlend = transparent;
        st.srcBlend = pr::BlendSrcAlpha;
        st.destBlend = pr::BlendInvSrcAlpha;
        break;
    case Blend::Alpha:
        st.alphaBlend = true;
        st.srcBlend = pr::BlendSrcAlpha;
        st.destBlend = pr::BlendInvSrcAlpha;
        break;
    case Blend::Add:
        st.alphaBlend = true;
        st.srcBlend = pr::BlendSrcAlpha;
        st.destBlend = pr::BlendOne;
        break;
    }
    return st;
}

// Draws the quad with corners p[0] top-left, p[1] top-right, p[2] bottom-left, p[3] bottom-right
// (positions already shifted by the half pixel) and texture coordinates u0..u1 across, 0..1 down.
// A strip of two triangles, the shape the raster draws row by row when it is axis-aligned.
void DrawQuad(const pr::State& st, uint32_t diffuse, const double (*p)[2], float u0, float u1) {
    pr::Vertex v[4];
    auto set = [&](pr::Vertex& out, int corner, float u, float vv) {
        out.x = static_cast<float>(p[corner][0]);
        out.y = static_cast<float>(p[corner][1]);
        out.color = diffuse;
        out.u = u;
        out.v = vv;
    };
    set(v[0], 0, u0, 0);
    set(v[1], 1, u1, 0);
    set(v[2], 2, u0, 1);
    set(v[3], 3, u1, 1);
    pr::Draw(detail::Screen(), st, pr::Primitive::TriangleStrip, v, 2);
}

// Whether an axis-aligned extent can touch the screen at all; drawing a stage tests thousands.
bool Touches(double left, double top, double right, double bottom) {
    return right > -1 && bottom > -1 && left < kScreenWidth + 1 && top < kScreenHeight + 1;
}

// A corner draw without blending or tint as a copy: of the whole image when it is opaque, of its
// opaque runs when it is transparent and every pixel is wholly opaque or wholly transparent. The
// raster would give the same pixels (each covered pixel takes its own texel, alpha 255 replaces and
// alpha 0 keeps), only slower. False when the draw is not such a copy. An opaque image over the
// whole screen makes a pending clear needless.
bool CopyDraw(detail::ImageEntry& e, int x, int y, bool transparent) {
    detail::State& s = S();
    if (s.blend != Blend::None || s.brightness != 0xFFFFFFu) return false;
    if (!transparent) {
        const int w = e.pixels.Width(), h = e.pixels.Height();
        if (x <= 0 && y <= 0 && x + w >= kScreenWidth && y + h >= kScreenHeight) s.clearPending = false;
        pr::Copy(e.pixels, nullptr, detail::Screen(), x, y);
        return true;
    }
    const pr::Surface& keyed = KeyedPixels(e);
    if (!e.keyedBinary) return false;
    pr::Surface& screen = detail::Screen();
    const int top = std::max(0, -y), bottom = std::min(keyed.Height(), kScreenHeight - y);
    const int left = std::max(0, -x), right = std::min(keyed.Width(), kScreenWidth - x);
    for (int row = top; row < bottom; ++row) {
        uint32_t* dst = screen.Row(y + row);
        const uint32_t* src = keyed.Row(row);
        for (uint32_t i = e.rowRuns[row]; i < e.rowRuns[row + 1]; i += 2) {
            const int a = std::max<int>(e.runs[i], left), b = std::min<int>(e.runs[i + 1], right);
            if (a < b) pr::CopyRow(dst + (x + a), src + a, b - a, 0xFF000000u);
        }
    }
    return true;
}

void DrawImageQuad(detail::ImageEntry& e, bool transparent, const double (*p)[2], bool mirror) {
    uint32_t diffuse;
    const pr::Surface& tex = transparent ? KeyedPixels(e) : e.pixels;
    pr::State st = DrawState(&tex, transparent, &diffuse);
    DrawQuad(st, diffuse, p, mirror ? 1.0f : 0.0f, mirror ? 0.0f : 1.0f);
}

void FillBox(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (x2 <= x1 || y2 <= y1) return;
    detail::State& s = S();
    if (s.blend == Blend::None) {
        pr::Rect r{x1, y1, x2, y2};
        uint32_t c = 0xFF000000u | (colour & 0xFFFFFFu);
        if (s.brightness != 0xFFFFFFu) {
            uint32_t b = s.brightness;
            c = 0xFF000000u | pr::Mul8(c >> 16 & 0xFF, b >> 16 & 0xFF) << 16 |
                pr::Mul8(c >> 8 & 0xFF, b >> 8 & 0xFF) << 8 | pr::Mul8(c & 0xFF, b & 0xFF);
        }
        pr::Fill(detail::Screen(), c, &r);
        return;
    }
    uint32_t diffuse;
    pr::State st = DrawState(nullptr, true, &diffuse);
    // With no texture the first stage reads opaque white, so the colour comes from the diffuse.
    st.stages[0].colorArg1 = pr::ArgDiffuse;
    st.stages[0].colorOp = pr::TopSelectArg1;
    uint32_t b = s.brightness;
    uint32_t rgb = pr::Mul8(colour >> 16 & 0xFF, b >> 16 & 0xFF) << 16 |
                   pr::Mul8(colour >> 8 & 0xFF, b >> 8 & 0xFF) << 8 | pr::Mul8(colour & 0xFF, b & 0xFF);
    diffuse = (diffuse & 0xFF000000u) | rgb;
    double p[4][2] = {{x1 - 0.5, y1 - 0.5}, {x2 - 0.5, y1 - 0.5}, {x1 - 0.5, y2 - 0.5}, {x2 - 0.5, y2 - 0.5}};
    DrawQuad(st, diffuse, p, 0, 1);
}

}  // namespace

namespace detail {

ImageEntry* ImageOf(Handle h) {
    auto& table = S().images;
    if (h < 0 || static_cast<size_t>(h) >= table.size() || !table[h].used) return nullptr;
    return &table[h];
}

void ReleaseImages() {
    for (auto& p : S().preloads) p->worker.join();
    S().preloads.clear();
    S().images.clear();
}

}  // namespace detail

Handle LoadImage(const char* sjisPath) {
    if (!sjisPath) return kNoHandle;
    auto& preloads = S().preloads;
    for (auto it = preloads.begin(); it != preloads.end(); ++it) {
        if ((*it)->path != sjisPath) continue;
        std::unique_ptr<detail::ImagePreload> p = std::move(*it);
        preloads.erase(it);
        p->worker.join();
        return p->ok ? AddImage(std::move(p->pixels)) : kNoHandle;
    }
    pr::Surface surface;
    if (!DecodeImage(platform::base::SystemPathToUtf8(sjisPath), &surface)) return kNoHandle;
    return AddImage(std::move(surface));
}

void PreloadImage(const char* sjisPath) {
    if (!sjisPath) return;
    auto p = std::make_unique<detail::ImagePreload>();
    p->path = sjisPath;
    detail::ImagePreload* job = p.get();
    try {
        job->worker = std::thread(
            [job, utf8 = platform::base::SystemPathToUtf8(sjisPath)] { job->ok = DecodeImage(utf8, &job->pixels); });
    } catch (const std::system_error&) {
        return;  // no thread to be had: LoadImage decodes the file itself
    }
    S().preloads.push_back(std::move(p));
}

Handle CutImage(Handle image, int x, int y, int w, int h) {
    detail::ImageEntry* e = detail::ImageOf(image);
    if (!e || w < 1 || h < 1 || x < 0 || y < 0 || x > e->pixels.Width() - w || y > e->pixels.Height() - h)
        return kNoHandle;
    pr::Surface part(w, h, pr::Format::A8R8G8B8);
    pr::Rect r{x, y, x + w, y + h};
    pr::Copy(e->pixels, &r, part, 0, 0);
    return AddImage(std::move(part));
}

Handle MakeImage(int w, int h) {
    if (w < 1 || h < 1 || w > kMaxMadeImageSide || h > kMaxMadeImageSide) return kNoHandle;
    pr::Surface s(w, h, pr::Format::A8R8G8B8);
    pr::Fill(s, 0xFF000000u);
    return AddImage(std::move(s));
}

void CopyScreenToImage(int x1, int y1, int x2, int y2, Handle image) {
    detail::ImageEntry* e = detail::ImageOf(image);
    if (!e) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kScreenWidth);
    y2 = std::min(y2, kScreenHeight);
    if (x2 <= x1 || y2 <= y1) return;
    pr::Rect r{x1, y1, x2, y2};
    pr::Copy(detail::Screen(), &r, e->pixels, 0, 0);
    // The back screen's pixels read as opaque.
    for (int y = 0; y < std::min(y2 - y1, e->pixels.Height()); ++y) {
        uint32_t* row = e->pixels.Row(y);
        for (int x = 0; x < std::min(x2 - x1, e->pixels.Width()); ++x) row[x] |= 0xFF000000u;
    }
    e->keyedFor = 0xFFFFFFFFu;
}

void DeleteImage(Handle image) {
    if (detail::ImageEntry* e = detail::ImageOf(image)) *e = detail::ImageEntry();
}

bool GetImageSize(Handle image, int* w, int* h) {
    detail::ImageEntry* e = detail::ImageOf(image);
    if (w) *w = e ? e->pixels.Width() : 0;
    if (h) *h = e ? e->pixels.Height() : 0;
    return e != nullptr;
}

void DrawImage(int x, int y, Handle image, bool transparent) {
    detail::ImageEntry* e = detail::ImageOf(image);
    if (!e) return;
    double l = x - 0.5, t = y - 0.5, r = l + e->pixels.Width(), b = t + e->pixels.Height();
    if (!Touches(l, t, r, b)) return;
    if (CopyDraw(*e, x, y, transparent)) return;
    double p[4][2] = {{l, t}, {r, t}, {l, b}, {r, b}};
    DrawImageQuad(*e, transparent, p, false);
}

void DrawImageCentred(int x, int y, double scale, double angle, Handle image, bool transparent, bool mirror) {
    detail::ImageEntry* e = detail::ImageOf(image);
    if (!e || !std::isfinite(scale) || !std::isfinite(angle)) return;
    double hw = e->pixels.Width() * scale / 2, hh = e->pixels.Height() * scale / 2;
    double c = std::cos(angle), s = std::sin(angle);
    double reach = std::abs(hw) + std::abs(hh);
    if (!Touches(x - reach, y - reach, x + reach, y + reach)) return;
    // Clockwise on screen (y downward): (dx, dy) turns to (dx cos - dy sin, dx sin + dy cos).
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    double p[4][2];
    for (int i = 0; i < 4; ++i) {
        p[i][0] = x + corners[i][0] * c - corners[i][1] * s - 0.5;
        p[i][1] = y + corners[i][0] * s + corners[i][1] * c - 0.5;
    }
    DrawImageQuad(*e, transparent, p, mirror);
}

void DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::clamp(x1, -1, kScreenWidth + 1);
    x2 = std::clamp(x2, -1, kScreenWidth + 1);
    y1 = std::clamp(y1, -1, kScreenHeight + 1);
    y2 = std::clamp(y2, -1, kScreenHeight + 1);
    if (filled) {
        FillBox(x1, y1, x2, y2, colour);
        return;
    }
    if (x2 - x1 <= 2 || y2 - y1 <= 2) {
        FillBox(x1, y1, x2, y2, colour);
        return;
    }
    FillBox(x1, y1, x2, y1 + 1, colour);
    FillBox(x1, y2 - 1, x2, y2, colour);
    FillBox(x1, y1 + 1, x1 + 1, y2 - 1, colour);
    FillBox(x2 - 1, y1 + 1, x2, y2 - 1, colour);
}

void SetBlend(Blend mode, int param) {
    S().blend = mode;
    S().blendParam = std::clamp(param, 0, 255);
}

void SetBrightness(int r, int g, int b) {
    S().brightness =
        uint32_t(std::clamp(r, 0, 255)) << 16 | uint32_t(std::clamp(g, 0, 255)) << 8 | uint32_t(std::clamp(b, 0, 255));
}

uint32_t Colour(int r, int g, int b) { return uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF); }

int ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return -1;
    return static_cast<int>(detail::Screen().Row(y)[x] & 0xFFFFFFu);
}

void SetTransparentColour(int r, int g, int b) { S().transparent = Colour(r, g, b); }

}  // namespace kit
