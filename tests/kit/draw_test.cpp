// The back screen and the draws, pixel by pixel on small images.
#include <cmath>

#include "KitFixture.h"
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
