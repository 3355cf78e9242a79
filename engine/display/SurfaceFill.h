#pragma once

#include "engine/display/SurfaceTarget.h"
#include "engine/graphics/Image.h"

namespace Kivo {

// Fills, lines and coverage spans written straight into a locked surface in its
// own 16- or 32-bit format. Nothing clips here: rectangles, lines and spans lie
// inside the surface (the drawing context clips). A surface of another bit count
// is left alone.
class SurfaceFill {
public:
    static void NormalFillRect(const SurfaceTarget& target, const Rect& rect, const Color& color);
    static void AdditiveFillRect(const SurfaceTarget& target, const Rect& rect, const Color& color);
    // One-pixel lines; they also stop at the first minor step leaving their own box.
    static void NormalDrawLine(const SurfaceTarget& target, double startX, double startY, double endX, double endY,
                               const Color& color);
    static void AdditiveDrawLine(const SurfaceTarget& target, double startX, double startY, double endX,
                                 double endY, const Color& color);
    // Two pixels per major step, weighted by a 16.16 error; the second pixel only
    // inside the surface.
    static void NormalDrawLineAA(const SurfaceTarget& target, double startX, double startY, double endX,
                                 double endY, const Color& color);
    // Coverage byte (0, 0) lies at pixel (coverX, coverY); rows are coverPitch bytes apart.
    static void CoverageFill(const SurfaceTarget& target, const ScanLineSpan* spans, int count, const Color& color,
                             const uint8_t* coverage, int coverX, int coverY, int coverPitch);
};

} // namespace Kivo
