#include "engine/graphics/raster/SWTri.h"

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/TriangleStrip.h"

namespace Kivo {

void DrawTriangleStrip(const TriVertex* vertices, int vertexCount, MemoryImage* texture, const Color& color,
                       int drawMode, const Rect& clip, void* bits, int pitch, int format, bool bilinear,
                       bool vertexColors) {
    if (!texture) {
        DrawTriangleStripRaw(vertices, vertexCount, nullptr, false, color, drawMode, clip.mX, clip.mY, clip.mWidth,
                             clip.mHeight, bits, pitch, format, bilinear, vertexColors);
        return;
    }
    // The scan brings the transparency and alpha flags up to date.
    texture->ScanAlpha();
    const TriTextureInfo info = MakeTriTextureInfo(texture->GetBits(), texture->GetWidth(), texture->GetHeight());
    const bool blended = texture->mHasTrans || texture->mHasAlpha;
    DrawTriangleStripRaw(vertices, vertexCount, &info, blended, color, drawMode, clip.mX, clip.mY, clip.mWidth,
                         clip.mHeight, bits, pitch, format, bilinear, vertexColors);
}

} // namespace Kivo
