#include "engine/platform/RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kivo::Platform {
namespace {

const TexelFormat k565{32, DDPF_RGB, 16, 0xf800, 0x7e0, 0x1f, 0};

TEST(RecordingRenderDevice, TexturesKeepWhatWasWrittenInTheirOwnFormat) {
    RecordingRenderDevice device;
    std::unique_ptr<RenderTexture> texture;
    ASSERT_EQ(device.CreateTexture(4, 2, k565, DDSCAPS2_D3DTEXTUREMANAGE, texture), DD_OK);
    SurfaceDesc desc;
    ASSERT_EQ(texture->Lock(desc, DDLOCK_WAIT | DDLOCK_WRITEONLY), DD_OK);
    EXPECT_EQ(desc.pitch, 8);
    EXPECT_EQ(texture->Lock(desc, 0), D3DERR_TEXTURE_LOCKED);
    static_cast<uint16_t*>(desc.pixels)[5] = 0xf81f;
    ASSERT_EQ(texture->Unlock(), DD_OK);
    ASSERT_EQ(texture->Lock(desc, DDLOCK_WAIT | DDLOCK_READONLY), DD_OK);
    EXPECT_EQ(static_cast<uint16_t*>(desc.pixels)[5], 0xf81f);
    texture->Unlock();
    EXPECT_EQ(device.LiveTextures(), 1);
    texture.reset();
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST(RecordingRenderDevice, LogsDrawsWithTheirVerticesAndFailsInjectedCalls) {
    RecordingRenderDevice device;
    device.InjectFault(RenderCall::DrawPrimitive, DDERR_GENERIC, 1, 1);
    TLVertex quad[4];
    quad[3].sx = 9.5f;
    EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, quad, 4, 0), DD_OK);
    EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, quad, 4, 0), DDERR_GENERIC);
    EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, quad, 4, 0), DD_OK);
    auto draws = device.CallsOf(RenderCall::DrawPrimitive);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].args, (std::vector<uint32_t>{5, 0x1C4, 4, 0}));
    EXPECT_EQ(draws[0].vertices[3].sx, 9.5f);
}

TEST(RecordingRenderDevice, TargetReadsTheScriptOfTheLatestEndedScene) {
    RecordingRenderDevice device;
    device.targetWidth = 2;
    device.targetHeight = 1;
    device.targetFormat = FormatForDepth(16);
    device.ScriptTarget(1, {0xffff, 0x1234});
    SurfaceDesc desc;
    ASSERT_EQ(device.LockTarget(desc, DDLOCK_WAIT), DD_OK);
    EXPECT_EQ(static_cast<uint16_t*>(desc.pixels)[1], 0); // no scene has ended yet
    device.UnlockTarget();
    device.BeginScene();
    device.EndScene();
    ASSERT_EQ(device.LockTarget(desc, DDLOCK_WAIT), DD_OK);
    EXPECT_EQ(desc.format.bitCount, 16);
    EXPECT_EQ(static_cast<uint16_t*>(desc.pixels)[1], 0x1234);
}

} // namespace
} // namespace Kivo::Platform
