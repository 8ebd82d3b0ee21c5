#include <SDL.h>

#include "platform/window/NativeAccess.h"
#include "platform/window/Presenter.h"
#include "platform/raster/Raster.h"
#include "platform/window/WindowState.h"

namespace platform::window {

Presenter::Presenter(HWND window) : hwnd_(window), window_(SdlWindowOf(window)), direct_(window) {}

Presenter::~Presenter() {
    // A window destroyed before its device takes its renderer with it; only a live window's
    // renderer is destroyed here.
    if (!Matches(hwnd_)) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Presenter::Matches(HWND window) const { return window == hwnd_ && window_ && SdlWindowOf(window) == window_; }

// The software renderer cannot wait for the vertical blank; a present asked to wait for it is
// paced to the display's refresh rate instead (at most one refresh period of sleep).
void Presenter::WaitForBlank() {
    SDL_DisplayMode mode;
    int hz = 60;
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    uint64_t freq = SDL_GetPerformanceFrequency(), period = freq / static_cast<uint64_t>(hz);
    uint64_t now = SDL_GetPerformanceCounter();
    if (nextBlank_ > now && nextBlank_ - now <= period) {
        SDL_Delay(static_cast<uint32_t>((nextBlank_ - now) * 1000 / freq));
        while (SDL_GetPerformanceCounter() < nextBlank_) {
        }
        now = nextBlank_;
    }
    nextBlank_ = now + period;
}

bool Presenter::Show(const void* pixels, int width, int height, size_t pitch, bool verticalSync) {
    if (verticalSync) WaitForBlank();
    if (failed_ || !Matches(hwnd_) || !pixels || width <= 0 || height <= 0) return false;
    if (pitch < static_cast<size_t>(width) * 4) return false;
    // One copy where the window's surface has the pixels' size; the renderer, once made for a
    // stretch, keeps the window's surface from then on.
    if (!renderer_ && direct_.Show(pixels, width, height, pitch)) return true;
    if (!renderer_) {
        // SDL's software renderer: a GPU renderer would make SDL re-create the window (a new native
        // window under the same handle), and a headless display has no GPU. Its framebuffer stays
        // plain memory, with no GPU texture standing in for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            failed_ = true;  // headless display without a framebuffer: keep the back buffer only
            return false;
        }
    }
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
        if (texture_) SDL_DestroyTexture(texture_);
        // The window surface's own format where it lays pixels out as ours are (alpha, if any, in
        // the top byte), so the renderer's blit onto it is a plain copy rather than a conversion.
        uint32_t format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            const uint32_t f = surface->format->format;
            if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) format = f;
        }
        texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) return false;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = width;
        textureHeight_ = height;
    }
    // Rows copied by the raster's own loop: the C library's copy of a whole row runs many times
    // slower when source and destination lie a few bytes apart modulo the page size, as a back
    // buffer and SDL's texture do.
    void* locked = nullptr;
    int lockedPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &locked, &lockedPitch) != 0) return false;
    for (int y = 0; y < height; ++y)
        raster::CopyRow(
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<size_t>(y) * lockedPitch),
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch), width);
    SDL_UnlockTexture(texture_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
}

bool ApplyFullScreen(HWND window, bool fullScreen) {
    SDL_Window* w = SdlWindowOf(window);
    if (!w) return false;
    bool now = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (now == fullScreen) return true;
    if (SDL_SetWindowFullscreen(w, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // SDL ignores border and size changes while full screen and brings back the state from before
    // it: the window is placed again as its style and rectangle now say.
    if (!fullScreen) {
        if (NativeWindow* n = Live(window)) PlaceWindow(n);
    }
    return true;
}

}  // namespace platform::window
