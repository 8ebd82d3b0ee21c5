// The surface presenter on SDL's offscreen video driver: pixels of the client area's size copied
// one to one into the window's surface, anything else refused so the caller presents another way.
#include <cstdint>
#include <vector>

#include "platform/window/SurfacePresenter.h"
#include "tests/platform/window/ShownWindow.h"

namespace w = platform::window;

namespace {

class SurfacePresenterTest : public window_test::ShownWindow {
protected:
    SurfacePresenterTest() : ShownWindow(4, 2) {}
};

TEST_F(SurfacePresenterTest, CopiesRowsByPitchOneToOne) {
    const uint32_t kPad = 0xFFFF00FFu;
    std::vector<uint32_t> pixels = {0xFF102030u, 0x00405060u, 0xFF708090u, 0xFFA0B0C0u, kPad, kPad,
                                    0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, kPad, kPad};
    const std::vector<uint32_t> before = pixels;
    w::SurfacePresenter presenter(hwnd);
    ASSERT_TRUE(presenter.Show(pixels.data(), 4, 2, 6 * 4));
    const uint32_t want[2][4] = {{0x102030, 0x405060, 0x708090, 0xA0B0C0}, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Shown(x, y), want[y][x]) << "at " << x << "," << y;
    EXPECT_EQ(pixels, before);
}

TEST_F(SurfacePresenterTest, RefusesOtherSizesEmptyPixelsAndAGoneWindow) {
    std::vector<uint32_t> pixels(16, 0xFF123456u);
    w::SurfacePresenter presenter(hwnd);
    EXPECT_FALSE(presenter.Show(pixels.data(), 2, 1, 8));  // smaller than the client area
    EXPECT_FALSE(presenter.Show(pixels.data(), 8, 2, 32));
    EXPECT_FALSE(presenter.Show(nullptr, 4, 2, 16));
    EXPECT_FALSE(presenter.Show(pixels.data(), 0, 2, 16));
    EXPECT_FALSE(presenter.Show(pixels.data(), 4, 2, 15));  // a pitch short of one row
    EXPECT_TRUE(presenter.Matches(hwnd));
    ASSERT_TRUE(presenter.Show(pixels.data(), 4, 2, 16));
    w::DestroyWindow(hwnd);
    EXPECT_FALSE(presenter.Matches(hwnd));
    EXPECT_FALSE(presenter.Show(pixels.data(), 4, 2, 16));
}

}  // namespace
