// Image information from file headers, and decoding: PNG through libpng, the others each through
// SDL2_image's loader for that one format. The header is read by hand first so that the limits
// apply before anything is allocated, and so that the format decoded is the format checked (TGA has
// no signature, and SDL2_image's own guessing would reach decoders that were never asked for).
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/base/FileOpen.h"
#include "platform/image/Image.h"
#include "platform/image/decode_png.h"

namespace platform::image {
namespace {

uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// What a header says, with the fewest bytes a file of that kind needs to hold its pixels.
struct Header {
    Info info;
    uint64_t leastBytes = 0;
};

uint64_t Pixels(const Info& info) { return uint64_t(info.width) * info.height; }
uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

bool ReadPngInfo(const uint8_t* d, size_t n, Header* h) {
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 33 || std::memcmp(d, kSig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    Info& info = h->info;
    info.format = FileFormat::Png;
    info.width = Be32(d + 16);
    info.height = Be32(d + 20);
    const uint8_t depth = d[24], colorType = d[25];
    info.hasAlpha = colorType == 4 || colorType == 6;
    const unsigned channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    // Deflate packs at most 1032 bytes into one; every row has a filter byte.
    const uint64_t raw =
        uint64_t(info.height) * (1 + CeilDiv(uint64_t(info.width) * channels * (depth ? depth : 1), 8));
    h->leastBytes = 33 + raw / 1100;
    return true;
}

bool ReadJpgInfo(const uint8_t* d, size_t n, Header* h) {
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
            Info& info = h->info;
            info.format = FileFormat::Jpg;
            info.height = Be16(d + i + 5);
            info.width = Be16(d + i + 7);
            info.hasAlpha = false;
            // Huffman coding spends at least one bit on each 8 x 8 block; arithmetic coding
            // (frames C9..CF) can spend less, so only the pixel limit bounds it.
            const bool arithmetic = marker >= 0xC9;
            h->leastBytes = i + length + (arithmetic ? 0 : Pixels(info) / 1024);
            return true;
        }
        i += 2 + length;
    }
    return false;
}

bool ReadBmpInfo(const uint8_t* d, size_t n, Header* h) {
    if (n < 26 || d[0] != 'B' || d[1] != 'M') return false;
    Info& info = h->info;
    const uint32_t headerSize = Le32(d + 14);
    unsigned bits;
    uint32_t compression = 0;
    if (headerSize == 12) {  // OS/2 core header: 16-bit sizes
        info.width = Le16(d + 18);
        info.height = Le16(d + 20);
        info.hasAlpha = false;
        bits = Le16(d + 24);
    } else {
        if (headerSize < 40 || n < 34) return false;
        const int32_t w = int32_t(Le32(d + 18));
        const int32_t hh = int32_t(Le32(d + 22));  // negative: rows stored top first
        if (w <= 0 || hh == 0 || hh == INT32_MIN) return false;
        info.width = uint32_t(w);
        info.height = uint32_t(hh < 0 ? -hh : hh);
        bits = Le16(d + 28);
        info.hasAlpha = bits == 32;
        compression = Le32(d + 30);
    }
    info.format = FileFormat::Bmp;
    // Uncompressed rows (plain or with bit masks) are padded to 4 bytes; run-length data can end
    // the picture early, so only the pixel limit bounds it.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    h->leastBytes =
        uncompressed ? uint64_t(info.height) * CeilDiv(uint64_t(info.width) * (bits ? bits : 1), 32) * 4 : 0;
    return true;
}

bool ReadTgaInfo(const uint8_t* d, size_t n, Header* h) {
    if (n < 18) return false;
    const uint8_t idLength = d[0], mapType = d[1], type = d[2], bits = d[16];
    const bool mapped = type == 1 || type == 9;
    const bool known = mapped || type == 2 || type == 3 || type == 10 || type == 11;
    if (!known || mapType > 1 || (mapped && mapType != 1)) return false;
    if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
    const size_t mapBytes = mapType ? size_t(Le16(d + 5)) * ((d[7] + 7) / 8) : 0;
    if (18 + size_t(idLength) + mapBytes >= n) return false;
    Info& info = h->info;
    info.format = FileFormat::Tga;
    info.width = Le16(d + 12);
    info.height = Le16(d + 14);
    info.hasAlpha = bits == 32 || (d[17] & 0x0F) != 0;
    // A run-length packet is a count byte and one pixel for at most 128 pixels.
    const unsigned pixelBytes = (bits + 7) / 8;
    const uint64_t data = type >= 9 ? CeilDiv(Pixels(info), 128) * (1 + pixelBytes) : Pixels(info) * pixelBytes;
    h->leastBytes = 18 + idLength + mapBytes + data;
    return true;
}

bool ReadInfo(const uint8_t* d, size_t n, Info* out) {
    if (!d || n == 0) return false;
    Header h;
    if (!ReadPngInfo(d, n, &h) && !ReadJpgInfo(d, n, &h) && !ReadBmpInfo(d, n, &h) && !ReadTgaInfo(d, n, &h))
        return false;
    const Info& info = h.info;
    if (info.width == 0 || info.height == 0 || info.width > kMaxSide || info.height > kMaxSide) return false;
    if (Pixels(info) > kMaxPixels || h.leastBytes > n) return false;
    *out = info;
    return true;
}

// Only a regular file, opened without waiting (a FIFO or a device would block or never end, a
// folder reads as nothing), and its size checked before a byte is read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    const int fd = platform::base::OpenRegularDescriptor(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && uint64_t(st.st_size) <= kMaxFileBytes;
    if (ok) {
        bytes->clear();
        bytes->reserve(size_t(st.st_size));
        uint8_t buffer[65536];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            if (bytes->size() + size_t(got) > kMaxFileBytes) {  // grew while being read
                ok = false;
                break;
            }
            bytes->insert(bytes->end(), buffer, buffer + got);
        }
    }
    close(fd);
    return ok;
}

// Each format through its own loader: SDL2_image's typed load still runs every other format's
// signature check first.
SDL_Surface* LoadWithSdl(FileFormat format, SDL_RWops* rw) {
    switch (format) {
    case FileFormat::Jpg: return IMG_LoadJPG_RW(rw);
    case FileFormat::Tga: return IMG_LoadTGA_RW(rw);
    default: return IMG_LoadBMP_RW(rw);
    }
}

// SDL_image initialises its decoders lazily and not thread-safely; texture loads run on threads.
void InitDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG); });
}

// SDL keeps an error text per thread; on a thread SDL did not start it is freed only by
// SDL_TLSCleanup, run here when a thread that decoded ends.
struct ThreadErrorCleanup {
    ~ThreadErrorCleanup() { SDL_TLSCleanup(); }
};

bool DecodeWithSdl(const uint8_t* d, size_t n, const Info& info, Image* image) {
    if (n > size_t(INT32_MAX)) return false;
    InitDecoders();
    SDL_RWops* rw = SDL_RWFromConstMem(d, int(n));
    if (!rw) return false;
    SDL_Surface* decoded = LoadWithSdl(info.format, rw);
    SDL_RWclose(rw);
    if (!decoded) return false;
    // Converting to ARGB8888 gives opaque alpha to formats without it and turns a colour-keyed
    // palette entry into alpha 0.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) return false;
    // The picture must be the size its header gave, which the limits were checked against.
    const bool ok = unsigned(argb->w) == info.width && unsigned(argb->h) == info.height;
    if (ok) {
        SDL_LockSurface(argb);
        for (unsigned y = 0; y < info.height; ++y)
            std::memcpy(&image->pixels[size_t(y) * info.width],
                        static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch, size_t(info.width) * 4);
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return ok;
}

bool Decode(const uint8_t* d, size_t n, Image* out) {
    thread_local ThreadErrorCleanup cleanup;
    (void)cleanup;
    Info info;
    if (!ReadInfo(d, n, &info)) return false;
    try {
        Image image;
        image.width = info.width;
        image.height = info.height;
        image.pixels.resize(size_t(Pixels(info)));
        const bool ok =
            info.format == FileFormat::Png ? DecodePng(d, n, info, &image) : DecodeWithSdl(d, n, info, &image);
        if (!ok) return false;
        *out = std::move(image);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

FileFormat FileFormatFromNumber(int number) {
    return number >= 0 && number <= 6 ? FileFormat(number) : FileFormat::Bmp;
}

bool ReadInfoFromMemory(const void* data, size_t size, Info* out) {
    return ReadInfo(static_cast<const uint8_t*>(data), size, out);
}

bool ReadInfoFromFile(const std::string& path, Info* out) {
    try {
        std::vector<uint8_t> bytes;
        return ReadWholeFile(path, &bytes) && ReadInfo(bytes.data(), bytes.size(), out);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool DecodeMemory(const void* data, size_t size, Image* out) {
    return Decode(static_cast<const uint8_t*>(data), size, out);
}

bool DecodeFile(const std::string& path, Image* out) {
    try {
        std::vector<uint8_t> bytes;
        return ReadWholeFile(path, &bytes) && Decode(bytes.data(), bytes.size(), out);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace platform::image
