#include "platform/device/Line.h"

#include <cmath>
#include <vector>

#include "platform/device/Device.h"

namespace platform::device {

int32_t Line::Draw(const LinePoint* points, unsigned count, uint32_t argb) {
    if (!device_ || !points || count < 2) return D3DERR_INVALIDCALL;
    std::vector<raster::Vertex> v;
    v.reserve(static_cast<size_t>(count - 1) * 6);
    double half = width_ / 2.0;
    for (unsigned i = 0; i + 1 < count; ++i) {
        double x0 = points[i].x, y0 = points[i].y, x1 = points[i + 1].x, y1 = points[i + 1].y;
        double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
        if (len == 0) continue;
        dx /= len;
        dy /= len;
        // Half a pixel back along the direction: the start pixel is in, the end pixel is left to
        // the next segment.
        x0 -= dx * 0.5;
        y0 -= dy * 0.5;
        x1 -= dx * 0.5;
        y1 -= dy * 0.5;
        double nx = -dy * half, ny = dx * half;
        auto at = [&](double x, double y) {
            raster::Vertex p;
            p.x = static_cast<float>(x);
            p.y = static_cast<float>(y);
            p.z = 0.5f;
            p.color = argb;
            return p;
        };
        raster::Vertex a = at(x0 + nx, y0 + ny), b = at(x1 + nx, y1 + ny), c = at(x0 - nx, y0 - ny),
                       d = at(x1 - nx, y1 - ny);
        v.insert(v.end(), {a, b, c, b, c, d});
    }
    if (v.empty()) return D3D_OK;
    std::shared_ptr<Texture> saved = device_->GetTexture(0);
    uint32_t savedFvf = device_->GetFVF();
    device_->SetTexture(0, nullptr);
    device_->SetFVF(kScreenVertexFormat);
    HRESULT hr = device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<uint32_t>(v.size() / 3), v.data(),
                                          kScreenVertexStride);
    device_->SetTexture(0, saved);
    device_->SetFVF(savedFvf);
    return hr;
}

}  // namespace platform::device
