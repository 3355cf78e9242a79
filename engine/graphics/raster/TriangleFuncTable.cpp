#include "engine/graphics/raster/TriangleFuncTable.h"

#include "engine/graphics/raster/TriangleSpans16.h"
#include "engine/graphics/raster/TriangleSpans888.h"
#include "engine/graphics/raster/TriangleSpans8888.h"

#include <initializer_list>

namespace Kivo {

TriangleSpanFunc gTriangleFuncTable[kTriangleFuncCount] = {};

namespace {

constexpr int kBilinear = 0x01;
constexpr int kGlobal = 0x02;
constexpr int kVertex = 0x04;
constexpr int kAlpha = 0x08;
constexpr int kTextured = 0x10;

// Untextured slots ignore the bilinear and alpha bits: one member serves the
// four slots that differ only in them.
void SetUntextured(TriangleSpanFunc* block, int flags, TriangleSpanFunc func) {
    for (int extra : {0, kBilinear, kAlpha, kAlpha | kBilinear}) block[flags | extra] = func;
}

// The 16 textured slots of a block, in index order from +16.
void SetTextured(TriangleSpanFunc* block, const TriangleSpanFunc (&funcs)[16]) {
    for (int i = 0; i < 16; ++i) block[kTextured + i] = funcs[i];
}

} // namespace

void InitTriangleFuncTable() {
    TriangleSpanFunc* block8888 = gTriangleFuncTable;
    SetUntextured(block8888, 0, TriangleSpanFunc_8888_Untextured);
    SetUntextured(block8888, kGlobal, TriangleSpanFunc_8888_Untextured);
    SetUntextured(block8888, kVertex, TriangleSpanFunc_8888_UntexturedVertex);
    SetUntextured(block8888, kVertex | kGlobal, TriangleSpanFunc_8888_UntexturedGlobalVertex);
    SetTextured(block8888, {
        TriangleSpanFunc_8888_Opaque, TriangleSpanFunc_8888_OpaqueBilinear,
        TriangleSpanFunc_8888_OpaqueGlobal, TriangleSpanFunc_8888_OpaqueBilinearGlobal,
        TriangleSpanFunc_8888_OpaqueVertex, TriangleSpanFunc_8888_OpaqueBilinearVertex,
        TriangleSpanFunc_8888_OpaqueGlobalVertex, TriangleSpanFunc_8888_OpaqueBilinearGlobalVertex,
        TriangleSpanFunc_8888_Alpha, TriangleSpanFunc_8888_AlphaBilinear,
        TriangleSpanFunc_8888_AlphaGlobal, TriangleSpanFunc_8888_AlphaBilinearGlobal,
        TriangleSpanFunc_8888_AlphaVertex, TriangleSpanFunc_8888_AlphaBilinearVertex,
        TriangleSpanFunc_8888_AlphaGlobalVertex, TriangleSpanFunc_8888_AlphaBilinearGlobalVertex,
    });

    // The two plain opaque members never read the destination, so they serve
    // 888 destinations as they are.
    TriangleSpanFunc* block888 = gTriangleFuncTable + 0x20;
    SetUntextured(block888, 0, TriangleSpanFunc_8888_Untextured);
    SetUntextured(block888, kGlobal, TriangleSpanFunc_8888_Untextured);
    SetUntextured(block888, kVertex, TriangleSpanFunc_888_UntexturedVertex);
    SetUntextured(block888, kVertex | kGlobal, TriangleSpanFunc_888_UntexturedGlobalVertex);
    SetTextured(block888, {
        TriangleSpanFunc_8888_Opaque, TriangleSpanFunc_8888_OpaqueBilinear,
        TriangleSpanFunc_888_OpaqueGlobal, TriangleSpanFunc_888_OpaqueBilinearGlobal,
        TriangleSpanFunc_888_OpaqueVertex, TriangleSpanFunc_888_OpaqueBilinearVertex,
        TriangleSpanFunc_888_OpaqueGlobalVertex, TriangleSpanFunc_888_OpaqueBilinearGlobalVertex,
        TriangleSpanFunc_888_Alpha, TriangleSpanFunc_888_AlphaBilinear,
        TriangleSpanFunc_888_AlphaGlobal, TriangleSpanFunc_888_AlphaBilinearGlobal,
        TriangleSpanFunc_888_AlphaVertex, TriangleSpanFunc_888_AlphaBilinearVertex,
        TriangleSpanFunc_888_AlphaGlobalVertex, TriangleSpanFunc_888_AlphaBilinearGlobalVertex,
    });

    // The two 16-bit blocks share their member for untextured triangles
    // without vertex colours.
    TriangleSpanFunc* block565 = gTriangleFuncTable + 0x40;
    SetUntextured(block565, 0, TriangleSpanFunc_555_Untextured);
    SetUntextured(block565, kGlobal, TriangleSpanFunc_555_Untextured);
    SetUntextured(block565, kVertex, TriangleSpanFunc_565_UntexturedVertex);
    SetUntextured(block565, kVertex | kGlobal, TriangleSpanFunc_565_UntexturedGlobalVertex);
    SetTextured(block565, {
        TriangleSpanFunc_565_Opaque, TriangleSpanFunc_565_OpaqueBilinear,
        TriangleSpanFunc_565_OpaqueGlobal, TriangleSpanFunc_565_OpaqueBilinearGlobal,
        TriangleSpanFunc_565_OpaqueVertex, TriangleSpanFunc_565_OpaqueBilinearVertex,
        TriangleSpanFunc_565_OpaqueGlobalVertex, TriangleSpanFunc_565_OpaqueBilinearGlobalVertex,
        TriangleSpanFunc_565_Alpha, TriangleSpanFunc_565_AlphaBilinear,
        TriangleSpanFunc_565_AlphaGlobal, TriangleSpanFunc_565_AlphaBilinearGlobal,
        TriangleSpanFunc_565_AlphaVertex, TriangleSpanFunc_565_AlphaBilinearVertex,
        TriangleSpanFunc_565_AlphaGlobalVertex, TriangleSpanFunc_565_AlphaBilinearGlobalVertex,
    });

    TriangleSpanFunc* block555 = gTriangleFuncTable + 0x60;
    SetUntextured(block555, 0, TriangleSpanFunc_555_Untextured);
    SetUntextured(block555, kGlobal, TriangleSpanFunc_555_Untextured);
    SetUntextured(block555, kVertex, TriangleSpanFunc_555_UntexturedVertex);
    SetUntextured(block555, kVertex | kGlobal, TriangleSpanFunc_555_UntexturedGlobalVertex);
    SetTextured(block555, {
        TriangleSpanFunc_555_Opaque, TriangleSpanFunc_555_OpaqueBilinear,
        TriangleSpanFunc_555_OpaqueGlobal, TriangleSpanFunc_555_OpaqueBilinearGlobal,
        TriangleSpanFunc_555_OpaqueVertex, TriangleSpanFunc_555_OpaqueBilinearVertex,
        TriangleSpanFunc_555_OpaqueGlobalVertex, TriangleSpanFunc_555_OpaqueBilinearGlobalVertex,
        TriangleSpanFunc_555_Alpha, TriangleSpanFunc_555_AlphaBilinear,
        TriangleSpanFunc_555_AlphaGlobal, TriangleSpanFunc_555_AlphaBilinearGlobal,
        TriangleSpanFunc_555_AlphaVertex, TriangleSpanFunc_555_AlphaBilinearVertex,
        TriangleSpanFunc_555_AlphaGlobalVertex, TriangleSpanFunc_555_AlphaBilinearGlobalVertex,
    });
}

int TriangleFuncIndex(bool textured, bool alpha, bool vertexColors, bool globalColor, int format, bool bilinear) {
    int block;
    switch (format) {
    case kTriFormat8888: block = 0x00; break;
    case kTriFormat888: block = 0x20; break;
    case kTriFormat565: block = 0x40; break;
    case kTriFormat555: block = 0x60; break;
    default: return -1;
    }
    return block | (bilinear ? kBilinear : 0) | (globalColor ? kGlobal : 0) | (vertexColors ? kVertex : 0) |
           (alpha ? kAlpha : 0) | (textured ? kTextured : 0);
}

void SelectTriangleFunc(bool textured, bool alpha, bool vertexColors, bool globalColor,
                        const TriFixedVertex* vertices, void* bits, uint32_t pitch, const TriTextureInfo* texInfo,
                        const TriColor* color, int format, bool bilinear) {
    const int index = TriangleFuncIndex(textured, alpha, vertexColors, globalColor, format, bilinear);
    if (index < 0) return;
    if (TriangleSpanFunc func = gTriangleFuncTable[index]) func(vertices, bits, pitch, texInfo, color);
}

} // namespace Kivo
