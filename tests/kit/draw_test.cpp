// The back screen and the draws, pixel by pixel on small images.
#include <cmath>
#include <random>

#include "KitFixture.h"
#include "platform/image/Image.h"
#include "platform/raster/Raster.h"

namespace {

using kit_test::KitTest;
using kit_test::MakeImage;
using kit_test::Pixels;

constexpr uint32_t A = 0xFF102030, B = 0xFF405060, C = 0xFF708090, D = 0xFFA0B0C0;
constexpr int a = 0x102030, b = 0x405060, c = 0x708090, d = 0xA0B0C0;
constexpr int kGround = 0xFFFFFF;

// Paints the whole screen pure white, the colour the game reads as ground.
void White() { kit::DrawBox(0, 0, 640, 480, 0xFFFFFF, true); }

TEST_F(KitTest, PixelReadSeesWhatWasDrawnSoFarAndMinusOneOutside) {
    EXPECT_EQ(kit::ReadPixel(0, 0), 0);
    kit::DrawBox(10, 10, 12, 11, kit::Colour(255, 255, 255), true);
    EXPECT_EQ(kit::ReadPixel(10, 10), kGround);
    EXPECT_EQ(kit::ReadPixel(11, 10), kGround);
    EXPECT_EQ(kit::ReadPixel(12, 10), 0);  // the right edge is left out
    EXPECT_EQ(kit::ReadPixel(10, 11), 0);  // and the bottom edge
    kit::DrawBox(11, 10, 12, 11, kit::Colour(254, 255, 255), true);
    EXPECT_EQ(kit::ReadPixel(11, 10), 0xFEFFFF);  // a later draw in the same frame is seen
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {100000, 5}})
        EXPECT_EQ(kit::ReadPixel(x, y), -1) << x << "," << y;
    kit::ClearBackScreen();
    EXPECT_EQ(kit::ReadPixel(10, 10), 0);
}

TEST_F(KitTest, CornerDrawIsPixelExactAndTransparencyLeavesOutBlackAndClearPixels) {
    kit::Handle img = MakeImage(3, 2, {A, 0xFF000000, B, C, 0x00FFFFFF, D});
    ASSERT_NE(img, kit::kNoHandle);
    White();
    kit::DrawImage(5, 7, img, true);
    EXPECT_EQ(Pixels(4, 6, 5, 4), (std::vector<int>{kGround, kGround, kGround, kGround, kGround,  //
                                                    kGround, a,       kGround, b,       kGround,  //
                                                    kGround, c,       kGround, d,       kGround,  //
                                                    kGround, kGround, kGround, kGround, kGround}));
    kit::DrawImage(5, 7, img, false);  // opaque: every pixel as it is, alpha ignored
    EXPECT_EQ(Pixels(5, 7, 3, 2), (std::vector<int>{a, 0, b, c, 0xFFFFFF, d}));
    kit::SetTransparentColour(0x40, 0x50, 0x60);
    White();
    kit::DrawImage(5, 7, img, true);
    EXPECT_EQ(Pixels(5, 7, 3, 2), (std::vector<int>{a, 0, kGround, c, kGround, d}));
}

// A corner draw without blending or tint is made as a copy (of the whole image, or of its opaque
// runs); the same draw made by the raster, with alpha blending at 255 (which is exact), gives the
// same pixels over a random background, clipped at every edge, for images wholly opaque or
// transparent per pixel, with black pixels left out, and with alpha between.
TEST_F(KitTest, CornerDrawsGiveTheRastersPixelsAtEveryClipping) {
    std::mt19937 random(7);
    auto image = [&](int w, int h, bool partial) {
        std::vector<uint32_t> px(size_t(w) * h);
        for (uint32_t& p : px) {
            const uint32_t roll = random() % 8;
            p = random() & 0xFFFFFFu;
            if (roll == 0) p = 0;                                                     // the transparent colour
            if (roll >= 6) p |= 0xFF000000u;                                          // opaque
            else if (roll >= 2) p |= partial ? (random() % 256) << 24 : 0xFF000000u;  // alpha 0 for roll 1
        }
        return MakeImage(w, h, px);
    };
    std::vector<int> background(640 * 480);
    for (int& p : background) p = static_cast<int>(random() & 0xFFFFFFu);
    kit::Handle back = MakeImage(640, 480, std::vector<uint32_t>(background.begin(), background.end()));
    struct Case {
        int w, h;
        bool partial;
    };
    const Case images[] = {{48, 48, false},  {37, 21, false}, {1, 1, false},
                           {700, 30, false}, {9, 700, false}, {20, 12, true}};
    for (const Case& k : images) {
        kit::Handle img = image(k.w, k.h, k.partial);
        ASSERT_NE(img, kit::kNoHandle);
        const int xs[] = {-k.w, -k.w + 1, -k.w / 2, 0, 5, 640 - k.w, 640 - k.w / 2, 639, 640};
        const int ys[] = {-k.h, -k.h + 1, -k.h / 2, 0, 7, 480 - k.h, 480 - k.h / 2, 479, 480};
        for (int x : xs)
            for (int y : ys)
                for (bool transparent : {true, false}) {
                    // The draw's rectangle and a pixel round it, on the screen.
                    const int x0 = std::max(x - 1, 0), y0 = std::max(y - 1, 0);
                    const int w = std::min(x + k.w + 1, 640) - x0, h = std::min(y + k.h + 1, 480) - y0;
                    kit::DrawImage(0, 0, back, false);
                    kit::SetBlend(kit::Blend::Alpha, 255);
                    kit::DrawImage(x, y, img, transparent);
                    kit::SetBlend(kit::Blend::None, 0);
                    const std::vector<int> want = Pixels(x0, y0, w, h);
                    kit::DrawImage(0, 0, back, false);
                    kit::DrawImage(x, y, img, transparent);
                    const std::vector<int> got = Pixels(x0, y0, w, h);
                    size_t differ = 0, first = 0;
                    for (size_t i = got.size(); i-- > 0;)
                        if (got[i] != want[i]) ++differ, first = i;
                    ASSERT_EQ(differ, 0u)
                        << k.w << "x" << k.h << (k.partial ? " partial" : "") << " at " << x << "," << y
                        << (transparent ? " transparent" : " opaque") << ": first at " << x0 + first % w << ","
                        << y0 + first / w << " got " << std::hex << got[first] << " want " << want[first];
                }
    }
}

TEST_F(KitTest, AClearIsLeftOutOnlyUnderAnOpaqueImageOverTheWholeScreen) {
    const uint32_t grey = 0xFF406080u;
    kit::Handle whole = MakeImage(641, 481, std::vector<uint32_t>(641 * 481, grey));
    kit::Handle keyed = MakeImage(640, 480, std::vector<uint32_t>(640 * 480, 0xFF000000u));
    kit::Handle short1 = MakeImage(640, 479, std::vector<uint32_t>(640 * 479, grey));
    struct Case {
        kit::Handle image;
        int x, y;
        bool transparent;
        int corner, opposite;  // pixels (0, 0) and (639, 479) after a white screen, the clear and the draw
    };
    const Case cases[] = {
        {whole, 0, 0, false, 0x406080, 0x406080},
        {whole, -1, -1, false, 0x406080, 0x406080},
        {whole, 1, 0, false, 0, 0x406080},
        {short1, 0, 0, false, 0x406080, 0},
        {keyed, 0, 0, true, 0, 0},
        {whole, 0, 0, true, 0x406080, 0x406080},
    };
    for (const Case& k : cases) {
        White();
        kit::ClearBackScreen();
        kit::DrawImage(k.x, k.y, k.image, k.transparent);
        EXPECT_EQ(kit::ReadPixel(0, 0), k.corner) << k.x << "," << k.y;
        EXPECT_EQ(kit::ReadPixel(639, 479), k.opposite) << k.x << "," << k.y;
    }
    // Blended or tinted, the image does not replace the clear.
    White();
    kit::ClearBackScreen();
    kit::SetBrightness(255, 0, 0);
    kit::DrawImage(0, 0, whole, false);
    kit::SetBrightness(255, 255, 255);
    EXPECT_EQ(kit::ReadPixel(5, 5), 0x400000);
    White();
    kit::ClearBackScreen();
    kit::SetBlend(kit::Blend::Alpha, 128);
    kit::DrawImage(0, 0, whole, false);
    kit::SetBlend(kit::Blend::None, 0);
    EXPECT_EQ(kit::ReadPixel(5, 5), 0x203040);
}

// A preloaded file is taken by the next load of its path as it was when read; each preload serves one
// load, a missing file still gives no handle, and preloads never taken are let go at the end.
TEST_F(KitTest, PreloadedImagesLoadAsTheyWereRead) {
    const std::vector<uint32_t> first = {A, B, C, D}, second = {D, C, B, A};
    auto save = [](const char* path, const std::vector<uint32_t>& px) {
        platform::image::Source src;
        src.pixels = px.data();
        src.width = 2;
        src.height = 2;
        src.pitch = 8;
        ASSERT_TRUE(platform::image::SaveFile(path, platform::image::FileFormat::Png, src));
    };
    save("sheet.png", first);
    kit::PreloadImage("sheet.png");
    kit::PreloadImage("sheet.png");
    kit::PreloadImage("missing.png");
    kit::PreloadImage("never taken.png");
    kit::Handle one = kit::LoadImage("sheet.png");
    save("sheet.png", second);  // the second preload may have read either; a later load reads this
    kit::Handle two = kit::LoadImage("sheet.png");
    kit::Handle three = kit::LoadImage("sheet.png");
    EXPECT_EQ(kit::LoadImage("missing.png"), kit::kNoHandle);
    ASSERT_NE(one, kit::kNoHandle);
    ASSERT_NE(two, kit::kNoHandle);
    kit::DrawImage(0, 0, one, false);
    EXPECT_EQ(Pixels(0, 0, 2, 2), (std::vector<int>{a, b, c, d}));
    kit::DrawImage(0, 0, three, false);
    EXPECT_EQ(Pixels(0, 0, 2, 2), (std::vector<int>{d, c, b, a}));
    int w = 0, h = 0;
    EXPECT_TRUE(kit::GetImageSize(two, &w, &h));
    EXPECT_EQ(w, 2);
    kit::End();
    EXPECT_EQ(kit::LoadImage("never taken.png"), kit::kNoHandle);
}

TEST_F(KitTest, CentredDrawsAtScaleOneOneAndAHalfAndTwo) {
    kit::Handle img = MakeImage(2, 2, {A, B, C, D});
    struct Case {
        double scale;
        int x, y, w;  // the rectangle the draw covers
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1.0, 9, 9, 2, {a, b, c, d}},
        {2.0, 8, 8, 4, {a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d}},
        {1.5, 8, 8, 3, {a, a, b, a, a, b, c, c, d}},
    };
    for (const Case& k : cases) {
        kit::ClearBackScreen();
        kit::DrawImageCentred(10, 10, k.scale, 0.0, img, true);
        EXPECT_EQ(Pixels(k.x, k.y, k.w, k.w), k.expected) << "scale " << k.scale;
        // Nothing outside the rectangle.
        EXPECT_EQ(kit::ReadPixel(k.x - 1, k.y), 0);
        EXPECT_EQ(kit::ReadPixel(k.x + k.w, k.y), 0);
        EXPECT_EQ(kit::ReadPixel(k.x, k.y + k.w), 0);
    }
    // An odd size: the left and top halves get the extra pixel.
    kit::Handle odd = MakeImage(3, 1, {A, B, C});
    kit::ClearBackScreen();
    kit::DrawImageCentred(10, 10, 1.0, 0.0, odd, true);
    EXPECT_EQ(Pixels(8, 9, 4, 1), (std::vector<int>{a, b, c, 0}));
}

TEST_F(KitTest, CentredDrawsMirroredAndTurnedClockwise) {
    kit::Handle img = MakeImage(2, 2, {A, B, C, D});
    struct Case {
        double angle;
        bool mirror;
        std::vector<int> expected;
    };
    const double pi = std::acos(-1.0);
    const Case cases[] = {
        {0, true, {b, a, d, c}},
        {pi / 2, false, {c, a, d, b}},  // the top-left pixel goes to the top right
        {pi, false, {d, c, b, a}},
        {pi / 2, true, {d, b, c, a}},  // mirrored first, then turned
    };
    for (const Case& k : cases) {
        kit::ClearBackScreen();
        kit::DrawImageCentred(10, 10, 1.0, k.angle, img, false, k.mirror);
        EXPECT_EQ(Pixels(9, 9, 2, 2), k.expected) << "angle " << k.angle << " mirror " << k.mirror;
    }
}

TEST_F(KitTest, BlendModesClampTheirParameterAndAreExactAt255) {
    kit::Handle img = MakeImage(1, 1, {0xFFC86432});  // (200, 100, 50)
    const uint32_t dst = 0x506070;                    // (80, 96, 112)
    auto channel = [](int v, int shift) { return (v >> shift) & 0xFF; };
    for (int param : {-17, 0, 128, 255, 264}) {
        const int p = std::clamp(param, 0, 255);
        for (kit::Blend mode : {kit::Blend::Alpha, kit::Blend::Add}) {
            kit::DrawBox(0, 0, 4, 4, dst, true);
            kit::SetBlend(mode, param);
            kit::DrawImage(1, 1, img, true);
            kit::DrawBox(2, 2, 3, 3, 0xC86432, true);  // a box blends the same way
            kit::SetBlend(kit::Blend::None, 0);
            for (auto [x, y] : {std::pair{1, 1}, {2, 2}}) {
                int got = kit::ReadPixel(x, y);
                for (int shift : {16, 8, 0}) {
                    uint32_t s = channel(0xC86432, shift), t = channel(dst, shift);
                    uint32_t want = mode == kit::Blend::Alpha
                                        ? platform::raster::Div255(s * p + t * (255 - p))
                                        : std::min<uint32_t>(255, t + platform::raster::Div255(s * p));
                    EXPECT_EQ(channel(got, shift), static_cast<int>(want))
                        << (mode == kit::Blend::Alpha ? "alpha " : "add ") << param << " at " << x << "," << y;
                }
            }
            if (p == 255 && mode == kit::Blend::Alpha) {
                EXPECT_EQ(kit::ReadPixel(1, 1), 0xC86432);
            }
        }
    }
    // None draws as it is.
    kit::SetBlend(kit::Blend::None, 17);
    kit::DrawImage(1, 1, img, true);
    EXPECT_EQ(kit::ReadPixel(1, 1), 0xC86432);
}

TEST_F(KitTest, AdditiveDrawsSaturateToGround) {
    kit::Handle img = MakeImage(1, 1, {0xFFC0C0C0});
    kit::DrawBox(0, 0, 2, 2, 0x404040, true);
    kit::SetBlend(kit::Blend::Add, 255);
    kit::DrawImage(0, 0, img, true);
    kit::SetBlend(kit::Blend::None, 0);
    EXPECT_EQ(kit::ReadPixel(0, 0), kGround);
    EXPECT_EQ(kit::ReadPixel(1, 1), 0x404040);
}

TEST_F(KitTest, BrightnessMultipliesAndIsNeutralAtFull) {
    kit::Handle img = MakeImage(1, 1, {0xFFC86432});
    struct Case {
        int r, g, b;
        int expected;
    };
    const Case cases[] = {
        {255, 255, 255, 0xC86432}, {255, 0, 0, 0xC80000}, {128, 255, 300, 0x646432},  // 300 clamps to 255
    };
    for (const Case& k : cases) {
        kit::SetBrightness(k.r, k.g, k.b);
        kit::DrawImage(0, 0, img, true);
        kit::DrawBox(1, 0, 2, 1, 0xC86432, true);
        EXPECT_EQ(kit::ReadPixel(0, 0), k.expected) << k.r << "," << k.g << "," << k.b;
        EXPECT_EQ(kit::ReadPixel(1, 0), k.expected);
    }
}

TEST_F(KitTest, OutlinedBoxIsOnePixelAroundItsRectangle) {
    kit::DrawBox(2, 2, 6, 5, 0xFF0000, false);
    const int r = 0xFF0000;
    EXPECT_EQ(Pixels(2, 2, 4, 3), (std::vector<int>{r, r, r, r, r, 0, 0, r, r, r, r, r}));
    EXPECT_EQ(kit::ReadPixel(6, 2), 0);
    EXPECT_EQ(kit::ReadPixel(2, 5), 0);
}

TEST_F(KitTest, CutImagesOffScreenImagesAndTheScreenCopy) {
    kit::Handle sheet = MakeImage(3, 2, {A, B, C, D, A, B});
    kit::Handle part = kit::CutImage(sheet, 1, 0, 2, 2);
    kit::DeleteImage(sheet);  // a cut lives on without its sheet
    kit::DrawImage(0, 0, part, false);
    EXPECT_EQ(Pixels(0, 0, 2, 2), (std::vector<int>{b, c, a, b}));
    for (auto r : {std::array{2, 0, 2, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}})
        EXPECT_EQ(kit::CutImage(part, r[0], r[1], r[2], r[3]), kit::kNoHandle);

    kit::Handle copy = kit::MakeImage(640, 480);
    kit::DrawImage(0, 0, copy, false);
    EXPECT_EQ(kit::ReadPixel(0, 0), 0);  // blank is black
    kit::DrawBox(100, 100, 101, 101, 0xFFFFFF, true);
    kit::CopyScreenToImage(0, 0, 640, 480, copy);
    kit::ClearBackScreen();
    kit::DrawImage(0, 0, copy, false);
    EXPECT_EQ(kit::ReadPixel(100, 100), kGround);
    EXPECT_EQ(kit::ReadPixel(101, 100), 0);
}

TEST_F(KitTest, InvalidHandlesDoNothing) {
    kit::Handle missing = kit::LoadImage("no such folder/none.png");
    EXPECT_EQ(missing, kit::kNoHandle);
    White();
    for (kit::Handle h : {missing, 12345, -7}) {
        kit::DrawImage(0, 0, h, true);
        kit::DrawImageCentred(0, 0, 2.0, 1.0, h, true, true);
        kit::CopyScreenToImage(0, 0, 640, 480, h);
        kit::DeleteImage(h);
        EXPECT_EQ(kit::CutImage(h, 0, 0, 1, 1), kit::kNoHandle);
        int w = 1, hh = 1;
        EXPECT_FALSE(kit::GetImageSize(h, &w, &hh));
        EXPECT_EQ(w, 0);
    }
    EXPECT_EQ(kit::ReadPixel(0, 0), kGround);
    EXPECT_EQ(kit::MakeImage(0, 10), kit::kNoHandle);
}

TEST_F(KitTest, TextIsDrawnInItsColourAndFormattedIntoABoundedBuffer) {
    kit::DrawText(10, 10, 0x00FF00, "%s %d", "Stage", 12);
    int green = 0, other = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            int p = kit::ReadPixel(x, y);
            if (p == 0x00FF00) ++green;
            else if (p != 0 && (p & 0xFF00FF) != 0) ++other;
        }
    EXPECT_GT(green, 10);
    EXPECT_EQ(other, 0);  // only shades of the colour over black
    std::string longText(5000, 'W');
    kit::DrawText(0, 100, 0xFFFFFF, "%s%f", longText.c_str(), 1e300);
    EXPECT_EQ(kit::ReadPixel(0, 200), 0);
}

}  // namespace
