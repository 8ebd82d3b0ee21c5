#include <mutex>

#include "platform/device/Seams.h"

namespace platform::device::seam {
namespace {

struct Pending {
    HRESULT code = D3D_OK;
    int times = 0;
};

struct State {
    std::mutex mutex;
    Pending pending[5];
    int presents = 0;
};

State& S() {
    static State s;
    return s;
}

void Set(Kind k, HRESULT code, int times) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().pending[static_cast<int>(k)] = {code, times};
}

}  // namespace

bool Take(Kind k, HRESULT* code) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Pending& p = S().pending[static_cast<int>(k)];
    if (p.times <= 0) return false;
    --p.times;
    *code = p.code;
    return true;
}

void CountPresent() {
    std::lock_guard<std::mutex> lock(S().mutex);
    ++S().presents;
}

void FailPresent(HRESULT code, int times) { Set(Kind::Present, code, times); }
void FailCooperativeLevel(HRESULT code, int times) { Set(Kind::CooperativeLevel, code, times); }
void FailReset(HRESULT code, int times) { Set(Kind::Reset, code, times); }
void FailDirect3DCreate() { Set(Kind::Direct3DCreate, D3DERR_NOTAVAILABLE, 1); }
void RefuseDevices(int times) { Set(Kind::CreateDevice, D3DERR_NOTAVAILABLE, times); }

void ClearSeam() {
    std::lock_guard<std::mutex> lock(S().mutex);
    for (Pending& p : S().pending) p = {};
    S().presents = 0;
}

int PresentCount() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().presents;
}

}  // namespace platform::device::seam
