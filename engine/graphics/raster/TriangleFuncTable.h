#pragma once

// The 128 span functions, one per combination of destination format and
// triangle flags, and the selector that picks one per triangle.
//
// Index: bit 0 bilinear, 1 drawing colour, 2 vertex colours, 3 alpha,
// 4 textured; bits 5-6 the format block (0x8888, 0x888, 0x565, 0x555).

#include "engine/graphics/raster/TriTypes.h"

namespace Kivo {

inline constexpr int kTriangleFuncCount = 128;

// Empty until InitTriangleFuncTable runs; read-only afterwards.
extern TriangleSpanFunc gTriangleFuncTable[kTriangleFuncCount];

// Fills the table; call once at start-up, before any drawing. Calling it
// again stores the same values.
void InitTriangleFuncTable();

// The table index for these flags and format code, or -1 for a format code
// without a block of its own.
int TriangleFuncIndex(bool textured, bool alpha, bool vertexColors, bool globalColor, int format, bool bilinear);

// Draws one triangle with the member the flags select. An empty entry, or a
// format code the table has no block for, draws nothing: a guessed block
// would write pixels of the wrong size.
void SelectTriangleFunc(bool textured, bool alpha, bool vertexColors, bool globalColor,
                        const TriFixedVertex* vertices, void* bits, uint32_t pitch, const TriTextureInfo* texInfo,
                        const TriColor* color, int format, bool bilinear);

} // namespace Kivo
