#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <sstream>

#include "tests/platform/image/image_fixtures.h"
#include "platform/image/Image.h"

namespace img = platform::image;
using fixtures::DistinctPixels;

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// P6 read by hand: header of four fields, then RGB bytes.
bool DecodePpm(const std::vector<uint8_t>& b, std::vector<uint32_t>* px, unsigned* w, unsigned* h) {
    std::string head(b.begin(), b.begin() + std::min<size_t>(b.size(), 64));
    std::istringstream in(head);
    std::string magic;
    unsigned maxval = 0;
    if (!(in >> magic >> *w >> *h >> maxval) || magic != "P6" || maxval != 255) return false;
    const size_t start = size_t(in.tellg()) + 1;  // one whitespace byte after maxval
    if (b.size() != start + size_t(*w) * *h * 3) return false;
    px->resize(size_t(*w) * *h);
    for (size_t i = 0; i < px->size(); ++i)
        (*px)[i] =
            0xFF000000u | uint32_t(b[start + 3 * i]) << 16 | uint32_t(b[start + 3 * i + 1]) << 8 | b[start + 3 * i + 2];
    return true;
}

// DDS read by hand: the 128-byte header, then rows of 32-bit pixels with the header's masks.
bool DecodeDds(const std::vector<uint8_t>& b, std::vector<uint32_t>* px, unsigned* w, unsigned* h) {
    if (b.size() < 128 || std::memcmp(b.data(), "DDS ", 4) != 0 || Le32(b, 4) != 124 || Le32(b, 88) != 32) return false;
    *h = Le32(b, 12);
    *w = Le32(b, 16);
    const uint32_t aMask = Le32(b, 104);
    if (Le32(b, 92) != 0x00FF0000 || Le32(b, 96) != 0x0000FF00 || Le32(b, 100) != 0x000000FF) return false;
    if (b.size() != 128 + size_t(*w) * *h * 4) return false;
    px->resize(size_t(*w) * *h);
    for (size_t i = 0; i < px->size(); ++i)
        (*px)[i] = aMask ? Le32(b, 128 + 4 * i) : Le32(b, 128 + 4 * i) | 0xFF000000u;
    return true;
}

std::vector<uint32_t> Opaque(std::vector<uint32_t> px) {
    for (auto& p : px) p |= 0xFF000000u;
    return px;
}

struct FormatCase {
    img::FileFormat format;
    const char* name;
    std::string magic;
    size_t size;          // exact file size for a 5 x 3 picture; 0 when compressed
    const char* sdlType;  // read back with SDL2_image; null: by hand
    bool keepsAlpha;
};

const unsigned W = 5, H = 3;

// Every format at 5 x 3 (odd width: row padding in BMP), with alpha kept and written opaque.
const FormatCase kFormats[] = {
    {img::FileFormat::Bmp, "bmp", "BM", 14 + 108 + W* H * 4, "BMP", true},
    {img::FileFormat::Dib, "dib", "BM", 14 + 108 + W* H * 4, "BMP", true},
    {img::FileFormat::Tga, "tga", std::string("\0\0\x02", 3), 18 + W* H * 4 + 26, "TGA", true},
    {img::FileFormat::Png, "png", "\x89PNG\r\n\x1a\n", 0, "PNG", true},
    {img::FileFormat::Dds, "dds", "DDS ", 128 + W* H * 4, nullptr, true},
    {img::FileFormat::Ppm, "ppm", "P6\n5 3\n255\n", 11 + W* H * 3, nullptr, false},
};

bool ReadBack(const FormatCase& c, const std::vector<uint8_t>& bytes, std::vector<uint32_t>* px, unsigned* w,
              unsigned* h) {
    if (c.sdlType) return fixtures::DecodeWithSdl(bytes, c.sdlType, px, w, h);
    if (c.format == img::FileFormat::Dds) return DecodeDds(bytes, px, w, h);
    return DecodePpm(bytes, px, w, h);
}

TEST(ImageEncode, LosslessFormatsReadBackWithTheirPixels) {
    const auto pixels = DistinctPixels(W, H, true);
    for (bool opaque : {false, true}) {
        for (const auto& c : kFormats) {
            SCOPED_TRACE(std::string(c.name) + (opaque ? " opaque" : " with alpha"));
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(img::Encode(c.format, {pixels.data(), W, H, W * 4, opaque}, &bytes));
            ASSERT_GE(bytes.size(), c.magic.size());
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + c.magic.size()), c.magic);
            if (c.size && !opaque) {
                EXPECT_EQ(bytes.size(), c.size);
            }
            std::vector<uint32_t> back;
            unsigned w = 0, h = 0;
            ASSERT_TRUE(ReadBack(c, bytes, &back, &w, &h));
            ASSERT_EQ(w, W);
            ASSERT_EQ(h, H);
            const auto expected = (opaque || !c.keepsAlpha) ? Opaque(pixels) : pixels;
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(back[i], expected[i]) << "pixel " << i << std::hex << " got " << back[i];
        }
    }
}

TEST(ImageEncode, OpaqueUncompressedSizes) {
    const auto pixels = DistinctPixels(W, H, false);
    const struct {
        img::FileFormat format;
        size_t size;
    } cases[] = {
        {img::FileFormat::Bmp, 54 + 16 * H},  // 24-bit rows padded to 16 bytes
        {img::FileFormat::Tga, 18 + W * H * 3 + 26},
        {img::FileFormat::Dds, 128 + W * H * 4},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(img::Encode(c.format, {pixels.data(), W, H, W * 4, true}, &bytes));
        EXPECT_EQ(bytes.size(), c.size) << int(c.format);
    }
}

TEST(ImageEncode, JpgIsAJpegOfTheRightSize) {
    std::vector<uint32_t> px(32 * 16, 0xFF2080C0);
    for (size_t i = 0; i < px.size() / 2; ++i) px[i] = 0xFFE0E020;  // top half another colour
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(img::Encode(img::FileFormat::Jpg, {px.data(), 32, 16, 32 * 4, false}, &bytes));
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
    std::vector<uint32_t> back;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(fixtures::DecodeWithSdl(bytes, "JPG", &back, &w, &h));
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 16u);
    for (size_t i : {size_t(0), size_t(32 * 16 - 1)}) {
        for (int s = 0; s < 24; s += 8)
            EXPECT_NEAR(int((back[i] >> s) & 0xFF), int((px[i] >> s) & 0xFF), 8) << "pixel " << i;
    }
}

TEST(ImageEncode, PitchSelectsASubRectangle) {
    // The 2 x 2 block at (1, 1) of a 5 x 3 picture, as a locked rectangle is saved.
    const auto pixels = DistinctPixels(W, H, true);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(img::Encode(img::FileFormat::Png, {pixels.data() + W + 1, 2, 2, W * 4, false}, &bytes));
    std::vector<uint32_t> back;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(fixtures::DecodeWithSdl(bytes, "PNG", &back, &w, &h));
    EXPECT_EQ(back, (std::vector<uint32_t>{pixels[W + 1], pixels[W + 2], pixels[2 * W + 1], pixels[2 * W + 2]}));
}

TEST(ImageEncode, RefusesEmptyOrInconsistentSources) {
    const auto pixels = DistinctPixels(W, H, true);
    const img::Source bad[] = {
        {nullptr, W, H, W * 4, false},
        {pixels.data(), 0, H, W * 4, false},
        {pixels.data(), W, 0, W * 4, false},
        {pixels.data(), W, H, W * 4 - 1, false},
        {pixels.data(), img::kMaxSide + 1, 1, (img::kMaxSide + 1) * 4, false},
    };
    for (const auto& s : bad)
        for (const auto& c : kFormats) {
            std::vector<uint8_t> bytes = {1, 2, 3};
            EXPECT_FALSE(img::Encode(c.format, s, &bytes)) << c.name;
        }
}

TEST(ImageEncode, SaveFileWritesOrLeavesTheOldFile) {
    fixtures::TempDir dir;
    const auto pixels = DistinctPixels(W, H, true);
    const std::string path = (dir.path / "shot.png").string();
    ASSERT_TRUE(img::SaveFile(path, img::FileFormat::Ppm, {pixels.data(), W, H, W * 4, true}));
    const auto first = fixtures::ReadBytes(path);
    EXPECT_EQ(first.size(), 11 + W * H * 3);  // the name's extension does not choose the format
    EXPECT_FALSE(img::SaveFile(path, img::FileFormat::Png, {nullptr, W, H, W * 4, true}));
    EXPECT_EQ(fixtures::ReadBytes(path), first);
    EXPECT_FALSE(img::SaveFile((dir.path / "no" / "such" / "dir.bmp").string(), img::FileFormat::Bmp,
                               {pixels.data(), W, H, W * 4, true}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

// The file written beside the target must be a regular file: a FIFO or a folder in its place fails
// the save at once, and the old file stays.
TEST(ImageEncode, SaveFileWritesOnlyThroughARegularFile) {
    fixtures::TempDir dir;
    const auto pixels = DistinctPixels(W, H, true);
    const std::string path = (dir.path / "shot.ppm").string(), part = path + ".part";
    struct Case {
        const char* kind;
        void (*make)(const std::string& path);
        bool saved;
    } cases[] = {
        {"regular file", [](const std::string& p) { fixtures::WriteBytes(p, {'x'}); }, true},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        {"folder", [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fixtures::WriteBytes(path, {'o', 'l', 'd'});
        c.make(part);
        EXPECT_EQ(img::SaveFile(path, img::FileFormat::Ppm, {pixels.data(), W, H, W * 4, true}), c.saved);
        EXPECT_EQ(fixtures::ReadBytes(path).size(), c.saved ? 11 + W * H * 3 : 3u);
        std::filesystem::remove_all(part);
    }
}

TEST(ImageEncode, FormatNumbersOutsideTheTableAreBmp) {
    const struct {
        int number;
        img::FileFormat format;
    } cases[] = {{0, img::FileFormat::Bmp}, {3, img::FileFormat::Png},  {6, img::FileFormat::Dib},
                 {7, img::FileFormat::Bmp}, {-1, img::FileFormat::Bmp}, {1000, img::FileFormat::Bmp}};
    for (const auto& c : cases) EXPECT_EQ(img::FileFormatFromNumber(c.number), c.format) << c.number;
}

}  // namespace
