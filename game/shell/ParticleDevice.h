#pragma once

// The render device the particle library draws through, over the engine's
// drawing: textures are display images, vertex buffers plain memory, and quads
// become textured triangles of the current Graphics, normal or additive.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/graphics/raster/SWTri.h"
#include "engine/particles/PyroGraphics.h"

namespace Kivo {
class DDImage;
class Graphics;
class KivoAppBase;
} // namespace Kivo

namespace PyroParticles {

class CGraphics_Vantor;

class CTexture_Vantor final : public PyroGraphics::ITexture {
public:
    // Copies the bitmap's pixels with red and blue exchanged.
    CTexture_Vantor(CGraphics_Vantor& device, const PyroGraphics::CBitmap& bitmap);
    ~CTexture_Vantor() override;

    std::unique_ptr<Kivo::DDImage> image;
    CGraphics_Vantor* device; // the device that made it
};

class CVertexBuffer_Vantor final : public PyroGraphics::IVertexBuffer {
public:
    CVertexBuffer_Vantor(int vertexCount, int vertexSize, int kept);

    int BeginAccess() override { return 0; }
    int EndAccess() override { return 0; }
    uint8_t* GetData() override { return data.get(); }

    std::unique_ptr<uint8_t[]> data;
    int kept;       // the creation's third value; nothing reads it
    int vertexSize; // bytes per vertex
};

class CGraphics_Vantor final : public PyroGraphics::IDevice {
public:
    static constexpr int kBatchQuads = 100;

    explicit CGraphics_Vantor(Kivo::KivoAppBase* app);

    // The Graphics of the current draw; the particle manager sets it before rendering.
    void SetGraphics(Kivo::Graphics* newGraphics) { graphics = newGraphics; }

    int SetRenderState(int state, int value) override;
    int CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, int vertexCount, int vertexSize, int kept,
                           int flags) override;
    int CreateTexture(PyroGraphics::ITexture** out, const PyroGraphics::CBitmap* bitmap, int flags) override;
    int CreateBitmap(PyroGraphics::CBitmap** out, const uint8_t* pixels, int width, int height, int extra) override;
    int SetTexture(int stage, PyroGraphics::ITexture* texture) override;
    // Each quad A, B, C, D becomes the triangles (A, B, C) and (D, A, C), drawn
    // kBatchQuads quads at a time.
    int DrawPrimitives(PyroGraphics::IVertexBuffer* buffer, int firstQuad, int quadCount, int flags) override;

    Kivo::KivoAppBase* app;
    Kivo::Graphics* graphics = nullptr; // not owned
    CTexture_Vantor* currentTexture = nullptr;
    int additive = 0;

private:
    std::array<Kivo::TriVertex, kBatchQuads * 6> vertices;
};

} // namespace PyroParticles
