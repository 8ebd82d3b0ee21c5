// The renderer's device: creation with its fallbacks, present parameters, the resources that hang
// on the device, lost-device recovery and target backups.
#include <new>

#include "library/renderer/DirectXDraw9.h"

namespace dev = platform::device;

namespace {
using DeviceLock = std::lock_guard<std::mutex>;
}

dev::PresentParameters DirectXDraw9::BuildPresentParameters(int fullScreen, int verticalSync, int requestedWidth,
                                                            int requestedHeight) {
    dev::PresentParameters p;
    p.BackBufferCount = 1;
    p.MultiSampleType = dev::D3DMULTISAMPLE_NONE;
    p.MultiSampleQuality = 0;
    p.hDeviceWindow = nullptr;
    p.EnableAutoDepthStencil = 0;
    p.AutoDepthStencilFormat = dev::D3DFMT_UNKNOWN;
    p.Flags = 0;
    p.FullScreen_RefreshRateInHz = 0;
    if (fullScreen) {
        // 640 x 480 stands in for "no size" here only: the requested size stays 0 x 0, so the back
        // buffer follows the client area again once the program is back in a window.
        bool none = requestedWidth == 0;
        p.BackBufferWidth = static_cast<uint32_t>(none ? 640 : requestedWidth);
        p.BackBufferHeight = static_cast<uint32_t>(none ? 480 : requestedHeight);
        p.BackBufferFormat = dev::D3DFMT_X8R8G8B8;
        p.SwapEffect = dev::D3DSWAPEFFECT_DISCARD;
        p.Windowed = 0;
        p.PresentationInterval = dev::D3DPRESENT_INTERVAL_IMMEDIATE;
    } else {
        p.BackBufferWidth = static_cast<uint32_t>(requestedWidth);
        p.BackBufferHeight = static_cast<uint32_t>(requestedHeight);
        p.BackBufferFormat = dev::D3DFMT_UNKNOWN;
        p.SwapEffect = verticalSync ? dev::D3DSWAPEFFECT_DISCARD : dev::D3DSWAPEFFECT_COPY;
        p.Windowed = 1;
        p.PresentationInterval = verticalSync ? dev::D3DPRESENT_INTERVAL_DEFAULT : dev::D3DPRESENT_INTERVAL_IMMEDIATE;
    }
    return p;
}

int DirectXDraw9::CreateDevice(int create) {
    if (!create) {
        // A reset needs a device; without one only a full re-creation can help.
        if (!device_) return 5;
        dev::PresentParameters p =
            BuildPresentParameters(fullScreen_, verticalSync_, requestedWidth_, requestedHeight_);
        dev::HRESULT hr = device_->Reset(&p);
        if (hr != dev::D3D_OK) return hr == dev::D3DERR_DEVICELOST ? 4 : 5;
        params_ = p;
        InitializeRenderStates();
        return 0;
    }
    if (!window_) return 1;
    {
        // A full re-creation replaces the objects held so far.
        DeviceLock lock(deviceMutex_);
        device_.reset();
        d3d_.reset();
    }
    std::unique_ptr<dev::Direct3D> d3d = dev::Direct3DCreate9(dev::D3D_SDK_VERSION);
    if (!d3d) return 2;
    d3d_ = std::move(d3d);
    const struct {
        uint32_t type, flags;
    } attempts[] = {
        {dev::D3DDEVTYPE_HAL, dev::D3DCREATE_HARDWARE_VERTEXPROCESSING},
        {dev::D3DDEVTYPE_HAL, dev::D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        {dev::D3DDEVTYPE_REF, dev::D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    };
    std::unique_ptr<dev::Device> made;
    dev::PresentParameters p;
    for (const auto& a : attempts) {
        p = BuildPresentParameters(fullScreen_, verticalSync_, requestedWidth_, requestedHeight_);
        if (d3d_->CreateDevice(0, a.type, window_, a.flags | dev::D3DCREATE_MULTITHREADED, &p, &made) == dev::D3D_OK)
            break;
        made.reset();
    }
    if (!made) return 3;
    {
        DeviceLock lock(deviceMutex_);
        device_ = std::move(made);
    }
    params_ = p;
    InitializeRenderStates();
    CreateDefaultFont();
    return 0;
}

int DirectXDraw9::ReleaseDevice() {
    d3d_.reset();
    ReleaseFontObjects();
    backBuffer_.reset();
    WaitForTextureJobs(-1);
    DeviceLock lock(deviceMutex_);
    device_.reset();
    return 0;
}

int DirectXDraw9::CreateResources() {
    backBuffer_.reset();
    screenDepth_.reset();
    if (device_) {
        device_->GetBackBuffer(0, 0, dev::D3DBACKBUFFER_TYPE_MONO, &backBuffer_);
        device_->GetDepthStencilSurface(&screenDepth_);
    }
    // A table too large to make is not made: its operations then answer as for a bad number.
    if (!textures_) {
        textures_.reset(new (std::nothrow) TextureRecord[textureCapacity_]());
        textureTableSize_ = textures_ ? textureCapacity_ : 0;
    }
    if (!polygons_) {
        polygons_.reset(new (std::nothrow) PolygonRecord[polygonCapacity_ + 1u]());
        polygonTableSize_ = polygons_ ? polygonCapacity_ + 1 : 0;
        if (polygons_) polygons_[polygonCapacity_].storage = 2;
    }
    for (unsigned i = 0; i < textureTableSize_; ++i) {
        TextureRecord& e = textures_[i];
        if (e.loaded.load(std::memory_order_acquire) == 0) continue;
        RecreateTexture(static_cast<TextureNumber>(i));
        if (e.loaded.load(std::memory_order_acquire) && e.backup && e.texture) {
            // The backup is plain memory; copy it into the new level 0.
            e.texture->GetSurfaceLevel(0, &e.level0);
            platform::raster::Copy(*e.backup, nullptr, e.level0->Pixels(), 0, 0);
        }
    }
    return 0;
}

int DirectXDraw9::ReleaseResources() {
    WaitForTextureJobs(-1);
    backBuffer_.reset();
    screenDepth_.reset();
    line_.reset();
    if (textures_) {
        for (unsigned i = 0; i < textureTableSize_; ++i) UnloadTexture(static_cast<TextureNumber>(i));
        textures_.reset();
        textureTableSize_ = 0;
    }
    if (polygons_) {
        for (unsigned i = 0; i <= polygonCapacity_ && i < polygonTableSize_; ++i) DeletePolygon(i);
        polygons_.reset();
        polygonTableSize_ = 0;
    }
    return 0;
}

int DirectXDraw9::SetTargetBackup(int flag) {
    targetBackup_ = flag;
    return 0;
}

int DirectXDraw9::BackupTargetTexture(TextureNumber n, int force) {
    if (!targetBackup_ && !force) return -1;
    TextureRecord* e = TextureEntry(n);
    if (!e || !e->loaded.load(std::memory_order_acquire) || !e->texture) return 1;
    dev::SurfaceDesc desc;
    e->texture->GetLevelDesc(0, &desc);
    std::unique_ptr<platform::raster::Surface> copy;
    try {
        copy = std::make_unique<platform::raster::Surface>(static_cast<int>(desc.Width), static_cast<int>(desc.Height),
                                                           platform::raster::Format::A8R8G8B8);
    } catch (const std::bad_alloc&) {
        return 2;
    }
    if (copy->Empty()) return 2;
    if (!e->level0) e->texture->GetSurfaceLevel(0, &e->level0);
    platform::raster::Copy(e->level0->Pixels(), nullptr, *copy, 0, 0);
    e->backup = std::move(copy);
    return 0;
}

int DirectXDraw9::OnLostDevice() {
    WaitForTextureJobs(-1);
    backBuffer_.reset();
    screenDepth_.reset();
    line_.reset();
    for (unsigned i = 0; i < textureTableSize_; ++i) {
        TextureRecord& e = textures_[i];
        if (!e.loaded.load(std::memory_order_acquire) || e.pool == dev::D3DPOOL_MANAGED) continue;
        e.texture.reset();
        e.DropLockedCopy();
        e.depth.reset();
    }
    ReleaseFontObjects();
    return 0;
}

int DirectXDraw9::OnResetDevice() {
    CreateResources();
    RecreateFontObjects();
    return 0;
}

int DirectXDraw9::ResetDevice(int force) {
    if (!force && device_) {
        dev::HRESULT hr = device_->TestCooperativeLevel();
        if (hr == dev::D3DERR_DEVICELOST) return 1;
        if (hr != dev::D3DERR_DEVICENOTRESET && hr != dev::D3D_OK) return 2;
    }
    OnLostDevice();
    int r = CreateDevice(0);
    if (r == 5) r = CreateDevice(1) == 0 ? 0 : 5;
    // A reset refused because the device is lost again, or a failed re-creation, leaves the entries
    // lost (loaded, with their sources) and says so, so the caller retries; only a reset that took
    // place re-creates the resources.
    if (r == 4) return 1;
    if (r != 0) return 2;
    OnResetDevice();
    return 0;
}

int DirectXDraw9::BeginScene() {
    if (!device_ || device_->BeginScene() != dev::D3D_OK) return 1;
    clearCount_.store(0);
    return 0;
}

int DirectXDraw9::PresentScene() {
    if (!device_) return static_cast<int>(dev::D3DERR_INVALIDCALL);
    device_->EndScene();
    dev::HRESULT hr = device_->Present(nullptr, nullptr, nullptr, nullptr);
    return hr < 0 ? static_cast<int>(hr) : 0;
}
