#pragma once

// Span functions for 16-bit destinations (formats 0x565 and 0x555).

#include "engine/graphics/raster/TriTypes.h"

namespace Kivo {

// Shared by both 16-bit blocks: walks the triangle and writes nothing, like
// its 32-bit twin.
TriangleSpanSignature TriangleSpanFunc_555_Untextured;

} // namespace Kivo
