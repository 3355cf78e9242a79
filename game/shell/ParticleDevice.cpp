#include "game/shell/ParticleDevice.h"

#include <cstring>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"

namespace PyroParticles {

using namespace PyroGraphics;

CTexture_Vantor::CTexture_Vantor(CGraphics_Vantor& device, const CBitmap& bitmap)
    : image(std::make_unique<Kivo::DDImage>(device.app ? device.app->mDDInterface.get() : nullptr)),
      device(&device) {
    image->Create(bitmap.width, bitmap.height);
    auto* out = reinterpret_cast<uint8_t*>(image->GetBits());
    const size_t count = size_t(bitmap.width) * size_t(bitmap.height);
    if (out && bitmap.pixels) {
        for (size_t i = 0; i < count; ++i) {
            out[i * 4 + 0] = bitmap.pixels[i * 4 + 2];
            out[i * 4 + 1] = bitmap.pixels[i * 4 + 1];
            out[i * 4 + 2] = bitmap.pixels[i * 4 + 0];
            out[i * 4 + 3] = bitmap.pixels[i * 4 + 3];
        }
    }
    image->BitsChanged();
    image->ScanAlpha();
}

CTexture_Vantor::~CTexture_Vantor() = default;

CVertexBuffer_Vantor::CVertexBuffer_Vantor(int vertexCount, int vertexSize, int kept)
    : data(std::make_unique<uint8_t[]>(size_t(vertexCount) * size_t(vertexSize))), kept(kept),
      vertexSize(vertexSize) {}

CGraphics_Vantor::CGraphics_Vantor(Kivo::KivoAppBase* app) : app(app) {}

int CGraphics_Vantor::SetRenderState(int state, int value) {
    additive = state == kRenderStateBlend && value == kBlendAdditive ? 1 : 0;
    return 0;
}

int CGraphics_Vantor::CreateVertexBuffer(IVertexBuffer** out, int vertexCount, int vertexSize, int kept, int) {
    if (vertexCount < 0 || vertexSize <= 0) return 1;
    *out = new CVertexBuffer_Vantor(vertexCount, vertexSize, kept);
    return 0;
}

int CGraphics_Vantor::CreateTexture(ITexture** out, const CBitmap* bitmap, int) {
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return 1;
    *out = new CTexture_Vantor(*this, *bitmap);
    return 0;
}

int CGraphics_Vantor::CreateBitmap(CBitmap** out, const uint8_t* pixels, int width, int height, int extra) {
    *out = new CBitmap(pixels, width, height, extra);
    return 0;
}

int CGraphics_Vantor::SetTexture(int, ITexture* texture) {
    currentTexture = dynamic_cast<CTexture_Vantor*>(texture);
    return 0;
}

int CGraphics_Vantor::DrawPrimitives(IVertexBuffer* buffer, int firstQuad, int quadCount, int) {
    auto* ours = dynamic_cast<CVertexBuffer_Vantor*>(buffer);
    // Nothing to draw into or with: the library always sets a texture first.
    if (!ours || !graphics || !currentTexture || quadCount <= 0) return 0;
    const size_t stride = size_t(ours->vertexSize);
    if (stride < sizeof(Vertex)) return 0;
    const uint8_t* source = ours->GetData() + size_t(firstQuad) * 4 * stride;
    auto read = [](const uint8_t* vertex) {
        float x, y, u, v;
        uint32_t color;
        std::memcpy(&x, vertex, 4);
        std::memcpy(&y, vertex + 4, 4);
        std::memcpy(&color, vertex + kVertexColorOffset, 4);
        std::memcpy(&u, vertex + kVertexUOffset, 4);
        std::memcpy(&v, vertex + kVertexVOffset, 4);
        return Kivo::TriVertex(x, y, u, v, color);
    };
    int inBatch = 0;
    auto flush = [&] {
        graphics->SetDrawMode(additive ? Kivo::kDrawModeAdditive : Kivo::kDrawModeNormal);
        graphics->DrawTrianglesTex(currentTexture->image.get(), vertices.data(), inBatch * 2);
        inBatch = 0;
    };
    for (int q = 0; q < quadCount; ++q) {
        const Kivo::TriVertex a = read(source), b = read(source + stride), c = read(source + 2 * stride),
                              d = read(source + 3 * stride);
        source += 4 * stride;
        Kivo::TriVertex* out = &vertices[size_t(inBatch) * 6];
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = d;
        out[4] = a;
        out[5] = c;
        if (++inBatch == kBatchQuads) flush();
    }
    if (inBatch > 0) flush();
    return 0;
}

} // namespace PyroParticles
