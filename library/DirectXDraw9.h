// The renderer: the one object that draws, on platform/device (the Direct3D-9-like device on the
// software rasterizer). Main thread, except where an operation says otherwise.
// (Skeleton: the life-cycle operations the run loop calls. The renderer's own work fills it in.)
#pragma once
#include "WinTypes.h"

#include <atomic>

class DirectXDraw9 {
public:
    virtual int Initialize(HWND window, unsigned textureCapacity, unsigned polygonCapacity, unsigned fontCapacity);
    virtual ~DirectXDraw9();
    virtual int SetWindowHandle(HWND window);
    virtual HWND GetWindowHandle();
    virtual int SetFullScreenMode(int flag);
    virtual int SetVerticalSync(int flag);
    virtual int CreateDevice(int create);
    virtual int ReleaseDevice();
    virtual int CreateResources();
    virtual int ReleaseResources();
    virtual int ResetDevice(int force);
    virtual int GetClearCount();
    virtual int BeginScene();
    virtual int PresentScene();
    virtual int FreeFontTable();

protected:
    HWND window_ = nullptr;
    int fullScreen_ = 0;
    int verticalSync_ = 0;
    bool hasDevice_ = false;
    std::atomic<int> clearCount_{0};
};
