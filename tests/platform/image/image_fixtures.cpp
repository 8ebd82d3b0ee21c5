#include "tests/platform/image/image_fixtures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

std::vector<uint32_t> DistinctPixels(unsigned w, unsigned h, bool withAlpha) {
    std::vector<uint32_t> p(size_t(w) * h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            const uint32_t a = withAlpha ? 0x40 + 0x10 * ((x + y) % 8) : 0xFF;
            p[y * w + x] = a << 24 | (0x10 + 0x30 * x) << 16 | (0x20 + 0x40 * y) << 8 | (0x80 + x * 7 + y * 13);
        }
    return p;
}

TempDir::TempDir() {
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("ardek_img_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path);
}
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> EncodeWithSdl(const char* type, const std::vector<uint32_t>& pixels, unsigned w, unsigned h) {
    TempDir dir;
    const std::string file = (dir.path / "fixture").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), int(w), int(h), 32,
                                                        int(w * 4), SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(SDL_GetError());
    int rc = -1;
    if (std::strcmp(type, "PNG") == 0) rc = IMG_SavePNG(s, file.c_str());
    else if (std::strcmp(type, "JPG") == 0) rc = IMG_SaveJPG(s, file.c_str(), 95);
    else rc = SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(SDL_GetError());
    return ReadBytes(file);
}

namespace {
void PngAppend(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void PngNoFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> PalettePng(const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices, unsigned w,
                                unsigned h) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng");
    png_set_write_fn(png, &out, PngAppend, PngNoFlush);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    std::vector<png_byte> alphas;
    for (uint32_t c : palette) {
        colors.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
        alphas.push_back(png_byte(c >> 24));
    }
    png_set_PLTE(png, info, colors.data(), int(colors.size()));
    png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    std::vector<png_bytep> rows(h);
    for (unsigned y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(indices.data() + y * w);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool DecodeWithSdl(const std::vector<uint8_t>& bytes, const char* type, std::vector<uint32_t>* pixels, unsigned* w,
                   unsigned* h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, type);
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    *w = unsigned(c->w);
    *h = unsigned(c->h);
    pixels->resize(size_t(c->w) * c->h);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(pixels->data() + size_t(y) * c->w, static_cast<uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                    size_t(c->w) * 4);
    SDL_FreeSurface(c);
    return true;
}

}  // namespace fixtures
