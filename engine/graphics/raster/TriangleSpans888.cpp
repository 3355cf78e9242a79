#include "engine/graphics/raster/TriangleSpans888.h"

#include "engine/graphics/raster/TriangleSpansAvx2.h"
#include "engine/graphics/raster/TriangleWalk.h"

namespace Kivo {

using namespace TriWalk;

namespace {

// Untextured vertex-colour pixel: above 240.0 written opaque, above 8.0
// blended on the 0xff00ff / 0xff00 lanes, otherwise left alone.
struct UntexturedVertexPixel888 {
    static constexpr Attrs kAttrs = Attrs::Color;
    template <typename K>
    void operator()(uint32_t* pixel, const K& k) const {
        const uint32_t alpha = ClampChannel(k[0]);
        const uint32_t red = ClampChannel(k[1]);
        const uint32_t green = ClampChannel(k[2]);
        const uint32_t blue = ClampChannel(k[3]);
        if (alpha > 0xf00000) {
            *pixel = 0xff000000 | (red & 0xff0000) | ((green >> 8) & 0xff00) | ((blue >> 16) & 0xff);
        } else if (alpha > 0x80000) {
            const uint32_t a = alpha >> 16;
            const uint32_t redBlue = ((((red & 0xff0000) | (blue >> 16)) * a) >> 8) & 0xff00ff;
            const uint32_t greenLane = (((green & 0xff0000) * a) >> 16) & 0xff00;
            *pixel = Blend888Lanes(redBlue | greenLane, *pixel, a);
        }
    }
};

} // namespace

void TriangleSpanFunc_888_UntexturedVertex(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                           const TriTextureInfo*, const TriColor*) {
    UntexturedVertexPixel888 op;
    RunSpan(vertices, bits, pitch, op);
}

void TriangleSpanFunc_888_UntexturedGlobalVertex(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                                 const TriTextureInfo*, const TriColor* color) {
    TriFixedVertex tinted[3];
    TintVertexColors(vertices, *color, tinted);
    UntexturedVertexPixel888 op;
    RunSpan(tinted, bits, pitch, op);
}

#define KIVO_TEXTURED_SPAN(name, sampler, tint, alphaFlag)                                                       \
    void TriangleSpanFunc_##name(const TriFixedVertex* vertices, void* bits, uint32_t pitch,                     \
                                 const TriTextureInfo* texInfo, const TriColor* color) {                         \
        TexturedSpan<Dest::Rgb888, sampler, tint, alphaFlag>(vertices, bits, pitch, texInfo, color);              \
    }

KIVO_TEXTURED_SPAN(888_OpaqueGlobal, Nearest, GlobalTint, false)
KIVO_TEXTURED_SPAN(888_OpaqueBilinearGlobal, Bilinear, GlobalTint, false)
KIVO_TEXTURED_SPAN(888_OpaqueVertex, Nearest, VertexTint, false)
KIVO_TEXTURED_SPAN(888_OpaqueBilinearVertex, Bilinear, VertexTint, false)
KIVO_TEXTURED_SPAN(888_OpaqueGlobalVertex, Nearest, GlobalVertexTint, false)
KIVO_TEXTURED_SPAN(888_OpaqueBilinearGlobalVertex, Bilinear, GlobalVertexTint, false)
KIVO_TEXTURED_SPAN(888_AlphaVertex, Nearest, VertexTint, true)
KIVO_TEXTURED_SPAN(888_AlphaBilinearVertex, Bilinear, VertexTint, true)
KIVO_TEXTURED_SPAN(888_AlphaGlobalVertex, Nearest, GlobalVertexTint, true)
KIVO_TEXTURED_SPAN(888_AlphaBilinearGlobalVertex, Bilinear, GlobalVertexTint, true)

#undef KIVO_TEXTURED_SPAN

void TriangleSpanFunc_888_Alpha(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaSpanPixel<Dest::Rgb888, Nearest, NearestAlphaSpan888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

void TriangleSpanFunc_888_AlphaBilinear(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                        const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaSpanPixel<Dest::Rgb888, Bilinear, BilinearAlphaSpan888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

void TriangleSpanFunc_888_AlphaGlobal(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                            const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaGlobalSpanPixel<Dest::Rgb888, Nearest, NearestAlphaGlobalSpan888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

void TriangleSpanFunc_888_AlphaBilinearGlobal(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                            const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaGlobalSpanPixel<Dest::Rgb888, Bilinear, BilinearAlphaGlobalSpan888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

} // namespace Kivo
