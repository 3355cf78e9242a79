#pragma once

// Span functions for 32-bit destinations that keep their alpha (format 0x8888).
// Untextured and the two plain opaque members also serve the 0x888 block.

#include "engine/graphics/raster/TriTypes.h"

namespace Kivo {

// Walks the triangle and writes nothing: untextured triangles without vertex
// colours have nothing to show.
TriangleSpanSignature TriangleSpanFunc_8888_Untextured;

// Untextured, shaded by the vertex colours (the second tinted by the drawing colour).
TriangleSpanSignature TriangleSpanFunc_8888_UntexturedVertex;
TriangleSpanSignature TriangleSpanFunc_8888_UntexturedGlobalVertex;

// Opaque textures: the texel's alpha is ignored.
TriangleSpanSignature TriangleSpanFunc_8888_Opaque;
TriangleSpanSignature TriangleSpanFunc_8888_OpaqueBilinear;
TriangleSpanSignature TriangleSpanFunc_8888_OpaqueGlobal;
TriangleSpanSignature TriangleSpanFunc_8888_OpaqueBilinearGlobal;
TriangleSpanSignature TriangleSpanFunc_8888_OpaqueVertex;
TriangleSpanSignature TriangleSpanFunc_8888_OpaqueBilinearVertex;
TriangleSpanSignature TriangleSpanFunc_8888_OpaqueGlobalVertex;
TriangleSpanSignature TriangleSpanFunc_8888_OpaqueBilinearGlobalVertex;

// Textures whose alpha matters: texels of alpha 8 or less are skipped.
TriangleSpanSignature TriangleSpanFunc_8888_Alpha;
TriangleSpanSignature TriangleSpanFunc_8888_AlphaBilinear;
TriangleSpanSignature TriangleSpanFunc_8888_AlphaGlobal;
TriangleSpanSignature TriangleSpanFunc_8888_AlphaBilinearGlobal;
TriangleSpanSignature TriangleSpanFunc_8888_AlphaVertex;
TriangleSpanSignature TriangleSpanFunc_8888_AlphaBilinearVertex;
TriangleSpanSignature TriangleSpanFunc_8888_AlphaGlobalVertex;
TriangleSpanSignature TriangleSpanFunc_8888_AlphaBilinearGlobalVertex;

} // namespace Kivo
