#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "tests/platform/image/image_fixtures.h"
#include "platform/image/Image.h"

namespace img = platform::image;
using fixtures::DistinctPixels;
using fixtures::EncodeWithSdl;

namespace {

// A 32-bit TGA stored bottom row first (origin bottom-left), written by hand.
std::vector<uint8_t> BottomUpTga(const std::vector<uint32_t>& px, unsigned w, unsigned h) {
    std::vector<uint8_t> t = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 32, 0x08};
    for (unsigned y = h; y-- > 0;)
        for (unsigned x = 0; x < w; ++x)
            for (int b = 0; b < 4; ++b) t.push_back(uint8_t(px[y * w + x] >> (8 * b)));
    return t;
}

int MaxChannelDifference(uint32_t a, uint32_t b) {
    int m = 0;
    for (int s = 0; s < 32; s += 8) m = std::max(m, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    return m;
}

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    img::FileFormat format;
    std::vector<uint32_t> expected;
    unsigned w, h;
    int tolerance;  // per channel; JPG is lossy
};

TEST(ImageDecode, EachFormatDecodesToArgbAtItsOwnSize) {
    const unsigned w = 5, h = 3;
    const auto alpha = DistinctPixels(w, h, true);
    const auto opaque = DistinctPixels(w, h, false);
    std::vector<uint32_t> flat(64 * 32, 0xFF3366CC);
    const DecodeCase cases[] = {
        {"png with alpha", EncodeWithSdl("PNG", alpha, w, h), img::FileFormat::Png, alpha, w, h, 0},
        {"bmp", EncodeWithSdl("BMP", opaque, w, h), img::FileFormat::Bmp, opaque, w, h, 0},
        {"tga bottom-up", BottomUpTga(alpha, w, h), img::FileFormat::Tga, alpha, w, h, 0},
        {"jpg", EncodeWithSdl("JPG", flat, 64, 32), img::FileFormat::Jpg, flat, 64, 32, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        img::Info info;
        ASSERT_TRUE(img::ReadInfoFromMemory(c.bytes.data(), c.bytes.size(), &info));
        EXPECT_EQ(info.width, c.w);
        EXPECT_EQ(info.height, c.h);
        EXPECT_EQ(info.format, c.format);
        img::Image image;
        ASSERT_TRUE(img::DecodeMemory(c.bytes.data(), c.bytes.size(), &image));
        ASSERT_EQ(image.width, c.w);
        ASSERT_EQ(image.height, c.h);
        ASSERT_EQ(image.pixels.size(), c.expected.size());
        int differing = 0, first = -1;
        for (size_t i = 0; i < c.expected.size(); ++i)
            if (MaxChannelDifference(image.pixels[i], c.expected[i]) > c.tolerance && differing++ == 0) first = int(i);
        EXPECT_EQ(differing, 0) << "first at " << first << ": got " << std::hex
                                << (first >= 0 ? image.pixels[first] : 0) << " expected "
                                << (first >= 0 ? c.expected[first] : 0);
    }
}

TEST(ImageDecode, PaletteTransparencyBecomesAlpha) {
    // Index 0 fully transparent, 1 half transparent, 2 opaque.
    const std::vector<uint32_t> palette = {0x00FF00FF, 0x80102030, 0xFF405060};
    const auto png = fixtures::PalettePng(palette, {0, 1, 2, 2, 1, 0}, 3, 2);
    img::Image image;
    ASSERT_TRUE(img::DecodeMemory(png.data(), png.size(), &image));
    ASSERT_EQ(image.pixels.size(), 6u);
    EXPECT_EQ(image.pixels[0] >> 24, 0u);
    EXPECT_EQ(image.pixels[1], 0x80102030u);
    EXPECT_EQ(image.pixels[2], 0xFF405060u);
    EXPECT_EQ(image.pixels[5] >> 24, 0u);
}

TEST(ImageDecode, FilesDecodeAsMemoryDoes) {
    fixtures::TempDir dir;
    const auto px = DistinctPixels(4, 4, true);
    fixtures::WriteBytes(dir.path / "a.png", EncodeWithSdl("PNG", px, 4, 4));
    img::Info info;
    ASSERT_TRUE(img::ReadInfoFromFile((dir.path / "a.png").string(), &info));
    EXPECT_EQ(info.width, 4u);
    EXPECT_TRUE(info.hasAlpha);
    img::Image image;
    ASSERT_TRUE(img::DecodeFile((dir.path / "a.png").string(), &image));
    EXPECT_EQ(image.pixels, px);
    EXPECT_FALSE(img::ReadInfoFromFile((dir.path / "missing.png").string(), &info));
    EXPECT_FALSE(img::DecodeFile((dir.path / "missing.png").string(), &image));
}

// Sets a big-endian 32-bit field (a PNG size in IHDR).
void SetBe32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*b)[at + i] = uint8_t(v >> (24 - 8 * i));
}

TEST(ImageDecode, SizeCapAppliesAtTheSideLimit) {
    std::vector<uint32_t> row(img::kMaxSide, 0xFF000000);
    const auto atCap = EncodeWithSdl("PNG", row, img::kMaxSide, 1);
    img::Image image;
    ASSERT_TRUE(img::DecodeMemory(atCap.data(), atCap.size(), &image));
    EXPECT_EQ(image.width, img::kMaxSide);
}

// The offset of the first chunk of a type (its length field).
size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
    for (size_t at = 8; at + 8 <= png.size();) {
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
        at += 12 + (size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3]);
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 8;
}

TEST(ImageDecode, NonImagesTruncatedAndOversizedFilesFailCleanly) {
    const auto good = EncodeWithSdl("PNG", DistinctPixels(16, 16, true), 16, 16);
    auto wide = good, tall = good, huge = good;
    SetBe32(&wide, 16, img::kMaxSide + 1);
    SetBe32(&tall, 20, img::kMaxSide + 1);
    SetBe32(&huge, 16, 0xFFFFFFFF);
    SetBe32(&huge, 20, 0xFFFFFFFF);
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> bmp(54, 0);  // BMP header: 16385 x 1, 32-bit, no pixel data
    bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 0x01, bmp[19] = 0x40, bmp[22] = 1, bmp[26] = 1, bmp[28] = 32;
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x40, 1, 0, 32, 0, 1, 2, 3, 4};
    const std::string text = "this is not an image, only some text\n";
    // The first IDAT's length run past the end of the file, and the file cut after that header.
    const size_t idat = FindChunk(good, "IDAT");
    auto longChunk = good;
    SetBe32(&longChunk, idat, uint32_t(good.size()) + 1000);
    const std::vector<uint8_t> cutAtChunk(good.begin(), good.begin() + idat + 8);
    // TGA headers whose claims the bytes cannot hold: 16384 x 16384 in 19 bytes, 4096 x 4096
    // (within the pixel limit) in 19 bytes, 64 x 64 32-bit with a row missing, run-length 4096 x 4096.
    auto tgaHeader = [](unsigned type, unsigned w, unsigned h, size_t dataBytes) {
        std::vector<uint8_t> t = {
            0,  0,   uint8_t(type), 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8),
            32, 0x08};
        t.resize(t.size() + dataBytes, 0x7F);
        return t;
    };
    std::vector<uint8_t> bmpShort(54 + 64 * 63 * 4, 0);  // 64 x 64, 32-bit, a row missing
    bmpShort[0] = 'B', bmpShort[1] = 'M', bmpShort[10] = 54, bmpShort[14] = 40, bmpShort[18] = 64, bmpShort[22] = 64,
    bmpShort[26] = 1, bmpShort[28] = 32;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool infoReads;  // the header alone is acceptable; only decoding fails
    } cases[] = {
        {"empty", {}, false},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), false},
        {"png wider than the cap", wide, false},
        {"png taller than the cap", tall, false},
        {"png whose pixel count overflows", huge, false},
        {"bmp wider than the cap", bmp, false},
        {"tga wider than the cap", tga, false},
        {"truncated png", truncated, true},
        {"png chunk running past the end", longChunk, true},
        {"png cut after a chunk header", cutAtChunk, true},
        {"tga 16384 x 16384 in 19 bytes", tgaHeader(2, 16384, 16384, 1), false},
        {"tga 4096 x 4096 in 19 bytes", tgaHeader(2, 4096, 4096, 1), false},
        {"tga over the pixel limit", tgaHeader(2, 8192, 4096, 8192 * 4096 * 4 / 1024), false},
        {"tga with a row missing", tgaHeader(2, 64, 64, 64 * 63 * 4), false},
        {"run-length tga 4096 x 4096 in 19 bytes", tgaHeader(10, 4096, 4096, 1), false},
        {"bmp with a row missing", bmpShort, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        img::Info info;
        info.width = 77;
        EXPECT_EQ(img::ReadInfoFromMemory(c.bytes.data(), c.bytes.size(), &info), c.infoReads);
        if (!c.infoReads) {
            EXPECT_EQ(info.width, 77u);
        }
        img::Image image;
        image.width = 99;
        EXPECT_FALSE(img::DecodeMemory(c.bytes.data(), c.bytes.size(), &image));
        EXPECT_EQ(image.width, 99u);
        EXPECT_TRUE(image.pixels.empty());
    }
}

// Files that are not regular, or too large, are refused without being read (a FIFO would block).
TEST(ImageDecode, FilesThatAreNotImagesAreRefusedUnread) {
    fixtures::TempDir dir;
    const auto folder = dir.path / "folder.png";
    std::filesystem::create_directory(folder);
    const auto fifo = dir.path / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = dir.path / "huge.bmp";  // sparse, past the file limit
    fixtures::WriteBytes(huge, {'B', 'M'});
    ASSERT_EQ(truncate(huge.c_str(), off_t(img::kMaxFileBytes) + 1), 0);
    for (const auto& path : {dir.path / "missing.png", folder, fifo, huge}) {
        SCOPED_TRACE(path.filename().string());
        img::Info info;
        img::Image image;
        EXPECT_FALSE(img::ReadInfoFromFile(path.string(), &info));
        EXPECT_FALSE(img::DecodeFile(path.string(), &image));
    }
}

// Each format goes to its own decoder: a TGA whose bytes also begin like another format's file
// keeps the TGA header's size.
TEST(ImageDecode, TheFormatCheckedIsTheFormatDecoded) {
    // A cursor file's first bytes (0, 0, 2, 0) pass the TGA header check: 2 x 1, 32-bit.
    std::vector<uint8_t> tga = {0, 0, 2, 0,  1,    0,    0,    0,    0,    0,    0,    0,    2,
                                0, 1, 0, 32, 0x28, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80};
    img::Image image;
    ASSERT_TRUE(img::DecodeMemory(tga.data(), tga.size(), &image));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 1u);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF302010, 0x80605040}));
}

}  // namespace

#include <thread>

namespace {

// Texture loads decode on threads of their own, several at a time.
TEST(ImageDecode, DecodesOnSeveralThreadsAtOnce) {
    const auto px = DistinctPixels(8, 8, true);
    const auto png = EncodeWithSdl("PNG", px, 8, 8);
    const auto jpg = EncodeWithSdl("JPG", DistinctPixels(8, 8, false), 8, 8);
    bool ok[8] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            img::Image a, b;
            ok[t] = img::DecodeMemory(png.data(), png.size(), &a) && img::DecodeMemory(jpg.data(), jpg.size(), &b) &&
                    a.pixels == px && b.width == 8;
        });
    for (auto& t : threads) t.join();
    for (int t = 0; t < 8; ++t) EXPECT_TRUE(ok[t]) << t;
}

}  // namespace
