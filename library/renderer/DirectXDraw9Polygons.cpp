// The polygon table of the renderer: array and list polygons, edited and drawn in several forms,
// and regular polygons made or drawn directly.
#include "library/renderer/DirectXDraw9.h"

#include "library/Edition.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t kVertexFormat = platform::device::kScreenVertexFormat;
constexpr uint32_t kStride = platform::device::kScreenVertexStride;
constexpr double kPi = 3.14159265358979323846;

// A node of a list polygon: one vertex and the next node (null in the last).
struct PolygonNode {
    ScreenVertex vertex;
    PolygonNode* next;
};

ScreenVertex* ArrayOf(PolygonRecord& p) { return static_cast<ScreenVertex*>(p.vertices); }
PolygonNode* FirstNode(PolygonRecord& p) { return static_cast<PolygonNode*>(p.vertices); }

unsigned VertexCount(PolygonRecord& p) {
    if (p.storage == 1) return p.filled;
    if (p.storage == 2) return p.vertexSlots;
    return 0;
}

// Vertex i of either kind of polygon, or null when it has none.
ScreenVertex* VertexAt(PolygonRecord& p, unsigned i) {
    if (i >= p.vertexSlots) return nullptr;
    if (p.storage == 1) return ArrayOf(p) + i;
    if (p.storage == 2) {
        PolygonNode* n = FirstNode(p);
        for (unsigned k = 0; n && k < i; ++k) n = n->next;
        return n ? &n->vertex : nullptr;
    }
    return nullptr;
}

// The vertices 0 .. count-1 in order, copied.
std::vector<ScreenVertex> Gather(PolygonRecord& p) {
    std::vector<ScreenVertex> out;
    unsigned count = VertexCount(p);
    out.reserve(count);
    if (p.storage == 1) {
        out.assign(ArrayOf(p), ArrayOf(p) + count);
    } else if (p.storage == 2) {
        for (PolygonNode* n = FirstNode(p); n; n = n->next) out.push_back(n->vertex);
    }
    return out;
}

// The vertices first .. end-1 of a polygon (end clamped to its count) and the stored position of
// its anchor vertex. False, and nothing to draw, when the anchor is not one of its vertices or the
// range is empty.
bool GatherRange(PolygonRecord& p, unsigned anchor, unsigned first, unsigned end, std::vector<ScreenVertex>* out,
                 double* ax, double* ay) {
    std::vector<ScreenVertex> all = Gather(p);
    unsigned count = static_cast<unsigned>(all.size());
    if (end > count) end = count;
    if (anchor >= count || first >= end) return false;
    *ax = all[anchor].x;
    *ay = all[anchor].y;
    out->assign(all.begin() + first, all.begin() + end);
    return true;
}

// Primitive count for n vertices of a primitive type; 0 for a type the device does not know.
unsigned PrimitiveCount(int type, unsigned n) {
    switch (type) {
    case 1: return n;
    case 2: return n / 2;
    case 3: return n >= 1 ? n - 1 : 0;
    case 4: return n / 3;
    case 5:
    case 6: return n >= 2 ? n - 2 : 0;
    default: return 0;
    }
}

// The rim angle of vertex i of a regular polygon. The step is computed in floating point so that
// side counts that do not divide 360 still close.
double RimAngle(int sides, int i, double start) { return 2.0 * kPi / sides * i + start; }

}  // namespace

PolygonRecord* DirectXDraw9::PolygonEntry(unsigned number, bool clampToLast) {
    if (!polygons_ || polygonTableSize_ == 0) return nullptr;
    if (number > polygonCapacity_) {
        if (!clampToLast) return nullptr;
        number = polygonCapacity_;
    }
    return &polygons_[number];
}

int DirectXDraw9::DeletePolygon(unsigned number) {
    PolygonRecord* p = PolygonEntry(number, false);
    if (!p) return 0;
    if (p->storage == 1) {
        std::free(p->vertices);
    } else if (p->storage == 2) {
        PolygonNode* n = FirstNode(*p);
        while (n) {
            PolygonNode* next = n->next;
            std::free(n);
            n = next;
        }
    }
    p->vertices = nullptr;
    p->storage = 0;
    p->vertexSlots = 0;
    p->filled = 0;
    return 0;
}

int DirectXDraw9::CreatePolygonArray(unsigned number, unsigned vertexSlots, int primitiveType) {
    PolygonRecord* p = PolygonEntry(number, false);
    if (!p) return 1;
    currentPolygon_ = number;
    DeletePolygon(number);
    // A count that cannot be a vertex array (negative ints arrive here as huge values) is refused.
    if (vertexSlots > (1u << 24)) return 1;
    p->vertices = vertexSlots ? std::calloc(vertexSlots, sizeof(ScreenVertex)) : nullptr;
    if (vertexSlots && !p->vertices) return 1;
    p->storage = 1;
    p->vertexSlots = vertexSlots;
    p->filled = 0;
    p->texture = static_cast<TextureNumber>(textureCapacity_);
    if (primitiveType >= 1 && primitiveType <= 6) p->primitiveType = primitiveType;
    return 0;
}

int DirectXDraw9::CreatePolygonList(unsigned number, int primitiveType) {
    PolygonRecord* p = PolygonEntry(number, false);
    if (!p) return 1;
    currentPolygon_ = number;
    DeletePolygon(number);
    p->storage = 2;
    p->vertexSlots = 0;
    p->filled = 0;
    p->texture = static_cast<TextureNumber>(textureCapacity_);
    if (primitiveType >= 1 && primitiveType <= 6) p->primitiveType = primitiveType;
    return 0;
}

int DirectXDraw9::CreateRegularPolygon(unsigned number, double cx, double cy, int sides, double radius, double start,
                                       ArgbColor colour) {
    if (!PolygonEntry(number, false)) return 1;
    if (sides <= 0) return 1;  // no polygon has fewer than one side
    if (CreatePolygonArray(number, static_cast<unsigned>(sides) + 2, 6) != 0) return 1;
    AddPolygonVertex(number, cx, cy, colour);
    for (int i = 0; i <= sides; ++i) {
        double a = RimAngle(sides, i, start);
        AddPolygonVertex(number, std::cos(a) * radius + cx, std::sin(a) * radius + cy, colour);
    }
    return 0;
}

int DirectXDraw9::SetPolygonTexture(unsigned number, TextureNumber n) {
    PolygonRecord* p = PolygonEntry(number, false);
    if (!p) return 1;
    if (!UsableTexture(n)) return 2;
    p->texture = n;
    return 0;
}

int DirectXDraw9::SetPolygonTextureCoordinates(unsigned number, unsigned vertex, int u, int v) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p) return 1;
    ScreenVertex* sv = VertexAt(*p, vertex);
    if (!sv) return 1;
    TextureRecord* t = UsableTexture(p->texture) ? TextureEntry(p->texture) : nullptr;
    if (!t || t->width == 0 || t->height == 0) return 2;
    sv->u = static_cast<float>(static_cast<double>(u) / t->width);
    sv->v = static_cast<float>(static_cast<double>(v) / t->height);
    return 0;
}

int DirectXDraw9::AddPolygonVertex(unsigned number, double x, double y, ArgbColor colour) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p) return 0;
    currentPolygon_ = number;
    ScreenVertex v;
    const double offset = edition::rules.polygonCentreOffset ? 0.5 : 0.0;
    v.x = static_cast<float>(x - offset);
    v.y = static_cast<float>(y - offset);
    v.z = 0.5f;
    v.rhw = 1.0f;
    v.color = colour;
    v.u = v.v = 0.0f;
    if (p->storage == 1) {
        if (p->filled < p->vertexSlots) ArrayOf(*p)[p->filled++] = v;
    } else if (p->storage == 2) {
        auto* node = static_cast<PolygonNode*>(std::calloc(1, sizeof(PolygonNode)));
        if (!node) return 0;
        node->vertex = v;
        if (!p->vertices) {
            p->vertices = node;
        } else {
            PolygonNode* last = FirstNode(*p);
            while (last->next) last = last->next;
            last->next = node;
        }
        p->filled = p->vertexSlots;  // index of the last node
        ++p->vertexSlots;
    }
    return 0;
}

ScreenVertex* DirectXDraw9::GetPolygonVertex(unsigned number, unsigned vertex) {
    PolygonRecord* p = PolygonEntry(number, true);
    return p ? VertexAt(*p, vertex) : nullptr;
}

unsigned DirectXDraw9::GetPolygonVertexCount(unsigned number) {
    PolygonRecord* p = PolygonEntry(number, false);
    return p ? VertexCount(*p) : 0;
}

int DirectXDraw9::SetPolygonVertex(unsigned number, unsigned vertex, double x, double y, ArgbColor colour, double u,
                                   double v, unsigned mask) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p) return 0;
    ScreenVertex* sv = VertexAt(*p, vertex);
    if (!sv) return 0;
    // The saucer program's edition adds half a pixel here (though it stores added vertices as given)
    // and keeps u and v as they come.
    const double offset = edition::rules.polygonCentreOffset ? -0.5 : 0.5;
    if (mask & 1) sv->x = static_cast<float>(x + offset);
    if (mask & 2) sv->y = static_cast<float>(y + offset);
    if (mask & 4) sv->z = 0.5f;
    if (mask & 8) sv->color = colour;
    double du = u, dv = v;
    if constexpr (edition::rules.polygonCentreOffset) {
        TextureRecord* t = (p->storage == 1 && UsableTexture(p->texture)) ? TextureEntry(p->texture) : nullptr;
        if (t && t->width && t->height) {
            du = u / t->width;
            dv = v / t->height;
        }
    }
    if (mask & 16) sv->u = static_cast<float>(du);
    if (mask & 32) sv->v = static_cast<float>(dv);
    return 0;
}

int DirectXDraw9::MovePolygon(unsigned number, double dx, double dy) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p) return 0;
    float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    unsigned count = VertexCount(*p);
    for (unsigned i = 0; i < count; ++i) {
        ScreenVertex* v = VertexAt(*p, i);
        if (!v) break;
        v->x += fx;
        v->y += fy;
    }
    return 0;
}

int DirectXDraw9::ScalePolygon(unsigned number, double factor, unsigned pivot) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p) return 0;
    unsigned count = VertexCount(*p);
    if (pivot >= count) return 0;
    ScreenVertex* pv = VertexAt(*p, pivot);
    if (!pv) return 0;
    double px = pv->x, py = pv->y;
    for (unsigned i = 0; i < count; ++i) {
        ScreenVertex* v = VertexAt(*p, i);
        if (!v) break;
        v->x = static_cast<float>(px + (v->x - px) * factor);
        v->y = static_cast<float>(py + (v->y - py) * factor);
    }
    return 0;
}

int DirectXDraw9::DrawPolygonVertices(PolygonRecord& p, const ScreenVertex* v, unsigned n) {
    if (!device_) return -1;
    unsigned primitives = PrimitiveCount(p.primitiveType, n);
    if (primitives == 0 || !v) return -1;
    if (UsableTexture(p.texture)) device_->SetTexture(0, TextureEntry(p.texture)->texture);
    else device_->SetTexture(0, nullptr);
    device_->SetFVF(kVertexFormat);
    return device_->DrawPrimitiveUP(static_cast<uint32_t>(p.primitiveType), primitives, v, kStride) < 0 ? -1 : 0;
}

int DirectXDraw9::DrawPolygon(unsigned number) {
    PolygonRecord* p = PolygonEntry(number, false);
    if (!p) return 1;
    if (p->storage == 1) return DrawPolygonVertices(*p, ArrayOf(*p), p->filled);
    std::vector<ScreenVertex> v = Gather(*p);
    return DrawPolygonVertices(*p, v.data(), static_cast<unsigned>(v.size()));
}

int DirectXDraw9::DrawPolygonAt(unsigned number, int x, int y) {
    PolygonRecord* p = PolygonEntry(number, true);
    return DrawPolygonAnchored(number, x, y, 0, 0, p ? VertexCount(*p) : 0);
}

int DirectXDraw9::DrawPolygonRange(unsigned number, int x, int y, unsigned first, unsigned end) {
    return DrawPolygonAnchored(number, x, y, 0, first, end);
}

int DirectXDraw9::DrawPolygonAnchored(unsigned number, int x, int y, unsigned anchor, unsigned first, unsigned end) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p) return -1;
    std::vector<ScreenVertex> v;
    double ax, ay;
    if (!GatherRange(*p, anchor, first, end, &v, &ax, &ay)) return -1;
    float dx = static_cast<float>(x - std::trunc(ax));
    float dy = static_cast<float>(y - std::trunc(ay));
    for (ScreenVertex& s : v) {
        s.x += dx;
        s.y += dy;
    }
    return DrawPolygonVertices(*p, v.data(), static_cast<unsigned>(v.size()));
}

int DirectXDraw9::DrawPolygonScaled(unsigned number, int x, int y, double factor) {
    PolygonRecord* p = PolygonEntry(number, true);
    return DrawPolygonScaledRange(number, x, y, factor, 0, 0, p ? VertexCount(*p) : 0);
}

int DirectXDraw9::DrawPolygonScaledAnchored(unsigned number, int x, int y, double factor, unsigned first,
                                            unsigned end) {
    return DrawPolygonScaledRange(number, x, y, factor, first, first, end);
}

int DirectXDraw9::DrawPolygonScaledRange(unsigned number, int x, int y, double factor, unsigned anchor, unsigned first,
                                         unsigned end) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p) return -1;
    std::vector<ScreenVertex> v;
    double ax, ay;
    if (!GatherRange(*p, anchor, first, end, &v, &ax, &ay)) return -1;
    for (ScreenVertex& s : v) {
        s.x = static_cast<float>(x + (s.x - ax) * factor);
        s.y = static_cast<float>(y + (s.y - ay) * factor);
    }
    return DrawPolygonVertices(*p, v.data(), static_cast<unsigned>(v.size()));
}

#if ARDEK_EDITION == ARDEK_EDITION_FENDRO
int DirectXDraw9::AddVertexToCurrentPolygon(double x, double y, ArgbColor colour) {
    return AddPolygonVertex(currentPolygon_, x, y, colour);
}

int DirectXDraw9::DrawPolygonVertexRange(unsigned number, unsigned first, unsigned end) {
    PolygonRecord* p = PolygonEntry(number, false);
    if (!p) return 1;
    if (p->storage == 0 || first >= end || end > VertexCount(*p)) return -1;
    if (p->storage == 1) return DrawPolygonVertices(*p, ArrayOf(*p) + first, end - first);
    std::vector<ScreenVertex> v = Gather(*p);
    return DrawPolygonVertices(*p, v.data() + first, end - first);
}

int DirectXDraw9::DrawFirstPolygonVertices(unsigned number, unsigned end) {
    return DrawPolygonVertexRange(number, 0, end);
}

int DirectXDraw9::DrawWholePolygon(unsigned number) {
    PolygonRecord* p = PolygonEntry(number, false);
    return p ? DrawPolygonVertexRange(number, 0, VertexCount(*p)) : 1;
}

int DirectXDraw9::DrawPolygonAtVertex(unsigned number, int x, int y, unsigned vertex) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p || vertex >= VertexCount(*p)) return -1;
    const ScreenVertex* k = VertexAt(*p, vertex);
    return DrawPolygonFromOrigin(number, k->x, k->y, x, y);
}

int DirectXDraw9::DrawPolygonFromOrigin(unsigned number, double ox, double oy, int x, int y) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p || p->storage == 0) return -1;
    std::vector<ScreenVertex> v = Gather(*p);
    const float dx = static_cast<float>(x - std::trunc(ox)), dy = static_cast<float>(y - std::trunc(oy));
    for (ScreenVertex& s : v) {
        s.x += dx;
        s.y += dy;
    }
    return DrawPolygonVertices(*p, v.data(), static_cast<unsigned>(v.size()));
}

int DirectXDraw9::DrawPolygonScaledAboutVertex(unsigned number, int x, int y, double scale, unsigned vertex) {
    PolygonRecord* p = PolygonEntry(number, true);
    if (!p || vertex >= VertexCount(*p)) return -1;
    std::vector<ScreenVertex> v = Gather(*p);
    const double kx = v[vertex].x, ky = v[vertex].y;
    for (ScreenVertex& s : v) {
        s.x = static_cast<float>(x + (s.x - kx) * scale);
        s.y = static_cast<float>(y + (s.y - ky) * scale);
        s.z = 0.0f;
    }
    return DrawPolygonVertices(*p, v.data(), static_cast<unsigned>(v.size()));
}
#endif

int DirectXDraw9::DrawRegularPolygon(double cx, double cy, int sides, double radius, double start, ArgbColor colour) {
    return DrawPartialRegularPolygon(cx, cy, sides, sides, radius, start, colour);
}

int DirectXDraw9::DrawPartialRegularPolygon(double cx, double cy, int sides, int sectors, double radius, double start,
                                            ArgbColor colour) {
    if (sides <= 0 || sectors <= 0 || sides > (1 << 20)) return -1;
    if (sectors > sides) sectors = sides;
    std::vector<ScreenVertex> v(static_cast<size_t>(sides) + 2);
    v[0].x = static_cast<float>(cx);
    v[0].y = static_cast<float>(cy);
    for (int i = 0; i <= sides; ++i) {
        double a = RimAngle(sides, i, start);
        v[i + 1].x = static_cast<float>(std::cos(a) * radius + cx);
        v[i + 1].y = static_cast<float>(std::sin(a) * radius + cy);
    }
    for (ScreenVertex& s : v) {
        s.z = 0.5f;
        s.rhw = 1.0f;
        s.color = colour;
    }
    return DrawUntextured(6, static_cast<unsigned>(sectors), v.data());
}
