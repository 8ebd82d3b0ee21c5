// The test seams of platform/device: forced results of Present, TestCooperativeLevel, Reset,
// Direct3DCreate9 and CreateDevice, and a count of presents. For tests and benchmarks only; neither
// the library nor a game includes it. Process-wide; every call is counted from the moment it is
// set. Cleared by ClearSeam(). Any thread.
#pragma once
#include "platform/device/Device.h"

namespace platform::device::seam {

// The next `times` Presents return `code` (a lost-device code also makes the device lost).
void FailPresent(HRESULT code, int times);
// The next `times` TestCooperativeLevel calls return `code`.
void FailCooperativeLevel(HRESULT code, int times);
// The next `times` Resets return `code` and change nothing.
void FailReset(HRESULT code, int times);
// The next Direct3DCreate9 returns null.
void FailDirect3DCreate();
// The next `times` CreateDevice calls are refused with D3DERR_NOTAVAILABLE.
void RefuseDevices(int times);
void ClearSeam();
// Presents that reached the window since ClearSeam (counted whether or not a renderer was made).
int PresentCount();

// For the device itself: takes one forced result of the kind, if one is pending (true and *code
// set), and counts a present.
enum class Kind { Present, CooperativeLevel, Reset, Direct3DCreate, CreateDevice };
bool Take(Kind kind, HRESULT* code);
void CountPresent();

}  // namespace platform::device::seam
