// The font table, font resources and text drawing. Built with Shift-JIS literals, as the library is.

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/library/renderer/RendererFixture.h"
#include "tests/support/FontFiles.h"
#include "platform/font/Font.h"
#include "platform/resources/Resources.h"

namespace dev = platform::device;

namespace {

class FontsTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        Start(160, 120);
        r.ClearTarget(0xFF000000);
    }
    std::vector<uint32_t> Snapshot() {
        const auto& b = Back();
        return std::vector<uint32_t>(b.Data(), b.Data() + size_t(b.Width()) * b.Height());
    }
    // Pixels that are not the background, and their bounding rows.
    struct Ink {
        int pixels = 0, top = -1, bottom = -1, left = 1 << 30;
    };
    Ink InkOf(uint32_t background = 0xFF000000) {
        Ink ink;
        const auto& b = Back();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (b.Pixel(x, y) != background) {
                    ++ink.pixels;
                    if (ink.top < 0) ink.top = y;
                    ink.bottom = y;
                    ink.left = std::min(ink.left, x);
                }
        return ink;
    }
};

TEST_F(FontsTest, DefaultFontIsMadeWithTheDevice) {
    const FontRecord* f = r.FontEntry(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->loaded, 1);
    EXPECT_STREQ(f->faceName, "MS ゴシック");
    EXPECT_EQ(f->height, 10);
    EXPECT_EQ(f->weight, 0u);
    EXPECT_EQ(f->italic, 0);
    EXPECT_EQ(f->charSet, 128u);
    EXPECT_EQ(f->color, 0xFFFFFFFFu);
    EXPECT_TRUE(f->font);
    uint32_t mag = 99, min = 99;
    r.GetDevice()->GetSamplerState(0, dev::D3DSAMP_MAGFILTER, &mag);
    r.GetDevice()->GetSamplerState(0, dev::D3DSAMP_MINFILTER, &min);
    EXPECT_EQ(mag, dev::D3DTEXF_NONE);
    EXPECT_EQ(min, dev::D3DTEXF_NONE);
    EXPECT_EQ(r.FontEntry(1)->loaded, 0);
}

TEST_F(FontsTest, FontRecordsKeepWhatTheyWereGiven) {
    EXPECT_EQ(r.CreateFontOfSize(3, 32, 0xFF9999FF), 0);
    const FontRecord* f = r.FontEntry(3);
    EXPECT_STREQ(f->faceName, "MS ゴシック");
    EXPECT_EQ(f->height, 32);
    EXPECT_EQ(f->color, 0xFF9999FFu);
    EXPECT_EQ(r.CreateStyledFont(4, "ＭＳ ゴシック", 20, 0xFF00FF00, 700, 5), 0);
    EXPECT_EQ(r.FontEntry(4)->italic, 1);
    EXPECT_EQ(r.FontEntry(4)->weight, 700u);
    for (FontNumber bad : {256, -1}) {
        EXPECT_EQ(r.CreateFontOfSize(bad, 10, 0), 1);
        EXPECT_EQ(r.CreateFontWithFace(bad, "x", 10, 0), 1);
        EXPECT_EQ(r.CreateStyledFont(bad, "x", 10, 0, 0, 0), 1);
        EXPECT_EQ(r.RecreateFontObject(bad), 1);
    }
    EXPECT_EQ(r.RecreateFontObject(9), 1);  // never made
    EXPECT_EQ(r.RecreateFontObject(3), 0);
}

TEST_F(FontsTest, LongFaceNamesAreCutBetweenCharacters) {
    const struct {
        std::string face;
        size_t kept;
    } cases[] = {
        {std::string(70, 'a'), 63},
        {std::string(63, 'a'), 63},
        {std::string(62, 'a') + "ゴシック", 62},  // the character at bytes 62-63 would be split
        {std::string(61, 'a') + "ゴシック", 63},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(r.CreateFontWithFace(6, c.face.c_str(), 12, 0xFFFFFFFF), 0);
        EXPECT_EQ(std::string(r.FontEntry(6)->faceName), c.face.substr(0, c.kept));
    }
}

TEST_F(FontsTest, JapaneseTextDrawsInTheEntryColourOrTheOneGiven) {
    ASSERT_EQ(r.CreateFontOfSize(3, 32, 0xFF9999FF), 0);
    for (uint32_t given : {0u, 0xFF00FF00u}) {
        SCOPED_TRACE(Hex(given));
        r.ClearTarget(0xFF000000);
        const int used = given ? r.DrawStringColored(3, 4, 4, given, "スコア") : r.DrawString(3, 4, 4, "スコア");
        EXPECT_EQ(used, 3);
        const uint32_t colour = given ? given : 0xFF9999FF;
        const Ink ink = InkOf();
        EXPECT_GT(ink.pixels, 60);
        EXPECT_GE(ink.top, 4);
        EXPECT_LT(ink.bottom, 4 + 32);
        int full = 0, wrong = 0;
        const auto& b = Back();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const uint32_t p = b.Pixel(x, y);
                full += p == colour;
                // Every inked pixel lies between the background and the colour, channel by channel.
                for (int s = 0; s < 24; s += 8) wrong += ((p >> s) & 0xFF) > ((colour >> s) & 0xFF);
            }
        EXPECT_GT(full, 20);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(r.FontEntry(3)->rect.left, 4);
        EXPECT_EQ(r.FontEntry(3)->rect.bottom, 3004);
    }
}

TEST_F(FontsTest, BadAndEmptyNumbersDrawWithEntryZero) {
    r.DrawString(0, 10, 10, "ABC");
    const auto reference = Snapshot();
    ASSERT_GT(InkOf().pixels, 0);
    for (FontNumber n : {300, 256, -1, 7}) {
        SCOPED_TRACE(n);
        r.ClearTarget(0xFF000000);
        EXPECT_EQ(r.DrawString(n, 10, 10, "ABC"), 0);
        EXPECT_EQ(Snapshot(), reference);
        EXPECT_EQ(r.DrawText(n, 10, 10, "%s", "ABC"), 0);
    }
    ASSERT_EQ(r.CreateFontOfSize(5, 16, 0xFFFFFFFF), 0);
    EXPECT_EQ(r.DrawString(5, 10, 10, "ABC"), 5);
    EXPECT_EQ(r.DrawTextColored(5, 10, 10, 0xFF0000FF, "%d", 12), 5);
}

TEST_F(FontsTest, AnEntryWithoutAFontObjectDrawsNothing) {
    ASSERT_EQ(r.CreateFontOfSize(5, 16, 0xFFFFFFFF), 0);
    r.FontEntry(5)->font.reset();  // as when the platform refused the font
    EXPECT_EQ(r.DrawString(5, 10, 10, "ABC"), 5);
    r.FontEntry(0)->font.reset();
    EXPECT_EQ(r.DrawString(300, 10, 10, "ABC"), 0);
    EXPECT_EQ(r.DrawText(0, 10, 10, "%s", "ABC"), 0);
    EXPECT_EQ(InkOf().pixels, 0);
}

TEST_F(FontsTest, ALineBreakStartsOneFontHeightLowerAtTheSameX) {
    ASSERT_EQ(r.CreateFontOfSize(2, 20, 0xFFFFFFFF), 0);
    r.DrawString(2, 7, 3, "AB");
    const Ink one = InkOf();
    const auto first = Snapshot();
    r.ClearTarget(0xFF000000);
    r.DrawString(2, 7, 3, "AB\nAB");
    const Ink two = InkOf();
    EXPECT_EQ(two.pixels, 2 * one.pixels);
    EXPECT_EQ(two.left, one.left);
    EXPECT_EQ(two.bottom, one.bottom + 20);
    const auto both = Snapshot();
    int differ = 0;
    for (int y = 0; y + 20 < 120; ++y)
        for (int x = 0; x < 160; ++x) differ += both[(y + 20) * 160 + x] != first[y * 160 + x] && y > one.bottom - 20;
    EXPECT_EQ(differ, 0);
}

// Positions and sizes at the ends of the int range: the drawing rectangle is held at the range's
// end and a size beyond the largest the font engine makes is taken as that size, never wrapped.
TEST_F(FontsTest, PositionsAndSizesAtTheEndsOfTheIntRangeStayInIt) {
    const struct {
        int x, y, right, bottom;
    } places[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX - 2999, 0, INT_MAX, 3000},
        {INT_MAX - 3000, -5, INT_MAX, 2995},
        {INT_MIN, INT_MIN, INT_MIN + 3000, INT_MIN + 3000},
    };
    for (const auto& p : places) {
        EXPECT_EQ(r.DrawString(0, p.x, p.y, "AB"), 0);
        const RECT& rc = r.FontEntry(0)->rect;
        EXPECT_EQ(rc.left, p.x);
        EXPECT_EQ(rc.right, p.right) << p.x;
        EXPECT_EQ(rc.bottom, p.bottom) << p.y;
    }
    EXPECT_EQ(InkOf().pixels, 0) << "all of it outside the target";
    const int sizes[] = {INT_MIN, INT_MIN + 1, -70000, 70000, INT_MAX};
    for (int size : sizes) {
        ASSERT_EQ(r.CreateFontOfSize(3, size, 0xFFFFFFFF), 0) << size;
        EXPECT_EQ(r.FontEntry(3)->height, size) << "the record keeps what it was given";
        ASSERT_TRUE(r.FontEntry(3)->font) << size;
        const platform::font::Metrics m = platform::font::GetMetrics(r.FontEntry(3)->font.get());
        EXPECT_GT(m.height, 0) << size;
        EXPECT_LE(m.height, 4 * 0xFFFF) << size;
        EXPECT_GE(m.ascent, 0) << size;
        EXPECT_GE(m.descent, 0) << size;
    }
}

TEST_F(FontsTest, FormattedTextIsCutAt1023Bytes) {
    // 1022 line breaks put byte 1023 on a line that a y far above the target brings into view.
    const int y = 5 - 1022 * 10;
    const std::string breaks(1022, '\n');
    r.DrawString(0, 10, 5, "A");
    const auto justA = Snapshot();
    r.ClearTarget(0xFF000000);

    const struct {
        const char* name;
        std::string tail;  // bytes 1023 onward of a 1500-byte text
        bool drawsA;
    } cases[] = {
        {"byte 1023 kept, 1024 on cut", "AB" + std::string(476, 'B'), true},
        {"a double-byte character split by the cut", "ス" + std::string(476, 'B'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = breaks + c.tail;
        ASSERT_EQ(text.size(), 1500u);
        r.ClearTarget(0xFF000000);
        EXPECT_EQ(r.DrawText(0, 10, y, "%s", text.c_str()), 0);
        if (c.drawsA) {
            EXPECT_EQ(Snapshot(), justA);
        } else {
            EXPECT_EQ(InkOf().pixels, 0);
        }
    }
}

TEST_F(FontsTest, TextAlphaBlendsWhateverTheBlendModeAndLeavesStatesAlone) {
    ASSERT_EQ(r.CreateFontOfSize(1, 24, 0xC0000080), 0);
    r.ClearTarget(0xFF404040);
    r.SetBlendMode(0);
    r.DrawString(1, 4, 4, "漢字A");
    const auto reference = Snapshot();
    ASSERT_GT(InkOf(0xFF404040).pixels, 30);

    const uint32_t renderStates[] = {dev::D3DRS_ALPHABLENDENABLE,
                                     dev::D3DRS_SRCBLEND,
                                     dev::D3DRS_DESTBLEND,
                                     dev::D3DRS_BLENDOP,
                                     dev::D3DRS_SEPARATEALPHABLENDENABLE,
                                     dev::D3DRS_SRCBLENDALPHA,
                                     dev::D3DRS_DESTBLENDALPHA,
                                     dev::D3DRS_TEXTUREFACTOR};
    auto states = [&] {
        std::vector<uint32_t> v;
        uint32_t x = 0;
        for (uint32_t s : renderStates) r.GetDevice()->GetRenderState(s, &x), v.push_back(x);
        for (uint32_t stage : {0u, 1u})
            for (uint32_t t = 1; t <= 6; ++t) r.GetDevice()->GetTextureStageState(stage, t, &x), v.push_back(x);
        v.push_back(r.GetDevice()->GetFVF());
        return v;
    };
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(mode);
        r.SetBlendMode(mode);
        std::shared_ptr<dev::Texture> bound;
        dev::Device* d = r.GetDevice();
        d->CreateTexture(2, 2, 1, 0, dev::D3DFMT_A8R8G8B8, dev::D3DPOOL_MANAGED, &bound);
        d->SetTexture(0, bound);
        const auto before = states();
        r.ClearTarget(0xFF404040);
        r.DrawString(1, 4, 4, "漢字A");
        EXPECT_EQ(Snapshot(), reference);
        EXPECT_EQ(states(), before);
        EXPECT_EQ(d->GetTexture(0), bound);
        EXPECT_EQ(d->GetTexture(1), nullptr);
    }
}

TEST_F(FontsTest, FontObjectsAreMadeAgainAfterAReset) {
    ASSERT_EQ(r.CreateFontOfSize(4, 18, 0xFF00FFFF), 0);
    r.DrawString(4, 3, 3, "リセット");
    const auto before = Snapshot();
    EXPECT_EQ(r.ReleaseFontObjects(), 0);
    EXPECT_FALSE(r.FontEntry(4)->font);
    EXPECT_EQ(r.FontEntry(4)->loaded, 1);
    r.ClearTarget(0xFF000000);
    EXPECT_EQ(r.DrawString(4, 3, 3, "リセット"), 4);  // no object: nothing drawn
    EXPECT_EQ(InkOf().pixels, 0);
    EXPECT_EQ(r.RecreateFontObjects(), 0);
    EXPECT_FALSE(r.FontEntry(9)->font);  // entries never made stay empty
    r.ClearTarget(0xFF000000);
    r.DrawString(4, 3, 3, "リセット");
    EXPECT_EQ(Snapshot(), before);

    ASSERT_EQ(r.ResetDevice(1), 0);
    ASSERT_TRUE(r.FontEntry(4)->font);
    r.ClearTarget(0xFF000000);
    r.DrawString(4, 3, 3, "リセット");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(FontsTest, FontResourcesAndFiles) {
    const std::string file = test_support::FontFileOf("IPAGothic:lang=ja");
    ASSERT_FALSE(file.empty());
    std::ifstream in(file, std::ios::binary);
    static const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const char garbage[] = "not a font at all";
    platform::resources::Register("FONTFILE", "GAMEFONT", bytes.data(), bytes.size());
    platform::resources::Register("FONTFILE", "BROKEN", garbage, sizeof garbage);
    EXPECT_EQ(r.LoadFontResource(nullptr, "gamefont"), 0);
    EXPECT_EQ(r.LoadFontResource(nullptr, "BROKEN"), 1);
    EXPECT_EQ(r.LoadFontResource(nullptr, "MISSING"), 1);
    EXPECT_EQ(r.LoadFontFile(file.c_str()), 0);
    EXPECT_EQ(r.LoadFontFile("no\\such\\font.ttf"), 0);
    platform::resources::Unregister("FONTFILE", "GAMEFONT");
    platform::resources::Unregister("FONTFILE", "BROKEN");
    // The resource's face is found by its name.
    ASSERT_EQ(r.CreateFontWithFace(2, "IPAゴシック", 16, 0xFFFFFFFF), 0);
    EXPECT_EQ(r.DrawString(2, 2, 2, "ス"), 2);
    EXPECT_GT(InkOf().pixels, 0);
}

}  // namespace
