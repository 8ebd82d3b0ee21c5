// Shows 32-bit pixels of exactly the window's client size by one copy straight into the window's
// own surface: no texture and no renderer between, nothing stretched. For a window of fixed size
// that draws into memory of its own (the kit); a window whose pixels differ in size from its client
// area uses Presenter. Main thread; no SDL type at this edge.
//
//     platform::window::SurfacePresenter presenter(hwnd);
//     if (!presenter.Show(pixels, 640, 480, 640 * 4)) { /* present another way */ }
//
// Pixels are rows of 32-bit values 0xAARRGGBB (X8R8G8B8: alpha is ignored), top row first; pitch is
// the distance in bytes from one row to the next (at least width * 4).
#pragma once
#include <cstddef>

#include "platform/window/Window.h"

struct SDL_Window;

namespace platform::window {

class SurfacePresenter {
public:
    // Presents into this window; nothing is made until the first Show.
    explicit SurfacePresenter(HWND window);
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // Copies width x height pixels into the window's surface and shows them. False, showing nothing,
    // where the window is gone, the pixels are empty (null or a size of 0), the pitch is short of a
    // row, the window's surface is not width x height or keeps its pixels in another layout than
    // ours, or the display refuses the update. The caller's pixels are never changed.
    bool Show(const void* pixels, int width, int height, size_t pitch);
    // Whether this presenter still belongs to the window's current SDL window.
    bool Matches(HWND window) const;

private:
    HWND hwnd_;
    SDL_Window* window_ = nullptr;
};

}  // namespace platform::window
