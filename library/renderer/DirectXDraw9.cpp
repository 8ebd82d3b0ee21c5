#include "library/renderer/DirectXDraw9.h"

int DirectXDraw9::Initialize(HWND window, unsigned textureCapacity, unsigned polygonCapacity, unsigned fontCapacity) {
    d3d_.reset();
    backBuffer_.reset();
    SetTextureCapacity(textureCapacity);
    SetPolygonCapacity(polygonCapacity);
    textures_.reset();
    textureTableSize_ = 0;
    polygons_.reset();
    polygonTableSize_ = 0;
    SetWindowHandle(window);
    SetBackBufferSize(0, 0);
    targetIsScreen_ = 1;
    targetTexture_ = 0;
    SetTargetBackup(0);
    line_.reset();
    fontCapacity_ = fontCapacity;
    fonts_.reset(new FontRecord[fontCapacity]());
    SetVerticalSync(0);
    SetValueMapping(1);
    fullScreen_ = 0;
    return 0;
}

// Texture jobs still running hold the renderer; they finish before it goes.
DirectXDraw9::~DirectXDraw9() { WaitForTextureJobs(-1); }

int DirectXDraw9::SetWindowHandle(HWND window) {
    window_ = window;
    return 0;
}

HWND DirectXDraw9::GetWindowHandle() { return window_; }

int DirectXDraw9::SetFullScreenMode(int flag) {
    fullScreen_ = flag;
    return 0;
}

int DirectXDraw9::SetVerticalSync(int flag) {
    verticalSync_ = flag;
    return 0;
}

unsigned DirectXDraw9::SetTextureCapacity(unsigned n) {
    // The table keeps the capacity it was made with; a new one counts for the next table.
    textureCapacity_ = n;
    return n;
}

unsigned DirectXDraw9::GetTextureCapacity() { return textureCapacity_; }

int DirectXDraw9::SetPolygonCapacity(unsigned n) {
    polygonCapacity_ = n;
    return 0;
}

int DirectXDraw9::SetBackBufferSize(int width, int height) {
    // A size the device cannot make is refused and the one in force kept: taken, it would leave the
    // renderer without a device, and every reset after would fail the same way.
    const auto sideOk = [](int side) { return side >= 0 && side <= platform::raster::Surface::kMaxSide; };
    if (!sideOk(width) || !sideOk(height)) return 1;
    const int oldWidth = requestedWidth_, oldHeight = requestedHeight_;
    requestedWidth_ = width;
    requestedHeight_ = height;
    if (d3d_ && ResetDevice(1) != 0 && !device_) {
        // Within the limits but still not made (out of memory): back to the size that worked.
        requestedWidth_ = oldWidth;
        requestedHeight_ = oldHeight;
        ResetDevice(1);
        return 1;
    }
    return 0;
}

int DirectXDraw9::GetBackBufferWidth(int actual) {
    return actual ? static_cast<int>(params_.BackBufferWidth) : requestedWidth_;
}

int DirectXDraw9::GetBackBufferHeight(int actual) {
    return actual ? static_cast<int>(params_.BackBufferHeight) : requestedHeight_;
}
