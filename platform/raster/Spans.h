// The pixel loops of axis-aligned quads, specialised on how texels are fetched, whether a tint
// multiplies them and which blend writes them, in two widths: SSE2 (4 pixels) on every x86-64
// machine and AVX2 (8 pixels) where the processor has it, chosen at run time. Every loop gives
// exactly the per-pixel result of Pipeline.h's scalar rules. Internal to platform/raster.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/raster/Pipeline.h"

namespace platform::raster::detail {

// How a row of the quad reads its texels: pixel x reads texel start + x (Contiguous), start - x
// (Reversed: mirrored), start + (x + phase) / 2 (Doubled: an exact 2x magnification), or the
// column table (Gather).
enum class Fetch { Contiguous, Reversed, Doubled, Gather };

// One textured axis-aligned quad: rows of the target from dst, each reading texture row
// texture + rowIndex[y] * texturePitch.
// Every field is given (no defaults), so making one per span costs nothing but its stores.
struct TexturedQuad {
    uint32_t* dst;
    size_t dstPitch;  // pixels from one target row to the next
    const uint32_t* texture;
    size_t texturePitch;
    const uint32_t* rowIndex;
    const uint32_t* columnIndex;  // the texel column of each pixel column (Gather)
    uint32_t start;               // the first texel column (all but Gather)
    int phase;                    // 1: the first pixel is the second half of its texel (Doubled)
    int rows, cols;
    uint32_t texOr;    // 0xFF000000 for an X8R8G8B8 texture
    uint32_t alphaOr;  // 0xFF000000 for an X8R8G8B8 target
    uint32_t colour;   // the tint (ignored by untinted loops)
};
using TexturedQuadFn = void (*)(const TexturedQuad&);

// One untextured axis-aligned quad in one colour (already shaded).
struct ColourQuad {
    uint32_t* dst;
    size_t dstPitch;
    int rows, cols;
    uint32_t colour;
    uint32_t alphaOr;
};
using ColourQuadFn = void (*)(const ColourQuad&);

// The loop for a blend of Replace, Alpha, Additive or Multiply (null for Generic), under
// ModulateTextureDiffuse shading; tinted unless the colour is opaque white. A wide quad's loop
// skips the blend where a group of pixels is all transparent or all opaque.
TexturedQuadFn TexturedQuadLoop(Pipeline::Blend blend, Fetch fetch, bool tinted, bool wide);
// The loop for Alpha, Additive or Multiply (null otherwise: Replace is a fill).
ColourQuadFn ColourQuadLoop(Pipeline::Blend blend);

// Copies n pixels, ORing each with orMask, loads ahead of stores (source and destination may be
// any distance apart, never overlapping).
void CopyPixels(uint32_t* dst, const uint32_t* src, size_t n, uint32_t orMask);

// Whether the AVX2 loops are in use: the processor has AVX2 and the test hook allows it.
bool UsingAvx2();
// Test hook, process-wide: false keeps every loop on SSE2 until set true again.
void AllowAvx2(bool allowed);
// Test hook, process-wide: true sends every draw through the general per-pixel path (no
// axis-aligned quads, no specialised shading or blending) until set false again.
void ForceGeneralPath(bool force);
bool GeneralPathForced();

}  // namespace platform::raster::detail
