// platform/device: the Direct3D-9-like device the renderer draws through. Stands in for the
// IDirect3D9 object, the IDirect3DDevice9 device, its textures and surfaces, with the same numeric
// states, results and rules the renderer relies on; it draws with platform/raster and presents the
// back buffer through one SDL streaming texture stretched onto the window's client area with point
// filtering. The back buffer keeps its pixels between presents.
// Threads: every device call takes the device's lock, so textures and surfaces may be made from a
// texture-loading thread while the main thread draws. Present, Reset and device creation and
// destruction belong to the main thread (they reach the window).
// Limits: pre-transformed vertices of format 0x144 only; no depth buffer (depth surfaces cannot be
// made, and depth states are kept but change nothing); no culling, alpha test, fog or filtering;
// every sampler wraps and samples the nearest texel; one mip level. Objects are shared_ptr handles:
// holding one keeps the object alive, as a COM reference does.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/raster/Raster.h"
#include "platform/window/Presenter.h"
#include "platform/window/Window.h"

namespace platform::device {

using HRESULT = int32_t;
using HWND = platform::window::HWND;
using RECT = platform::window::RECT;

// Results (Direct3D values).
inline constexpr HRESULT D3D_OK = 0;
inline constexpr HRESULT D3DERR_NOTFOUND = static_cast<HRESULT>(0x88760866u);
inline constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr uint32_t D3D_SDK_VERSION = 32;

// Formats, pools, usages.
enum : uint32_t { D3DFMT_UNKNOWN = 0, D3DFMT_A8R8G8B8 = 21, D3DFMT_X8R8G8B8 = 22 };
enum : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2, D3DPOOL_SCRATCH = 3 };
enum : uint32_t { D3DUSAGE_RENDERTARGET = 0x1 };
// Device types and creation flags.
enum : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 };
enum : uint32_t {
    D3DCREATE_MULTITHREADED = 0x4,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};
// Present parameters.
enum : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
enum : uint32_t {
    D3DPRESENT_INTERVAL_DEFAULT = 0,
    D3DPRESENT_INTERVAL_ONE = 1,
    D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u
};
enum : uint32_t { D3DMULTISAMPLE_NONE = 0 };
enum : uint32_t { D3DBACKBUFFER_TYPE_MONO = 0 };
// Clear flags, lock flags, vertex format.
enum : uint32_t { D3DCLEAR_TARGET = 1, D3DCLEAR_ZBUFFER = 2, D3DCLEAR_STENCIL = 4 };
enum : uint32_t { D3DLOCK_READONLY = 0x10 };
inline constexpr uint32_t kScreenVertexFormat = 0x144;  // XYZRHW | DIFFUSE | TEX1
inline constexpr uint32_t kScreenVertexStride = 28;

// Render states (D3DRENDERSTATETYPE values) and the values the renderer gives them.
enum : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_LIGHTING = 137,
    D3DRS_BLENDOP = 171,
    D3DRS_SEPARATEALPHABLENDENABLE = 206,
    D3DRS_SRCBLENDALPHA = 207,
    D3DRS_DESTBLENDALPHA = 208,
    D3DRS_BLENDOPALPHA = 209,
    kRenderStateCount = 256,
};
enum : uint32_t { D3DZB_FALSE = 0, D3DZB_TRUE = 1 };
enum : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum : uint32_t { D3DCMP_LESSEQUAL = 4, D3DCMP_ALWAYS = 8 };
// Blend factors, operations, stage operations and arguments share platform/raster's numbers.
enum : uint32_t {
    D3DBLEND_ZERO = raster::BlendZero,
    D3DBLEND_ONE = raster::BlendOne,
    D3DBLEND_SRCCOLOR = raster::BlendSrcColor,
    D3DBLEND_INVSRCCOLOR = raster::BlendInvSrcColor,
    D3DBLEND_SRCALPHA = raster::BlendSrcAlpha,
    D3DBLEND_INVSRCALPHA = raster::BlendInvSrcAlpha,
    D3DBLEND_DESTALPHA = raster::BlendDestAlpha,
    D3DBLEND_INVDESTALPHA = raster::BlendInvDestAlpha,
    D3DBLEND_DESTCOLOR = raster::BlendDestColor,
    D3DBLEND_INVDESTCOLOR = raster::BlendInvDestColor,
};
enum : uint32_t { D3DBLENDOP_ADD = raster::OpAdd, D3DBLENDOP_SUBTRACT = raster::OpSubtract };
// Texture-stage states (D3DTEXTURESTAGESTATETYPE values).
enum : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    kStageStateCount = 33,
    kStageCount = 8,
};
enum : uint32_t {
    D3DTOP_DISABLE = raster::TopDisable,
    D3DTOP_SELECTARG1 = raster::TopSelectArg1,
    D3DTOP_SELECTARG2 = raster::TopSelectArg2,
    D3DTOP_MODULATE = raster::TopModulate,
    D3DTOP_BLENDCURRENTALPHA = raster::TopBlendCurrentAlpha,
};
enum : uint32_t {
    D3DTA_DIFFUSE = raster::ArgDiffuse,
    D3DTA_CURRENT = raster::ArgCurrent,
    D3DTA_TEXTURE = raster::ArgTexture,
    D3DTA_TFACTOR = raster::ArgTFactor,
};
// Sampler states (D3DSAMPLERSTATETYPE values).
enum : uint32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
    kSamplerStateCount = 14,
    kSamplerCount = 16,
};
enum : uint32_t { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };
enum : uint32_t { D3DTADDRESS_WRAP = 1 };
// Primitive types.
enum : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

struct PresentParameters {
    uint32_t BackBufferWidth = 0;
    uint32_t BackBufferHeight = 0;
    uint32_t BackBufferFormat = D3DFMT_UNKNOWN;
    uint32_t BackBufferCount = 0;
    uint32_t MultiSampleType = 0;
    uint32_t MultiSampleQuality = 0;
    uint32_t SwapEffect = 0;
    HWND hDeviceWindow = nullptr;
    int Windowed = 0;
    int EnableAutoDepthStencil = 0;
    uint32_t AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    uint32_t Flags = 0;
    uint32_t FullScreen_RefreshRateInHz = 0;
    uint32_t PresentationInterval = 0;
};

struct SurfaceDesc {
    uint32_t Format = D3DFMT_UNKNOWN;
    uint32_t Usage = 0;
    uint32_t Pool = D3DPOOL_DEFAULT;
    uint32_t Width = 0;
    uint32_t Height = 0;
};

struct LockedRect {
    int Pitch = 0;          // bytes from one row to the next
    void* pBits = nullptr;  // the locked rectangle's top-left pixel
};

// A surface: a texture's level 0, the back buffer, or an offscreen plain surface. Its pixels are
// reached by LockRect (any thread holding the surface; the caller keeps one lock at a time).
class DeviceSurface {
public:
    DeviceSurface(const SurfaceDesc& desc, raster::Format format);
    SurfaceDesc GetDesc() const { return desc_; }
    // D3D_OK and the rectangle (null: the whole surface); D3DERR_INVALIDCALL for a rectangle that is
    // empty or reaches outside the surface, or a surface already locked.
    HRESULT LockRect(LockedRect* out, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect();  // D3DERR_INVALIDCALL when not locked
    // The pixels, for the device and for tests.
    raster::Surface& Pixels() { return pixels_; }
    const raster::Surface& Pixels() const { return pixels_; }

private:
    friend class Device;
    SurfaceDesc desc_;
    raster::Surface pixels_;
    bool locked_ = false;
};

class Texture {
public:
    explicit Texture(std::shared_ptr<DeviceSurface> level0) : level0_(std::move(level0)) {}
    unsigned GetLevelCount() const { return 1; }
    // Level 0 only; D3DERR_INVALIDCALL for another level or a null out.
    HRESULT GetSurfaceLevel(unsigned level, std::shared_ptr<DeviceSurface>* out) const;
    HRESULT GetLevelDesc(unsigned level, SurfaceDesc* out) const;
    DeviceSurface& Level0() { return *level0_; }

private:
    std::shared_ptr<DeviceSurface> level0_;
};

struct CreationParameters {
    uint32_t AdapterOrdinal = 0;
    uint32_t DeviceType = 0;
    HWND hFocusWindow = nullptr;
    uint32_t BehaviorFlags = 0;
};

class Device {
public:
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    CreationParameters GetCreationParameters() const;
    // The parameters the device runs with, with the size and format it chose filled in.
    PresentParameters GetPresentParameters() const;

    // D3D_OK while usable; D3DERR_DEVICELOST while lost and not yet resettable;
    // D3DERR_DEVICENOTRESET once it may be reset.
    HRESULT TestCooperativeLevel();
    // New present parameters (the size and format chosen are written back). The back buffer is made
    // anew (black), the back buffer becomes the render target, every state returns to its default
    // and every texture binding is cleared. D3DERR_INVALIDCALL for null parameters or a back buffer
    // that cannot be sized (no client area); D3DERR_DEVICELOST while lost and not resettable.
    HRESULT Reset(PresentParameters* params);
    // Shows the back buffer in the focus window (upload skipped where no renderer can be made) and
    // keeps its pixels. With a presentation interval other than IMMEDIATE it first waits for the
    // next refresh of the display (paced to its refresh rate, 60 Hz when unknown). Rectangles,
    // window override and dirty region must be null. D3DERR_DEVICELOST while lost. Main thread.
    HRESULT Present(const RECT* src, const RECT* dst, HWND overrideWindow, const void* dirty);
    HRESULT BeginScene();  // D3DERR_INVALIDCALL inside a scene
    HRESULT EndScene();    // D3DERR_INVALIDCALL outside a scene

    // Fills the render target (D3DCLEAR_TARGET; the other flags do nothing as there is no depth
    // buffer), whole or in count rectangles, clipped to the target.
    HRESULT Clear(uint32_t count, const RECT* rects, uint32_t flags, uint32_t argb, float z, uint32_t stencil);

    // States by number; D3DERR_INVALIDCALL for a number outside the table.
    HRESULT SetRenderState(uint32_t state, uint32_t value);
    HRESULT GetRenderState(uint32_t state, uint32_t* value);
    HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
    HRESULT GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value);
    HRESULT SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
    HRESULT GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value);
    // Binds a texture (null: none) to a stage 0..7; only stages 0 and 1 are drawn with.
    HRESULT SetTexture(uint32_t stage, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(uint32_t stage);
    HRESULT SetFVF(uint32_t fvf);
    uint32_t GetFVF();
    // Draws from user memory; format 0x144 with stride 28 only (D3DERR_INVALIDCALL otherwise, and
    // for a null pointer, a count of 0 or an unknown type). Drawing while lost succeeds and draws.
    HRESULT DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride);

    // Render target 0 (others: D3DERR_INVALIDCALL); it must be a render-target surface or the back
    // buffer. The viewport follows the target: later draws count in its pixels.
    HRESULT SetRenderTarget(uint32_t index, std::shared_ptr<DeviceSurface> surface);
    HRESULT GetRenderTarget(uint32_t index, std::shared_ptr<DeviceSurface>* out);
    // There is no depth buffer: setting one (even null) is accepted and changes nothing, and
    // GetDepthStencilSurface answers D3DERR_NOTFOUND with a null surface.
    HRESULT SetDepthStencilSurface(std::shared_ptr<DeviceSurface> surface);
    HRESULT GetDepthStencilSurface(std::shared_ptr<DeviceSurface>* out);
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t type, std::shared_ptr<DeviceSurface>* out);

    // Textures and plain surfaces, A8R8G8B8 or X8R8G8B8, sides 1..16384; any thread.
    // D3DERR_INVALIDCALL for a bad size, format or null out; E_OUTOFMEMORY when no memory is left.
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                          uint32_t pool, std::shared_ptr<Texture>* out);
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t pool,
                                        std::shared_ptr<DeviceSurface>* out);
    // Copies a render target (or the back buffer) into a system-memory surface of the same size.
    HRESULT GetRenderTargetData(const std::shared_ptr<DeviceSurface>& target,
                                const std::shared_ptr<DeviceSurface>& dest);
    // Copies a system-memory surface (or its rectangle) to a default-pool surface at a point.
    HRESULT UpdateSurface(const std::shared_ptr<DeviceSurface>& source, const RECT* sourceRect,
                          const std::shared_ptr<DeviceSurface>& dest, const int* destPoint);

private:
    friend class Direct3D;
    Device() = default;
    HRESULT SizeBackBuffer(PresentParameters* params);
    void DefaultStates();
    raster::State BuildState() const;

    mutable std::recursive_mutex mutex_;
    CreationParameters creation_;
    PresentParameters params_;
    std::shared_ptr<DeviceSurface> backBuffer_;
    std::shared_ptr<DeviceSurface> target_;
    std::array<uint32_t, kRenderStateCount> renderStates_{};
    std::array<std::array<uint32_t, kStageStateCount>, kStageCount> stageStates_{};
    std::array<std::array<uint32_t, kSamplerStateCount>, kSamplerCount> samplerStates_{};
    std::array<std::shared_ptr<Texture>, kStageCount> textures_{};
    uint32_t fvf_ = 0;
    bool inScene_ = false;
    bool lost_ = false;
    std::unique_ptr<platform::window::Presenter> presenter_;
};

class Direct3D {
public:
    // A device on adapter 0 for the focus window. Every device type and behaviour succeeds on this
    // platform unless the test seam refuses it. D3DERR_INVALIDCALL for no window, null parameters or
    // out, or no client area to size the back buffer; D3DERR_NOTAVAILABLE when refused. Main thread.
    HRESULT CreateDevice(uint32_t adapter, uint32_t type, HWND focusWindow, uint32_t behaviorFlags,
                         PresentParameters* params, std::unique_ptr<Device>* out);
};

// The Direct3D object; null when the video system cannot start (or the test seam says so).
std::unique_ptr<Direct3D> Direct3DCreate9(uint32_t sdkVersion);

}  // namespace platform::device
