#pragma once

#include <cstdint>

#include "engine/display/SurfaceTarget.h"
#include "engine/graphics/Rect.h"

namespace Kivo {

// A source rectangle turned about a centre, sampled 2 x 2 bilinear with each
// texel's alpha in its weight, and blended into a locked surface row by row over
// the bounding box. Rows are cut so that every 2 x 2 block read lies inside the
// source rectangle; the outline is therefore not smoothed.
class SurfaceRotate {
public:
    struct Source {
        const uint32_t* bits = nullptr;    // ARGB, rows of width words; or the colour table
        const uint8_t* indices = nullptr;  // palettised: index bytes, bits is the table
        int width = 0;
    };

    // box: the turned rectangle's bounds already cut to the clip (non-empty).
    static void Draw(const SurfaceTarget& target, const Source& source, const Rect& srcRect, const RectD& box,
                     float x, float y, double angle, float centerX, float centerY, const Color& color,
                     int drawMode);
};

} // namespace Kivo
