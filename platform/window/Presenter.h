// Shows 32-bit pixels in a window. Pixels of the client area's size are copied straight into the
// window's surface (one copy; see SurfacePresenter); any other size goes through one SDL streaming
// texture, stretched onto the whole client area with point filtering by SDL's software renderer,
// which then serves this presenter from there on. The texture takes the window surface's format
// where that lays pixels out as ours are, so SDL's blit onto the surface is a plain copy; rows go
// into the locked texture by platform/raster's row copy. Used by platform/device for the back
// buffer and by any other code that draws into memory of its own (the kit). Main thread; no SDL
// type at this edge.
//
//     platform::window::Presenter presenter(hwnd);
//     presenter.Show(pixels, 640, 480, 640 * 4, true);   // once a frame
//
// Pixels are rows of 32-bit values 0xAARRGGBB (X8R8G8B8: alpha is ignored), top row first; pitch is
// the distance in bytes from one row to the next (at least width * 4).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/window/SurfacePresenter.h"
#include "platform/window/Window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::window {

class Presenter {
public:
    // Presents into this window; nothing is made until the first Show.
    explicit Presenter(HWND window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Uploads width x height pixels and shows them; with verticalSync first waits for the next refresh
    // (paced to the display's rate). False, showing nothing, where the window is gone, the pixels are
    // empty (null or a size of 0), the pitch is short of a row, or no renderer can be made for the
    // window (a headless display). The caller's pixels are never changed. A new size makes a new texture.
    bool Show(const void* pixels, int width, int height, size_t pitch, bool verticalSync);
    // Whether this presenter still belongs to the window's current SDL window; a presenter that does
    // not is dropped and a new one made.
    bool Matches(HWND window) const;

private:
    void WaitForBlank();

    HWND hwnd_;
    SDL_Window* window_ = nullptr;
    SurfacePresenter direct_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    uint64_t nextBlank_ = 0;  // performance-counter time of the next refresh
    bool failed_ = false;
};

// Puts the window into desktop full screen (true) or back into a window (false); true when it already
// is; false where the window is gone or the switch is refused.
bool ApplyFullScreen(HWND window, bool fullScreen);

}  // namespace platform::window
