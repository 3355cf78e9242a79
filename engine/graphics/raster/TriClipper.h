#pragma once

// Clips one triangle against a rectangle (Sutherland-Hodgman, one pass per
// edge). Vertex lists are null-terminated arrays of pointers; the vertices a
// pass creates come from a pool that is reset for every triangle, so they
// live until the next triangle is clipped.

#include "engine/graphics/raster/SWTri.h"

namespace Kivo {

inline constexpr int kClipVertexCapacity = 64;

// The pool is per thread: clipping on two threads at once is safe, but a
// triangle's vertices are only valid until that thread clips the next one.
extern thread_local TriVertex gClipVertexPool[kClipVertexCapacity];
extern thread_local unsigned gClipVertexCount;

// Clips triangle (three vertex pointers) to minX <= x <= maxX, minY <= y <= maxY
// (a vertex on an edge is inside). Fills out with the polygon and returns its
// vertex count, 0 when less than a triangle is left.
unsigned ClipPolygonToRect(const TriVertex** out, const TriVertex* const* triangle, float minX, float maxX,
                           float minY, float maxY);

// One pass against one edge; returns the output count.
unsigned ClipPolygonMinX(const TriVertex* const* in, const TriVertex** out, float edge);
unsigned ClipPolygonMaxX(const TriVertex* const* in, const TriVertex** out, float edge);
unsigned ClipPolygonMinY(const TriVertex* const* in, const TriVertex** out, float edge);
unsigned ClipPolygonMaxY(const TriVertex* const* in, const TriVertex** out, float edge);

// The vertex where the segment from outside to inside meets the edge. Always
// measured from the outside vertex, so the two polygons sharing a segment get
// the same new vertex. The clipped coordinate is set to the edge exactly.
void ClipLerpAtX(TriVertex& out, const TriVertex& inside, const TriVertex& outside, float x);
void ClipLerpAtY(TriVertex& out, const TriVertex& inside, const TriVertex& outside, float y);

} // namespace Kivo
