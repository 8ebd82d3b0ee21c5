#include <SDL.h>

#include "platform/raster/Raster.h"
#include "platform/window/NativeAccess.h"
#include "platform/window/SurfacePresenter.h"

namespace platform::window {

SurfacePresenter::SurfacePresenter(HWND window) : hwnd_(window), window_(SdlWindowOf(window)) {}

bool SurfacePresenter::Matches(HWND window) const {
    return window == hwnd_ && window_ && SdlWindowOf(window) == window_;
}

bool SurfacePresenter::Show(const void* pixels, int width, int height, size_t pitch) {
    if (!Matches(hwnd_) || !pixels || width <= 0 || height <= 0) return false;
    if (pitch < static_cast<size_t>(width) * 4) return false;
    // The window system's own framebuffer, not a texture standing in for it. Asked again every time:
    // SDL makes a new surface after the window changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != width || surface->h != height) return false;
    const uint32_t f = surface->format->format;
    if (f != SDL_PIXELFORMAT_RGB888 && f != SDL_PIXELFORMAT_ARGB8888) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // An ARGB surface gets opaque alpha whatever the pixels' top byte holds. Rows go by the raster's
    // row copy: the C library's copy of a row runs many times slower where source and destination
    // lie a few bytes apart modulo the page size.
    const uint32_t alpha = f == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u;
    for (int y = 0; y < height; ++y)
        raster::CopyRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    static_cast<size_t>(y) * surface->pitch),
                        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch), width,
                        alpha);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurface(window_) == 0;
}

}  // namespace platform::window
