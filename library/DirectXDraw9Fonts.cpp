#include "DirectXDraw9.h"

int DirectXDraw9::CreateDefaultFont() {
    if (device_) {
        device_->SetSamplerState(0, platform::device::D3DSAMP_MAGFILTER, platform::device::D3DTEXF_NONE);
        device_->SetSamplerState(0, platform::device::D3DSAMP_MINFILTER, platform::device::D3DTEXF_NONE);
    }
    return 0;
}

int DirectXDraw9::ReleaseFontObjects() {
    for (unsigned i = 0; fonts_ && i < fontCapacity_; ++i) fonts_[i].font.reset();
    return 0;
}

int DirectXDraw9::RecreateFontObjects() { return 0; }

int DirectXDraw9::FreeFontTable() {
    fonts_.reset();
    return 0;
}
