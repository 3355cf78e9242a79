#include "engine/graphics/raster/TriangleSpans16.h"

#include "engine/graphics/raster/TriangleSpansAvx2.h"
#include "engine/graphics/raster/TriangleWalk.h"

namespace Kivo {

using namespace TriWalk;

namespace {

// Untextured vertex-colour pixel: above 240.0 written opaque from the
// integer parts; above 8.0 blended with the weight a >> 16; otherwise left
// alone. The colour word's lanes times the weight are the red-blue and green
// products of the 32-bit member.
template <typename F>
struct UntexturedVertexPixel16 {
    static constexpr Attrs kAttrs = Attrs::Color;
    template <typename K>
    void operator()(uint16_t* pixel, const K& k) const {
        const uint32_t alpha = ClampChannel(k[0]);
        const uint32_t color =
            (ClampChannel(k[1]) & 0xff0000) | ((ClampChannel(k[2]) >> 8) & 0xff00) | (ClampChannel(k[3]) >> 16);
        if (alpha > 0xf00000)
            Dest16<F>::Opaque(pixel, color);
        else if (alpha > 0x80000)
            Dest16<F>::template Blend<false>(pixel, alpha >> 16, color);
    }
};

template <typename F>
void UntexturedVertexSpan(const TriFixedVertex* vertices, void* bits, uint32_t pitch) {
    UntexturedVertexPixel16<F> op;
    RunSpan<uint16_t>(vertices, bits, pitch, op);
}

// The drawing colour is folded into a copy: a fan shares its records, and
// every triangle of it must see them as handed in.
template <typename F>
void UntexturedGlobalVertexSpan(const TriFixedVertex* vertices, void* bits, uint32_t pitch, const TriColor& color) {
    TriFixedVertex tinted[3];
    TintVertexColors(vertices, color, tinted);
    UntexturedVertexSpan<F>(tinted, bits, pitch);
}

} // namespace

void TriangleSpanFunc_555_Untextured(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                     const TriTextureInfo*, const TriColor*) {
    AttrVertex<0> loaded[3];
    LoadVertices<Attrs::None>(vertices, loaded);
    auto nothing = [](uint16_t*, const std::array<uint32_t, 0>&) {};
    Walk<uint16_t>(loaded, bits, pitch, nothing);
}

// The members of one 16-bit block, in table order.
#define KIVO_TEXTURED_SPAN(fmt, name, sampler, tint, alphaFlag)                                                  \
    void TriangleSpanFunc_##fmt##_##name(const TriFixedVertex* vertices, void* bits, uint32_t pitch,             \
                                         const TriTextureInfo* texInfo, const TriColor* color) {                 \
        TexturedSpan<Dest16<Format##fmt>, sampler, tint, alphaFlag>(vertices, bits, pitch, texInfo, color);      \
    }

// The untinted alpha members, with their vector forms.
#define KIVO_ALPHA_SPAN(fmt, name, sampler)                                                                      \
    void TriangleSpanFunc_##fmt##_##name(const TriFixedVertex* vertices, void* bits, uint32_t pitch,             \
                                         const TriTextureInfo* texInfo, const TriColor* color) {                 \
        AlphaSpanPixel<Dest16<Format##fmt>, sampler, sampler##AlphaSpan##fmt##Avx2> op{{*texInfo, color}};      \
        RunSpan<uint16_t>(vertices, bits, pitch, op);                                                            \
    }

#define KIVO_ALPHA_GLOBAL_SPAN(fmt, name, sampler)                                                               \
    void TriangleSpanFunc_##fmt##_##name(const TriFixedVertex* vertices, void* bits, uint32_t pitch,             \
                                         const TriTextureInfo* texInfo, const TriColor* color) {                 \
        AlphaGlobalSpanPixel<Dest16<Format##fmt>, sampler, sampler##AlphaGlobalSpan##fmt##Avx2> op{              \
            {*texInfo, color}};                                                                                  \
        RunSpan<uint16_t>(vertices, bits, pitch, op);                                                            \
    }

#define KIVO_SPANS_16(fmt)                                                                                       \
    void TriangleSpanFunc_##fmt##_UntexturedVertex(const TriFixedVertex* vertices, void* bits, uint32_t pitch,   \
                                                   const TriTextureInfo*, const TriColor*) {                     \
        UntexturedVertexSpan<Format##fmt>(vertices, bits, pitch);                                                \
    }                                                                                                            \
    void TriangleSpanFunc_##fmt##_UntexturedGlobalVertex(const TriFixedVertex* vertices, void* bits,             \
                                                         uint32_t pitch, const TriTextureInfo*,                  \
                                                         const TriColor* color) {                                \
        UntexturedGlobalVertexSpan<Format##fmt>(vertices, bits, pitch, *color);                                  \
    }                                                                                                            \
    KIVO_TEXTURED_SPAN(fmt, Opaque, Nearest, NoTint, false)                                                      \
    KIVO_TEXTURED_SPAN(fmt, OpaqueBilinear, Bilinear, NoTint, false)                                             \
    KIVO_TEXTURED_SPAN(fmt, OpaqueGlobal, Nearest, GlobalTint, false)                                            \
    KIVO_TEXTURED_SPAN(fmt, OpaqueBilinearGlobal, Bilinear, GlobalTint, false)                                   \
    KIVO_TEXTURED_SPAN(fmt, OpaqueVertex, Nearest, VertexTint, false)                                            \
    KIVO_TEXTURED_SPAN(fmt, OpaqueBilinearVertex, Bilinear, VertexTint, false)                                   \
    KIVO_TEXTURED_SPAN(fmt, OpaqueGlobalVertex, Nearest, GlobalVertexTint, false)                                \
    KIVO_TEXTURED_SPAN(fmt, OpaqueBilinearGlobalVertex, Bilinear, GlobalVertexTint, false)                       \
    KIVO_ALPHA_SPAN(fmt, Alpha, Nearest)                                                                         \
    KIVO_ALPHA_SPAN(fmt, AlphaBilinear, Bilinear)                                                                \
    KIVO_ALPHA_GLOBAL_SPAN(fmt, AlphaGlobal, Nearest)                                                            \
    KIVO_ALPHA_GLOBAL_SPAN(fmt, AlphaBilinearGlobal, Bilinear)                                                   \
    KIVO_TEXTURED_SPAN(fmt, AlphaVertex, Nearest, VertexTint, true)                                              \
    KIVO_TEXTURED_SPAN(fmt, AlphaBilinearVertex, Bilinear, VertexTint, true)                                     \
    KIVO_TEXTURED_SPAN(fmt, AlphaGlobalVertex, Nearest, GlobalVertexTint, true)                                  \
    KIVO_TEXTURED_SPAN(fmt, AlphaBilinearGlobalVertex, Bilinear, GlobalVertexTint, true)

KIVO_SPANS_16(565)
KIVO_SPANS_16(555)

#undef KIVO_SPANS_16
#undef KIVO_TEXTURED_SPAN
#undef KIVO_ALPHA_SPAN
#undef KIVO_ALPHA_GLOBAL_SPAN

} // namespace Kivo
