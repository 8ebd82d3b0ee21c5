// The uncompressed writers (BMP and DIB, TGA, DDS, PPM), the format dispatch and file writing.
// PNG and JPG are in encode_png_jpeg.cpp.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/FileOpen.h"
#include "platform/image/Image.h"
#include "platform/image/encode_png_jpeg.h"

namespace platform::image {
namespace {

void Put16(std::vector<uint8_t>* o, uint32_t v) {
    o->push_back(uint8_t(v));
    o->push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>* o, uint32_t v) {
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}

const uint32_t* Row(const Source& s, unsigned y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(s.pixels) + size_t(y) * s.pitch);
}

uint32_t AlphaOf(const Source& s, uint32_t p) { return s.opaque ? 0xFF : p >> 24; }

// Opaque pictures are written as 24-bit BMPs, which every reader takes; pictures with alpha as
// 32-bit with a version-4 header whose masks name the alpha channel, so readers keep it.
void EncodeBmp(const Source& s, std::vector<uint8_t>* o) {
    const bool alpha = !s.opaque;
    const uint32_t infoSize = alpha ? 108 : 40;
    const uint32_t rowBytes = alpha ? s.width * 4 : (s.width * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * s.height;
    const uint32_t offset = 14 + infoSize;
    o->clear();
    o->reserve(offset + imageBytes);
    o->push_back('B');
    o->push_back('M');
    Put32(o, offset + imageBytes);
    Put32(o, 0);
    Put32(o, offset);
    Put32(o, infoSize);
    Put32(o, s.width);
    Put32(o, s.height);  // positive: rows stored bottom first
    Put16(o, 1);
    Put16(o, alpha ? 32 : 24);
    Put32(o, alpha ? 3 : 0);  // BI_BITFIELDS : BI_RGB
    Put32(o, imageBytes);
    Put32(o, 2835);  // 72 dots per inch
    Put32(o, 2835);
    Put32(o, 0);
    Put32(o, 0);
    if (alpha) {
        Put32(o, 0x00FF0000);
        Put32(o, 0x0000FF00);
        Put32(o, 0x000000FF);
        Put32(o, 0xFF000000);
        Put32(o, 0x73524742);                      // 'sRGB'
        o->insert(o->end(), 36 + 12, uint8_t(0));  // end points, gamma: unused with sRGB
    }
    for (unsigned y = s.height; y-- > 0;) {
        const uint32_t* row = Row(s, y);
        const size_t start = o->size();
        for (unsigned x = 0; x < s.width; ++x) {
            const uint32_t p = row[x];
            o->push_back(uint8_t(p));
            o->push_back(uint8_t(p >> 8));
            o->push_back(uint8_t(p >> 16));
            if (alpha) o->push_back(uint8_t(AlphaOf(s, p)));
        }
        o->resize(start + rowBytes, 0);
    }
}

// Uncompressed true colour, rows top first, with the version-2 footer.
void EncodeTga(const Source& s, std::vector<uint8_t>* o) {
    const bool alpha = !s.opaque;
    o->assign(12, 0);
    (*o)[2] = 2;  // uncompressed true colour
    o->reserve(18 + size_t(s.width) * s.height * 4 + 26);
    Put16(o, s.width);
    Put16(o, s.height);
    o->push_back(alpha ? 32 : 24);
    o->push_back(uint8_t(0x20 | (alpha ? 8 : 0)));  // top-left origin, alpha bits
    for (unsigned y = 0; y < s.height; ++y) {
        const uint32_t* row = Row(s, y);
        for (unsigned x = 0; x < s.width; ++x) {
            const uint32_t p = row[x];
            o->push_back(uint8_t(p));
            o->push_back(uint8_t(p >> 8));
            o->push_back(uint8_t(p >> 16));
            if (alpha) o->push_back(uint8_t(AlphaOf(s, p)));
        }
    }
    Put32(o, 0);
    Put32(o, 0);
    static const char kFooter[18] = "TRUEVISION-XFILE.";
    o->insert(o->end(), kFooter, kFooter + 18);
}

// One level of A8R8G8B8 (X8R8G8B8 when opaque, its unused byte written as 0xFF).
void EncodeDds(const Source& s, std::vector<uint8_t>* o) {
    const bool alpha = !s.opaque;
    o->clear();
    o->reserve(128 + size_t(s.width) * s.height * 4);
    o->push_back('D');
    o->push_back('D');
    o->push_back('S');
    o->push_back(' ');
    Put32(o, 124);
    Put32(o, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    Put32(o, s.height);
    Put32(o, s.width);
    Put32(o, s.width * 4);
    Put32(o, 0);  // depth
    Put32(o, 0);  // mipmap count
    for (int i = 0; i < 11; ++i) Put32(o, 0);
    Put32(o, 32);
    Put32(o, alpha ? 0x41 : 0x40);  // RGB, with alpha pixels
    Put32(o, 0);                    // no FourCC
    Put32(o, 32);
    Put32(o, 0x00FF0000);
    Put32(o, 0x0000FF00);
    Put32(o, 0x000000FF);
    Put32(o, alpha ? 0xFF000000 : 0);
    Put32(o, 0x1000);  // texture
    for (int i = 0; i < 4; ++i) Put32(o, 0);
    for (unsigned y = 0; y < s.height; ++y) {
        const uint32_t* row = Row(s, y);
        for (unsigned x = 0; x < s.width; ++x) Put32(o, (row[x] & 0x00FFFFFF) | AlphaOf(s, row[x]) << 24);
    }
}

void EncodePpm(const Source& s, std::vector<uint8_t>* o) {
    const std::string header = "P6\n" + std::to_string(s.width) + " " + std::to_string(s.height) + "\n255\n";
    o->assign(header.begin(), header.end());
    o->reserve(header.size() + size_t(s.width) * s.height * 3);
    for (unsigned y = 0; y < s.height; ++y) {
        const uint32_t* row = Row(s, y);
        for (unsigned x = 0; x < s.width; ++x) {
            o->push_back(uint8_t(row[x] >> 16));
            o->push_back(uint8_t(row[x] >> 8));
            o->push_back(uint8_t(row[x]));
        }
    }
}

}  // namespace

bool Encode(FileFormat format, const Source& source, std::vector<uint8_t>* out) {
    if (!out || !source.pixels || source.width == 0 || source.height == 0 || source.pitch < size_t(source.width) * 4 ||
        source.width > kMaxSide || source.height > kMaxSide)
        return false;
    switch (format) {
    case FileFormat::Bmp:
    case FileFormat::Dib: EncodeBmp(source, out); return true;
    case FileFormat::Tga: EncodeTga(source, out); return true;
    case FileFormat::Dds: EncodeDds(source, out); return true;
    case FileFormat::Ppm: EncodePpm(source, out); return true;
    case FileFormat::Png: return EncodePng(source, out);
    case FileFormat::Jpg: return EncodeJpg(source, out);
    }
    return false;
}

bool SaveFile(const std::string& path, FileFormat format, const Source& source) {
    std::vector<uint8_t> bytes;
    if (path.empty() || !Encode(format, source, &bytes)) return false;
    // Written beside the target and renamed over it, so a failed write leaves the old file whole.
    const std::string temp = path + ".part";
    FILE* f = platform::base::OpenRegularFile(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace platform::image
