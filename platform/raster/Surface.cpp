#include "platform/raster/Surface.h"

namespace platform::raster {

Surface::Surface(int width, int height, Format format) : format_(format) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return;
    pixels_.assign(static_cast<size_t>(width) * height, format == Format::X8R8G8B8 ? 0xFF000000u : 0u);
    width_ = width;
    height_ = height;
}

uint32_t Surface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void Surface::SetPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = format_ == Format::X8R8G8B8 ? (argb | 0xFF000000u) : argb;
}

}  // namespace platform::raster
