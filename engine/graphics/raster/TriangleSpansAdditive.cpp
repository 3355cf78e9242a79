#include "engine/graphics/raster/TriangleSpansAdditive.h"

#include "engine/graphics/raster/AdditiveSpansAvx2.h"

namespace Kivo {

using namespace TriWalk;

namespace {

// The vector form of each destination and sampler.
template <typename D, bool Bilinear>
constexpr auto kVectorSpan = nullptr;
template <>
constexpr auto kVectorSpan<AddDest::Argb8888, false> = &NearestAdditiveSpan8888Avx2;
template <>
constexpr auto kVectorSpan<AddDest::Argb8888, true> = &BilinearAdditiveSpan8888Avx2;
template <>
constexpr auto kVectorSpan<AddDest::Rgb888, false> = &NearestAdditiveSpan888Avx2;
template <>
constexpr auto kVectorSpan<AddDest::Rgb888, true> = &BilinearAdditiveSpan888Avx2;
template <>
constexpr auto kVectorSpan<AddDest::Rgb565, false> = &NearestAdditiveSpan565Avx2;
template <>
constexpr auto kVectorSpan<AddDest::Rgb565, true> = &BilinearAdditiveSpan565Avx2;
template <>
constexpr auto kVectorSpan<AddDest::Rgb555, false> = &NearestAdditiveSpan555Avx2;
template <>
constexpr auto kVectorSpan<AddDest::Rgb555, true> = &BilinearAdditiveSpan555Avx2;

template <typename D, bool Bilinear>
constexpr auto kShadedSpan = nullptr;
template <>
constexpr auto kShadedSpan<AddDest::Argb8888, false> = &NearestShadedAdditiveSpan8888Avx2;
template <>
constexpr auto kShadedSpan<AddDest::Argb8888, true> = &BilinearShadedAdditiveSpan8888Avx2;
template <>
constexpr auto kShadedSpan<AddDest::Rgb888, false> = &NearestShadedAdditiveSpan888Avx2;
template <>
constexpr auto kShadedSpan<AddDest::Rgb888, true> = &BilinearShadedAdditiveSpan888Avx2;
template <>
constexpr auto kShadedSpan<AddDest::Rgb565, false> = &NearestShadedAdditiveSpan565Avx2;
template <>
constexpr auto kShadedSpan<AddDest::Rgb565, true> = &BilinearShadedAdditiveSpan565Avx2;
template <>
constexpr auto kShadedSpan<AddDest::Rgb555, false> = &NearestShadedAdditiveSpan555Avx2;
template <>
constexpr auto kShadedSpan<AddDest::Rgb555, true> = &BilinearShadedAdditiveSpan555Avx2;

template <typename D, typename Sampler, typename Tint>
void TexturedAdditive(const TriFixedVertex* vertices, void* bits, uint32_t pitch, const TriTextureInfo* texInfo,
                      const TriColor* color) {
    if constexpr (Tint::kColorAttrs == Attrs::None) {
        AdditiveSpanPixel<D, Sampler, Tint, kVectorSpan<D, Sampler::kBilinear>> op{{*texInfo, color}};
        RunSpan<typename D::Pixel>(vertices, bits, pitch, op);
    } else {
        ShadedAdditiveSpanPixel<D, Sampler, Tint, kShadedSpan<D, Sampler::kBilinear>> op{{*texInfo, color}};
        RunSpan<typename D::Pixel>(vertices, bits, pitch, op);
    }
}

template <typename D, bool Global>
void UntexturedAdditive(const TriFixedVertex* vertices, void* bits, uint32_t pitch, const TriTextureInfo*,
                        const TriColor* color) {
    AdditiveVertexPixel<D> op;
    if constexpr (Global) {
        // A copy: a fan shares its records, and every triangle must see them as handed in.
        TriFixedVertex tinted[3];
        TintVertexColors(vertices, *color, tinted);
        RunSpan<typename D::Pixel>(tinted, bits, pitch, op);
    } else {
        RunSpan<typename D::Pixel>(vertices, bits, pitch, op);
    }
}

template <typename D, typename Sampler>
TriangleSpanFunc Textured(bool vertexColors, bool globalColor) {
    if (vertexColors)
        return globalColor ? TexturedAdditive<D, Sampler, GlobalVertexTint> : TexturedAdditive<D, Sampler, VertexTint>;
    return globalColor ? TexturedAdditive<D, Sampler, GlobalTint> : TexturedAdditive<D, Sampler, NoTint>;
}

template <typename D>
TriangleSpanFunc ForDestination(bool textured, bool vertexColors, bool globalColor, bool bilinear) {
    if (!textured) {
        if (!vertexColors) return nullptr;
        return globalColor ? UntexturedAdditive<D, true> : UntexturedAdditive<D, false>;
    }
    return bilinear ? Textured<D, Bilinear>(vertexColors, globalColor) : Textured<D, Nearest>(vertexColors, globalColor);
}

} // namespace

TriangleSpanFunc AdditiveTriangleFunc(bool textured, bool vertexColors, bool globalColor, int format, bool bilinear) {
    switch (format) {
    case kTriFormat8888: return ForDestination<AddDest::Argb8888>(textured, vertexColors, globalColor, bilinear);
    case kTriFormat888: return ForDestination<AddDest::Rgb888>(textured, vertexColors, globalColor, bilinear);
    case kTriFormat565: return ForDestination<AddDest::Rgb565>(textured, vertexColors, globalColor, bilinear);
    case kTriFormat555: return ForDestination<AddDest::Rgb555>(textured, vertexColors, globalColor, bilinear);
    default: return nullptr;
    }
}

} // namespace Kivo
