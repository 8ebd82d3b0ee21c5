// Image information from file headers, and decoding through SDL2_image.
// The header is read by hand first so that the size cap applies before SDL allocates anything, and
// so that the decoder is told the format instead of guessing it (TGA has no signature).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/image/Image.h"

namespace platform::image {
namespace {

uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool ReadPngInfo(const uint8_t* d, size_t n, Info* info) {
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 33 || std::memcmp(d, kSig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    info->format = FileFormat::Png;
    info->width = Be32(d + 16);
    info->height = Be32(d + 20);
    const uint8_t colorType = d[25];
    info->hasAlpha = colorType == 4 || colorType == 6;
    return true;
}

bool ReadJpgInfo(const uint8_t* d, size_t n, Info* info) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
        const size_t length = Be16(d + i + 2);
        if (length < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || i + 2 + 7 > n) return false;
            info->format = FileFormat::Jpg;
            info->height = Be16(d + i + 5);
            info->width = Be16(d + i + 7);
            info->hasAlpha = false;
            return true;
        }
        i += 2 + length;
    }
    return false;
}

bool ReadBmpInfo(const uint8_t* d, size_t n, Info* info) {
    if (n < 26 || d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t headerSize = Le32(d + 14);
    if (headerSize == 12) {  // OS/2 core header: 16-bit sizes
        info->width = Le16(d + 18);
        info->height = Le16(d + 20);
        info->hasAlpha = false;
    } else {
        if (headerSize < 40 || n < 30) return false;
        const int32_t w = int32_t(Le32(d + 18));
        const int32_t h = int32_t(Le32(d + 22));  // negative: rows stored top first
        if (w <= 0 || h == 0 || h == INT32_MIN) return false;
        info->width = uint32_t(w);
        info->height = uint32_t(h < 0 ? -h : h);
        info->hasAlpha = Le16(d + 28) == 32;
    }
    info->format = FileFormat::Bmp;
    return true;
}

bool ReadTgaInfo(const uint8_t* d, size_t n, Info* info) {
    if (n < 18) return false;
    const uint8_t idLength = d[0], mapType = d[1], type = d[2], bits = d[16];
    const bool mapped = type == 1 || type == 9;
    const bool known = mapped || type == 2 || type == 3 || type == 10 || type == 11;
    if (!known || mapType > 1 || (mapped && mapType != 1)) return false;
    if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
    const size_t mapBytes = mapType ? size_t(Le16(d + 5)) * ((d[7] + 7) / 8) : 0;
    if (18 + size_t(idLength) + mapBytes >= n) return false;
    info->format = FileFormat::Tga;
    info->width = Le16(d + 12);
    info->height = Le16(d + 14);
    info->hasAlpha = bits == 32 || (d[17] & 0x0F) != 0;
    return true;
}

bool ReadInfo(const uint8_t* d, size_t n, Info* out) {
    if (!d || n == 0) return false;
    Info info;
    if (!ReadPngInfo(d, n, &info) && !ReadJpgInfo(d, n, &info) && !ReadBmpInfo(d, n, &info) &&
        !ReadTgaInfo(d, n, &info))
        return false;
    if (info.width == 0 || info.height == 0 || info.width > kMaxSide || info.height > kMaxSide) return false;
    *out = info;
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes->clear();
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

const char* SdlTypeName(FileFormat format) {
    switch (format) {
        case FileFormat::Png: return "PNG";
        case FileFormat::Jpg: return "JPG";
        case FileFormat::Tga: return "TGA";
        default: return "BMP";
    }
}

// SDL_image initialises its decoders lazily and not thread-safely; texture loads run on threads.
void InitDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// SDL keeps an error text per thread; on a thread SDL did not start it is freed only by
// SDL_TLSCleanup, run here when a thread that decoded ends.
struct ThreadErrorCleanup {
    ~ThreadErrorCleanup() { SDL_TLSCleanup(); }
};

bool Decode(const uint8_t* d, size_t n, Image* out) {
    thread_local ThreadErrorCleanup cleanup;
    (void)cleanup;
    Info info;
    if (!ReadInfo(d, n, &info)) return false;
    // Refused before anything is allocated: the byte count must fit, whatever the side cap allows.
    const uint64_t bytes = uint64_t(info.width) * info.height * 4;
    if (bytes > SIZE_MAX / 2) return false;
    InitDecoders();
    SDL_RWops* rw = SDL_RWFromConstMem(d, int(n > size_t(INT32_MAX) ? INT32_MAX : n));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, SdlTypeName(info.format));
    if (!decoded) return false;
    // Converting to ARGB8888 gives opaque alpha to formats without it and turns a colour-keyed
    // palette entry into alpha 0.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) return false;
    bool ok = argb->w > 0 && argb->h > 0 && unsigned(argb->w) <= kMaxSide && unsigned(argb->h) <= kMaxSide;
    if (ok) {
        Image image;
        image.width = unsigned(argb->w);
        image.height = unsigned(argb->h);
        image.pixels.resize(size_t(image.width) * image.height);
        SDL_LockSurface(argb);
        for (unsigned y = 0; y < image.height; ++y)
            std::memcpy(&image.pixels[size_t(y) * image.width], static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                        size_t(image.width) * 4);
        SDL_UnlockSurface(argb);
        *out = std::move(image);
    }
    SDL_FreeSurface(argb);
    return ok;
}

}  // namespace

FileFormat FileFormatFromNumber(int number) {
    return number >= 0 && number <= 6 ? FileFormat(number) : FileFormat::Bmp;
}

bool ReadInfoFromMemory(const void* data, size_t size, Info* out) {
    return ReadInfo(static_cast<const uint8_t*>(data), size, out);
}

bool ReadInfoFromFile(const std::string& path, Info* out) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, &bytes) && ReadInfo(bytes.data(), bytes.size(), out);
}

bool DecodeMemory(const void* data, size_t size, Image* out) {
    return Decode(static_cast<const uint8_t*>(data), size, out);
}

bool DecodeFile(const std::string& path, Image* out) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, &bytes) && Decode(bytes.data(), bytes.size(), out);
}

}  // namespace platform::image
