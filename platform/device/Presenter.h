// Shows a back buffer in a window: one SDL streaming texture, stretched onto the whole client area
// with point filtering. Internal to platform/device; main thread.
#pragma once
#include "platform/raster/Surface.h"
#include "platform/window/Window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::device {

class Presenter {
public:
    explicit Presenter(platform::window::HWND window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Uploads and shows the pixels. Does nothing (and reports false) where the window is gone or no
    // renderer can be made for it; the caller's pixels are never changed.
    bool Show(const raster::Surface& pixels, bool verticalSync);
    // Whether this presenter still belongs to the window's current SDL window.
    bool Matches(platform::window::HWND window) const;

private:
    platform::window::HWND hwnd_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    int vsync_ = -1;
    bool failed_ = false;
};

// Puts the window into desktop full screen or back into a window; false where that is refused.
bool ApplyFullScreen(platform::window::HWND window, bool fullScreen);

}  // namespace platform::device
