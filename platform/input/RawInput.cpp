#include "platform/input/RawInput.h"

#include <cstring>

namespace platform::input {
namespace {

// Device handles are never null: the report's device number plus one.
void* HandleOf(uint32_t device) { return reinterpret_cast<void*>(static_cast<uintptr_t>(device) + 1); }

RawInput Translate(const platform::window::RawMouseInput& m) {
    RawInput r;
    r.header.type = RIM_TYPEMOUSE;
    r.header.size = sizeof(RawInput);
    r.header.device = HandleOf(m.device);
    r.mouse.flags = MOUSE_MOVE_RELATIVE;
    r.mouse.lastX = m.dx;
    r.mouse.lastY = m.dy;
    uint16_t flags = 0;
    for (int b = 0; b < 5; ++b) {
        if (m.buttonsDown & (1u << b)) flags |= static_cast<uint16_t>(1u << (2 * b));
        if (m.buttonsUp & (1u << b)) flags |= static_cast<uint16_t>(1u << (2 * b + 1));
    }
    if (m.wheel != 0) {
        flags |= RI_MOUSE_WHEEL;
        r.mouse.buttonData = static_cast<uint16_t>(static_cast<int16_t>(m.wheel));
    }
    r.mouse.buttonFlags = flags;
    return r;
}

}  // namespace

uint32_t GetRawInputDeviceList(RawInputDeviceEntry* list, uint32_t* count, uint32_t entrySize) {
    const uint32_t n = 1;  // the system mouse
    if (!count || entrySize != sizeof(RawInputDeviceEntry)) return 0xFFFFFFFFu;
    if (!list) {
        *count = n;
        return 0;
    }
    if (*count < n) {
        *count = n;
        return 0xFFFFFFFFu;
    }
    list[0].device = HandleOf(0);
    list[0].type = RIM_TYPEMOUSE;
    return n;
}

bool RegisterRawInputDevices(const RawInputDevice* devices, uint32_t count, uint32_t size) {
    if (!devices || count == 0 || size != sizeof(RawInputDevice)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const RawInputDevice& d = devices[i];
        if (d.usagePage != 1) return false;
        if (d.target && !platform::window::IsWindow(d.target)) return false;
        if (!d.target && !(d.flags & RIDEV_REMOVE) && (d.flags & RIDEV_INPUTSINK)) return false;
    }
    return true;
}

uint32_t GetRawInputData(LPARAM handle, uint32_t command, void* data, uint32_t* size, uint32_t headerSize) {
    if (!handle || !size || headerSize != sizeof(RawInputHeader)) return 0xFFFFFFFFu;
    if (command != RID_INPUT && command != RID_HEADER) return 0xFFFFFFFFu;
    RawInput r = Translate(*reinterpret_cast<const platform::window::RawMouseInput*>(handle));
    uint32_t need = command == RID_INPUT ? sizeof(RawInput) : sizeof(RawInputHeader);
    if (!data) {
        *size = need;
        return 0;
    }
    if (*size < need) return 0xFFFFFFFFu;
    std::memcpy(data, &r, need);
    return need;
}

}  // namespace platform::input
