// The test seam's shared counters. Internal to platform/device.
#pragma once
#include "platform/device/Device.h"

namespace platform::device::seam {
// Takes one forced result of the kind, if one is pending: true and *code set.
enum class Kind { Present, CooperativeLevel, Reset, Direct3DCreate, CreateDevice };
bool Take(Kind kind, HRESULT* code);
void CountPresent();
}  // namespace platform::device::seam
