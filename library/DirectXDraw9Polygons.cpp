#include <cstdlib>

#include "DirectXDraw9.h"

int DirectXDraw9::DeletePolygon(unsigned number) {
    if (!polygons_ || number > polygonCapacity_ || number >= polygonTableSize_) return 0;
    PolygonRecord& p = polygons_[number];
    std::free(p.vertices);
    p.vertices = nullptr;
    p.storage = 0;
    p.vertexSlots = 0;
    p.filled = 0;
    return 0;
}
