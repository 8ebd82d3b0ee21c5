#include "platform/device/Device.h"

#include <new>

#include "platform/device/Seams.h"
#include "platform/window/NativeAccess.h"

namespace platform::device {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

bool FormatOf(uint32_t format, raster::Format* out) {
    if (format == D3DFMT_A8R8G8B8) *out = raster::Format::A8R8G8B8;
    else if (format == D3DFMT_X8R8G8B8) *out = raster::Format::X8R8G8B8;
    else return false;
    return true;
}

bool SizeOk(uint32_t w, uint32_t h) {
    return w >= 1 && h >= 1 && w <= static_cast<uint32_t>(raster::Surface::kMaxSide) &&
           h <= static_cast<uint32_t>(raster::Surface::kMaxSide);
}

HRESULT MakeSurface(uint32_t w, uint32_t h, uint32_t format, uint32_t usage, uint32_t pool,
                    std::shared_ptr<DeviceSurface>* out) {
    raster::Format f;
    if (!out || !SizeOk(w, h) || !FormatOf(format, &f)) return D3DERR_INVALIDCALL;
    try {
        *out = std::make_shared<DeviceSurface>(SurfaceDesc{format, usage, pool, w, h}, f);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

}  // namespace

Device::~Device() = default;

CreationParameters Device::GetCreationParameters() const {
    Lock lock(mutex_);
    return creation_;
}

PresentParameters Device::GetPresentParameters() const {
    Lock lock(mutex_);
    return params_;
}

// The back buffer's size: the given one, or in a window with 0 x 0 the focus window's client area.
HRESULT Device::SizeBackBuffer(PresentParameters* p) {
    // Back in a window, the window leaves full screen first: until then its client area is still
    // the desktop's size.
    if (p->Windowed) platform::window::ApplyFullScreen(creation_.hFocusWindow, false);
    if (p->Windowed && (p->BackBufferWidth == 0 || p->BackBufferHeight == 0)) {
        RECT rc;
        HWND w = p->hDeviceWindow ? p->hDeviceWindow : creation_.hFocusWindow;
        if (!platform::window::GetClientRect(w, &rc)) return D3DERR_INVALIDCALL;
        if (p->BackBufferWidth == 0) p->BackBufferWidth = static_cast<uint32_t>(rc.right - rc.left);
        if (p->BackBufferHeight == 0) p->BackBufferHeight = static_cast<uint32_t>(rc.bottom - rc.top);
    }
    if (p->BackBufferFormat == D3DFMT_UNKNOWN) p->BackBufferFormat = D3DFMT_X8R8G8B8;  // the desktop's
    if (p->BackBufferCount == 0) p->BackBufferCount = 1;
    std::shared_ptr<DeviceSurface> bb;
    HRESULT hr = MakeSurface(p->BackBufferWidth, p->BackBufferHeight, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                             D3DPOOL_DEFAULT, &bb);
    if (hr != D3D_OK) return hr;
    p->BackBufferFormat = D3DFMT_X8R8G8B8;
    params_ = *p;
    backBuffer_ = bb;
    target_ = bb;
    platform::window::ApplyFullScreen(creation_.hFocusWindow, !p->Windowed);
    return D3D_OK;
}

void Device::DefaultStates() {
    renderStates_.fill(0);
    renderStates_[D3DRS_ZENABLE] = params_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    renderStates_[8] = 3;  // fill mode solid
    renderStates_[9] = 2;  // Gouraud shading
    renderStates_[D3DRS_ZWRITEENABLE] = 1;
    renderStates_[16] = 1;  // last pixel
    renderStates_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    renderStates_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
    renderStates_[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    renderStates_[25] = D3DCMP_ALWAYS;  // alpha function
    renderStates_[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    renderStates_[D3DRS_LIGHTING] = 1;
    renderStates_[168] = 0xF;  // colour write enable
    renderStates_[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    renderStates_[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    renderStates_[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    renderStates_[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
    for (uint32_t i = 0; i < kStageCount; ++i) {
        auto& s = stageStates_[i];
        s.fill(0);
        s[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        s[D3DTSS_TEXCOORDINDEX] = i;
    }
    for (auto& s : samplerStates_) {
        s.fill(0);
        s[D3DSAMP_ADDRESSU] = s[D3DSAMP_ADDRESSV] = s[3] = D3DTADDRESS_WRAP;
        s[D3DSAMP_MAGFILTER] = s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        s[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        s[10] = 1;  // max anisotropy
    }
    for (auto& t : textures_) t.reset();
    fvf_ = 0;
}

raster::State Device::BuildState() const {
    raster::State s;
    for (int i = 0; i < 2; ++i) {
        const auto& st = stageStates_[i];
        raster::TextureStage& t = s.stages[i];
        t.colorOp = st[D3DTSS_COLOROP];
        t.colorArg1 = st[D3DTSS_COLORARG1];
        t.colorArg2 = st[D3DTSS_COLORARG2];
        t.alphaOp = st[D3DTSS_ALPHAOP];
        t.alphaArg1 = st[D3DTSS_ALPHAARG1];
        t.alphaArg2 = st[D3DTSS_ALPHAARG2];
        t.texture = textures_[i] ? &textures_[i]->Level0().Pixels() : nullptr;
    }
    s.alphaBlend = renderStates_[D3DRS_ALPHABLENDENABLE] != 0;
    s.srcBlend = renderStates_[D3DRS_SRCBLEND];
    s.destBlend = renderStates_[D3DRS_DESTBLEND];
    s.blendOp = renderStates_[D3DRS_BLENDOP];
    s.separateAlpha = renderStates_[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
    s.srcBlendAlpha = renderStates_[D3DRS_SRCBLENDALPHA];
    s.destBlendAlpha = renderStates_[D3DRS_DESTBLENDALPHA];
    s.blendOpAlpha = renderStates_[D3DRS_BLENDOPALPHA];
    s.textureFactor = renderStates_[D3DRS_TEXTUREFACTOR];
    return s;
}

HRESULT Device::TestCooperativeLevel() {
    Lock lock(mutex_);
    HRESULT forced;
    if (seam::Take(seam::Kind::CooperativeLevel, &forced)) return forced;
    return lost_ ? D3DERR_DEVICENOTRESET : D3D_OK;
}

HRESULT Device::Reset(PresentParameters* params) {
    Lock lock(mutex_);
    if (!params) return D3DERR_INVALIDCALL;
    HRESULT forced;
    if (seam::Take(seam::Kind::Reset, &forced)) return forced;
    PresentParameters p = *params;
    HRESULT hr = SizeBackBuffer(&p);
    if (hr != D3D_OK) return hr;
    *params = p;
    DefaultStates();
    inScene_ = false;
    lost_ = false;
    return D3D_OK;
}

HRESULT Device::Present(const RECT* src, const RECT* dst, HWND overrideWindow, const void* dirty) {
    Lock lock(mutex_);
    if (src || dst || overrideWindow || dirty) return D3DERR_INVALIDCALL;
    HRESULT forced;
    if (seam::Take(seam::Kind::Present, &forced)) {
        if (forced == D3DERR_DEVICELOST) lost_ = true;
        return forced;
    }
    if (lost_) return D3DERR_DEVICELOST;
    seam::CountPresent();
    HWND w = params_.hDeviceWindow ? params_.hDeviceWindow : creation_.hFocusWindow;
    if (presenter_ && !presenter_->Matches(w)) presenter_.reset();
    if (!presenter_) presenter_ = std::make_unique<platform::window::Presenter>(w);
    bool vsync = params_.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
    const raster::Surface& pixels = backBuffer_->Pixels();
    presenter_->Show(pixels.Data(), pixels.Width(), pixels.Height(), pixels.Pitch(), vsync);
    return D3D_OK;
}

HRESULT Device::BeginScene() {
    Lock lock(mutex_);
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene() {
    Lock lock(mutex_);
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

HRESULT Device::Clear(uint32_t count, const RECT* rects, uint32_t flags, uint32_t argb, float, uint32_t) {
    Lock lock(mutex_);
    if (count > 0 && !rects) return D3DERR_INVALIDCALL;
    if (!(flags & D3DCLEAR_TARGET) || !target_) return D3D_OK;
    raster::Surface& t = target_->Pixels();
    if (count == 0) {
        raster::Fill(t, argb);
        return D3D_OK;
    }
    for (uint32_t i = 0; i < count; ++i) {
        raster::Rect r{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
        raster::Fill(t, argb, &r);
    }
    return D3D_OK;
}

HRESULT Device::SetRenderState(uint32_t state, uint32_t value) {
    Lock lock(mutex_);
    if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    renderStates_[state] = value;
    return D3D_OK;
}

HRESULT Device::GetRenderState(uint32_t state, uint32_t* value) {
    Lock lock(mutex_);
    if (state >= kRenderStateCount || !value) return D3DERR_INVALIDCALL;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT Device::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    Lock lock(mutex_);
    if (stage >= kStageCount || type >= kStageStateCount) return D3DERR_INVALIDCALL;
    stageStates_[stage][type] = value;
    return D3D_OK;
}

HRESULT Device::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) {
    Lock lock(mutex_);
    if (stage >= kStageCount || type >= kStageStateCount || !value) return D3DERR_INVALIDCALL;
    *value = stageStates_[stage][type];
    return D3D_OK;
}

HRESULT Device::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
    Lock lock(mutex_);
    if (sampler >= kSamplerCount || type >= kSamplerStateCount) return D3DERR_INVALIDCALL;
    samplerStates_[sampler][type] = value;
    return D3D_OK;
}

HRESULT Device::GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value) {
    Lock lock(mutex_);
    if (sampler >= kSamplerCount || type >= kSamplerStateCount || !value) return D3DERR_INVALIDCALL;
    *value = samplerStates_[sampler][type];
    return D3D_OK;
}

HRESULT Device::SetTexture(uint32_t stage, std::shared_ptr<Texture> texture) {
    Lock lock(mutex_);
    if (stage >= kStageCount) return D3DERR_INVALIDCALL;
    textures_[stage] = std::move(texture);
    return D3D_OK;
}

std::shared_ptr<Texture> Device::GetTexture(uint32_t stage) {
    Lock lock(mutex_);
    return stage < kStageCount ? textures_[stage] : nullptr;
}

HRESULT Device::SetFVF(uint32_t fvf) {
    Lock lock(mutex_);
    fvf_ = fvf;
    return D3D_OK;
}

uint32_t Device::GetFVF() {
    Lock lock(mutex_);
    return fvf_;
}

HRESULT Device::DrawPrimitiveUP(uint32_t type, uint32_t count, const void* vertices, uint32_t stride) {
    Lock lock(mutex_);
    if (!vertices || count == 0 || fvf_ != kScreenVertexFormat || stride != kScreenVertexStride)
        return D3DERR_INVALIDCALL;
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return D3DERR_INVALIDCALL;
    if (!target_) return D3DERR_INVALIDCALL;
    raster::State s = BuildState();
    raster::Draw(target_->Pixels(), s, static_cast<raster::Primitive>(type),
                 static_cast<const raster::Vertex*>(vertices), count);
    return D3D_OK;
}

HRESULT Device::SetRenderTarget(uint32_t index, std::shared_ptr<DeviceSurface> surface) {
    Lock lock(mutex_);
    if (index != 0 || !surface || !(surface->GetDesc().Usage & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
    target_ = std::move(surface);
    return D3D_OK;
}

HRESULT Device::GetRenderTarget(uint32_t index, std::shared_ptr<DeviceSurface>* out) {
    Lock lock(mutex_);
    if (index != 0 || !out) return D3DERR_INVALIDCALL;
    *out = target_;
    return D3D_OK;
}

HRESULT Device::SetDepthStencilSurface(std::shared_ptr<DeviceSurface>) { return D3D_OK; }

HRESULT Device::GetDepthStencilSurface(std::shared_ptr<DeviceSurface>* out) {
    if (!out) return D3DERR_INVALIDCALL;
    out->reset();
    return D3DERR_NOTFOUND;
}

HRESULT Device::GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t type, std::shared_ptr<DeviceSurface>* out) {
    Lock lock(mutex_);
    if (swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO || !out) return D3DERR_INVALIDCALL;
    *out = backBuffer_;
    return D3D_OK;
}

HRESULT Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                              uint32_t pool, std::shared_ptr<Texture>* out) {
    if (!out || levels > 1) return D3DERR_INVALIDCALL;
    std::shared_ptr<DeviceSurface> level0;
    HRESULT hr = MakeSurface(width, height, format, usage, pool, &level0);  // allocation needs no lock
    if (hr != D3D_OK) return hr;
    try {
        *out = std::make_shared<Texture>(std::move(level0));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

HRESULT Device::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t pool,
                                            std::shared_ptr<DeviceSurface>* out) {
    return MakeSurface(width, height, format, 0, pool, out);
}

HRESULT Device::GetRenderTargetData(const std::shared_ptr<DeviceSurface>& target,
                                    const std::shared_ptr<DeviceSurface>& dest) {
    Lock lock(mutex_);
    if (!target || !dest) return D3DERR_INVALIDCALL;
    SurfaceDesc a = target->GetDesc(), b = dest->GetDesc();
    if (a.Width != b.Width || a.Height != b.Height || b.Pool != D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
    raster::Copy(target->Pixels(), nullptr, dest->Pixels(), 0, 0);
    return D3D_OK;
}

HRESULT Device::UpdateSurface(const std::shared_ptr<DeviceSurface>& source, const RECT* sourceRect,
                              const std::shared_ptr<DeviceSurface>& dest, const int* destPoint) {
    Lock lock(mutex_);
    if (!source || !dest || source->GetDesc().Pool != D3DPOOL_SYSTEMMEM || dest->GetDesc().Pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    raster::Rect r{0, 0, source->Pixels().Width(), source->Pixels().Height()};
    if (sourceRect) r = {sourceRect->left, sourceRect->top, sourceRect->right, sourceRect->bottom};
    int dx = destPoint ? destPoint[0] : 0, dy = destPoint ? destPoint[1] : 0;
    if (r.right - r.left > dest->Pixels().Width() - dx || r.bottom - r.top > dest->Pixels().Height() - dy)
        return D3DERR_INVALIDCALL;
    raster::Copy(source->Pixels(), &r, dest->Pixels(), dx, dy);
    return D3D_OK;
}

HRESULT Direct3D::CreateDevice(uint32_t adapter, uint32_t type, HWND focusWindow, uint32_t behaviorFlags,
                               PresentParameters* params, std::unique_ptr<Device>* out) {
    if (!focusWindow || !params || !out || adapter != 0) return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF) return D3DERR_INVALIDCALL;
    HRESULT forced;
    if (seam::Take(seam::Kind::CreateDevice, &forced)) return forced;
    std::unique_ptr<Device> d(new Device());
    d->creation_ = {adapter, type, focusWindow, behaviorFlags};
    PresentParameters p = *params;
    HRESULT hr = d->SizeBackBuffer(&p);
    if (hr != D3D_OK) return hr;
    d->DefaultStates();
    *params = p;
    *out = std::move(d);
    return D3D_OK;
}

std::unique_ptr<Direct3D> Direct3DCreate9(uint32_t sdkVersion) {
    HRESULT forced;
    if (sdkVersion != D3D_SDK_VERSION || seam::Take(seam::Kind::Direct3DCreate, &forced)) return nullptr;
    if (!platform::window::EnsureVideo()) return nullptr;
    return std::make_unique<Direct3D>();
}

}  // namespace platform::device
