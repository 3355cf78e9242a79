#include <gtest/gtest.h>

#include "tests/engine/display/RendererTestSupport.h"

namespace Kivo {
namespace {

using Platform::RenderCall;
using Call = Platform::RecordingRenderDevice::Call;

TEST(D3DInterfaceTest, TextureLimitsFromTheCaps) {
    struct Case {
        Platform::RenderCaps caps;
        int minW, minH, maxW, maxH, aspect;
    };
    const Case cases[] = {
        {{16, 16, 0, 2048, 8, 0}, 64, 64, 64, 64, 1}, // no limits reported
        {{1, 1, 2048, 2048, 8, 0}, 1, 1, 1024, 1024, 8},
        {{0, 0, 512, 256, 0, 0}, 1, 1, 512, 256, 65536},
    };
    for (const Case& c : cases) {
        RendererFixture r;
        r.device->caps = c.caps;
        ASSERT_TRUE(r.Init());
        EXPECT_EQ(gMinTextureWidth, c.minW);
        EXPECT_EQ(gMinTextureHeight, c.minH);
        EXPECT_EQ(gMaxTextureWidth, c.maxW);
        EXPECT_EQ(gMaxTextureHeight, c.maxH);
        EXPECT_EQ(gMaxTextureAspectRatio, c.aspect);
    }
}

TEST(D3DInterfaceTest, FormatsNeedAnExactLayoutAndPalettesTheAlphaPaletteCap) {
    RendererFixture r;
    Platform::TexelFormat extraBit = kFormat8888;
    extraBit.flags = 0x241;
    EXPECT_EQ(GetTextureFormat(extraBit), TextureFormat_None);
    r.device->formats = {kFormat8888, kFormatPal8, extraBit};
    r.device->caps.textureCaps = 0;
    ASSERT_TRUE(r.Init());
    EXPECT_EQ(gSupportedTextureFormats, TextureFormat_A8R8G8B8);

    RendererFixture withCap;
    withCap.device->formats = {kFormat565, kFormatPal8};
    ASSERT_TRUE(withCap.Init());
    EXPECT_EQ(gSupportedTextureFormats, TextureFormat_R5G6B5 | TextureFormat_Palette8);
    // The set-up ends with a viewport of the draw buffer and an opaque black clear.
    auto clears = withCap.device->CallsOf(RenderCall::Clear);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].args, (std::vector<uint32_t>{1, 0xff000000}));
}

TEST(D3DInterfaceTest, EachSetUpStepNamesItsFailure) {
    const std::pair<RenderCall, std::string> cases[] = {
        {RenderCall::QueryTarget, "Query DrawSurface: D3DERR_INVALID_DEVICE"},
        {RenderCall::QueryDirect3D, "QueryInterface IID_IDirect3D7: D3DERR_INVALID_DEVICE"},
        {RenderCall::CreateDevice, "CreateDevice IID_IDirect3DHALDevice: D3DERR_INVALID_DEVICE"},
        {RenderCall::GetCaps, ": D3DERR_INVALID_DEVICE"},
    };
    for (const auto& [call, text] : cases) {
        RendererFixture r;
        r.device->InjectFault(call, 0x887602C1);
        EXPECT_FALSE(r.Init());
        EXPECT_EQ(gDirect3DErrorText, text);
    }
}

TEST(D3DInterfaceTest, PreDrawSetsTheFifteenStatesOncePerScene) {
    RendererFixture r;
    ASSERT_TRUE(r.Init());
    r.device->ClearLog();
    ASSERT_TRUE(r.d3d.PreDraw());
    r.d3d.SetLinearFilter(true);
    const std::vector<std::vector<uint32_t>> expected = {
        {27, 1}, {19, 5}, {20, 6}, {137, 0}, {0, 17, 1}, {0, 16, 1}, {0, 18, 1}, {0, 4, 4},
        {0, 13, 3}, {0, 14, 3}, {26, 0}, {29, 0}, {14, 0}, {7, 0}, {22, 1},
    };
    auto stateCalls = [&] {
        std::vector<std::vector<uint32_t>> states;
        for (const Call& call : r.device->log) {
            if (call.kind == RenderCall::SetRenderState || call.kind == RenderCall::SetTextureStageState)
                states.push_back(call.args);
        }
        return states;
    };
    auto states = stateCalls();
    ASSERT_EQ(states.size(), 18u); // and the three of the linear filter
    EXPECT_EQ(std::vector<std::vector<uint32_t>>(states.begin(), states.begin() + 15), expected);
    EXPECT_EQ(states[15], (std::vector<uint32_t>{0, 17, 2}));

    r.device->ClearLog();
    EXPECT_TRUE(r.d3d.PreDraw());
    EXPECT_TRUE(r.device->log.empty());

    r.d3d.Flush();
    r.device->ClearLog();
    ASSERT_TRUE(r.d3d.PreDraw());
    EXPECT_FALSE(gLinearFilter);
    EXPECT_EQ(stateCalls(), expected);
    r.device->ClearLog();
    r.d3d.SetLinearFilter(false); // already point
    EXPECT_TRUE(r.device->log.empty());
}

TEST(D3DInterfaceTest, NoSceneWhileMinimisedOrWithoutTheTarget) {
    RendererFixture r;
    ASSERT_TRUE(r.Init());
    r.fx.app.mMinimized = true;
    EXPECT_FALSE(r.d3d.PreDraw());
    EXPECT_FALSE(r.d3d.mSceneBegun);
    r.fx.app.mMinimized = false;

    r.device->InjectFault(RenderCall::SetRenderTarget, Platform::DDERR_SURFACELOST);
    EXPECT_FALSE(r.d3d.PreDraw());
    EXPECT_TRUE(gD3DRenderTargetFailed);
    EXPECT_EQ(gDirect3DErrorText, "");
    EXPECT_TRUE(r.d3d.PreDraw());
    EXPECT_FALSE(gD3DRenderTargetFailed);
}

TEST(D3DInterfaceTest, AFailedCallIsKeptForThePresentationAndWrittenOnce) {
    RendererFixture r;
    ASSERT_TRUE(r.Init());
    r.device->InjectFault(RenderCall::DrawPrimitive, Platform::D3DERR_INVALIDVERTEXTYPE, 2);
    r.d3d.FillRect(Rect(0, 0, 4, 4), Color(255, 0, 0), 0);
    EXPECT_EQ(r.RuntimeError(), "DrawPrimitive (Rect): D3DERR_INVALIDVERTEXTYPE");
    r.store.EraseValue("SOFTWARE\\Tests\\Renderer\\Test3D", "RuntimeError");
    r.d3d.FillRect(Rect(0, 0, 4, 4), Color(255, 0, 0), 0);
    EXPECT_EQ(r.RuntimeError(), ""); // the same text is not written again
    // A flush in the middle of the frame keeps the text for the presentation.
    r.d3d.Flush();
    EXPECT_EQ(gDirect3DErrorText, "DrawPrimitive (Rect): D3DERR_INVALIDVERTEXTYPE");
    EXPECT_TRUE(r.Init());
    EXPECT_EQ(gDirect3DErrorText, "");
}

} // namespace
} // namespace Kivo
