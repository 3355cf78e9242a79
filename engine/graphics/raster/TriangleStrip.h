#pragma once

// The triangle front end on raw buffers: strip order, clipping, conversion
// to fixed point and fan decomposition. DrawTriangleStrip (SWTri.h) is this
// with the texture and clip taken from a MemoryImage and a Rect.

#include "engine/foundation/Color.h"
#include "engine/graphics/raster/SWTri.h"
#include "engine/graphics/raster/TriTypes.h"

namespace Kivo {

// texture is null for untextured drawing; textureBlended says the texture has
// transparent or translucent pixels. The clip rectangle must lie inside the
// destination buffer; nothing outside it is written, and its last column and
// row are drawn like the others.
void DrawTriangleStripRaw(const TriVertex* vertices, int vertexCount, const TriTextureInfo* texture,
                          bool textureBlended, const Color& color, int drawMode, int clipX, int clipY, int clipWidth,
                          int clipHeight, void* bits, int pitch, int format, bool bilinear, bool vertexColors);

// 16.16 from a float, saturated at the int32 range; NaN gives 0.
int32_t ToFixed(double value);

} // namespace Kivo
