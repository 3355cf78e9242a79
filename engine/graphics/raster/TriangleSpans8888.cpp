#include "engine/graphics/raster/TriangleSpans8888.h"

#include "engine/graphics/raster/TriangleSpansAvx2.h"
#include "engine/graphics/raster/TriangleWalk.h"

namespace Kivo {

using namespace TriWalk;

namespace {

// Untextured vertex-colour pixel: above 240.0 written opaque from the integer
// parts; above 8.0 blended; otherwise left alone.
struct UntexturedVertexPixel8888 {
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
            Blend8888(pixel, a, 256 * ((red * a) >> 24), 256 * (((green >> 8) * a) >> 16),
                      256 * (((blue >> 16) * a) >> 8));
        }
    }
};

struct NoPixel {
    static constexpr Attrs kAttrs = Attrs::None;
    template <typename K>
    void operator()(uint32_t*, const K&) const {}
};

} // namespace

void TriangleSpanFunc_8888_Untextured(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                      const TriTextureInfo*, const TriColor*) {
    NoPixel op;
    RunSpan(vertices, bits, pitch, op);
}

void TriangleSpanFunc_8888_UntexturedVertex(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                            const TriTextureInfo*, const TriColor*) {
    UntexturedVertexPixel8888 op;
    RunSpan(vertices, bits, pitch, op);
}

void TriangleSpanFunc_8888_UntexturedGlobalVertex(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                                  const TriTextureInfo*, const TriColor* color) {
    // The drawing colour is folded into a copy: a fan shares its records, and
    // every triangle of it must see them as handed in.
    TriFixedVertex tinted[3];
    TintVertexColors(vertices, *color, tinted);
    UntexturedVertexPixel8888 op;
    RunSpan(tinted, bits, pitch, op);
}

#define KIVO_TEXTURED_SPAN(name, sampler, tint, alphaFlag)                                                       \
    void TriangleSpanFunc_##name(const TriFixedVertex* vertices, void* bits, uint32_t pitch,                     \
                                 const TriTextureInfo* texInfo, const TriColor* color) {                         \
        TexturedSpan<Dest::Argb8888, sampler, tint, alphaFlag>(vertices, bits, pitch, texInfo, color);            \
    }

KIVO_TEXTURED_SPAN(8888_Opaque, Nearest, NoTint, false)
KIVO_TEXTURED_SPAN(8888_OpaqueBilinear, Bilinear, NoTint, false)
KIVO_TEXTURED_SPAN(8888_OpaqueGlobal, Nearest, GlobalTint, false)
KIVO_TEXTURED_SPAN(8888_OpaqueBilinearGlobal, Bilinear, GlobalTint, false)
KIVO_TEXTURED_SPAN(8888_OpaqueVertex, Nearest, VertexTint, false)
KIVO_TEXTURED_SPAN(8888_OpaqueBilinearVertex, Bilinear, VertexTint, false)
KIVO_TEXTURED_SPAN(8888_OpaqueGlobalVertex, Nearest, GlobalVertexTint, false)
KIVO_TEXTURED_SPAN(8888_OpaqueBilinearGlobalVertex, Bilinear, GlobalVertexTint, false)
KIVO_TEXTURED_SPAN(8888_AlphaVertex, Nearest, VertexTint, true)
KIVO_TEXTURED_SPAN(8888_AlphaBilinearVertex, Bilinear, VertexTint, true)
KIVO_TEXTURED_SPAN(8888_AlphaGlobalVertex, Nearest, GlobalVertexTint, true)
KIVO_TEXTURED_SPAN(8888_AlphaBilinearGlobalVertex, Bilinear, GlobalVertexTint, true)

#undef KIVO_TEXTURED_SPAN

void TriangleSpanFunc_8888_Alpha(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                 const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaSpanPixel<Dest::Argb8888, Nearest, NearestAlphaSpan8888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

void TriangleSpanFunc_8888_AlphaBilinear(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                         const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaSpanPixel<Dest::Argb8888, Bilinear, BilinearAlphaSpan8888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

void TriangleSpanFunc_8888_AlphaGlobal(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                            const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaGlobalSpanPixel<Dest::Argb8888, Nearest, NearestAlphaGlobalSpan8888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

void TriangleSpanFunc_8888_AlphaBilinearGlobal(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                            const TriTextureInfo* texInfo, const TriColor* color) {
    AlphaGlobalSpanPixel<Dest::Argb8888, Bilinear, BilinearAlphaGlobalSpan8888Avx2> op{{*texInfo, color}};
    RunSpan<uint32_t>(vertices, bits, pitch, op);
}

} // namespace Kivo
