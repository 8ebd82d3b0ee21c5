// Texture colours, pixel access through a locked system-memory copy, texture sizes and saving the
// back buffer or a texture as an image file.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "library/renderer/DirectXDraw9.h"
#include "platform/base/Text.h"
#include "platform/image/Image.h"

namespace dev = platform::device;

namespace {

// Writes a surface (or a rectangle of it) as an image file; a surface without alpha (the back
// buffer) is written opaque. The callers' results do not depend on it, so a file that cannot be
// written is said on stderr; the file is written beside its target, so an older one stays whole.
void SaveSurface(const char* path, int format, const std::shared_ptr<dev::DeviceSurface>& surface, const RECT* rect) {
    if (!path || !surface) return;
    dev::LockedRect locked;
    if (surface->LockRect(&locked, rect, dev::D3DLOCK_READONLY) != dev::D3D_OK) return;
    const dev::SurfaceDesc desc = surface->GetDesc();
    platform::image::Source source;
    source.pixels = static_cast<const uint32_t*>(locked.pBits);
    source.width = rect ? static_cast<unsigned>(rect->right - rect->left) : desc.Width;
    source.height = rect ? static_cast<unsigned>(rect->bottom - rect->top) : desc.Height;
    source.pitch = static_cast<size_t>(locked.Pitch);
    source.opaque = desc.Format == dev::D3DFMT_X8R8G8B8;
    errno = 0;
    const bool saved = platform::image::SaveFile(platform::base::SystemPathToUtf8(path),
                                                 platform::image::FileFormatFromNumber(format), source);
    const int error = errno;
    surface->UnlockRect();
    if (!saved)
        std::fprintf(stderr, "library: could not save %s (%s); an older file of that name is kept\n", path,
                     error ? std::strerror(error) : "the image could not be encoded");
}

}  // namespace

// Entry n when it holds a complete texture; an entry whose texture job has not finished is empty.
static TextureRecord* Loaded(DirectXDraw9& renderer, TextureNumber n) {
    TextureRecord* e = renderer.TextureEntry(n);
    return e && e->loaded.load(std::memory_order_acquire) ? e : nullptr;
}

ArgbColor DirectXDraw9::PackColor(int a, int r, int g, int b) {
    return (static_cast<ArgbColor>(a) & 0xFF) << 24 | (static_cast<ArgbColor>(r) & 0xFF) << 16 |
           (static_cast<ArgbColor>(g) & 0xFF) << 8 | (static_cast<ArgbColor>(b) & 0xFF);
}

ArgbColor DirectXDraw9::PackColorReserved(int, int, int, int) { return 0; }

int DirectXDraw9::SetTextureTint(TextureNumber n, ArgbColor color) {
    TextureRecord* e = TextureEntry(n);
    if (!e) return 1;
    for (auto& c : e->corners) c = color;
    return 0;
}

int DirectXDraw9::SetTextureOpacity(TextureNumber n, int alpha) {
    TextureRecord* e = TextureEntry(n);
    if (!e) return 1;
    for (auto& c : e->corners) c = (c & 0x00FFFFFFu) | (static_cast<ArgbColor>(alpha) & 0xFF) << 24;
    return 0;
}

int DirectXDraw9::PushTextureCornerColor(TextureNumber n, ArgbColor color) {
    TextureRecord* e = TextureEntry(n);
    if (!e) return 1;
    e->corners[3] = e->corners[2];
    e->corners[2] = e->corners[1];
    e->corners[1] = e->corners[0];
    e->corners[0] = color;
    return 0;
}

int DirectXDraw9::LockTexture(TextureNumber n, int x, int y, int w, int h) {
    TextureRecord* e = Loaded(*this, n);
    if (!e) return 1;
    if (w < 1) w = static_cast<int>(e->width);
    if (h < 1) h = static_cast<int>(e->height);
    RECT r;
    r.left = std::max(x, 0);
    r.top = std::max(y, 0);
    r.right = static_cast<int>(std::min<int64_t>(int64_t{r.left} + w, e->width));
    r.bottom = static_cast<int>(std::min<int64_t>(int64_t{r.top} + h, e->height));
    // A copy still locked from an earlier lock is dropped with its changes; a lock that fails below
    // leaves the entry unlocked.
    e->DropLockedCopy();
    if (!e->texture || !device_ || e->texture->GetSurfaceLevel(0, &e->level0) != dev::D3D_OK) return 2;
    const dev::SurfaceDesc desc = e->level0->GetDesc();
    if (device_->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, dev::D3DPOOL_SYSTEMMEM,
                                             &e->systemCopy) != dev::D3D_OK ||
        device_->GetRenderTargetData(e->level0, e->systemCopy) != dev::D3D_OK)
        return 2;
    dev::LockedRect locked;
    if (r.left >= r.right || r.top >= r.bottom || e->systemCopy->LockRect(&locked, &r, 0) != dev::D3D_OK) return 2;
    e->lockedPitch = locked.Pitch;
    e->lockedBits = locked.pBits;
    e->lockRect = r;
    e->locked = 1;
    return 0;
}

int DirectXDraw9::UnlockTexture(TextureNumber n) {
    TextureRecord* e = Loaded(*this, n);
    if (!e) return 1;
    if (e->systemCopy) {
        e->systemCopy->UnlockRect();
        if (e->changed) {
            if (e->level0 && device_) device_->UpdateSurface(e->systemCopy, nullptr, e->level0, nullptr);
            e->changed = 0;
            BackupTargetTexture(n, 0);
        }
    }
    e->DropLockedCopy();
    return 0;
}

// The pixel at (x, y) of the locked rectangle; false outside it.
static bool LockedPixel(const TextureRecord& e, int x, int y, ArgbColor* out) {
    const int w = e.lockRect.right - e.lockRect.left, h = e.lockRect.bottom - e.lockRect.top;
    if (!e.lockedBits || x < 0 || y < 0 || x >= w || y >= h) return false;
    *out = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(e.lockedBits) +
                                             static_cast<size_t>(y) * e.lockedPitch)[x];
    return true;
}

ArgbColor DirectXDraw9::GetTexturePixel(TextureNumber n, int x, int y) {
    TextureRecord* e = Loaded(*this, n);
    if (!e) return 1;
    ArgbColor pixel = 0;
    if (e->locked) {
        // Outside the locked rectangle: 0, nothing read.
        LockedPixel(*e, x, y, &pixel);
        return pixel;
    }
    // A failed temporary lock reads nothing and gives 0.
    if (LockTexture(n, x, y, 1, 1) == 0) LockedPixel(*e, 0, 0, &pixel);
    UnlockTexture(n);
    return pixel;
}

// Scans the locked rectangle's first w x h pixels row by row; visit returns true to stop.
template <typename Visit>
static void ScanLocked(TextureRecord& e, int w, int h, Visit visit) {
    if (!e.lockedBits || w < 1 || h < 1) return;
    w = std::min(w, static_cast<int>(e.lockRect.right - e.lockRect.left));
    h = std::min(h, static_cast<int>(e.lockRect.bottom - e.lockRect.top));
    for (int row = 0; row < h; ++row) {
        auto* p =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(e.lockedBits) + static_cast<size_t>(row) * e.lockedPitch);
        for (int col = 0; col < w; ++col)
            if (visit(p[col], row * w + col)) return;
    }
}

int DirectXDraw9::ReplaceTextureColor(TextureNumber n, ArgbColor from, ArgbColor to, int x, int y, int w, int h) {
    TextureRecord* e = Loaded(*this, n);
    if (!e) return 1;
    const bool temporary = !e->locked;
    int replaced = 0;
    if (!temporary || LockTexture(n, x, y, w, h) == 0) {
        ScanLocked(*e, w, h, [&](uint32_t& p, int) {
            if (p == from) {
                p = to;
                ++replaced;
            }
            return false;
        });
        if (replaced > 0) e->changed = 1;
    }
    if (temporary) UnlockTexture(n);
    return replaced;
}

int DirectXDraw9::FindTextureColor(TextureNumber n, ArgbColor color, int x, int y, int w, int h) {
    TextureRecord* e = Loaded(*this, n);
    if (!e) return 1;
    if (w < 1) w = static_cast<int>(e->width) - x;
    if (h < 1) h = static_cast<int>(e->height) - y;
    const bool temporary = !e->locked;
    int position = 0;
    if (!temporary || LockTexture(n, x, y, w, h) == 0)
        ScanLocked(*e, w, h, [&](uint32_t& p, int index) {
            if (p != color) return false;
            position = index + 1;
            return true;
        });
    if (temporary) UnlockTexture(n);
    return position;
}

int DirectXDraw9::CountTextureColor(TextureNumber n, ArgbColor color, int x, int y, int w, int h) {
    TextureRecord* e = Loaded(*this, n);
    if (!e) return 1;
    const bool temporary = !e->locked;
    int count = 0;
    if (!temporary || LockTexture(n, x, y, w, h) == 0)
        ScanLocked(*e, w, h, [&](uint32_t& p, int) {
            count += p == color;
            return false;
        });
    if (temporary) UnlockTexture(n);
    return count;
}

int DirectXDraw9::GetTextureWidth(TextureNumber n) {
    const TextureRecord* e = Loaded(*this, n);
    return e ? static_cast<int>(e->width) : 0;
}

int DirectXDraw9::GetTextureHeight(TextureNumber n) {
    const TextureRecord* e = Loaded(*this, n);
    return e ? static_cast<int>(e->height) : 0;
}

int DirectXDraw9::SaveScreenshot(const char* path, ScreenshotFormat format) {
    SaveSurface(path, format, backBuffer_, nullptr);
    return 0;
}

int DirectXDraw9::SaveTexture(const char* path, TextureNumber n, ScreenshotFormat format) {
    TextureRecord* e = Loaded(*this, n);
    if (!e) return 1;
    if (e->locked) {
        // The texture itself, not the copy: changes not yet unlocked are not in the file.
        SaveSurface(path, format, e->level0, &e->lockRect);
        return 0;
    }
    LockTexture(n, 0, 0, 0, 0);
    SaveSurface(path, format, e->level0, nullptr);
    UnlockTexture(n);
    return 0;
}
