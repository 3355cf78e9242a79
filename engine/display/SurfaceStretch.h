#pragma once

#include "engine/display/SurfaceBlit.h"

namespace Kivo {

// Nearest-neighbour stretch straight into a locked surface, stepping in 16.16
// fixed point without a half-pixel offset. The clipped destination lies inside
// the surface and the clipped source inside the source image.
class SurfaceStretch {
public:
    // Draw mode 0 blends; any other value adds with saturation. source.runs is not read.
    static void Draw(const SurfaceTarget& target, const BlitSource& source, const Rect& clippedDest,
                     const RectD& clippedSource, const Color& color, int drawMode, bool mirror);
};

} // namespace Kivo
