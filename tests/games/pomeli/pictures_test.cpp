// What a stage draws where, read back from the back screen: the fairy's picture by frame, the
// walker's six parts and her blinks, the two backgrounds by the scroll, the pause icon, and the pause
// menu over the frame it captured. Sheets with a colour of their own per picture are made here.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "PomeliFixture.h"
#include "Resources.h"
#include "platform/image/Image.h"
#include "platform/raster/Raster.h"

namespace {

using pomeli_test::PomeliTest;

// Writes a w x h sheet whose pixel (x, y) is colour(x, y) (0xAARRGGBB) and loads the resources again.
void Sheet(const char* path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = colour(x, y);
    platform::image::Source src;
    src.pixels = px.data();
    src.width = static_cast<unsigned>(w);
    src.height = static_cast<unsigned>(h);
    src.pitch = size_t(w) * 4;
    ASSERT_TRUE(platform::image::SaveFile(path, platform::image::FileFormat::Png, src));
    LoadResources();
}

// The box that the pixels of one colour cover on the back screen: left, top, right, bottom
// (inclusive); all -1 when none.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const Box& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
Box BoxOf(int rgb) {
    Box b;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (kit::ReadPixel(x, y) != rgb) continue;
            if (b.left < 0 || x < b.left) b.left = x;
            if (b.top < 0) b.top = y;
            b.right = std::max(b.right, x);
            b.bottom = y;
        }
    return b;
}
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The fairy's three pictures: picture k in 0xFF000000 | kFairy[k]; the light, trail and spark white.
constexpr int kFairy[3] = {0x102030, 0x405060, 0x708090};

TEST_F(PomeliTest, TheFairysPictureChangesEverySixStillFramesAndHoldsWhileTheCursorMovesOrIsHeld) {
    Sheet("Graphic/fairy.png", 64, 32,
          [](int x, int y) { return y < 16 && x < 48 ? 0xFF000000u | kFairy[x / 16] : 0xFFFFFFFFu; });
    FairyCursor c;
    c.FairyX = 320;
    c.FairyY = 240;
    // Per frame: the mouse, and the picture drawn in that frame (at the fairy's place before it flies).
    struct Step {
        int x, buttons, picture;
    };
    std::vector<Step> steps = {{300, 0, 0}};  // the first reading is a move from (0, 0)
    for (int still = 0; still < 20; ++still) steps.push_back({300, 0, (still / 6) % 3});
    for (int moving = 0; moving < 4; ++moving) steps.push_back({302 + moving, 0, 0});  // after 20: (20 / 6) % 3
    steps.push_back({305, kit::kMouseLeft, 0});
    steps.push_back({305, kit::kMouseLeft, 0});
    // Still again: drawn at idle counts 20 to 23, then 24 is the next picture.
    for (int still = 20; still < 24; ++still) steps.push_back({305, 0, 0});
    steps.push_back({305, 0, 1});
    for (size_t f = 0; f < steps.size(); ++f) {
        mouse.Set(steps[f].x, 100, steps[f].buttons);
        kit::ClearBackScreen();
        const int x = static_cast<int>(c.FairyX), y = static_cast<int>(c.FairyY);
        c.Update(false);
        EXPECT_EQ(kit::ReadPixel(x, y), kFairy[steps[f].picture]) << "frame " << f;
        // Centred on its place: 16 pixels, the left and top halves of 8.
        EXPECT_EQ(BoxOf(kFairy[steps[f].picture]), (Box{x - 8, y - 8, x + 7, y + 7})) << "frame " << f;
    }
}

TEST_F(PomeliTest, TheFairyFliesThreePixelsAFrameAndTurnsAtMostAFiftiethOfARadian) {
    FairyCursor c;
    c.FairyX = 100;
    c.FairyY = 100;
    mouse.Set(100, 300);  // straight below: a quarter turn from its heading 0
    const double pi = std::acos(-1.0);
    for (int f = 1; f <= 4; ++f) {
        const double heading = c.Heading, x = c.FairyX, y = c.FairyY;
        c.Update(false);
        // It flies on its old heading, then turns by five steps of 0.01.
        EXPECT_NEAR(c.FairyX - x, 3 * std::cos(heading), 1e-9) << "frame " << f;
        EXPECT_NEAR(c.FairyY - y, 3 * std::sin(heading), 1e-9) << "frame " << f;
        EXPECT_NEAR(c.Heading, 0.05 * f, 1e-9) << "frame " << f;
        EXPECT_LT(c.Heading, pi / 2);
    }
}

// The walker's parts: part k of the sheet in its own colour (the six parts and the three heads).
int PartColour(int part) { return 0x100000 * (part + 1) + 0x40; }
const int kPartAt[8][2] = {{0, 0}, {0, 24}, {48, 0}, {72, 0}, {48, 24}, {72, 24}, {0, 48}, {24, 48}};

class Walker : public PomeliTest {
protected:
    void SetUp() override {
        PomeliTest::SetUp();
        Sheet("Graphic/pomeli.png", 96, 72, [](int x, int y) {
            for (int k = 0; k < 8; ++k)
                if (x >= kPartAt[k][0] && x < kPartAt[k][0] + 24 && y >= kPartAt[k][1] && y < kPartAt[k][1] + 24)
                    return 0xFF000000u | static_cast<uint32_t>(PartColour(k));
            return 0xFF000000u;
        });
    }
};

TEST_F(Walker, SixPartsAtTheirPlacesMirroredWhenFacingLeft) {
    // Standing (angle 0), each part 48 pixels square at scale 2, drawn in order 5, 4, 3, 1, head, 2:
    // the box of each part's colour where the later parts leave it to be seen, relative to (X, Y).
    struct Case {
        bool left;
        int part;
        Box box;
    };
    const Case cases[] = {
        {false, 5, {20, 24, 31, 51}},  {false, 4, {-28, 28, 19, 51}}, {false, 3, {24, -24, 31, 23}},
        {false, 1, {-24, 2, 23, 37}},  {false, 0, {-24, -46, 23, 1}}, {false, 2, {-29, -20, 18, 27}},
        {true, 5, {-32, 24, -21, 51}}, {true, 4, {-20, 28, 27, 51}},  {true, 2, {-19, -20, 28, 27}},
    };
    for (const Case& k : cases) {
        PlayerData p;
        p.X = 300;
        p.Y = 200;
        p.Facing = k.left;
        kit::ClearBackScreen();
        p.Draw();
        EXPECT_EQ(BoxOf(PartColour(k.part)),
                  (Box{300 + k.box.left, 200 + k.box.top, 300 + k.box.right, 200 + k.box.bottom}))
            << "part " << k.part << (k.left ? " facing left" : "");
    }
}

TEST_F(Walker, BlinksAtCountsSixtyFiveAndSixtySixThenSixtyEightAndSixtyNineOfNinetySix) {
    struct Case {
        int before, head;  // BlinkCounter before the draw (it counts first), the head drawn
    };
    const Case cases[] = {{63, 0}, {64, 6}, {65, 6},      {66, 0},     {67, 7},
                          {68, 7}, {69, 0}, {64 + 96, 6}, {67 - 96, 0}};  // a count below 0 never blinks
    for (const Case& k : cases) {
        PlayerData p;
        p.X = 300;
        p.Y = 200;
        p.BlinkCounter = k.before;
        kit::ClearBackScreen();
        p.Draw();
        EXPECT_EQ(kit::ReadPixel(300, 178), PartColour(k.head)) << "counter " << k.before + 1;
    }
    // Past 96 the count starts again from 48 less a random 0..96.
    for (int before : {95, 96}) {
        PlayerData p;
        p.BlinkCounter = before;
        kit::SeedRandom(3);
        const int want = 48 - kit::Random(96);
        kit::SeedRandom(3);
        p.Draw();
        EXPECT_EQ(p.BlinkCounter, before == 96 ? want : 96) << before;
    }
}

TEST_F(PomeliTest, BulletsAndHazardWalkersChangeTheirPictureEvery16Frames) {
    // Pictures 4 and 5 (bullet) and 7 and 8 (hazard walker) of the object sheet in colours of their own.
    const int kRect[4][4] = {{192, 0, 24, 24}, {216, 0, 24, 24}, {0, 48, 48, 48}, {48, 48, 48, 48}};
    const int kColour[4] = {0x20A040, 0x40C060, 0x6020A0, 0x8040C0};
    Sheet("Graphic/object.png", 336, 96, [&](int x, int y) {
        for (int k = 0; k < 4; ++k)
            if (x >= kRect[k][0] && x < kRect[k][0] + kRect[k][2] && y >= kRect[k][1] && y < kRect[k][1] + kRect[k][3])
                return 0xFF000000u | static_cast<uint32_t>(kColour[k]);
        return 0xFF000000u;
    });
    auto stage = Stage(10, {});
    for (int kind : {kBullet, kHazardWalker}) {
        EnemyData o;
        o.Kind = kind;
        o.Active = true;
        o.X = 200;
        o.Y = 200;
        o.Speed = 0;
        const int first = kind == kBullet ? 0 : 2;
        for (int age = 1; age <= 40; ++age) {  // the age the update counts to before it draws
            kit::ClearBackScreen();
            o.X = 200;
            o.Y = 200;
            o.Update(0, 0, -1000, -1000);
            EXPECT_EQ(kit::ReadPixel(200, 200), kColour[first + (age / 16) % 2]) << "kind " << kind << " age " << age;
        }
    }
}

TEST_F(PomeliTest, TheBackgroundsFollowTheScrollAtATwelfthAndAQuarter) {
    // Each background's pixel tells where it came from: the far one in red and green, the near one
    // in blue and green, with holes (black) in the near one where the far one shows through.
    Sheet("Graphic/mori_1.png", 860, 700,
          [](int x, int y) { return 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8; });
    Sheet("Graphic/mori_2.png", 1240, 700,
          [](int x, int y) { return x % 4 == 0 ? 0xFF000000u : 0xFF000000u | (y & 0xFF) << 8 | ((x & 0x7F) | 0x80); });
    for (double scroll : {0.0, -100.0, -1000.0, -1234.5}) {
        auto stage = Stage(10, {});
        stage->ScrollX = scroll;
        kit::ClearBackScreen();
        stage->DrawStage();
        const int far = static_cast<int>(scroll / 12), near = static_cast<int>(scroll * 0.25);
        for (int sx : {0, 3, 321, 639}) {
            const int sy = sx % 7 * 60;
            const int nx = sx - near, fx = sx - far, y = sy + 220;
            const int want = nx % 4 == 0 ? (fx & 0xFF) << 16 | (y & 0xFF) << 8 : (y & 0xFF) << 8 | ((nx & 0x7F) | 0x80);
            EXPECT_EQ(kit::ReadPixel(sx, sy), want) << "scroll " << scroll << " at " << sx << "," << sy;
        }
    }
}

TEST_F(PomeliTest, ThePauseIconIsAtTheTopRightAtOneAndAHalf) {
    Sheet("Graphic/stage.png", 144, 48, [](int x, int) { return x >= 96 ? 0xFF30A050u : 0xFF000000u; });
    auto stage = Stage(10, {});
    kit::ClearBackScreen();
    stage->Draw();
    // 48 pixels at 1.5: 72, centred at (608, 32) and cut by the screen's right edge.
    EXPECT_EQ(BoxOf(0x30A050), (Box{572, 0, 639, 67}));
}

// The pause button copies the frame as it stands when the button is read: the same stage played with
// the same mouse, only without the button, draws exactly it. The pause menu shows it half darkened.
TEST_F(PomeliTest, ThePauseImageIsTheFrameAtTheClickAndTheMenuShowsItHalfDark) {
    auto play = [&](bool click) {
        kit::SeedRandom(5);
        auto stage = Stage(10, {{5, 6, 1, 0}, {6, 6, 1, 0}, {7, 6, 1, 0}});
        mouse.Set(40, 40);
        SkipFadeIn(*stage);
        mouse.Set(600, 30);
        for (int i = 0; i < 5; ++i) Frame(*stage);
        mouse.Set(600, 30, click ? kit::kMouseLeft : 0);
        Frame(*stage);
        return stage;
    };
    auto played = play(false);
    ASSERT_EQ(played->State, GameMain::kPlay);
    std::vector<int> frame;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame.push_back(kit::ReadPixel(x, y));
    auto paused = play(true);
    ASSERT_EQ(paused->State, GameMain::kPause);
    mouse.Set(300, 300);
    Frame(*paused);
    // The bottom rows: nothing of the menu there, the fairy and its sparkles far off.
    int differ = 0;
    for (int y = 440; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int c = frame[size_t(y) * 640 + x];
            int dim = 0;
            for (int shift : {16, 8, 0})
                dim |= static_cast<int>(platform::raster::Div255((c >> shift & 0xFF) * 127)) << shift;
            differ += kit::ReadPixel(x, y) != dim;
        }
    EXPECT_EQ(differ, 0) << "pixels of the pause menu's bottom rows that are not the frame half darkened";
    kit::ClearBackScreen();
    kit::DrawImage(0, 0, paused->PauseImage, false);
    differ = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) differ += kit::ReadPixel(x, y) != frame[size_t(y) * 640 + x];
    EXPECT_EQ(differ, 0) << "pixels of the pause image that are not the frame at the click";
}

}  // namespace
