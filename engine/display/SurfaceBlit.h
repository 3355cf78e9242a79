#pragma once

#include <cstdint>

#include "engine/display/SurfaceTarget.h"
#include "engine/graphics/Rect.h"

namespace Kivo {

// A source as the plain surface blits read it: premultiplied native words in the
// display format (one per pixel, or one per colour-table entry with index bytes),
// and its run-length table of one byte per pixel.
struct BlitSource {
    const uint32_t* native = nullptr;
    const uint8_t* indices = nullptr; // palettised: native holds 256 words
    const uint8_t* runs = nullptr;
    // A stretch's: for each row, the stretched columns' ends that are not clear (MemoryImage::GetStretchRowEnds).
    const uint32_t* rowEnds = nullptr;
    int width = 0;
    bool hasTransparency = false;

    uint32_t Word(int64_t i) const { return indices ? native[indices[i]] : native[i]; }
};

// The plain software blits of the surface image. The source rectangle lies inside
// the source, and the destination rectangle at (x, y) inside the surface; nothing
// clips here. A mirrored blit puts source column srcRect.x + i on destination
// column x + srcRect.width - 1 - i.
class SurfaceBlit {
public:
    // Native words copied; with transparency, pixels of alpha 0 are left alone.
    static void OpaqueCopy(const SurfaceTarget& target, const BlitSource& source, int x, int y, const Rect& srcRect);
    // Walks the alpha runs: skips transparent ones, copies opaque ones, blends the rest.
    static void NormalRuns(const SurfaceTarget& target, const BlitSource& source, int x, int y, const Rect& srcRect,
                           const Color& color, bool mirror);
    // Blends every pixel from its ARGB value (table and indices for a palettised source).
    static void Direct(const SurfaceTarget& target, const uint32_t* argb, const uint8_t* indices, int sourceWidth,
                       int x, int y, const Rect& srcRect);
    // Walks the black / non-black runs and adds the non-black pixels with saturation.
    static void AdditiveRuns(const SurfaceTarget& target, const BlitSource& source, int x, int y,
                             const Rect& srcRect, const Color& color, bool mirror);
};

} // namespace Kivo
