#pragma once

// The span functions of the additive draw mode, one per destination format and
// triangle flags: the sample's premultiplied colour is added to the destination,
// each channel saturating. Particle emitters marked additive draw with them.

#include "engine/graphics/raster/TriTypes.h"

namespace Kivo {

// The member for these flags and format code; null for a format code without
// members, and for untextured triangles without vertex colours (nothing to add).
TriangleSpanFunc AdditiveTriangleFunc(bool textured, bool vertexColors, bool globalColor, int format, bool bilinear);

} // namespace Kivo
