// Text in the kit's default font: Shift-JIS formatted into a bounded buffer, rasterized by
// platform/font into coverage and laid over the back screen in one colour.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "kit/KitState.h"
#include "platform/font/Font.h"
#include "platform/raster/Raster.h"

namespace kit {
using detail::S;

namespace {
constexpr size_t kTextBytes = 1024;
constexpr int kFontHeight = 16;
}  // namespace

namespace detail {
void ReleaseFont() {
    platform::font::CloseFont(S().font);
    S().font = nullptr;
}
}  // namespace detail

void DrawText(int x, int y, uint32_t colour, const char* format, ...) {
    if (!format) return;
    char text[kTextBytes];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n <= 0) return;
    detail::State& s = S();
    if (!s.font) s.font = platform::font::OpenFont("MS Gothic", kFontHeight, 400, false);
    if (!s.font) return;
    platform::font::TextBitmap bm;
    platform::font::RenderText(s.font, text, &bm);
    const uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    platform::raster::Surface& screen = detail::Screen();
    for (int row = 0; row < bm.height; ++row) {
        int py = y + bm.top + row;
        if (py < 0 || py >= kScreenHeight) continue;
        uint32_t* dst = screen.Row(py);
        const uint8_t* cov = bm.coverage.data() + size_t(row) * bm.width;
        for (int col = 0; col < bm.width; ++col) {
            int px = x + bm.left + col;
            uint32_t a = cov[col];
            if (px < 0 || px >= kScreenWidth || a == 0) continue;
            uint32_t d = dst[px], ia = 255 - a;
            using platform::raster::Div255;
            dst[px] = 0xFF000000u | Div255(r * a + (d >> 16 & 0xFF) * ia) << 16 |
                      Div255(g * a + (d >> 8 & 0xFF) * ia) << 8 | Div255(b * a + (d & 0xFF) * ia);
        }
    }
}

}  // namespace kit
