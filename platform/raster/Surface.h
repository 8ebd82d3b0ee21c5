// A rectangle of 32-bit pixels 0xAARRGGBB, rows top first, the raster's target and texture.
// X8R8G8B8 surfaces keep alpha 0xFF in every pixel that the raster writes and read as opaque.
// Made and used by platform/raster, platform/device and platform/kit, on any one thread at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::raster {

enum class Format { A8R8G8B8, X8R8G8B8 };

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class Surface {
public:
    // The largest width or height a surface may have.
    static constexpr int kMaxSide = 16384;

    Surface() = default;
    // width x height pixels, all 0 (A8R8G8B8) or opaque black (X8R8G8B8). A side below 1 or above
    // kMaxSide makes an empty surface (Width() 0); allocation failure throws std::bad_alloc.
    Surface(int width, int height, Format format);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }
    bool Empty() const { return width_ == 0; }
    // Bytes per row (width * 4: rows are packed).
    size_t Pitch() const { return static_cast<size_t>(width_) * 4; }

    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t* Data() { return pixels_.data(); }
    const uint32_t* Data() const { return pixels_.data(); }
    // The pixel at (x, y); 0 outside the surface.
    uint32_t Pixel(int x, int y) const;
    // Sets (x, y) (alpha forced to 0xFF on X8R8G8B8); ignored outside the surface.
    void SetPixel(int x, int y, uint32_t argb);

private:
    int width_ = 0, height_ = 0;
    Format format_ = Format::A8R8G8B8;
    std::vector<uint32_t> pixels_;
};

}  // namespace platform::raster
