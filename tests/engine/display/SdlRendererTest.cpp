// The SDL device headless: SDL's software renderer under the dummy driver (uniform
// checks only: its geometry samples nearest and lands texels about one off), and
// the OpenGL renderer of the offscreen driver (Mesa's llvmpipe) for exact pixels.

#include <gtest/gtest.h>
#include "engine/platform/Process.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include <memory>

#include "engine/display/D3DTester.h"
#include "tools/gfxdemo/TestCard.h"
#include "engine/platform/DisplayHooks.h"
#include "engine/platform/SdlRenderDevice.h"
#include "tests/engine/display/RendererTestSupport.h"

namespace Kivo {
namespace {

using Platform::CreateSdlRenderDevice;
using Platform::RenderDevice;

// A device on `driver`'s renderer, or the reason there is none.
std::unique_ptr<RenderDevice> MakeDevice(const char* videoDriver, const char* renderer, std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL driver leaves allocations behind when SDL unloads it; the default build checks these pixels.
    if (std::strcmp(renderer, "opengl") == 0) {
        why = "the GL driver's own leaks would fail the leak check";
        return nullptr;
    }
#endif
    const char* current = SDL_GetCurrentVideoDriver();
    if (current && std::strcmp(current, videoDriver) != 0) {
        why = std::string("video already runs on ") + current;
        return nullptr;
    }
    Kivo::Platform::SetEnvironmentValue("SDL_VIDEODRIVER", videoDriver);
    Platform::SdlRenderOptions options;
    options.rendererName = renderer;
    auto device = CreateSdlRenderDevice(options, &why);
    return device;
}

void RunScenes(D3DTester& tester, RenderDevice& device) {
    tester.mAcceptSoftware = true;
    tester.mCacheUnavailable = true;
    tester.SetVidMemThresholds(0, 0);
    tester.RunTest(0, &device);
}

TEST(SdlRendererTest, SoftwareRendererPassesTheBlendScenesAndIsSoftware) {
    std::string why;
    auto device = MakeDevice("dummy", "software", why);
    if (!device) GTEST_SKIP() << why;
    D3DTester tester;
    tester.mAcceptSoftware = true;
    tester.mCacheUnavailable = true;
    tester.RunTest(0, device.get());
    EXPECT_EQ(tester.mFailureReason, "");
    // Its clip scene may only warn.
    EXPECT_TRUE(tester.mWarning.empty() || tester.mWarning == "Clip problem detected." ||
                tester.mWarning.rfind("Unsupported video card", 0) == 0)
        << tester.mWarning;
    EXPECT_TRUE(tester.mSoftwareRenderer);

    D3DTester refused;
    refused.mCacheUnavailable = true;
    refused.RunTest(0, device.get());
    EXPECT_EQ(refused.mFailureReason, "No hardware renderer");

    Platform::AdapterIdentity a, b;
    ASSERT_EQ(device->GetAdapterIdentity(a), Platform::DD_OK);
    auto again = MakeDevice("dummy", "software", why);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->GetAdapterIdentity(b), Platform::DD_OK);
    EXPECT_EQ(std::memcmp(a.guid, b.guid, 16), 0);
    EXPECT_EQ(a.description, "software");
}

TEST(SdlRendererTest, OpenGLScenesAreExactAndTheHalfPixelIsAppliedOnce) {
    std::string why;
    auto device = MakeDevice("offscreen", "opengl", why);
    if (!device) GTEST_SKIP() << "no OpenGL renderer offscreen: " << why;
    D3DTester tester;
    RunScenes(tester, *device);
    EXPECT_EQ(tester.mFailureReason, "");
    EXPECT_TRUE(tester.mWarning.empty() || tester.mWarning.rfind("Unsupported video card", 0) == 0)
        << tester.mWarning;
    EXPECT_TRUE(tester.mSoftwareRenderer); // llvmpipe
}

TEST(SdlRendererTest, OpenGLBltReadsBackTexelForTexelInCallOrder) {
    std::string why;
    auto device = MakeDevice("offscreen", "opengl", why);
    if (!device) GTEST_SKIP() << "no OpenGL renderer offscreen: " << why;
    RendererFixture r;
    r.device = nullptr;
    r.d3d.mDevice = std::move(device);
    ASSERT_TRUE(r.Init());
    std::vector<uint32_t> stripes(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) stripes[i] = (i & 1) ? 0xffffffff : 0xff000000;
    auto image = std::make_unique<DDImage>(r.fx.display);
    image->SetBits(stripes.data(), 64, 64);
    image->mD3DFlags = TextureHint_A8R8G8B8; // exact texels, no 16-bit rounding
    Platform::Surface* surface = r.fx.display->mDrawSurface.get();

    r.d3d.Blt(image.get(), 0, 0, Rect(0, 0, 64, 48), Color::White, 0, false);
    // The memory side writes a rectangle between two quads.
    ASSERT_EQ(r.d3d.mDevice->ReadBackTarget(), Platform::DD_OK);
    for (int x = 8; x < 12; ++x) surface->SetPixel(x, 10, 0x00ff00);
    Platform::SurfaceRect written{8, 10, 4, 1};
    r.d3d.mDevice->TargetWritten(&written);
    r.d3d.FillRect(Rect(10, 10, 4, 1), Color(0, 0, 255), 0);
    r.d3d.Flush();
    ASSERT_EQ(r.d3d.mDevice->ReadBackTarget(), Platform::DD_OK);

    for (int x = 0; x < 8; ++x) EXPECT_EQ(surface->GetPixel(x, 3) & 0xffffff, (x & 1) ? 0xffffffu : 0u) << x;
    EXPECT_EQ(surface->GetPixel(8, 10) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(surface->GetPixel(9, 10) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(surface->GetPixel(10, 10) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(surface->GetPixel(13, 10) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(surface->GetPixel(14, 10) & 0xffffff, 0u);
}

TEST(SdlRendererTest, OpenGLCardMatchesTheSoftwareCard) {
    std::string why;
    auto probe = MakeDevice("offscreen", "opengl", why);
    if (!probe) GTEST_SKIP() << "no OpenGL renderer offscreen: " << why;
    probe.reset();
    auto drawCard = [](bool threeD, std::vector<uint32_t>& out) {
        KivoAppBase app;
        app.mWidth = 800;
        app.mHeight = 600;
        app.mFullscreenBits = 32;
        auto hooks = std::make_shared<Platform::DisplayHooks>();
        hooks->SetDesktopOverride(1024, 768, 60);
        Platform::DisplayDevice::InstallHooks(hooks);
        Platform::SdlRenderOptions options;
        options.rendererName = "opengl";
        D3DInterface::SetDeviceFactory([options](uint32_t) { return CreateSdlRenderDevice(options); });
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        app.mDDInterface->mIs3D = threeD;
        ASSERT_EQ(app.mDDInterface->Init(0, true), RESULT_OK);
        DDImage* screen = app.mDDInterface->GetScreenImage();
        DrawTestCardInto(app, *screen);
        if (threeD) app.mDDInterface->mD3D->Flush();
        const uint32_t* bits = screen->GetBits();
        ASSERT_NE(bits, nullptr);
        out.assign(bits, bits + 800 * 600);
        app.mDDInterface.reset();
        D3DInterface::SetDeviceFactory(nullptr);
        Platform::DisplayDevice::InstallHooks(nullptr);
    };
    std::vector<uint32_t> software, hardware;
    drawCard(false, software);
    drawCard(true, hardware);
    ASSERT_EQ(hardware.size(), software.size());
    // Points inside the card's panels, away from edges where filtering may differ.
    const std::pair<int, int> points[] = {{10, 10}, {100, 100}, {300, 200}, {500, 120}, {700, 80},
                                          {150, 400}, {400, 450}, {650, 500}, {60, 560}, {760, 580}};
    for (const auto& [x, y] : points) {
        const uint32_t a = software[y * 800 + x];
        const uint32_t b = hardware[y * 800 + x];
        EXPECT_LE(ColorDistanceSquared(a, b), 3 * 4 * 4) << x << "," << y << std::hex << " " << a << " " << b;
    }
}

TEST(SdlRendererTest, BlendPairsWithoutAnSdlModeFailTheDraw) {
    std::string why;
    auto device = MakeDevice("dummy", "software", why);
    if (!device) GTEST_SKIP() << why;
    Platform::Surface surface(4, 4, Platform::FormatForDepth(32), 0);
    ASSERT_EQ(device->QueryTarget(&surface), Platform::DD_OK);
    ASSERT_EQ(device->CreateDevice(), Platform::DD_OK);
    Platform::TLVertex quad[4];
    device->SetRenderState(Platform::D3DRENDERSTATE_SRCBLEND, Platform::D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(device->DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP, Platform::D3DFVF_TLVERTEX, quad, 4, 0),
              Platform::D3DERR_UNSUPPORTEDFACTORVALUE);
    device->SetRenderState(Platform::D3DRENDERSTATE_SRCBLEND, Platform::D3DBLEND_ONE);
    device->SetRenderState(Platform::D3DRENDERSTATE_DESTBLEND, Platform::D3DBLEND_ONE);
    EXPECT_EQ(device->DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP, Platform::D3DFVF_TLVERTEX, quad, 4, 0),
              Platform::DD_OK); // ADD stands in where the renderer takes no custom mode
}

TEST(SdlRendererTest, TexturesReleasedOnAnotherThreadAreDestroyedOnTheMainThread) {
    std::string why;
    auto device = MakeDevice("dummy", "software", why);
    if (!device) GTEST_SKIP() << why;
    std::unique_ptr<Platform::RenderTexture> texture;
    Platform::TexelFormat format{32, 0x41, 32, 0xff0000, 0xff00, 0xff, 0xff000000};
    ASSERT_EQ(device->CreateTexture(8, 8, format, 0, texture), Platform::DD_OK);
    std::thread([&] { texture.reset(); }).join();
    EXPECT_EQ(device->BeginScene(), Platform::DD_OK); // destroys it here
    device->EndScene();
}

} // namespace
} // namespace Kivo
