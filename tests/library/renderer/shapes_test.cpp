// Shapes pixel by pixel: points, filled rectangles and quads, gradients, discs, outlines, lines.
#include <functional>

#include "tests/library/renderer/RendererFixture.h"

namespace {

// Additive blending of colour 1 on black: each pixel's blue counts how often it was drawn.
class ShapeTest : public RendererTest {
protected:
    void Counting() {
        r.ClearTarget(0xFF000000u);
        r.SetRenderState(platform::device::D3DRS_ALPHABLENDENABLE, 1);
        r.SetRenderState(platform::device::D3DRS_SRCBLEND, platform::device::D3DBLEND_ONE);
        r.SetRenderState(platform::device::D3DRS_DESTBLEND, platform::device::D3DBLEND_ONE);
    }
    static constexpr ArgbColor kOne = 0xFF000001u;
};

}  // namespace

TEST_F(ShapeTest, FilledRectanglesAndPointsCoverExactlyTheirPixels) {
    Start();
    struct Case {
        const char* name;
        std::function<void()> draw;
        int l, t, rr, b;
    } cases[] = {
        {"point (10, 20)", [&] { r.DrawPoint(10, 20, kOne); }, 10, 20, 11, 21},
        {"5 x 3 rectangle", [&] { r.FillRectangle(3, 2, 5, 3, kOne); }, 3, 2, 8, 5},
        {"the whole target", [&] { r.FillRectangle(0, 0, 64, 48, kOne); }, 0, 0, 64, 48},
        {"negative width fills to the left", [&] { r.FillRectangle(10, 5, -4, 2, kOne); }, 6, 5, 10, 7},
        {"centred", [&] { r.FillRectangleCentered(10, 10, 4, 2, kOne); }, 8, 9, 12, 11},
        {"centred gradient", [&] { r.FillRectangleGradientCentered(10, 10, 4, 2, kOne, kOne, kOne, kOne); }, 8, 9, 12,
         11},
        {"free quad at exact corners", [&] { r.FillQuad(2, 3, 6, 3, 2, 5, 6, 5, kOne); }, 2, 3, 6, 5},
    };
    for (const Case& c : cases) {
        Counting();
        c.draw();
        EXPECT_EQ(Differences(Back(),
                              [&](int x, int y) {
                                  return x >= c.l && x < c.rr && y >= c.t && y < c.b ? 0xFF000001u : 0xFF000000u;
                              }),
                  "")
            << c.name;
    }
}

TEST_F(ShapeTest, QuadInRingOrderIsABowTie) {
    Start();
    Counting();
    r.FillQuad(0, 0, 8, 0, 8, 8, 0, 8, kOne);  // top-left, top-right, bottom-right, bottom-left
    EXPECT_EQ(Pixel(6, 3), 0xFF000002u);       // inside both triangles
    EXPECT_EQ(Pixel(1, 6), 0xFF000000u);       // inside neither
}

TEST_F(ShapeTest, GradientCornersAndDiscs) {
    Start();
    r.ClearTarget(0xFF000000u);
    r.FillRectangleGradient(0, 0, 9, 9, 0xFF000000u, 0xFFFF0000u, 0xFF0000FFu, 0xFFFF00FFu);
    auto red = [&](int x, int y) { return (Pixel(x, y) >> 16) & 0xFF; };
    auto blue = [&](int x, int y) { return Pixel(x, y) & 0xFF; };
    EXPECT_LT(red(0, 0), 0x20u);
    EXPECT_LT(blue(0, 0), 0x20u);
    EXPECT_GT(red(8, 0), 0xE0u);
    EXPECT_LT(blue(8, 0), 0x20u);
    EXPECT_GT(blue(0, 8), 0xE0u);
    EXPECT_LT(red(0, 8), 0x20u);
    EXPECT_GT(red(8, 8), 0xE0u);
    EXPECT_GT(blue(8, 8), 0xE0u);
    // A circle and the ellipse in its bounding square are the same disc.
    r.ClearTarget(0xFF000000u);
    r.FillCircle(30, 24, 15, 0xFFFFFFFFu);
    platform::raster::Surface circle = Back();
    r.ClearTarget(0xFF000000u);
    r.FillEllipse(15, 9, 30, 30, 0xFFFFFFFFu);
    EXPECT_EQ(Differences(Back(), [&](int x, int y) { return circle.Pixel(x, y); }), "");
    EXPECT_EQ(circle.Pixel(30, 24), 0xFFFFFFFFu);
    EXPECT_EQ(circle.Pixel(44, 24), 0xFFFFFFFFu);  // just inside the first rim point (45, 24)
    EXPECT_EQ(circle.Pixel(46, 24), 0xFF000000u);
    EXPECT_EQ(circle.Pixel(41, 35), 0xFF000000u);  // outside, near the diagonal
}

TEST_F(ShapeTest, OutlinesAndLines) {
    Start();
    Counting();
    r.OutlineRectangle(2, 3, 10, 6, kOne, 1.0, 0);
    EXPECT_EQ(Differences(Back(),
                          [](int x, int y) {
                              bool border = (x >= 2 && x <= 12 && (y == 3 || y == 9)) ||
                                            (y >= 3 && y <= 9 && (x == 2 || x == 12));
                              return border ? 0xFF000001u : 0xFF000000u;
                          }),
              "")
        << "one-pixel outline: no gaps, no doubled corners";
    Counting();
    r.OutlineRectangleCentered(20, 20, 10, 6, kOne, 1.0, 1);
    EXPECT_EQ(Pixel(15, 17), 0xFF000001u);
    EXPECT_EQ(Pixel(25, 23), 0xFF000001u);
    EXPECT_EQ(Pixel(20, 20), 0xFF000000u);
    Counting();
    r.DrawLineSegment(1, 1, 6, 1, kOne, 1.0, 0);  // the end pixel is not drawn
    EXPECT_EQ(Differences(Back(), [](int x, int y) { return y == 1 && x >= 1 && x < 6 ? 0xFF000001u : 0xFF000000u; }),
              "");
    Counting();
    r.DrawLineSegment(10, 10, 10, 20, kOne, 3.0, 0);  // 3 pixels wide about the path
    EXPECT_EQ(Pixel(9, 15), 0xFF000001u);
    EXPECT_EQ(Pixel(11, 15), 0xFF000001u);
    EXPECT_EQ(Pixel(12, 15), 0xFF000000u);
    Counting();
    r.OutlineCircle(30, 24, 10, kOne, 1.0, 0);
    r.OutlineEllipse(20, 14, 20, 20, kOne, 1.0, 0);
    EXPECT_EQ(Pixel(30, 24), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 24), 0xFF000002u);  // the leftmost rim point, drawn by both
}
