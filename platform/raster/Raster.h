// platform/raster: the software rasterizer under platform/device and platform/kit. It stands in for
// the fixed-function pipeline of a Direct3D 9 display adapter, for the subset the library uses:
// pre-transformed vertices, two texture stages, point sampling with wrap addressing, the blend
// factors and operations, A8R8G8B8 and X8R8G8B8 surfaces.
// Pixel rules: pixel centres lie at integer coordinates; a triangle covers the pixel centres inside
// it, and a centre exactly on an edge only when that edge is a top or a left edge (top-left rule),
// so triangles sharing an edge cover each pixel once. Positions are snapped to 1/256 pixel.
// 8-bit rounding: one rule, Div255(v) = round(v / 255) (v never falls halfway). A stage product
// is Mul8(a, b) = Div255(a * b); a blended channel is Div255(s * fs + d * fd) (or of the difference
// for the subtracting operations), clamped to 0..255; blending by the current alpha in a stage
// likewise is Div255(x * a + y * (255 - a)).
// Limits: no depth buffer (the library's depth test always passes), no filtering, no mipmaps, rhw is
// ignored (every vertex the library makes has rhw 1, so interpolation is affine). Triangles with a
// coordinate beyond +-2097152 pixels or not finite are skipped.
// Threads: a call works on the surfaces it is given, so the caller serialises drawing into one
// surface (platform/device holds its lock around every call); texel index tables are cached per
// thread. Axis-aligned quads run specialised loops, AVX2 where the processor has it (checked at
// run time), SSE2 otherwise, each exactly the general path's pixels.
#pragma once
#include <cstdint>

#include "platform/raster/Surface.h"

namespace platform::raster {

// A pre-transformed vertex (position in target pixels, depth, rhw, diffuse 0xAARRGGBB, texture
// coordinates 0..1 over the texture). 28 bytes, laid out as the library's vertex format 0x144.
struct Vertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    uint32_t color = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 28);

// Primitive types by their Direct3D numbers.
enum class Primitive : int {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Blend factors (D3DBLEND values).
enum : uint32_t {
    BlendZero = 1,
    BlendOne = 2,
    BlendSrcColor = 3,
    BlendInvSrcColor = 4,
    BlendSrcAlpha = 5,
    BlendInvSrcAlpha = 6,
    BlendDestAlpha = 7,
    BlendInvDestAlpha = 8,
    BlendDestColor = 9,
    BlendInvDestColor = 10,
    BlendSrcAlphaSat = 11,
};
// Blend operations (D3DBLENDOP values).
enum : uint32_t { OpAdd = 1, OpSubtract = 2, OpRevSubtract = 3, OpMin = 4, OpMax = 5 };
// Texture-stage operations (D3DTOP values) that the stages carry out; any other acts as Disable.
enum : uint32_t {
    TopDisable = 1,
    TopSelectArg1 = 2,
    TopSelectArg2 = 3,
    TopModulate = 4,
    TopBlendCurrentAlpha = 16,
};
// Texture-stage arguments (D3DTA values) and their modifiers.
enum : uint32_t {
    ArgDiffuse = 0,
    ArgCurrent = 1,
    ArgTexture = 2,
    ArgTFactor = 3,
    ArgSpecular = 4,
    ArgTemp = 5,
    ArgSelectMask = 0x0F,
    ArgComplement = 0x10,
    ArgAlphaReplicate = 0x20,
};

// One texture stage. An argument that reads the texture of a stage with no texture reads opaque
// white. Defaults are those of stage 1 and above of a fresh device; stage 0 starts as Modulate.
struct TextureStage {
    uint32_t colorOp = TopDisable, colorArg1 = ArgTexture, colorArg2 = ArgCurrent;
    uint32_t alphaOp = TopDisable, alphaArg1 = ArgTexture, alphaArg2 = ArgCurrent;
    const Surface* texture = nullptr;
};

// Everything a draw reads besides its vertices. Defaults: those of a fresh device.
struct State {
    TextureStage stages[2] = {
        {TopModulate, ArgTexture, ArgCurrent, TopSelectArg1, ArgTexture, ArgCurrent, nullptr},
        {},
    };
    bool alphaBlend = false;
    uint32_t srcBlend = BlendOne, destBlend = BlendZero, blendOp = OpAdd;
    bool separateAlpha = false;  // when false the alpha channel uses the colour factors and operation
    uint32_t srcBlendAlpha = BlendOne, destBlendAlpha = BlendZero, blendOpAlpha = OpAdd;
    uint32_t textureFactor = 0xFFFFFFFFu;
};

// round(v / 255) for v in 0..2 * 255 * 255.
inline uint32_t Div255(uint32_t v) { return (2 * v + 255) / 510; }
// round(a * b / 255) for a, b in 0..255 (the shift form is exact for products up to 255 * 255).
inline uint32_t Mul8(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Draws primitiveCount primitives from v into target, clipped to the target. Returns false (and
// draws nothing) for an unknown primitive type or a null vertex pointer with a nonzero count.
bool Draw(Surface& target, const State& state, Primitive type, const Vertex* v, unsigned primitiveCount);

// Fills the rectangle (clipped to the surface; null: the whole surface) with one colour.
void Fill(Surface& target, uint32_t argb, const Rect* rect = nullptr);

// Copies srcRect of src (null: the whole surface) to (dx, dy) in dst, clipped to both surfaces.
// Pixels are copied unchanged; an X8R8G8B8 destination stores alpha 0xFF.
void Copy(const Surface& src, const Rect* srcRect, Surface& dst, int dx, int dy);

// Copies count pixels (none for a count below 1), ORing each with orMask; dst and src must not
// overlap. Any alignment; the raster's own vector loop, for rows of pixels on any thread.
void CopyRow(uint32_t* dst, const uint32_t* src, int count, uint32_t orMask = 0);

// The colour of one sample at texture coordinates (u, v) with point sampling and wrap addressing:
// texel (floor(u * width) mod width, floor(v * height) mod height). No texture: opaque white.
uint32_t Sample(const Surface* texture, double u, double v);

}  // namespace platform::raster
