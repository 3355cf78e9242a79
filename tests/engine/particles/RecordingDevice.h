#pragma once

// A render device that keeps what the particle library hands it: the bitmaps
// and textures it makes, and every quad drawn with its blend and texture.

#include <cstring>
#include <memory>
#include <vector>

#include "engine/particles/PyroGraphics.h"

namespace ParticlesTest {

using namespace PyroParticles::PyroGraphics;

class MemoryBuffer final : public IVertexBuffer {
public:
    explicit MemoryBuffer(size_t bytes) : data(bytes) {}
    int BeginAccess() override { return 0; }
    int EndAccess() override { return 0; }
    uint8_t* GetData() override { return data.data(); }
    std::vector<uint8_t> data;
};

struct FakeTexture final : ITexture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

struct DrawnQuad {
    Vertex corners[4];
    bool additive;
    const FakeTexture* texture;
};

class RecordingDevice final : public IDevice {
public:
    int SetRenderState(int state, int value) override {
        if (state == kRenderStateBlend) additive = value == kBlendAdditive;
        return 0;
    }
    int CreateVertexBuffer(IVertexBuffer** out, int count, int size, int, int) override {
        *out = new MemoryBuffer(size_t(count) * size_t(size));
        return 0;
    }
    int CreateTexture(ITexture** out, const CBitmap* bitmap, int) override {
        auto* texture = new FakeTexture;
        texture->width = bitmap->width;
        texture->height = bitmap->height;
        texture->pixels.assign(bitmap->pixels, bitmap->pixels + size_t(bitmap->width) * size_t(bitmap->height) * 4);
        textures.push_back(texture);
        *out = texture;
        return 0;
    }
    int CreateBitmap(CBitmap** out, const uint8_t* pixels, int width, int height, int extra) override {
        *out = new CBitmap(pixels, width, height, extra);
        return 0;
    }
    int SetTexture(int, ITexture* texture) override {
        current = dynamic_cast<FakeTexture*>(texture);
        return 0;
    }
    int DrawPrimitives(IVertexBuffer* buffer, int firstQuad, int quadCount, int) override {
        const uint8_t* data = buffer->GetData() + size_t(firstQuad) * 4 * sizeof(Vertex);
        for (int q = 0; q < quadCount; ++q) {
            DrawnQuad quad{};
            std::memcpy(quad.corners, data + size_t(q) * 4 * sizeof(Vertex), sizeof quad.corners);
            quad.additive = additive;
            quad.texture = current;
            quads.push_back(quad);
        }
        return 0;
    }

    bool additive = false;
    FakeTexture* current = nullptr;
    std::vector<FakeTexture*> textures; // not owned: the library frees them
    std::vector<DrawnQuad> quads;
};

} // namespace ParticlesTest
