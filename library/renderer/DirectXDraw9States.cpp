// The fixed-function states the renderer puts on the device: defaults, the nine blend modes,
// render targets, clearing and the pass-throughs.
#include "library/renderer/DirectXDraw9.h"

namespace dev = platform::device;

int DirectXDraw9::InitializeRenderStates() {
    if (!device_) return 0;
    dev::Device& d = *device_;
    d.SetTextureStageState(0, dev::D3DTSS_COLOROP, dev::D3DTOP_MODULATE);
    d.SetTextureStageState(0, dev::D3DTSS_COLORARG2, dev::D3DTA_DIFFUSE);
    d.SetTextureStageState(0, dev::D3DTSS_COLORARG1, dev::D3DTA_TEXTURE);
    d.SetTextureStageState(0, dev::D3DTSS_ALPHAOP, dev::D3DTOP_MODULATE);
    d.SetTextureStageState(0, dev::D3DTSS_ALPHAARG2, dev::D3DTA_DIFFUSE);
    d.SetTextureStageState(0, dev::D3DTSS_ALPHAARG1, dev::D3DTA_TEXTURE);
    d.SetRenderState(dev::D3DRS_ZFUNC, dev::D3DCMP_ALWAYS);
    d.SetRenderState(dev::D3DRS_ZENABLE, dev::D3DZB_TRUE);
    d.SetRenderState(dev::D3DRS_ZWRITEENABLE, 1);
    d.SetRenderState(dev::D3DRS_CULLMODE, dev::D3DCULL_NONE);
    d.SetRenderState(dev::D3DRS_LIGHTING, 0);
    return SetBlendMode(0);
}

// Each mode writes only the states it lists, in the order listed; the others keep what an
// earlier mode gave them (mode 3 after mode 4 keeps stage 1's blend with the texture factor).
int DirectXDraw9::SetBlendMode(int mode) {
    if (!device_) return 0;
    dev::Device& d = *device_;
    auto stage0 = [&](uint32_t op) { d.SetTextureStageState(0, dev::D3DTSS_COLOROP, op); };
    auto stage1 = [&](uint32_t op) { d.SetTextureStageState(1, dev::D3DTSS_COLOROP, op); };
    auto rs = [&](uint32_t s, uint32_t v) { d.SetRenderState(s, v); };
    switch (static_cast<unsigned>(mode)) {
        case 0:
            stage0(dev::D3DTOP_MODULATE);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA);
            break;
        case 1:
            stage0(dev::D3DTOP_MODULATE);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA);
            break;
        case 2:
            stage0(dev::D3DTOP_MODULATE);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCCOLOR);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO);
            break;
        case 3:
            stage0(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO);
            rs(dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD);
            break;
        case 4:
            rs(dev::D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
            d.SetTexture(1, nullptr);
            stage0(dev::D3DTOP_MODULATE);
            d.SetTextureStageState(0, dev::D3DTSS_COLORARG1, dev::D3DTA_TEXTURE);
            d.SetTextureStageState(0, dev::D3DTSS_COLORARG2, dev::D3DTA_DIFFUSE);
            d.SetTextureStageState(0, dev::D3DTSS_ALPHAOP, dev::D3DTOP_MODULATE);
            d.SetTextureStageState(0, dev::D3DTSS_ALPHAARG1, dev::D3DTA_TEXTURE);
            d.SetTextureStageState(0, dev::D3DTSS_ALPHAARG2, dev::D3DTA_DIFFUSE);
            d.SetTextureStageState(1, dev::D3DTSS_COLORARG1, dev::D3DTA_CURRENT);
            d.SetTextureStageState(1, dev::D3DTSS_COLORARG2, dev::D3DTA_TFACTOR);
            stage1(dev::D3DTOP_BLENDCURRENTALPHA);
            d.SetTextureStageState(1, dev::D3DTSS_ALPHAARG1, dev::D3DTA_CURRENT);
            d.SetTextureStageState(1, dev::D3DTSS_ALPHAOP, dev::D3DTOP_SELECTARG1);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR);
            rs(dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD);
            break;
        case 5:
            stage0(dev::D3DTOP_SELECTARG2);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA);
            break;
        case 6:
            stage0(dev::D3DTOP_MODULATE);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_SEPARATEALPHABLENDENABLE, 1);
            rs(dev::D3DRS_SRCBLENDALPHA, dev::D3DBLEND_INVSRCCOLOR);
            rs(dev::D3DRS_DESTBLENDALPHA, dev::D3DBLEND_INVSRCALPHA);
            break;
        case 7:
            stage0(dev::D3DTOP_MODULATE);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_SEPARATEALPHABLENDENABLE, 0);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA);
            break;
        case 8:
            stage0(dev::D3DTOP_MODULATE);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_ALPHABLENDENABLE, 1);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCALPHA);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_INVSRCALPHA);
            break;
        default:
            stage0(dev::D3DTOP_MODULATE);
            stage1(dev::D3DTOP_MODULATE);
            rs(dev::D3DRS_ALPHABLENDENABLE, 0);
            rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_ZERO);
            rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ONE);
            break;
    }
    return 0;
}

int DirectXDraw9::RenderToTexture(TextureNumber n) {
    TextureRecord* e = TextureEntry(n);
    if (!e || !e->loaded.load(std::memory_order_acquire) || !e->texture || !device_) return 1;
    e->level0.reset();
    e->texture->GetSurfaceLevel(0, &e->level0);
    // No depth surface is asked for: the device is made without a depth buffer, so the request
    // could only fail. The entry records that it has none.
    e->depth.reset();
    device_->SetRenderTarget(0, e->level0);
    device_->SetDepthStencilSurface(nullptr);
    if (!targetIsScreen_) BackupTargetTexture(targetTexture_, 0);
    targetTexture_ = n;
    targetIsScreen_ = 0;
    return 0;
}

int DirectXDraw9::RenderToScreen() {
    if (device_ && backBuffer_) {
        device_->SetRenderTarget(0, backBuffer_);
        device_->SetDepthStencilSurface(screenDepth_);
    }
    if (!targetIsScreen_) BackupTargetTexture(targetTexture_, 0);
    targetIsScreen_ = 1;
    return 0;
}

int DirectXDraw9::ClearTarget(ArgbColor colour) {
    if (device_) device_->Clear(0, nullptr, dev::D3DCLEAR_TARGET, colour, 1.0f, 0);
    clearCount_.fetch_add(1);
    return 0;
}

int DirectXDraw9::GetClearCount() { return clearCount_.load(); }

int DirectXDraw9::SetValueMapping(int mode) {
    valueMapping_ = mode == 1 ? &DirectXDraw9::MapValueToZero : &DirectXDraw9::MapValueUnchanged;
    return 0;
}

int DirectXDraw9::MapValueToZero(int) { return 0; }
int DirectXDraw9::MapValueUnchanged(int x) { return x; }

dev::Device* DirectXDraw9::GetDevice() { return device_.get(); }

int DirectXDraw9::SetRenderState(uint32_t state, uint32_t value) {
    return device_ ? device_->SetRenderState(state, value) : static_cast<int>(dev::D3DERR_INVALIDCALL);
}

int DirectXDraw9::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    return device_ ? device_->SetTextureStageState(stage, type, value) : static_cast<int>(dev::D3DERR_INVALIDCALL);
}
