// An RGBA picture with straight (not premultiplied) alpha and the drawing operations of image sources.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// "#rrggbb" or "#rrggbbaa"; false on anything else.
bool ParseHexColor(const std::string& text, Rgba* out);
Rgba Mix(Rgba a, Rgba b, double t);  // t = 0 gives a, 1 gives b, every channel linearly

// Palette of a character grid: one character per colour; '.' and ' ' mean "leave the pixel".
using Palette = std::map<char, Rgba>;

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba At(int x, int y) const;                              // transparent outside
    void Set(int x, int y, Rgba c);                           // replaces, clipped
    void Blend(int x, int y, Rgba c, double coverage = 1.0);  // source-over, clipped
    const std::vector<Rgba>& Pixels() const { return pixels_; }

    void Fill(Rgba c);
    void Rect(int x, int y, int w, int h, Rgba c);
    // Vertical (or horizontal) gradient; steps > 0 quantises it into that many flat bands.
    void Gradient(int x, int y, int w, int h, Rgba from, Rgba to, bool horizontal, int steps);
    void Ellipse(double cx, double cy, double rx, double ry, Rgba c);  // pixel centres inside
    // A round glow: each pixel centre at distance d < r gets Mix(outer, inner, (1 - (d/r)^2)^power),
    // so the colour falls smoothly from inner at the centre to outer at the rim.
    void Radial(double cx, double cy, double r, Rgba inner, Rgba outer, double power);
    void Polygon(const std::vector<double>& xy, Rgba c);  // even-odd, pixel centres inside
    void Line(int x0, int y0, int x1, int y1, Rgba c);    // Bresenham, 1 pixel
    // A character grid with its top-left at (x, y); each source pixel becomes scale x scale.
    void Grid(int x, int y, const std::vector<std::string>& rows, const Palette& palette, int scale, bool flipX,
              bool flipY);
    // rotate: a quarter turn counter-clockwise after the flips, so the box lands as h x w.
    void Copy(int sx, int sy, int w, int h, int dx, int dy, bool flipX, bool flipY, bool blend, bool rotate = false);
    // Every transparent pixel of the box beside an opaque one (4 neighbours; 8 with diagonal) gets c.
    void Outline(int x, int y, int w, int h, Rgba c, bool diagonal);
    void Recolor(int x, int y, int w, int h, Rgba from, Rgba to);
    // Scatters c over the opaque pixels of the box with the given density, from a fixed seed.
    void Speckle(int x, int y, int w, int h, Rgba c, double density, uint32_t seed);
    // Every transparent pixel (x+dx, y+dy) under an opaque pixel of the box gets c: a hard drop shadow.
    void DropShadow(int x, int y, int w, int h, Rgba c, int dx, int dy);
    // While on, drawing replaces pixels (coverage of a half or more) instead of blending over them,
    // so "clear" cuts holes.
    void SetReplace(bool on) { replace_ = on; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
    bool replace_ = false;
};

// Checks the rows of a grid: every row the same length, every character in the palette (or '.'/' ').
// Returns the width; throws std::runtime_error naming the first bad row and column.
int CheckGrid(const std::vector<std::string>& rows, const Palette& palette);

}  // namespace assetgen
