#pragma once

// Entry point of the software triangle rasteriser: strips of textured,
// optionally vertex-coloured triangles drawn into 32-bit (or, later, 16-bit)
// pixel buffers.

#include "engine/graphics/Rect.h"
#include "engine/graphics/raster/TriTypes.h"

#include <cstdint>

namespace Kivo {

class Color;
class MemoryImage;

// One vertex as callers hand it over. u and v run 0..1 across the texture;
// a colour word of 0 means "no colour" to the triangle blit, which turns
// vertex colours on only when some word of a triangle is not 0.
struct TriVertex {
    float x;
    float y;
    float u;
    float v;
    uint32_t color; // ARGB: alpha in bits 24-31

    // Only the colour is set: particle code allocates big arrays of these
    // and fills the coordinates itself.
    TriVertex() : color(0) {}
    TriVertex(float x_, float y_, float u_, float v_, uint32_t color_ = 0)
        : x(x_), y(y_), u(u_), v(v_), color(color_) {}
};

// Draws the strip: triangle (v[i], v[i+1], v[i+2]) for even i and
// (v[i], v[i+2], v[i+1]) for odd i, each clipped to clip. texture may be null
// (untextured); colour tints unless it is opaque white; drawMode additive
// (kDrawModeAdditive) adds the premultiplied colour, saturating, any other
// mode blends normally. bits is pixel (0, 0)
// of the destination, pitch its row distance in bytes. An unknown format code
// draws nothing. Not re-entrant: the clipper keeps its new vertices in one pool.
void DrawTriangleStrip(const TriVertex* vertices, int vertexCount, MemoryImage* texture, const Color& color,
                       int drawMode, const Rect& clip, void* bits, int pitch, int format, bool bilinear,
                       bool vertexColors);

} // namespace Kivo
