// The fixed-function states the renderer puts on the device: defaults, the nine blend modes,
// render targets, clearing and the pass-throughs.
#include "library/renderer/DirectXDraw9.h"

#include "library/Edition.h"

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

namespace {

// One state write of a blend mode: a render state, a texture-stage state, or no texture on a stage.
struct BlendWrite {
    enum Kind : uint8_t { Render, Stage, NoTexture } kind;
    uint8_t stage;
    uint32_t state;
    uint32_t value;
};
constexpr BlendWrite Rs(uint32_t state, uint32_t value) { return {BlendWrite::Render, 0, state, value}; }
constexpr BlendWrite Ts(uint8_t stage, uint32_t type, uint32_t value) {
    return {BlendWrite::Stage, stage, type, value};
}
constexpr BlendWrite NoTextureOn(uint8_t stage) { return {BlendWrite::NoTexture, stage, 0, 0}; }
constexpr BlendWrite ColorOp(uint8_t stage, uint32_t op) { return Ts(stage, dev::D3DTSS_COLOROP, op); }

// The blend table: each mode writes only the states it lists, in the order listed; the others keep
// what an earlier mode gave them (mode 3 after mode 4 keeps stage 1's blend with the texture factor).
constexpr BlendWrite kMode0[] = {
    ColorOp(0, dev::D3DTOP_MODULATE), ColorOp(1, dev::D3DTOP_MODULATE), Rs(dev::D3DRS_ALPHABLENDENABLE, 1),
    Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA), Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA)};
constexpr BlendWrite kMode1[] = {ColorOp(0, dev::D3DTOP_MODULATE), ColorOp(1, dev::D3DTOP_MODULATE),
                                 Rs(dev::D3DRS_ALPHABLENDENABLE, 1), Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE),
                                 Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA)};
constexpr BlendWrite kMode2[] = {
    ColorOp(0, dev::D3DTOP_MODULATE), ColorOp(1, dev::D3DTOP_MODULATE), Rs(dev::D3DRS_ALPHABLENDENABLE, 1),
    Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCCOLOR), Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO)};
constexpr BlendWrite kMode3[] = {ColorOp(0, dev::D3DTOP_MODULATE), Rs(dev::D3DRS_ALPHABLENDENABLE, 1),
                                 Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR),
                                 Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO),
                                 Rs(dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD)};
constexpr BlendWrite kMode4[] = {Rs(dev::D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu),
                                 NoTextureOn(1),
                                 ColorOp(0, dev::D3DTOP_MODULATE),
                                 Ts(0, dev::D3DTSS_COLORARG1, dev::D3DTA_TEXTURE),
                                 Ts(0, dev::D3DTSS_COLORARG2, dev::D3DTA_DIFFUSE),
                                 Ts(0, dev::D3DTSS_ALPHAOP, dev::D3DTOP_MODULATE),
                                 Ts(0, dev::D3DTSS_ALPHAARG1, dev::D3DTA_TEXTURE),
                                 Ts(0, dev::D3DTSS_ALPHAARG2, dev::D3DTA_DIFFUSE),
                                 Ts(1, dev::D3DTSS_COLORARG1, dev::D3DTA_CURRENT),
                                 Ts(1, dev::D3DTSS_COLORARG2, dev::D3DTA_TFACTOR),
                                 ColorOp(1, dev::D3DTOP_BLENDCURRENTALPHA),
                                 Ts(1, dev::D3DTSS_ALPHAARG1, dev::D3DTA_CURRENT),
                                 Ts(1, dev::D3DTSS_ALPHAOP, dev::D3DTOP_SELECTARG1),
                                 Rs(dev::D3DRS_ALPHABLENDENABLE, 1),
                                 Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO),
                                 Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR),
                                 Rs(dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD)};
constexpr BlendWrite kMode5[] = {
    ColorOp(0, dev::D3DTOP_SELECTARG2), ColorOp(1, dev::D3DTOP_MODULATE), Rs(dev::D3DRS_ALPHABLENDENABLE, 1),
    Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA), Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA)};
constexpr BlendWrite kMode6[] = {
    ColorOp(0, dev::D3DTOP_MODULATE), ColorOp(1, dev::D3DTOP_MODULATE), Rs(dev::D3DRS_SEPARATEALPHABLENDENABLE, 1),
    Rs(dev::D3DRS_SRCBLENDALPHA, dev::D3DBLEND_INVSRCCOLOR), Rs(dev::D3DRS_DESTBLENDALPHA, dev::D3DBLEND_INVSRCALPHA)};
constexpr BlendWrite kMode7[] = {ColorOp(0, dev::D3DTOP_MODULATE),
                                 ColorOp(1, dev::D3DTOP_MODULATE),
                                 Rs(dev::D3DRS_SEPARATEALPHABLENDENABLE, 0),
                                 Rs(dev::D3DRS_ALPHABLENDENABLE, 1),
                                 Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE),
                                 Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA)};
constexpr BlendWrite kMode8[] = {ColorOp(0, dev::D3DTOP_MODULATE), ColorOp(1, dev::D3DTOP_MODULATE),
                                 Rs(dev::D3DRS_ALPHABLENDENABLE, 1), Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCALPHA),
                                 Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_INVSRCALPHA)};
constexpr BlendWrite kModeOff[] = {ColorOp(0, dev::D3DTOP_MODULATE), ColorOp(1, dev::D3DTOP_MODULATE),
                                   Rs(dev::D3DRS_ALPHABLENDENABLE, 0), Rs(dev::D3DRS_DESTBLEND, dev::D3DBLEND_ZERO),
                                   Rs(dev::D3DRS_SRCBLEND, dev::D3DBLEND_ONE)};

struct BlendRow {
    const BlendWrite* writes;
    size_t count;
};
template <size_t N>
constexpr BlendRow Row(const BlendWrite (&w)[N]) {
    return {w, N};
}
constexpr BlendRow kBlendTable[edition::kBlendRows] = {Row(kMode0), Row(kMode1), Row(kMode2), Row(kMode3), Row(kMode4),
                                                       Row(kMode5), Row(kMode6), Row(kMode7), Row(kMode8)};
constexpr BlendRow kBlendOffRow = Row(kModeOff);

}  // namespace

// The edition's mode numbers select rows of the blend table (edition::Rules::blendModes); an edition
// without stage writes makes only the render-state writes of its rows.
int DirectXDraw9::SetBlendMode(int mode) {
    if (!device_) return 0;
    dev::Device& d = *device_;
    const unsigned m = static_cast<unsigned>(mode);
    const int row = m < edition::rules.blendModes.size() ? edition::rules.blendModes[m] : edition::kBlendOff;
    const BlendRow& r = row == edition::kBlendOff ? kBlendOffRow : kBlendTable[row];
    for (size_t i = 0; i < r.count; ++i) {
        const BlendWrite& w = r.writes[i];
        if constexpr (!edition::rules.blendStageWrites) {
            if (w.kind != BlendWrite::Render) continue;
        }
        switch (w.kind) {
        case BlendWrite::Render: d.SetRenderState(w.state, w.value); break;
        case BlendWrite::Stage: d.SetTextureStageState(w.stage, w.state, w.value); break;
        case BlendWrite::NoTexture: d.SetTexture(w.stage, nullptr); break;
        }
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
