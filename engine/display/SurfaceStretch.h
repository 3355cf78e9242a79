#pragma once

#include "engine/display/SurfaceBlit.h"

namespace Kivo {

// Nearest-neighbour stretch straight into a locked surface, stepping in 16.16
// fixed point without a half-pixel offset. The steps and the origin come from the
// whole destination and source rectangles, so a stretch clipped anywhere draws
// exactly the pixels the whole stretch draws there. The clipped destination lies
// inside the surface and inside the whole one, and the source inside the source image.
class SurfaceStretch {
public:
    // Draw mode 0 blends; any other value adds with saturation. source.runs is not read.
    static void Draw(const SurfaceTarget& target, const BlitSource& source, const Rect& destRect,
                     const Rect& srcRect, const Rect& clippedDest, const Color& color, int drawMode, bool mirror);
};

} // namespace Kivo
