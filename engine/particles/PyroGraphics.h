#pragma once

// The render device the particle library draws through. The game implements
// it over its own drawing; the library creates its bitmaps, textures and
// vertex buffers through it, sets the blend and the texture, and submits quads.
// Every operation answers 0 for success.

#include <cstdint>
#include <memory>

namespace PyroParticles::PyroGraphics {

class IDeviceObject {
public:
    virtual ~IDeviceObject() = default;
};

class ITexture : public IDeviceObject {};

// Plain vertex memory the library fills between begin and end access.
class IVertexBuffer : public IDeviceObject {
public:
    virtual int BeginAccess() = 0;
    virtual int EndAccess() = 0;
    virtual uint8_t* GetData() = 0;
};

// A vertex buffer written in pieces.
class IVertexBuffer2 : public IDeviceObject {
public:
    // The last argument is a flag of the device interface that nothing here reads.
    virtual int Write(const void* data, int offset, int size, int flags) = 0;
};

// The second kind over the first: a write is begin access, a copy, end access.
class CVertexBuffer2Adaptor final : public IVertexBuffer2 {
public:
    explicit CVertexBuffer2Adaptor(std::unique_ptr<IVertexBuffer> buffer) : buffer(std::move(buffer)) {}
    int Write(const void* data, int offset, int size, int flags) override;
    IVertexBuffer* GetBuffer() const { return buffer.get(); }

private:
    std::unique_ptr<IVertexBuffer> buffer;
};

// Pixels handed to the device for a texture: 4 bytes a pixel, red first,
// rows packed. The bitmap only points at them.
class CBitmap {
public:
    CBitmap(const uint8_t* pixels, int width, int height, int extra)
        : pixels(pixels), width(width), height(height), extra(extra) {}
    virtual ~CBitmap() = default;

    const uint8_t* pixels;
    int width;
    int height;
    int extra; // kept for the device; nothing reads it
};

// The operations in the order the library calls them by; the defaults are the
// interface's own answers.
class IDevice {
public:
    virtual ~IDevice() = default;
    // State 4 is the blend: value 1 additive, otherwise normal.
    virtual int SetRenderState(int state, int value) = 0;
    virtual int CreateVertexBuffer(IVertexBuffer** out, int vertexCount, int vertexSize, int kept, int flags);
    // Through CreateVertexBuffer, wrapped in an adaptor.
    virtual int CreateVertexBuffer2(IVertexBuffer2** out, int vertexCount, int vertexSize, int kept, int flags);
    virtual int CreateTexture(ITexture** out, const CBitmap* bitmap, int flags) = 0;
    virtual int CreateBitmap(CBitmap** out, const uint8_t* pixels, int width, int height, int extra) = 0;
    virtual int SetTexture(int stage, ITexture* texture) = 0;
    // Quads of four vertices each, from quad firstQuad on.
    virtual int DrawPrimitives(IVertexBuffer* buffer, int firstQuad, int quadCount, int flags);
    // Through DrawPrimitives with the buffer an adaptor wraps; 1 for any other buffer.
    virtual int DrawVertexBuffer(IVertexBuffer2* buffer, int firstQuad, int quadCount, int flags);
};

// Render state and value of the blend.
inline constexpr int kRenderStateBlend = 4;
inline constexpr int kBlendAdditive = 1;

// The vertex the library submits: 28 bytes.
struct Vertex {
    float x, y, z, w;
    uint32_t color; // ARGB
    float u, v;
};
static_assert(sizeof(Vertex) == 28);
inline constexpr int kVertexColorOffset = 16;
inline constexpr int kVertexUOffset = 20;
inline constexpr int kVertexVOffset = 24;

} // namespace PyroParticles::PyroGraphics
