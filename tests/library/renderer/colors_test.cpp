// Texture colours, pixel access, sizes, screenshots and saved textures.
#include <cstring>
#include <functional>
#include <sstream>

#include "tests/library/renderer/RendererFixture.h"
#include "tests/platform/image/image_fixtures.h"

namespace {

constexpr int W = 8, H = 6;
// Distinct opaque pixels of the test texture.
uint32_t Px(int x, int y) { return 0xFF000000u | uint32_t(0x10 * x) << 16 | uint32_t(0x20 * y) << 8 | 0x55; }

class ColorsTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        Start();
        MakeTexture(1, W, H, Px);
    }
    uint32_t TexturePixel(TextureNumber n, int x, int y) {
        return r.TextureEntry(n)->texture->Level0().Pixels().Pixel(x, y);
    }
};

TEST_F(ColorsTest, PackColorKeepsTheLowByteOfEachArgument) {
    const struct {
        int a, r, g, b;
        uint32_t want;
    } cases[] = {{255, 255, 0, 0, 0xFFFF0000u},
                 {300, 0, 0, 0, 0x2C000000u},
                 {0x12, 0x34, 0x56, 0x78, 0x12345678u},
                 {-1, -1, -1, -1, 0xFFFFFFFFu},
                 {0, 0x1FF, 256, 1, 0x00FF0001u}};
    for (const auto& c : cases) EXPECT_EQ(r.PackColor(c.a, c.r, c.g, c.b), c.want) << c.a << " " << c.r;
    EXPECT_EQ(r.PackColorReserved(1, 2, 3, 4), 0u);
}

TEST_F(ColorsTest, CornerColourRules) {
    enum Op { Tint, Opacity, Push };
    struct Step {
        Op op;
        uint32_t value;
    };
    const uint32_t k1 = 0x11111111, k2 = 0x22222222, k3 = 0x33333333, k4 = 0x44444444;
    const struct {
        const char* name;
        std::vector<Step> steps;
        uint32_t want[4];
    } cases[] = {
        {"fresh load", {}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
        {"opacity 128", {{Opacity, 128}}, {0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF}},
        {"opacity then tint", {{Opacity, 128}, {Tint, 0xFF00FF00}}, {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}},
        {"tint then opacity of 0x1FF",
         {{Tint, 0x12345678}, {Opacity, 0x1FF}},
         {0xFF345678, 0xFF345678, 0xFF345678, 0xFF345678}},
        {"four pushes", {{Push, k1}, {Push, k2}, {Push, k3}, {Push, k4}}, {k4, k3, k2, k1}},
        {"push keeps opacity of the rest", {{Opacity, 0}, {Push, k1}}, {k1, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}},
        {"opacity after pushes",
         {{Push, k1}, {Push, k2}, {Opacity, 0xAB}},
         {0xAB222222, 0xAB111111, 0xABFFFFFF, 0xABFFFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTexture(1, W, H, Px);  // a load makes the corners white
        for (const auto& s : c.steps) {
            const int result = s.op == Tint      ? r.SetTextureTint(1, s.value)
                               : s.op == Opacity ? r.SetTextureOpacity(1, int(s.value))
                                                 : r.PushTextureCornerColor(1, s.value);
            EXPECT_EQ(result, 0);
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.TextureEntry(1)->corners[i], c.want[i]) << "corner " << i;
    }
}

TEST_F(ColorsTest, CornerOperationsRefuseOnlyBadNumbers) {
    for (TextureNumber bad : {256, -1, 1000}) {
        EXPECT_EQ(r.SetTextureTint(bad, 0xFF00FF00), 1);
        EXPECT_EQ(r.SetTextureOpacity(bad, 10), 1);
        EXPECT_EQ(r.PushTextureCornerColor(bad, 1), 1);
    }
    // An empty entry takes the colours; its next load makes them white again.
    EXPECT_EQ(r.SetTextureTint(7, 0xFF00FF00), 0);
    EXPECT_EQ(r.TextureEntry(7)->corners[3], 0xFF00FF00u);
    EXPECT_EQ(r.SetTextureOpacity(7, 1), 0);
    EXPECT_EQ(r.PushTextureCornerColor(7, 5), 0);
    EXPECT_EQ(r.TextureEntry(7)->corners[0], 5u);
    MakeTexture(7, 2, 2, Px);
    EXPECT_EQ(r.TextureEntry(7)->corners[0], 0xFFFFFFFFu);
}

TEST_F(ColorsTest, SizesAndResultsForBadAndEmptyEntries) {
    EXPECT_EQ(r.GetTextureWidth(1), W);
    EXPECT_EQ(r.GetTextureHeight(1), H);
    for (TextureNumber n : {2, 256, -1}) {  // empty, bad, bad
        SCOPED_TRACE(n);
        EXPECT_EQ(r.GetTextureWidth(n), 0);
        EXPECT_EQ(r.GetTextureHeight(n), 0);
        EXPECT_EQ(r.LockTexture(n, 0, 0, 1, 1), 1);
        EXPECT_EQ(r.UnlockTexture(n), 1);
        EXPECT_EQ(r.GetTexturePixel(n, 0, 0), 1u);
        EXPECT_EQ(r.ReplaceTextureColor(n, 0, 1, 0, 0, 1, 1), 1);
        EXPECT_EQ(r.FindTextureColor(n, 0, 0, 0, 1, 1), 1);
        EXPECT_EQ(r.CountTextureColor(n, 0, 0, 0, 1, 1), 1);
        EXPECT_EQ(r.SaveTexture("unused.bmp", n, 0), 1);
    }
}

TEST_F(ColorsTest, UnlockedPixelReads) {
    const struct {
        int x, y;
        uint32_t want;
    } cases[] = {
        {0, 0, Px(0, 0)},  {7, 5, Px(7, 5)},  {3, 2, Px(3, 2)},
        {-3, 2, Px(0, 2)}, {2, -1, Px(2, 0)},                 // negative coordinates read column or row 0
        {8, 0, 0},         {0, 6, 0},         {100, 100, 0},  // beyond the texture: the lock fails, 0
    };
    for (const auto& c : cases) EXPECT_EQ(r.GetTexturePixel(1, c.x, c.y), c.want) << c.x << "," << c.y;
    EXPECT_EQ(r.TextureEntry(1)->locked, 0);
}

TEST_F(ColorsTest, LockRectangleIsClippedAndReadsCountFromIt) {
    const struct {
        int x, y, w, h;
        RECT want;
        int result;
    } cases[] = {
        {2, 1, 3, 3, {2, 1, 5, 4}, 0},
        {6, 4, 5, 5, {6, 4, 8, 6}, 0},    // cut at the right and bottom
        {-2, -2, 3, 3, {0, 0, 3, 3}, 0},  // negative corner moves to 0, size kept
        {3, 2, 0, 0, {3, 2, 8, 6}, 0},    // sizes below 1: the whole width and height, then cut
        {8, 0, 1, 1, {}, 2},              // nothing left inside the texture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        ASSERT_EQ(r.LockTexture(1, c.x, c.y, c.w, c.h), c.result);
        const TextureRecord& e = *r.TextureEntry(1);
        if (c.result == 0) {
            EXPECT_EQ(e.locked, 1);
            EXPECT_EQ(e.lockRect.left, c.want.left);
            EXPECT_EQ(e.lockRect.top, c.want.top);
            EXPECT_EQ(e.lockRect.right, c.want.right);
            EXPECT_EQ(e.lockRect.bottom, c.want.bottom);
            // Reads count from the rectangle's corner; outside it they give 0.
            EXPECT_EQ(r.GetTexturePixel(1, 0, 0), Px(c.want.left, c.want.top));
            const int lw = c.want.right - c.want.left, lh = c.want.bottom - c.want.top;
            EXPECT_EQ(r.GetTexturePixel(1, lw - 1, lh - 1), Px(c.want.right - 1, c.want.bottom - 1));
            EXPECT_EQ(r.GetTexturePixel(1, lw, 0), 0u);
            EXPECT_EQ(r.GetTexturePixel(1, 0, lh), 0u);
            EXPECT_EQ(r.GetTexturePixel(1, -1, 0), 0u);
        } else {
            EXPECT_EQ(e.locked, 0);
        }
        EXPECT_EQ(r.UnlockTexture(1), 0);
        EXPECT_EQ(e.locked, 0);
    }
}

TEST_F(ColorsTest, ReplaceThenUnlockWritesBack) {
    ASSERT_EQ(r.LockTexture(1, 0, 0, 0, 0), 0);
    EXPECT_EQ(r.ReplaceTextureColor(1, Px(3, 2), 0xFFABCDEF, 99, 99, W, H), 1);  // locked: x, y unused
    EXPECT_EQ(r.GetTexturePixel(1, 3, 2), 0xFFABCDEFu);
    EXPECT_EQ(TexturePixel(1, 3, 2), Px(3, 2));  // the texture changes only at unlock
    EXPECT_EQ(r.TextureEntry(1)->changed, 1);
    ASSERT_EQ(r.UnlockTexture(1), 0);
    EXPECT_EQ(TexturePixel(1, 3, 2), 0xFFABCDEFu);
    EXPECT_EQ(r.TextureEntry(1)->changed, 0);

    // A lock dropped by a new lock loses its changes.
    ASSERT_EQ(r.LockTexture(1, 0, 0, 0, 0), 0);
    EXPECT_EQ(r.ReplaceTextureColor(1, Px(0, 0), 0xFF000000, 0, 0, 1, 1), 1);
    ASSERT_EQ(r.LockTexture(1, 0, 0, 0, 0), 0);
    ASSERT_EQ(r.UnlockTexture(1), 0);
    EXPECT_EQ(TexturePixel(1, 0, 0), Px(0, 0));
}

TEST_F(ColorsTest, ScansWithATemporaryLock) {
    // Two colours: the left half 0xFF111111, the right half 0xFF222222.
    const uint32_t a = 0xFF111111, b = 0xFF222222;
    MakeTexture(2, W, H, [&](int x, int) { return x < W / 2 ? a : b; });
    const struct {
        const char* name;
        int x, y, w, h;
        int replaced, found, counted;  // of colour b
    } cases[] = {
        {"whole", 0, 0, W, H, W / 2 * H, 5, W / 2 * H},
        {"one row from the middle", 2, 3, 4, 1, 2, 3, 2},
        {"past the right and bottom edge", 6, 4, 10, 10, 4, 1, 4},  // cut to 2 x 2, all b; match at top-left is 1
        {"only colour a", 0, 0, 4, 6, 0, 0, 0},
        {"zero width", 4, 0, 0, 3, 0, 1, 0},  // find scans to the right edge; replace and count scan nothing
        {"zero height", 0, 0, W, 0, 0, 5, 0},
        {"outside", W, 0, 2, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.CountTextureColor(2, b, c.x, c.y, c.w, c.h), c.counted);
        EXPECT_EQ(r.FindTextureColor(2, b, c.x, c.y, c.w, c.h), c.found);
        EXPECT_EQ(r.ReplaceTextureColor(2, b, a, c.x, c.y, c.w, c.h), c.replaced);
        EXPECT_EQ(r.TextureEntry(2)->locked, 0);
        // The temporary lock wrote the replacements back; put them back for the next case.
        EXPECT_EQ(r.CountTextureColor(2, b, 0, 0, W, H), W / 2 * H - c.replaced);
        MakeTexture(2, W, H, [&](int x, int) { return x < W / 2 ? a : b; });
    }
}

TEST_F(ColorsTest, ScansOfALockedEntryStartAtTheLockCorner) {
    ASSERT_EQ(r.LockTexture(1, 2, 1, 4, 3), 0);
    // Find counts positions over the scanned width: (row 1, column 2) of a 3-wide scan is 6.
    EXPECT_EQ(r.FindTextureColor(1, Px(4, 2), 50, 50, 3, 3), 6);
    EXPECT_EQ(r.FindTextureColor(1, Px(2, 1), 0, 0, 4, 3), 1);
    EXPECT_EQ(r.FindTextureColor(1, Px(0, 0), 0, 0, 4, 3), 0);       // outside the lock
    EXPECT_EQ(r.CountTextureColor(1, Px(5, 3), 0, 0, 100, 100), 1);  // cut to the locked rectangle
    EXPECT_EQ(r.CountTextureColor(1, Px(6, 3), 0, 0, 100, 100), 0);
    EXPECT_EQ(r.TextureEntry(1)->locked, 1);  // the scans leave the lock as it was
    EXPECT_EQ(r.UnlockTexture(1), 0);
}

// A locked copy dropped without an unlock (a lock that fails, a reset that fails) leaves the entry
// unlocked: the reads and scans that follow take a lock of their own instead of the freed copy.
TEST_F(ColorsTest, ALockLostWithItsCopyLeavesTheEntryUnlocked) {
    namespace dev = platform::device;
    const struct {
        const char* name;
        std::function<void()> lose;
        bool textureLeft;  // the entry still has its texture to read
    } cases[] = {
        {"a lock beyond the width", [&] { EXPECT_EQ(r.LockTexture(1, W, 0, 1, 1), 2); }, true},
        {"a lock of no rows", [&] { EXPECT_EQ(r.LockTexture(1, 0, H + 3, 2, 2), 2); }, true},
        {"a forced reset that fails",
         [&] {
             dev::seam::FailReset(dev::D3DERR_INVALIDCALL, 1);
             dev::seam::RefuseDevices(3);
             EXPECT_EQ(r.ResetDevice(1), 2);
             dev::seam::ClearSeam();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!r.GetDevice()) Start();
        MakeTexture(1, W, H, Px);
        ASSERT_EQ(r.LockTexture(1, 2, 1, 3, 3), 0);
        c.lose();
        const TextureRecord& e = *r.TextureEntry(1);
        EXPECT_EQ(e.locked, 0);
        EXPECT_EQ(e.lockedBits, nullptr);
        const uint32_t mark = 0xFF123456;
        EXPECT_EQ(r.GetTexturePixel(1, 0, 0), c.textureLeft ? Px(0, 0) : 0u);
        EXPECT_EQ(r.CountTextureColor(1, Px(0, 0), 0, 0, W, H), c.textureLeft ? 1 : 0);
        EXPECT_EQ(r.FindTextureColor(1, Px(1, 0), 0, 0, W, H), c.textureLeft ? 2 : 0);
        EXPECT_EQ(r.ReplaceTextureColor(1, Px(0, 0), mark, 0, 0, W, H), c.textureLeft ? 1 : 0);
        if (c.textureLeft) {
            EXPECT_EQ(TexturePixel(1, 0, 0), mark) << "written back by the temporary lock";
        }
        EXPECT_EQ(e.locked, 0);
        EXPECT_EQ(r.UnlockTexture(1), 0);
    }
}

// --- Files ---

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The pixels of a saved file, decoded independently of the code under test.
bool ReadBack(int format, const std::vector<uint8_t>& b, std::vector<uint32_t>* px, unsigned* w, unsigned* h) {
    switch (format) {
    case 0:
    case 6: return fixtures::DecodeWithSdl(b, "BMP", px, w, h);
    case 2: return fixtures::DecodeWithSdl(b, "TGA", px, w, h);
    case 3: return fixtures::DecodeWithSdl(b, "PNG", px, w, h);
    case 4: {
        if (b.size() < 128 || std::memcmp(b.data(), "DDS ", 4) != 0) return false;
        *h = Le32(b, 12), *w = Le32(b, 16);
        if (b.size() != 128 + size_t(*w) * *h * 4) return false;
        const bool alpha = Le32(b, 104) != 0;
        px->resize(size_t(*w) * *h);
        for (size_t i = 0; i < px->size(); ++i) (*px)[i] = Le32(b, 128 + 4 * i) | (alpha ? 0 : 0xFF000000u);
        return true;
    }
    case 5: {
        std::istringstream in(std::string(b.begin(), b.begin() + std::min<size_t>(b.size(), 32)));
        std::string magic;
        int maxval = 0;
        if (!(in >> magic >> *w >> *h >> maxval) || magic != "P6" || maxval != 255) return false;
        const size_t start = size_t(in.tellg()) + 1;
        if (b.size() != start + size_t(*w) * *h * 3) return false;
        px->resize(size_t(*w) * *h);
        for (size_t i = 0; i < px->size(); ++i)
            (*px)[i] = 0xFF000000u | uint32_t(b[start + 3 * i]) << 16 | uint32_t(b[start + 3 * i + 1]) << 8 |
                       b[start + 3 * i + 2];
        return true;
    }
    }
    return false;
}

struct FileFormat {
    int number;
    std::string magic;
    size_t size;  // for a 64 x 48 opaque picture; 0 when compressed
    bool lossless;
};
const FileFormat kFormats[] = {
    {0, "BM", 54 + 64 * 3 * 48, true},
    {1, "\xFF\xD8\xFF", 0, false},
    {2, std::string("\0\0\x02", 3), 18 + 64 * 48 * 3 + 26, true},
    {3, "\x89PNG", 0, true},
    {4, "DDS ", 128 + 64 * 48 * 4, true},
    {5, "P6\n64 48\n255\n", 13 + 64 * 48 * 3, true},
    {6, "BM", 54 + 64 * 3 * 48, true},
    {7, "BM", 54 + 64 * 3 * 48, true},  // outside the table: BMP
    {-1, "BM", 54 + 64 * 3 * 48, true},
};

TEST_F(ColorsTest, ScreenshotsInEveryFormat) {
    fixtures::TempDir dir;
    auto& back = Back();
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
            back.SetPixel(x, y, 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t(x ^ y));
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.number);
        const std::string path = (dir.path / ("shot" + std::to_string(f.number) + ".png")).string();
        EXPECT_EQ(r.SaveScreenshot(path.c_str(), f.number), 0);
        const auto bytes = fixtures::ReadBytes(path);
        ASSERT_GE(bytes.size(), f.magic.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + f.magic.size()), f.magic);
        if (f.size) {
            EXPECT_EQ(bytes.size(), f.size);
        }
        if (!f.lossless) continue;
        std::vector<uint32_t> px;
        unsigned w = 0, h = 0;
        ASSERT_TRUE(ReadBack(f.number < 0 || f.number > 6 ? 0 : f.number, bytes, &px, &w, &h));
        ASSERT_EQ(w, 64u);
        ASSERT_EQ(h, 48u);
        int differ = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) differ += px[y * 64 + x] != back.Pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
    EXPECT_EQ(r.SaveScreenshot((dir.path / "no" / "dir.bmp").string().c_str(), 0), 0);  // not written, still 0
}

TEST_F(ColorsTest, SavedTexturesKeepAlphaAndShowOnlyUnlockedChanges) {
    fixtures::TempDir dir;
    MakeTexture(3, 4, 3, [](int x, int y) {
        return uint32_t(0x30 + 0x40 * x) << 24 | uint32_t(x * 0x40) << 16 | uint32_t(y * 0x50) << 8;
    });
    const std::string path = (dir.path / "tex.png").string();
    auto load = [&](std::vector<uint32_t>* px, unsigned* w, unsigned* h) {
        return fixtures::DecodeWithSdl(fixtures::ReadBytes(path), "PNG", px, w, h);
    };
    std::vector<uint32_t> px;
    unsigned w = 0, h = 0;
    ASSERT_EQ(r.SaveTexture(path.c_str(), 3, 3), 0);
    ASSERT_TRUE(load(&px, &w, &h));
    ASSERT_EQ(w * h, 12u);
    EXPECT_EQ(px[1 * 4 + 2], TexturePixel(3, 2, 1));
    EXPECT_EQ(px[0] >> 24, 0x30u);

    // Locked: the file is the lock rectangle of the texture, without the replacement.
    const uint32_t old = TexturePixel(3, 1, 1);
    ASSERT_EQ(r.LockTexture(3, 1, 1, 2, 2), 0);
    ASSERT_EQ(r.ReplaceTextureColor(3, old, 0xFF0000FF, 0, 0, 2, 2), 1);
    ASSERT_EQ(r.SaveTexture(path.c_str(), 3, 3), 0);
    ASSERT_TRUE(load(&px, &w, &h));
    ASSERT_EQ(w, 2u);
    ASSERT_EQ(h, 2u);
    EXPECT_EQ(px[0], old);
    ASSERT_EQ(r.UnlockTexture(3), 0);
    ASSERT_EQ(r.SaveTexture(path.c_str(), 3, 3), 0);
    ASSERT_TRUE(load(&px, &w, &h));
    ASSERT_EQ(w, 4u);
    EXPECT_EQ(px[1 * 4 + 1], 0xFF0000FFu);
    EXPECT_EQ(r.TextureEntry(3)->locked, 0);
}

}  // namespace
