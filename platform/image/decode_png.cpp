// PNG straight through libpng rather than through SDL2_image's memory stream: a read past the end
// must stop the decode (the stream hands libpng stale bytes and it loops for ever), and libpng's
// warnings must not reach stderr. libpng reports errors by longjmp, so DecodePng holds no object
// with a destructor that is made after its setjmp.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/image/decode_png.h"

namespace platform::image {
namespace {

struct PngSource {
    const uint8_t* next;
    size_t left;
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->left) png_error(png, "read past the end");
    std::memcpy(out, source->next, length);
    source->next += length;
    source->left -= length;
}

void PngSilent(png_structp, png_const_charp) {}
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Ancillary chunks (text, profiles) are of no use here; a large one is refused by libpng.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(1) << 20;

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, const Info& info, Image* image) {
    std::vector<png_bytep> rows(info.height);
    for (unsigned y = 0; y < info.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image->pixels.data() + size_t(y) * info.width);
    PngSource source{data, size};

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngSilent);
    if (!png) return false;
    png_infop pngInfo = png_create_info_struct(png);
    if (!pngInfo || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &pngInfo, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, pngInfo);
    if (png_get_image_width(png, pngInfo) != info.width || png_get_image_height(png, pngInfo) != info.height)
        png_error(png, "size");

    // Everything to 8-bit B, G, R, A in memory (A8R8G8B8): palettes and grey expanded, tRNS as
    // alpha, opaque alpha added where the file has none.
    const int colorType = png_get_color_type(png, pngInfo);
    const int depth = png_get_bit_depth(png, pngInfo);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, pngInfo, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, pngInfo);
    if (png_get_rowbytes(png, pngInfo) != size_t(info.width) * 4) png_error(png, "row size");
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &pngInfo, nullptr);
    return true;
}

}  // namespace platform::image
