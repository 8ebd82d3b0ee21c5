// The saucer program's polygon set: vertices stored without the pixel-centre offset, and its own
// draws (ranges, the whole polygon, anchored at a vertex or an origin, scaled about a vertex),
// checked pixel by pixel on a 16 x 16 target.
#include <set>
#include <utility>

#include "tests/library/renderer/RendererFixture.h"

namespace {

constexpr ArgbColor kRed = 0xFFFF0000u;
constexpr int kStrip = 5, kList = 4;

using Pixels = std::set<std::pair<int, int>>;

// The pixels x0..x1, y0..y1 (inclusive).
Pixels Box(int x0, int y0, int x1, int y1) {
    Pixels p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.insert({x, y});
    return p;
}

class FendroPolygons : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        Start(16, 16);
    }
    // What the back buffer shows: red where drawn, the black of the clear elsewhere.
    std::string Drawn(const Pixels& want) {
        return Differences(Back(), [&](int x, int y) { return want.count({x, y}) ? 0xFFFF0000u : 0xFF000000u; });
    }
    void Clear() { r.ClearTarget(0xFF000000u); }
    // Polygon n: a strip square with corners at (x0, y0) and (x1, y1).
    void Square(unsigned n, double x0, double y0, double x1, double y1) {
        ASSERT_EQ(r.CreatePolygonArray(n, 4, kStrip), 0);
        r.AddPolygonVertex(n, x0, y0, kRed);
        r.AddPolygonVertex(n, x1, y0, kRed);
        r.AddPolygonVertex(n, x0, y1, kRed);
        r.AddPolygonVertex(n, x1, y1, kRed);
    }
    // Two triangles of a triangle list covering the box from (x0, y0) to (x1, y1).
    void AddBox(unsigned n, double x0, double y0, double x1, double y1) {
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}})
            r.AddPolygonVertex(n, x, y, kRed);
    }
};

TEST_F(FendroPolygons, VerticesAreStoredAsGiven) {
    Square(1, 2.5, 2.5, 5.5, 5.5);
    const ScreenVertex* v = r.GetPolygonVertex(1, 3);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 5.5f);
    EXPECT_EQ(v->y, 5.5f);
    EXPECT_EQ(v->z, 0.5f);
    Clear();
    ASSERT_EQ(r.DrawWholePolygon(1), 0);
    EXPECT_EQ(Drawn(Box(3, 3, 5, 5)), "");  // pixel centres 3..5 lie in 2.5 .. 5.5

    ASSERT_EQ(r.CreateRegularPolygon(2, 7.25, 6.75, 4, 3.0, 0.0, kRed), 0);
    v = r.GetPolygonVertex(2, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 7.25f);  // the centre, without the offset
    EXPECT_EQ(v->y, 6.75f);
    EXPECT_FLOAT_EQ(r.GetPolygonVertex(2, 1)->x, 10.25f);
}

TEST_F(FendroPolygons, SetVertexAddsHalfAPixelAndKeepsTexelCoordinates) {
    MakeTexture(1, 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    ASSERT_EQ(r.CreatePolygonArray(3, 4, kStrip), 0);
    ASSERT_EQ(r.SetPolygonTexture(3, 1), 0);
    ASSERT_EQ(r.SetPolygonVertex(3, 0, 1.0, 2.0, kRed, 2.0, 3.0, 0x3F), 0);
    const ScreenVertex* v = r.GetPolygonVertex(3, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 1.5f);
    EXPECT_EQ(v->y, 2.5f);
    EXPECT_EQ(v->color, kRed);
    EXPECT_EQ(v->u, 2.0f);  // not divided by the texture's size
    EXPECT_EQ(v->v, 3.0f);
    r.SetPolygonVertex(3, 1, 9.0, 9.0, 0, 7.0, 7.0, 0x01);  // x only
    EXPECT_EQ(r.GetPolygonVertex(3, 1)->x, 9.5f);
    EXPECT_EQ(r.GetPolygonVertex(3, 1)->y, 0.0f);
}

TEST_F(FendroPolygons, PositionedDraws) {
    Square(1, 2.5, 2.5, 5.5, 5.5);  // vertex 3 at (5.5, 5.5), vertex 0 at (2.5, 2.5)
    struct Case {
        const char* name;
        int (*draw)(DirectXDraw9&);
        Pixels want;
    } cases[] = {
        // Vertex 3 (truncated to (5, 5)) lands on (10, 9): every vertex moves by (5, 4).
        {"AtVertex", [](DirectXDraw9& d) { return d.DrawPolygonAtVertex(1, 10, 9, 3); }, Box(8, 7, 10, 9)},
        // The point (2.9, 2.2) (truncated to (2, 2)) lands on (0, 0).
        {"FromOrigin", [](DirectXDraw9& d) { return d.DrawPolygonFromOrigin(1, 2.9, 2.2, 0, 0); }, Box(1, 1, 3, 3)},
        {"FromNegativeOrigin", [](DirectXDraw9& d) { return d.DrawPolygonFromOrigin(1, -1.5, 0.0, 0, 0); },
         Box(4, 3, 6, 5)},  // trunc(-1.5) = -1: moved by (1, 0)
        // Twice the size about vertex 0, which lands on (8, 8): corners at 8 and 14.
        {"ScaledAboutVertex", [](DirectXDraw9& d) { return d.DrawPolygonScaledAboutVertex(1, 8, 8, 2.0, 0); },
         Box(8, 8, 13, 13)},
        {"ScaledAboutTheFarCorner", [](DirectXDraw9& d) { return d.DrawPolygonScaledAboutVertex(1, 6, 6, 0.5, 3); },
         Box(5, 5, 5, 5)},  // corners at 4.5 and 6: the pixel centre 5 only
    };
    for (const Case& c : cases) {
        Clear();
        EXPECT_EQ(c.draw(r), 0) << c.name;
        EXPECT_EQ(Drawn(c.want), "") << c.name;
    }
    // The polygon itself is not moved by any of them.
    EXPECT_EQ(r.GetPolygonVertex(1, 3)->x, 5.5f);
}

TEST_F(FendroPolygons, RangesOfArrayAndListPolygons) {
    ASSERT_EQ(r.CreatePolygonArray(4, 12, kList), 0);
    ASSERT_EQ(r.CreatePolygonList(5, kList), 0);
    for (unsigned n : {4u, 5u}) {
        AddBox(n, 0.5, 0.5, 3.5, 3.5);     // pixels 1..3
        AddBox(n, 8.5, 10.5, 11.5, 13.5);  // pixels 9..11, 11..13
    }
    for (unsigned n : {4u, 5u}) {
        SCOPED_TRACE(n == 4 ? "array" : "list");
        Clear();
        EXPECT_EQ(r.DrawPolygonVertexRange(n, 6, 12), 0);
        EXPECT_EQ(Drawn(Box(9, 11, 11, 13)), "");
        Clear();
        EXPECT_EQ(r.DrawFirstPolygonVertices(n, 6), 0);
        EXPECT_EQ(Drawn(Box(1, 1, 3, 3)), "");
        Clear();
        EXPECT_EQ(r.DrawWholePolygon(n), 0);
        Pixels both = Box(1, 1, 3, 3);
        both.merge(Box(9, 11, 11, 13));
        EXPECT_EQ(Drawn(both), "");
        // A range must lie within the vertices.
        Clear();
        EXPECT_NE(r.DrawPolygonVertexRange(n, 6, 13), 0);
        EXPECT_NE(r.DrawPolygonVertexRange(n, 7, 6), 0);
        EXPECT_NE(r.DrawFirstPolygonVertices(n, 13), 0);
        EXPECT_NE(r.DrawPolygonAtVertex(n, 0, 0, 12), 0);
        EXPECT_NE(r.DrawPolygonScaledAboutVertex(n, 0, 0, 1.0, 12), 0);
        EXPECT_EQ(Drawn({}), "");
    }
    // The polygon must exist.
    r.DeletePolygon(4);
    EXPECT_NE(r.DrawWholePolygon(4), 0);
    EXPECT_NE(r.DrawFirstPolygonVertices(4, 0), 0);
    EXPECT_NE(r.DrawWholePolygon(5000), 0);
}

TEST_F(FendroPolygons, AddToThePolygonLastNamed) {
    ASSERT_EQ(r.CreatePolygonList(7, kList), 0);
    r.AddVertexToCurrentPolygon(1.0, 2.0, kRed);
    ASSERT_EQ(r.CreatePolygonArray(8, 4, kStrip), 0);
    r.AddVertexToCurrentPolygon(3.0, 4.0, kRed);
    r.AddPolygonVertex(7, 5.0, 6.0, kRed);
    r.AddVertexToCurrentPolygon(7.0, 8.0, kRed);  // to 7 again, named by the add
    EXPECT_EQ(r.GetPolygonVertexCount(7), 3u);
    EXPECT_EQ(r.GetPolygonVertexCount(8), 1u);
    EXPECT_EQ(r.GetPolygonVertex(7, 2)->x, 7.0f);
    EXPECT_EQ(r.GetPolygonVertex(8, 0)->y, 4.0f);
}

}  // namespace
