#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/base/Text.h"
#include "tests/support/FontFiles.h"
#include "platform/font/Font.h"

namespace pf = platform::font;
using platform::base::Utf8ToCp932;

namespace {

struct Closer {
    void operator()(pf::Font* f) const { pf::CloseFont(f); }
};
using FontPtr = std::unique_ptr<pf::Font, Closer>;

FontPtr Open(const char* faceUtf8, int height, int weight = 0, bool italic = false) {
    return FontPtr(pf::OpenFont(Utf8ToCp932(faceUtf8), height, weight, italic));
}

pf::TextBitmap Render(pf::Font* f, const char* textUtf8) {
    pf::TextBitmap b;
    pf::RenderText(f, Utf8ToCp932(textUtf8), &b);
    return b;
}

long Sum(const pf::TextBitmap& b) {
    long s = 0;
    for (uint8_t v : b.coverage) s += v;
    return s;
}

TEST(Font, JapaneseFaceNamesResolveToAJapaneseGothicFont) {
    for (const char* face : {"MS ゴシック", "ＭＳ ゴシック", "MS Gothic", "NoSuchFaceAnywhere", ""}) {
        SCOPED_TRACE(face);
        auto f = Open(face, 16);
        ASSERT_TRUE(f);
        EXPECT_TRUE(pf::HasGlyph(f.get(), U'ス')) << pf::FamilyName(f.get());
        EXPECT_TRUE(pf::HasGlyph(f.get(), U'漢')) << pf::FamilyName(f.get());
        EXPECT_FALSE(pf::FilePath(f.get()).empty());
        EXPECT_GT(Sum(Render(f.get(), "スコア")), 0);
    }
}

TEST(Font, PositiveHeightIsTheCellHeightAndGlyphsStayInsideIt) {
    for (int h : {10, 13, 16, 32, 47}) {
        SCOPED_TRACE(h);
        auto f = Open("MS ゴシック", h);
        ASSERT_TRUE(f);
        const pf::Metrics m = pf::GetMetrics(f.get());
        EXPECT_EQ(m.height, h);
        EXPECT_EQ(m.ascent + m.descent, h);
        EXPECT_GT(m.ascent, m.descent);
        const auto b = Render(f.get(), "あ漢Agjy|");
        ASSERT_GT(b.height, 0);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.top + b.height, h);
        EXPECT_GT(b.height, h / 2);  // glyphs fill a fair part of the cell
    }
}

TEST(Font, NegativeHeightIsTheCharacterHeight) {
    auto em = Open("MS ゴシック", -20);
    auto cell = Open("MS ゴシック", 20);
    ASSERT_TRUE(em && cell);
    EXPECT_GT(pf::GetMetrics(em.get()).height, 20);
    EXPECT_GT(Render(em.get(), "漢").height, Render(cell.get(), "漢").height);
}

TEST(Font, GlyphsAreAntiAliased) {
    auto f = Open("MS ゴシック", 32);
    const auto b = Render(f.get(), "スO");
    const auto partial =
        std::count_if(b.coverage.begin(), b.coverage.end(), [](uint8_t v) { return v > 0 && v < 255; });
    EXPECT_GT(partial, 10);
    EXPECT_EQ(*std::max_element(b.coverage.begin(), b.coverage.end()), 255);
}

TEST(Font, LineBreaksStartOneCellLowerAtTheSameX) {
    auto f = Open("MS ゴシック", 20);
    const int h = pf::GetMetrics(f.get()).height;
    const auto one = Render(f.get(), "AB");
    for (const char* text : {"AB\nAB", "AB\r\nAB", "AB\rAB"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const auto two = Render(f.get(), text);
        EXPECT_EQ(two.left, one.left);
        EXPECT_EQ(two.top, one.top);
        EXPECT_EQ(two.width, one.width);
        ASSERT_EQ(two.height, one.height + h);
        for (int y = 0; y < one.height; ++y)
            for (int x = 0; x < one.width; ++x) {
                const uint8_t v = one.coverage[y * one.width + x];
                ASSERT_EQ(two.coverage[y * two.width + x], v) << x << "," << y;
                ASSERT_EQ(two.coverage[(y + h) * two.width + x], v) << x << "," << y << " second line";
            }
    }
    const auto blank = Render(f.get(), "AB\n\nAB");
    EXPECT_EQ(blank.height, one.height + 2 * h);
}

TEST(Font, EmptyAndInvisibleTextGivesAnEmptyBitmap) {
    auto f = Open("MS ゴシック", 16);
    for (const char* text : {"", " ", "\n\n", "\t\x01"}) {
        const auto b = Render(f.get(), text);
        EXPECT_EQ(b.width, 0);
        EXPECT_EQ(b.height, 0);
        EXPECT_TRUE(b.coverage.empty());
    }
    pf::TextBitmap b;
    b.width = 5;
    pf::RenderText(nullptr, "A", &b);
    EXPECT_EQ(b.width, 0);
}

TEST(Font, BoldAndItalicAreSynthesized) {
    auto plain = Open("MS ゴシック", 24);
    auto bold = Open("MS ゴシック", 24, 700);
    auto italic = Open("MS ゴシック", 24, 0, true);
    const auto p = Render(plain.get(), "lll"), b = Render(bold.get(), "lll"), i = Render(italic.get(), "lll");
    EXPECT_GT(Sum(b), Sum(p) * 5 / 4);
    EXPECT_NE(i.coverage, p.coverage);
    EXPECT_GT(i.width, p.width);  // slanted strokes reach further right
}

TEST(Font, FontsAddedFromMemoryAreFoundByTheirNames) {
    const std::string file = test_support::FontFileOf("IPAGothic:lang=ja");
    ASSERT_FALSE(file.empty());
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(pf::AddFontMemory(bytes.data(), bytes.size()));
    for (const char* face : {"IPAGothic", "ipagothic", "IPAゴシック"}) {
        auto f = Open(face, 16);
        ASSERT_TRUE(f) << face;
        EXPECT_TRUE(pf::FilePath(f.get()).empty()) << face << " came from " << pf::FilePath(f.get());
        EXPECT_GT(Sum(Render(f.get(), "ス")), 0);
    }
    const std::string garbage(1000, 'x');
    EXPECT_FALSE(pf::AddFontMemory(garbage.data(), garbage.size()));
    EXPECT_FALSE(pf::AddFontMemory(nullptr, 10));
}

// A FIFO, a folder or a device is refused as a missing file is, without waiting.
TEST(Font, FontFilesAreAddedOrRefused) {
    EXPECT_TRUE(pf::AddFontFile(test_support::FontFileOf("IPAGothic:lang=ja")));
    char dir[] = "/tmp/font_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/fifo.ttf", folder = std::string(dir) + "/folder.ttf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (const std::string& path : {std::string("/no/such/font.ttf"), fifo, folder, std::string("/dev/zero")})
        EXPECT_FALSE(pf::AddFontFile(path)) << path;
    std::filesystem::remove_all(dir);
}

}  // namespace
