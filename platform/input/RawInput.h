// Raw mouse input in the system's shape: a device list, registration, and the WM_INPUT record
// behind the lParam that platform/window posts (a platform::window::RawMouseInput). SDL gives no
// per-device mice on Linux, so the list holds one mouse, the system mouse, and every mouse report
// comes from it. Main thread only.
#pragma once
#include <cstdint>

#include "platform/window/Window.h"

namespace platform::input {

using HWND = platform::window::HWND;
using LPARAM = platform::window::LPARAM;

enum : uint32_t { RIM_TYPEMOUSE = 0, RIM_TYPEKEYBOARD = 1, RIM_TYPEHID = 2 };
enum : uint32_t { RID_INPUT = 0x10000003, RID_HEADER = 0x10000005 };
enum : uint32_t { RIDEV_REMOVE = 0x1, RIDEV_INPUTSINK = 0x100, RIDEV_EXINPUTSINK = 0x1000 };
enum : uint16_t { MOUSE_MOVE_RELATIVE = 0, MOUSE_MOVE_ABSOLUTE = 1 };
// Button flags: down of button i is 1 << 2i, up is 1 << (2i + 1), for i = 0..4; then the wheel.
enum : uint16_t { RI_MOUSE_WHEEL = 0x400 };

struct RawInputDeviceEntry {
    void* device = nullptr;
    uint32_t type = 0;
};

struct RawInputDevice {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint32_t flags = 0;
    HWND target = nullptr;
};

struct RawInputHeader {
    uint32_t type = 0;
    uint32_t size = 0;
    void* device = nullptr;
    uintptr_t wParam = 0;
};

struct RawMouse {
    uint16_t flags = 0;
    uint16_t buttonFlags = 0;
    uint16_t buttonData = 0;  // wheel movement (signed) with RI_MOUSE_WHEEL
    uint32_t rawButtons = 0;
    int32_t lastX = 0, lastY = 0;
    uint32_t extraInformation = 0;
};

struct RawInput {
    RawInputHeader header;
    RawMouse mouse;
};

// list null: stores the number of devices in *count and returns 0. Otherwise fills up to *count
// entries and returns the number filled; 0xFFFFFFFF (with *count set to the number needed) when
// *count is too small or entrySize is not sizeof(RawInputDeviceEntry).
uint32_t GetRawInputDeviceList(RawInputDeviceEntry* list, uint32_t* count, uint32_t entrySize);

// Accepts devices of the generic desktop page (1). False for a bad size, an empty list, or a target
// that is not a live window (a removal may name none). Delivery does not depend on it: the event
// driver posts every mouse report.
bool RegisterRawInputDevices(const RawInputDevice* devices, uint32_t count, uint32_t size);

// The record behind a WM_INPUT lParam. data null: stores the size needed in *size and returns 0.
// Otherwise copies the record (RID_INPUT) or its header (RID_HEADER) and returns the bytes copied;
// 0xFFFFFFFF when *size is too small, headerSize is not sizeof(RawInputHeader), or handle is null.
uint32_t GetRawInputData(LPARAM handle, uint32_t command, void* data, uint32_t* size, uint32_t headerSize);

}  // namespace platform::input
