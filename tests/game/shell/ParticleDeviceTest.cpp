#include "game/shell/ParticleDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/display/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/TriangleFuncTable.h"

using namespace PyroParticles;
using namespace PyroParticles::PyroGraphics;

namespace {

// A destination that keeps each triangle list handed to it.
class RecordingImage final : public Kivo::Image {
public:
    RecordingImage() {
        mWidth = 800;
        mHeight = 600;
    }
    void BltTrianglesTex(Kivo::Image* texture, const Kivo::TriVertex* vertices, int numTriangles,
                         const Kivo::Rect&, const Kivo::Color&, int drawMode, float, float, bool) override {
        calls.push_back(Call{texture, drawMode, std::vector<Kivo::TriVertex>(vertices, vertices + 3 * numTriangles)});
    }
    struct Call {
        Kivo::Image* texture;
        int drawMode;
        std::vector<Kivo::TriVertex> vertices;
    };
    std::vector<Call> calls;
};

// Quads in the library's 28-byte layout; corner k of quad q at (q * 10 + k, q), colour q + 1.
std::vector<Vertex> Quads(int count) {
    std::vector<Vertex> vertices;
    for (int q = 0; q < count; ++q)
        for (int k = 0; k < 4; ++k)
            vertices.push_back(Vertex{float(q * 10 + k), float(q), 0, 1, uint32_t(q + 1), float(k) / 4, 0.5f});
    return vertices;
}

// A device with a texture set, a buffer of the given quads, and a recording destination.
struct Device {
    CGraphics_Vantor device{nullptr};
    std::unique_ptr<IVertexBuffer2> buffer;
    std::unique_ptr<ITexture> texture;
    RecordingImage image;
    Kivo::Graphics graphics{&image};

    explicit Device(int quads) {
        device.SetGraphics(&graphics);
        IVertexBuffer2* made = nullptr;
        EXPECT_EQ(device.CreateVertexBuffer2(&made, quads * 4, int(sizeof(Vertex)), 0, 0), 0);
        buffer.reset(made);
        const uint8_t pixels[4] = {0, 255, 0, 255}; // one opaque green pixel, red byte first
        CBitmap* bitmap = nullptr;
        EXPECT_EQ(device.CreateBitmap(&bitmap, pixels, 1, 1, 0), 0);
        ITexture* tex = nullptr;
        EXPECT_EQ(device.CreateTexture(&tex, bitmap, 0), 0);
        delete bitmap;
        texture.reset(tex);
        device.SetTexture(0, texture.get());
    }
    void Fill(const std::vector<Vertex>& vertices) {
        EXPECT_EQ(buffer->Write(vertices.data(), 0, int(vertices.size() * sizeof(Vertex)), 0), 0);
    }
};

TEST(ParticleDeviceTest, QuadsAreDrawnAsTrianglePairsAHundredAtATime) {
    Device d(250);
    d.Fill(Quads(250));
    EXPECT_EQ(d.device.DrawVertexBuffer(d.buffer.get(), 0, 250, 0), 0);
    const RecordingImage& image = d.image;
    ASSERT_EQ(image.calls.size(), 3u);
    EXPECT_EQ(image.calls[0].vertices.size(), 3u * 200);
    EXPECT_EQ(image.calls[1].vertices.size(), 3u * 200);
    EXPECT_EQ(image.calls[2].vertices.size(), 3u * 100);
    // Quad 0 as (A, B, C) and (D, A, C); quad 100 opens the second batch.
    const int corner[6] = {0, 1, 2, 3, 0, 2};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Kivo::TriVertex& v = image.calls[0].vertices[size_t(i)];
        EXPECT_EQ(v.x, float(corner[i]));
        EXPECT_EQ(v.u, float(corner[i]) / 4);
        EXPECT_EQ(v.v, 0.5f);
        EXPECT_EQ(v.color, 1u);
        EXPECT_EQ(image.calls[1].vertices[size_t(i)].x, float(1000 + corner[i]));
    }
    EXPECT_EQ(image.calls[0].texture, static_cast<CTexture_Vantor*>(d.texture.get())->image.get());
}

TEST(ParticleDeviceTest, FromAFirstQuadOn) {
    Device d(5);
    d.Fill(Quads(5));
    d.device.DrawVertexBuffer(d.buffer.get(), 3, 2, 0);
    const RecordingImage& image = d.image;
    ASSERT_EQ(image.calls.size(), 1u);
    ASSERT_EQ(image.calls[0].vertices.size(), 12u);
    EXPECT_EQ(image.calls[0].vertices[0].x, 30.0f);
    EXPECT_EQ(image.calls[0].vertices[6].x, 40.0f);
}

TEST(ParticleDeviceTest, RenderStateFourWithOneIsAdditiveAndEveryOtherPairNormal) {
    struct Case {
        int state, value, drawMode;
    };
    for (const Case& c : {Case{4, 1, 1}, Case{4, 0, 0}, Case{5, 1, 0}, Case{4, 2, 0}}) {
        SCOPED_TRACE(c.state * 10 + c.value);
        Device d(1);
        d.Fill(Quads(1));
        d.device.SetRenderState(4, 1);
        EXPECT_EQ(d.device.SetRenderState(c.state, c.value), 0);
        d.device.DrawVertexBuffer(d.buffer.get(), 0, 1, 0);
        ASSERT_EQ(d.image.calls.size(), 1u);
        EXPECT_EQ(d.image.calls[0].drawMode, c.drawMode);
    }
}

TEST(ParticleDeviceTest, AQuadOverATinyImageDrawsItsTexture) {
    Kivo::InitTriangleFuncTable();
    Device d(1);
    // The whole 4 x 4 image, with a white vertex colour.
    const uint32_t white = 0xFFFFFFFF;
    d.Fill({Vertex{0, 0, 0, 1, white, 0, 0}, Vertex{4, 0, 0, 1, white, 1, 0}, Vertex{4, 4, 0, 1, white, 1, 1},
            Vertex{0, 4, 0, 1, white, 0, 1}});
    Kivo::MemoryImage image(nullptr);
    const std::vector<uint32_t> grey(16, 0xFF808080);
    image.SetBits(grey.data(), 4, 4);
    Kivo::Graphics graphics(&image);
    d.device.SetGraphics(&graphics);
    d.device.DrawVertexBuffer(d.buffer.get(), 0, 1, 0);
    // The rasteriser modulates a texel by the vertex colour as texel x colour / 256:
    // green 255 under white gives 254; the opaque texel covers the grey.
    const uint32_t* bits = image.GetBits();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bits[i], 0xFF00FE00u) << i;
}

TEST(ParticleDeviceTest, ABitmapBecomesATextureWithRedAndBlueExchanged) {
    CGraphics_Vantor device(nullptr);
    const uint8_t pixels[8] = {10, 20, 30, 40, 1, 2, 3, 4};
    CBitmap* bitmap = nullptr;
    ASSERT_EQ(device.CreateBitmap(&bitmap, pixels, 2, 1, 7), 0);
    EXPECT_EQ(bitmap->pixels, pixels);
    EXPECT_EQ(bitmap->extra, 7);
    ITexture* texture = nullptr;
    ASSERT_EQ(device.CreateTexture(&texture, bitmap, 0), 0);
    std::unique_ptr<ITexture> owned(texture);
    delete bitmap;
    auto* ours = dynamic_cast<CTexture_Vantor*>(texture);
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->device, &device);
    const auto* bytes = reinterpret_cast<const uint8_t*>(ours->image->GetBits());
    const uint8_t expected[8] = {30, 20, 10, 40, 3, 2, 1, 4};
    EXPECT_EQ(std::memcmp(bytes, expected, 8), 0);
    EXPECT_EQ(ours->image->mWidth, 2);
    EXPECT_EQ(ours->image->mHeight, 1);
}

TEST(ParticleDeviceTest, ASecondKindWriteChangesExactlyItsBytes) {
    CGraphics_Vantor device(nullptr);
    IVertexBuffer2* made = nullptr;
    ASSERT_EQ(device.CreateVertexBuffer2(&made, 2, 28, 5, 0), 0);
    std::unique_ptr<IVertexBuffer2> buffer(made);
    auto* wrapped = static_cast<CVertexBuffer_Vantor*>(static_cast<CVertexBuffer2Adaptor*>(made)->GetBuffer());
    EXPECT_EQ(wrapped->vertexSize, 28);
    EXPECT_EQ(wrapped->kept, 5);
    const uint8_t twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(buffer->Write(twelve, 8, 12, 0), 0);
    for (int i = 0; i < 56; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wrapped->GetData()[i], i >= 8 && i < 20 ? i - 7 : 0);
    }
}

} // namespace
