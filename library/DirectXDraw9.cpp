#include "DirectXDraw9.h"

int DirectXDraw9::Initialize(HWND window, unsigned, unsigned, unsigned) {
    window_ = window;
    return 0;
}
DirectXDraw9::~DirectXDraw9() = default;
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
int DirectXDraw9::CreateDevice(int) {
    if (!window_) return 1;
    hasDevice_ = true;
    return 0;
}
int DirectXDraw9::ReleaseDevice() {
    hasDevice_ = false;
    return 0;
}
int DirectXDraw9::CreateResources() { return 0; }
int DirectXDraw9::ReleaseResources() { return 0; }
int DirectXDraw9::ResetDevice(int) { return 0; }
int DirectXDraw9::GetClearCount() { return clearCount_.load(); }
int DirectXDraw9::BeginScene() {
    clearCount_.store(0);
    return 0;
}
int DirectXDraw9::PresentScene() { return 0; }
int DirectXDraw9::FreeFontTable() { return 0; }
