#include "engine/graphics/raster/TriangleStrip.h"

#include "engine/graphics/raster/TriClipper.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/graphics/raster/TriangleSpansAdditive.h"

#include <algorithm>
#include <cmath>

namespace Kivo {

TriTextureInfo MakeTriTextureInfo(const uint32_t* pixels, int width, int height) {
    TriTextureInfo info{};
    info.pixels = pixels;
    info.width = width;
    info.height = height;
    info.pixelCount = width > 0 && height > 0 ? width * height : 0;
    int log2Width = 0;
    while (width > 1 && (width >> (log2Width + 1)) > 0) ++log2Width;
    info.shift = 16 - log2Width;
    info.uMask = static_cast<int32_t>(static_cast<uint32_t>(std::max(width - 1, 0)) << 16);
    info.vMask = static_cast<int32_t>(static_cast<uint32_t>(std::max(height - 1, 0)) << 16);
    return info;
}

int32_t ToFixed(double value) {
    const double scaled = value * 65536.0;
    if (!(scaled == scaled)) return 0;
    if (scaled >= 2147483647.0) return INT32_MAX;
    if (scaled <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(scaled); // truncation toward zero
}

namespace {

bool IsFinite(const TriVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

int ClampByte(int value) { return std::clamp(value, 0, 255); }

} // namespace

void DrawTriangleStripRaw(const TriVertex* vertices, int vertexCount, const TriTextureInfo* texture,
                          bool textureBlended, const Color& color, int drawMode,
                          int clipX, int clipY, int clipWidth, int clipHeight, void* bits, int pitch, int format,
                          bool bilinear, bool vertexColors) {
    if (!vertices || !bits || vertexCount < 3 || pitch <= 0 || clipWidth <= 0 || clipHeight <= 0) return;
    if (TriangleFuncIndex(false, false, false, false, format, false) < 0) return;
    if (texture && (!texture->pixels || texture->pixelCount <= 0)) return;

    // The right and bottom bounds are the clip's end: the walk leaves out the
    // pixels on a triangle's right and bottom edge, so this draws the clip's
    // last column and row and nothing beyond them.
    const float minX = static_cast<float>(clipX);
    const float maxX = static_cast<float>(static_cast<int64_t>(clipX) + clipWidth);
    const float minY = static_cast<float>(clipY);
    const float maxY = static_cast<float>(static_cast<int64_t>(clipY) + clipHeight);

    const TriColor triColor{ClampByte(color.mAlpha), ClampByte(color.mRed), ClampByte(color.mGreen),
                            ClampByte(color.mBlue)};
    const bool globalColor = color.mRed != 255 || color.mGreen != 255 || color.mBlue != 255 || color.mAlpha != 255;
    const bool textured = texture != nullptr;
    const bool alpha = textured && (textureBlended || bilinear);
    const TriTextureInfo noTexture{};
    const TriTextureInfo* texInfo = textured ? texture : &noTexture;
    const double uScale = textured ? texture->width : 0;
    const double vScale = textured ? texture->height : 0;
    const uint32_t spanPitch = static_cast<uint32_t>(pitch);
    // The additive mode has members of its own; every other mode blends normally.
    const TriangleSpanFunc additive = drawMode == kDrawModeAdditive
                                          ? AdditiveTriangleFunc(textured, vertexColors, globalColor, format, bilinear)
                                          : nullptr;
    if (drawMode == kDrawModeAdditive && !additive) return;
    auto fill = [&](const TriFixedVertex* tri) {
        if (additive)
            additive(tri, bits, spanPitch, texInfo, &triColor);
        else
            SelectTriangleFunc(textured, alpha, vertexColors, globalColor, tri, bits, spanPitch, texInfo, &triColor,
                               format, bilinear);
    };

    for (int i = 0; i + 3 <= vertexCount; ++i) {
        const TriVertex* triangle[3] = {&vertices[i], &vertices[i + 1], &vertices[i + 2]};
        if (i & 1) std::swap(triangle[1], triangle[2]);
        if (!IsFinite(*triangle[0]) || !IsFinite(*triangle[1]) || !IsFinite(*triangle[2])) continue;

        const TriVertex* polygon[kClipVertexCapacity];
        const unsigned count = ClipPolygonToRect(polygon, triangle, minX, maxX, minY, maxY);
        if (count < 3) continue;

        TriFixedVertex fixed[kClipVertexCapacity];
        for (unsigned k = 0; k < count; ++k) {
            const TriVertex& v = *polygon[k];
            TriFixedVertex& f = fixed[k];
            f = TriFixedVertex{};
            // Held inside the clip bounds against float rounding in the clipper.
            f.x = ToFixed(std::clamp(v.x, minX, maxX));
            f.y = ToFixed(std::clamp(v.y, minY, maxY));
            if (textured) {
                f.u = ToFixed(uScale * v.u);
                f.v = ToFixed(vScale * v.v);
            }
            if (vertexColors) {
                f.a = static_cast<int32_t>((v.color >> 8) & 0xff0000);
                f.r = static_cast<int32_t>(v.color & 0xff0000);
                f.g = static_cast<int32_t>((v.color << 8) & 0xff0000);
                f.b = static_cast<int32_t>((v.color << 16) & 0xff0000);
            }
        }

        // A fan around the polygon's first vertex.
        TriFixedVertex tri[3] = {fixed[0], fixed[1], fixed[2]};
        fill(tri);
        for (unsigned k = 2; k + 1 < count; ++k) {
            tri[1] = fixed[k];
            tri[2] = fixed[k + 1];
            fill(tri);
        }
    }
}

} // namespace Kivo
