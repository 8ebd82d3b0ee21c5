// The presenter on SDL's offscreen video driver: what it shows is read back from the window's surface.
#include "platform/window/Presenter.h"

#include <cstdint>
#include <vector>

#include "tests/platform/window/ShownWindow.h"

namespace w = platform::window;

namespace {

class PresenterTest : public window_test::ShownWindow {
protected:
    PresenterTest() : ShownWindow(8, 4) {}  // client area twice the pixels' size
};

TEST_F(PresenterTest, ShowsRowsByPitchStretchedOntoTheClientArea) {
    // 4x2 pixels in rows of 6 values: the two values past each row must never be shown.
    const uint32_t kPad = 0xFFFF00FFu;
    std::vector<uint32_t> pixels = {0xFF102030u, 0x00405060u, 0xFF708090u, 0xFFA0B0C0u, kPad, kPad,
                                    0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, kPad, kPad};
    w::Presenter presenter(hwnd);
    ASSERT_TRUE(presenter.Show(pixels.data(), 4, 2, 6 * 4, false));
    const uint32_t want[2][4] = {{0x102030, 0x405060, 0x708090, 0xA0B0C0}, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(Shown(x, y), want[y / 2][x / 2]) << "at " << x << "," << y;
}

// Pixels of the client area's size are copied one to one; a later size that must be stretched is,
// and the client area's size shows one to one again after it.
TEST_F(PresenterTest, ShowsEachSizeOneToOneOrStretched) {
    std::vector<uint32_t> full(8 * 4),
        half = {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu, 0xFFDDEEFFu, 0xFF012345u, 0xFF6789ABu, 0xFFCDEF01u};
    for (int i = 0; i < 8 * 4; ++i)
        full[i] = (i % 3 ? 0x00000000u : 0xFF000000u) | static_cast<uint32_t>(i) * 0x050709u;
    auto expectFull = [&](const char* when) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(Shown(x, y), full[y * 8 + x] & 0xFFFFFFu) << when << " at " << x << "," << y;
    };
    w::Presenter presenter(hwnd);
    ASSERT_TRUE(presenter.Show(full.data(), 8, 4, 8 * 4, false));
    expectFull("first");
    ASSERT_TRUE(presenter.Show(half.data(), 4, 2, 4 * 4, false));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Shown(x, y), half[y / 2 * 4 + x / 2] & 0xFFFFFFu) << "stretched at " << x << "," << y;
    ASSERT_TRUE(presenter.Show(full.data(), 8, 4, 8 * 4, false));
    expectFull("again");
}

TEST_F(PresenterTest, RefusesEmptyPixelsAndAGoneWindow) {
    uint32_t one = 0xFF123456u;
    w::Presenter presenter(hwnd);
    EXPECT_FALSE(presenter.Show(nullptr, 1, 1, 4, false));
    EXPECT_FALSE(presenter.Show(&one, 0, 1, 4, false));
    EXPECT_FALSE(presenter.Show(&one, 1, 0, 4, false));
    EXPECT_FALSE(presenter.Show(&one, 1, 1, 3, false));  // a pitch short of one row
    EXPECT_TRUE(presenter.Matches(hwnd));
    ASSERT_TRUE(presenter.Show(&one, 1, 1, 4, false));
    w::DestroyWindow(hwnd);
    EXPECT_FALSE(presenter.Matches(hwnd));
    EXPECT_FALSE(presenter.Show(&one, 1, 1, 4, false));
}

}  // namespace
