// Shows a back buffer in a window: one SDL streaming texture, stretched onto the whole client area
// with point filtering. Internal to platform/device; main thread.
#pragma once
#include <cstdint>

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

    // Uploads and shows the pixels; with verticalSync first waits for the next refresh. Does nothing (and reports false) where the window is gone or no
    // renderer can be made for it; the caller's pixels are never changed.
    bool Show(const raster::Surface& pixels, bool verticalSync);
    // Whether this presenter still belongs to the window's current SDL window.
    bool Matches(platform::window::HWND window) const;

private:
    void WaitForBlank();

    platform::window::HWND hwnd_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    uint64_t nextBlank_ = 0;  // performance-counter time of the next refresh
    bool failed_ = false;
};

// Puts the window into desktop full screen or back into a window; false where that is refused.
bool ApplyFullScreen(platform::window::HWND window, bool fullScreen);

}  // namespace platform::device
