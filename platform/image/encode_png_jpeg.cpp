// PNG through libpng and JPG through libjpeg, both into memory. Both libraries report errors by
// longjmp, so the functions that call them hold no objects with destructors past their setjmp.
#include <png.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

#include "platform/image/encode_png_jpeg.h"

namespace platform::image {
namespace {

// Rows converted to the byte order the libraries take: R, G, B[, A].
std::vector<uint8_t> RgbRows(const Source& s, bool alpha) {
    const unsigned channels = alpha ? 4 : 3;
    std::vector<uint8_t> rows(size_t(s.width) * s.height * channels);
    uint8_t* o = rows.data();
    for (unsigned y = 0; y < s.height; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(s.pixels) + size_t(y) * s.pitch);
        for (unsigned x = 0; x < s.width; ++x) {
            const uint32_t p = row[x];
            *o++ = uint8_t(p >> 16);
            *o++ = uint8_t(p >> 8);
            *o++ = uint8_t(p);
            if (alpha) *o++ = uint8_t(p >> 24);
        }
    }
    return rows;
}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}
void PngSilent(png_structp, png_const_charp) {}
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool WritePng(png_bytep* rowPointers, unsigned width, unsigned height, bool alpha, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngSilent);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, PngWrite, PngFlush);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rowPointers);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};
void JpegExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void JpegSilent(j_common_ptr) {}

bool WriteJpg(const uint8_t* rgb, unsigned width, unsigned height, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct cinfo{};
    JpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegExit;
    error.manager.output_message = JpegSilent;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool EncodePng(const Source& source, std::vector<uint8_t>* out) {
    const bool alpha = !source.opaque;
    std::vector<uint8_t> rows = RgbRows(source, alpha);
    std::vector<png_bytep> pointers(source.height);
    for (unsigned y = 0; y < source.height; ++y) pointers[y] = rows.data() + size_t(y) * source.width * (alpha ? 4 : 3);
    std::vector<uint8_t> bytes;
    if (!WritePng(pointers.data(), source.width, source.height, alpha, &bytes)) return false;
    *out = std::move(bytes);
    return true;
}

bool EncodeJpg(const Source& source, std::vector<uint8_t>* out) {
    const std::vector<uint8_t> rgb = RgbRows(source, false);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = WriteJpg(rgb.data(), source.width, source.height, &buffer, &size);
    if (ok) out->assign(buffer, buffer + size);
    std::free(buffer);
    return ok;
}

}  // namespace platform::image
