#include "platform/device/Device.h"

namespace platform::device {

DeviceSurface::DeviceSurface(const SurfaceDesc& desc, raster::Format format)
    : desc_(desc), pixels_(static_cast<int>(desc.Width), static_cast<int>(desc.Height), format) {}

HRESULT DeviceSurface::LockRect(LockedRect* out, const RECT* rect, uint32_t) {
    if (!out || locked_ || pixels_.Empty()) return D3DERR_INVALIDCALL;
    RECT r{0, 0, pixels_.Width(), pixels_.Height()};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > r.right || rect->bottom > r.bottom ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        r = *rect;
    }
    out->Pitch = static_cast<int>(pixels_.Pitch());
    out->pBits = pixels_.Row(r.top) + r.left;
    locked_ = true;
    return D3D_OK;
}

HRESULT DeviceSurface::UnlockRect() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    return D3D_OK;
}

HRESULT Texture::GetSurfaceLevel(unsigned level, std::shared_ptr<DeviceSurface>* out) const {
    if (level != 0 || !out) return D3DERR_INVALIDCALL;
    *out = level0_;
    return D3D_OK;
}

HRESULT Texture::GetLevelDesc(unsigned level, SurfaceDesc* out) const {
    if (level != 0 || !out) return D3DERR_INVALIDCALL;
    *out = level0_->GetDesc();
    return D3D_OK;
}

}  // namespace platform::device
