#include "tests/library/renderer/RendererFixture.h"

#include <cmath>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;

struct Polygons : RendererTest {
    void SetUp() override {
        RendererTest::SetUp();
        Start();
        r.ClearTarget(kBlack);
    }
    int Count(uint32_t colour) {
        int n = 0;
        auto& s = Back();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) == colour;
        return n;
    }
};

TEST_F(Polygons, ArrayTriangleDrawsAndTakesNoMoreThanItsSlots) {
    ASSERT_EQ(r.CreatePolygonArray(5, 3, 4), 0);
    r.AddPolygonVertex(5, 10, 10, kRed);
    r.AddPolygonVertex(5, 30, 10, kRed);
    r.AddPolygonVertex(5, 10, 30, kRed);
    r.AddPolygonVertex(5, 60, 40, kRed);  // the array is full
    EXPECT_EQ(r.GetPolygonVertexCount(5), 3u);
    EXPECT_EQ(r.DrawPolygon(5), 0);
    EXPECT_EQ(Pixel(11, 11), kRed);
    EXPECT_EQ(Pixel(28, 28), kBlack);
    // A right triangle with legs of 20 pixels covers 20*21/2 pixel centres under the top-left rule.
    EXPECT_NEAR(Count(kRed), 210, 20);
    int before = Count(kRed);
    EXPECT_EQ(r.DrawPolygon(5), 0);  // twice: the same picture
    EXPECT_EQ(Count(kRed), before);
}

TEST_F(Polygons, SquareAsAFanCoversExactlyItsPixels) {
    ASSERT_EQ(r.CreatePolygonList(2, 6), 0);
    r.AddPolygonVertex(2, 4, 4, kGreen);
    r.AddPolygonVertex(2, 14, 4, kGreen);
    r.AddPolygonVertex(2, 14, 14, kGreen);
    r.AddPolygonVertex(2, 4, 14, kGreen);
    EXPECT_EQ(r.DrawPolygon(2), 0);
    EXPECT_EQ(
        Differences(Back(), [](int x, int y) { return (x >= 4 && x < 14 && y >= 4 && y < 14) ? kGreen : kBlack; }), "");
}

TEST_F(Polygons, RegularPolygonsCloseForAnySideCount) {
    for (int sides : {6, 7, 11}) {
        SCOPED_TRACE(sides);
        ASSERT_EQ(r.CreateRegularPolygon(1, 32, 24, sides, 15, 0.3, kRed), 0);
        EXPECT_EQ(r.GetPolygonVertexCount(1), static_cast<unsigned>(sides + 2));
        ScreenVertex* first = r.GetPolygonVertex(1, 1);
        ScreenVertex* last = r.GetPolygonVertex(1, sides + 1);
        ASSERT_TRUE(first && last);
        EXPECT_NEAR(first->x, last->x, 1e-3);
        EXPECT_NEAR(first->y, last->y, 1e-3);
    }
    // The hexagon is filled all round: every pixel well inside its inner circle is drawn.
    r.ClearTarget(kBlack);
    ASSERT_EQ(r.CreateRegularPolygon(1, 32, 24, 6, 15, 0, kRed), 0);
    EXPECT_EQ(r.DrawPolygon(1), 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::hypot(x - 32.0, y - 24.0) < 12.0) {
                ASSERT_EQ(Pixel(x, y), kRed) << x << "," << y;
            }
}

TEST_F(Polygons, HalfAHexagonStartsAtTheStartAngleAndTurnsClockwise) {
    EXPECT_EQ(r.DrawPartialRegularPolygon(32, 24, 6, 3, 15, 0, kRed), 0);
    EXPECT_EQ(Pixel(32, 30), kRed);    // below the centre: y grows downward, so clockwise goes down first
    EXPECT_EQ(Pixel(32, 18), kBlack);  // above: not drawn
}

TEST_F(Polygons, EditsChangeWhatIsDrawn) {
    ASSERT_EQ(r.CreatePolygonArray(3, 4, 6), 0);
    r.AddPolygonVertex(3, 0, 0, kRed);
    r.AddPolygonVertex(3, 10, 0, kRed);
    r.AddPolygonVertex(3, 10, 10, kRed);
    r.AddPolygonVertex(3, 0, 10, kRed);
    r.MovePolygon(3, 20, 20);
    r.SetPolygonVertex(3, 2, 0, 0, kGreen, 0, 0, 8);  // colour only
    ScreenVertex* v2 = r.GetPolygonVertex(3, 2);
    ASSERT_NE(v2, nullptr);
    EXPECT_FLOAT_EQ(v2->x, 29.5f);
    EXPECT_EQ(v2->color, kGreen);
    r.ScalePolygon(3, 2.0, 0);
    EXPECT_FLOAT_EQ(r.GetPolygonVertex(3, 0)->x, 19.5f);  // the pivot stays
    EXPECT_FLOAT_EQ(r.GetPolygonVertex(3, 2)->x, 39.5f);
    EXPECT_EQ(r.DrawPolygon(3), 0);
    EXPECT_NE(Pixel(20, 20), kBlack);  // moved: red fading towards the green corner
    EXPECT_NE(Pixel(38, 38), kBlack);  // scaled out to (39.5, 39.5)
    EXPECT_EQ(Pixel(5, 5), kBlack);
}

TEST_F(Polygons, RangedAndAnchoredDrawsPickTheirVertices) {
    ASSERT_EQ(r.CreatePolygonList(4, 4), 0);  // two triangles
    const double tri[6][2] = {{0, 0}, {8, 0}, {0, 8}, {20, 0}, {28, 0}, {20, 8}};
    for (auto& p : tri) r.AddPolygonVertex(4, p[0], p[1], kRed);
    EXPECT_EQ(r.DrawPolygonRange(4, 100, 50, 3, 6), 0);  // anchor vertex 0 at (-0.5, -0.5) moves by (100, 50)
    EXPECT_EQ(Count(kRed), 0);                           // all off the 64x48 target
    r.ClearTarget(kBlack);
    EXPECT_EQ(r.DrawPolygonRange(4, 10, 10, 3, 6), 0);
    EXPECT_EQ(Pixel(31, 11), kRed);    // the second triangle, moved by (10, 10)
    EXPECT_EQ(Pixel(11, 11), kBlack);  // the first is not drawn
    r.ClearTarget(kBlack);
    EXPECT_EQ(r.DrawPolygonAnchored(4, 5, 5, 3, 3, 99), 0);  // end beyond the count
    EXPECT_EQ(Pixel(6, 6), kRed);
    EXPECT_EQ(r.DrawPolygonAnchored(4, 5, 5, 9, 0, 6), -1);  // anchor outside the polygon
    EXPECT_EQ(r.DrawPolygonAnchored(4, 5, 5, 0, 4, 2), -1);  // empty range
}

TEST_F(Polygons, BadNumbersAndCountsAreRefused) {
    EXPECT_EQ(r.CreatePolygonArray(1024, 3, 4), 1);
    EXPECT_EQ(r.CreatePolygonList(1024, 4), 1);
    EXPECT_EQ(r.DrawPolygon(1024), 1);
    EXPECT_EQ(r.GetPolygonVertexCount(1024), 0u);
    EXPECT_EQ(r.CreateRegularPolygon(1, 10, 10, 0, 5, 0, kRed), 1);
    EXPECT_EQ(r.CreateRegularPolygon(1, 10, 10, -3, 5, 0, kRed), 1);
    EXPECT_EQ(r.DrawRegularPolygon(10, 10, 0, 5, 0, kRed), -1);
    EXPECT_EQ(r.DrawPartialRegularPolygon(10, 10, 6, -1, 5, 0, kRed), -1);
    EXPECT_EQ(r.CreatePolygonArray(6, static_cast<unsigned>(-1), 4), 1);  // a negative slot count
    // Too few vertices for one primitive: the device is never asked for a negative count.
    ASSERT_EQ(r.CreatePolygonList(7, 3), 0);
    EXPECT_EQ(r.DrawPolygon(7), -1);
    r.AddPolygonVertex(7, 1, 1, kRed);
    EXPECT_EQ(r.DrawPolygon(7), -1);
    EXPECT_EQ(Count(kRed), 0);
    // The vertex operations take a number above the capacity as the last record, a list.
    r.AddPolygonVertex(5000, 3, 3, kRed);
    EXPECT_EQ(r.GetPolygonVertexCount(1023), 1u);
    EXPECT_EQ(r.SetPolygonTexture(3, 200), 2);  // not a loaded texture
    EXPECT_EQ(r.SetPolygonTextureCoordinates(1023, 5, 1, 1), 1);
}

TEST_F(Polygons, TexturedPolygonTakesCoordinatesInTexels) {
    MakeTexture(0, 4, 4, [](int x, int y) { return x < 2 ? kRed : kGreen; });
    ASSERT_EQ(r.CreatePolygonArray(8, 4, 6), 0);
    r.AddPolygonVertex(8, 0, 0, 0xFFFFFFFF);
    r.AddPolygonVertex(8, 16, 0, 0xFFFFFFFF);
    r.AddPolygonVertex(8, 16, 16, 0xFFFFFFFF);
    r.AddPolygonVertex(8, 0, 16, 0xFFFFFFFF);
    ASSERT_EQ(r.SetPolygonTexture(8, 0), 0);
    EXPECT_EQ(r.SetPolygonTextureCoordinates(8, 1, 4, 0), 0);
    EXPECT_EQ(r.SetPolygonTextureCoordinates(8, 2, 4, 4), 0);
    EXPECT_EQ(r.SetPolygonTextureCoordinates(8, 3, 0, 4), 0);
    EXPECT_FLOAT_EQ(r.GetPolygonVertex(8, 2)->u, 1.0f);
    EXPECT_EQ(r.DrawPolygon(8), 0);
    EXPECT_EQ(Pixel(2, 8), kRed);
    EXPECT_EQ(Pixel(13, 8), kGreen);
}

}  // namespace
