#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

bool ParseHexColor(const std::string& text, Rgba* out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        int n = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char ch = text[k];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            n = n * 16 + d;
        }
        v[(i - 1) / 2] = static_cast<uint8_t>(n);
    }
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

Rgba Mix(Rgba a, Rgba b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height) {}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[size_t(y) * width_ + x];
}

void Canvas::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgba c, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& d = pixels_[size_t(y) * width_ + x];
    if (replace_) {
        if (coverage >= 0.5) d = c;
        return;
    }
    double sa = c.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
    if (sa <= 0) return;
    double da = d.a / 255.0;
    double oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t dd) {
        return static_cast<uint8_t>(std::lround((s * sa + dd * da * (1 - sa)) / oa));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

void Canvas::Fill(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::Rect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

void Canvas::Gradient(int x, int y, int w, int h, Rgba from, Rgba to, bool horizontal, int steps) {
    int n = horizontal ? w : h;
    for (int k = 0; k < n; ++k) {
        double t = n > 1 ? double(k) / (n - 1) : 0.0;
        if (steps > 1) t = std::floor(t * steps * 0.99999) / (steps - 1);
        Rgba c = Mix(from, to, std::min(t, 1.0));
        if (horizontal) Rect(x + k, y, 1, h, c);
        else Rect(x, y + k, w, 1, c);
    }
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Blend(x, y, c);
        }
}

void Canvas::Radial(double cx, double cy, double r, Rgba inner, Rgba outer, double power) {
    if (r <= 0) return;
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r, t = dx * dx + dy * dy;
            if (t < 1.0) Blend(x, y, Mix(outer, inner, std::pow(1.0 - t, power)));
        }
}

void Canvas::Polygon(const std::vector<double>& xy, Rgba c) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    double minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
        double py = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < n; ++i) {
            double ax = xy[2 * i], ay = xy[2 * i + 1];
            double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            if ((ay <= py) != (by <= py)) xs.push_back(ax + (py - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5)); x + 0.5 < xs[k + 1]; ++x) Blend(x, y, c);
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

int CheckGrid(const std::vector<std::string>& rows, const Palette& palette) {
    if (rows.empty()) throw std::runtime_error("empty grid");
    size_t width = rows[0].size();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != width)
            throw std::runtime_error("grid row " + std::to_string(r + 1) + " has " + std::to_string(rows[r].size()) +
                                     " characters, the first row " + std::to_string(width));
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch != '.' && ch != ' ' && !palette.count(ch))
                throw std::runtime_error("grid row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) +
                                         ": '" + std::string(1, ch) + "' is not in the palette");
        }
    }
    return int(width);
}

void Canvas::Grid(int x, int y, const std::vector<std::string>& rows, const Palette& palette, int scale, bool flipX,
                  bool flipY) {
    int w = CheckGrid(rows, palette);
    int h = int(rows.size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            char ch = rows[r][c];
            if (ch == '.' || ch == ' ') continue;
            Rgba col = palette.at(ch);
            int px = flipX ? w - 1 - c : c, py = flipY ? h - 1 - r : r;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) Blend(x + px * scale + i, y + py * scale + j, col);
        }
}

void Canvas::Copy(int sx, int sy, int w, int h, int dx, int dy, bool flipX, bool flipY, bool blend, bool rotate) {
    std::vector<Rgba> part(size_t(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            part[size_t(j) * w + i] = At(sx + (flipX ? w - 1 - i : i), sy + (flipY ? h - 1 - j : j));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            Rgba c = part[size_t(j) * w + i];
            int x = rotate ? dx + j : dx + i, y = rotate ? dy + (w - 1 - i) : dy + j;
            if (blend) Blend(x, y, c);
            else Set(x, y, c);
        }
}

void Canvas::Outline(int x, int y, int w, int h, Rgba c, bool diagonal) {
    std::vector<bool> mark(size_t(w) * h, false);
    auto opaque = [&](int i, int j) {
        if (i < x || j < y || i >= x + w || j >= y + h) return false;
        return At(i, j).a >= 128;
    };
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (At(i, j).a != 0) continue;
            bool near = opaque(i - 1, j) || opaque(i + 1, j) || opaque(i, j - 1) || opaque(i, j + 1);
            if (diagonal)
                near = near || opaque(i - 1, j - 1) || opaque(i + 1, j - 1) || opaque(i - 1, j + 1) ||
                       opaque(i + 1, j + 1);
            if (near) mark[size_t(j - y) * w + (i - x)] = true;
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (mark[size_t(j) * w + i]) Set(x + i, y + j, c);
}

void Canvas::Recolor(int x, int y, int w, int h, Rgba from, Rgba to) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (At(i, j) == from) Set(i, j, to);
}

void Canvas::Speckle(int x, int y, int w, int h, Rgba c, double density, uint32_t seed) {
    uint32_t s = seed ? seed : 1;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;  // xorshift32
            if (At(i, j).a >= 128 && (s & 0xFFFFFF) < density * 0x1000000) Blend(i, j, c);
        }
}

void Canvas::DropShadow(int x, int y, int w, int h, Rgba c, int dx, int dy) {
    std::vector<std::pair<int, int>> marks;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (At(i, j).a >= 128 && At(i + dx, j + dy).a == 0) marks.push_back({i + dx, j + dy});
    for (auto [i, j] : marks) Set(i, j, c);
}

}  // namespace assetgen
