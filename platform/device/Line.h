// The line object of the renderer's outlines: stands in for D3DX's line (D3DXCreateLine). Draws a
// connected strip of points as quads of the set width, centred on the path, in one colour, under
// the device's current blend states; the stage-0 texture and vertex format are restored afterwards.
// Each segment covers its start and stops half a pixel short of its end, so a closed one-pixel
// ring covers every pixel of its path once. Antialiasing is kept as a flag and drawn aliased.
// Main thread, inside a scene.
#pragma once
#include <cstdint>

namespace platform::device {

class Device;

struct LinePoint {
    float x = 0, y = 0;
};

class Line {
public:
    explicit Line(Device* device) : device_(device) {}
    void SetWidth(float width) { width_ = width; }
    float GetWidth() const { return width_; }
    void SetAntialias(bool on) { antialias_ = on; }
    bool GetAntialias() const { return antialias_; }
    // Draws count points as count - 1 segments. Returns the device's draw result (0 on success;
    // D3DERR_INVALIDCALL for fewer than two points or a null array).
    int32_t Draw(const LinePoint* points, unsigned count, uint32_t argb);

private:
    Device* device_;
    float width_ = 1.0f;
    bool antialias_ = false;
};

}  // namespace platform::device
