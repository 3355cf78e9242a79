// The display and the application with the renderer: the 3-D decision, the
// roads of the screen image, the presentation's flush and the exit questions.

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/D3DTester.h"
#include "engine/platform/DisplayHooks.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "tests/engine/display/RendererTestSupport.h"

namespace Kivo {
namespace {

using Platform::RenderCall;

struct QuestionApp : KivoAppBase {
    using KivoAppBase::Ask3DQuestions;
    int hooks = 0;
    int answer = 6; // yes
    std::vector<std::string> boxes;
    void Fresh3DTestHook() override { ++hooks; }
    int ShowMessageBox(const std::string& text, const std::string&, unsigned) override {
        boxes.push_back(text);
        return answer;
    }
};

struct Display3D {
    Test::TempDir dir;
    Platform::SettingsStore store{dir.Path()};
    QuestionApp app;
    DDInterface* display = nullptr;
    std::shared_ptr<Platform::DisplayHooks> hooks = std::make_shared<Platform::DisplayHooks>();

    Display3D() {
        hooks->SetDesktopOverride(1024, 768, 60);
        Platform::DisplayDevice::InstallHooks(hooks);
        app.mSettingsStore = &store;
        app.mRegKey = "Tests\\Display3D";
        app.mWidth = 16;
        app.mHeight = 8;
        app.mFullscreenBits = 32;
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        display = app.mDDInterface.get();
    }
    ~Display3D() {
        gD3DRenderTargetFailed = false;
        app.mChanged3DSetting = false;
        app.mDDInterface.reset();
        Platform::DisplayDevice::InstallHooks(nullptr);
        gDirect3DErrorText.clear();
    }
    Platform::RecordingRenderDevice& Renderer() {
        return static_cast<Platform::RecordingRenderDevice&>(*display->mD3D->mDevice);
    }
};

TEST(Display3DTest, DecideFromTheTestOutcome) {
    struct Case {
        const char* name;
        bool wants, asks, preset;
        const char* description; // "nvidia" passes; any other card only warns
        bool software;            // fails
        bool cached;              // a trusted record of this outcome exists
        bool ran, is3D, hook;
    };
    const Case cases[] = {
        {"recommended", true, false, false, "nvidia", false, false, true, true, true},
        {"new warning", true, false, true, "Plain Card", false, false, true, false, true},
        {"cached warning keeps the choice", true, false, true, "Plain Card", false, true, true, true, false},
        {"failure", true, false, true, "nvidia", true, false, true, false, true},
        {"asked only", false, true, false, "nvidia", false, false, true, false, true},
        {"neither", false, false, true, "nvidia", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevices devices([&](Platform::RecordingRenderDevice& d) {
            d.identity.description = c.description;
            d.identity.software = c.software;
        });
        Display3D f;
        f.app.mWant3D = c.wants;
        f.app.mTest3D = c.asks;
        f.display->mIs3D = c.preset;
        if (c.cached) {
            D3DTester writer;
            writer.mApp = &f.app;
            writer.SetVidMemThresholds(6, 14);
            Platform::RecordingRenderDevice device;
            device.identity.description = c.description;
            ScriptPassingScenes(device);
            device.formats = {kFormat8888};
            writer.RunTest(0, &device);
            ASSERT_EQ(writer.mWarning, "Unsupported video card: Plain Card");
        }
        EXPECT_EQ(f.display->Init(0, true), RESULT_OK);
        EXPECT_EQ(f.display->mTester != nullptr, c.ran);
        EXPECT_EQ(f.display->mIs3D, c.is3D);
        EXPECT_EQ(f.app.hooks, c.hook ? 1 : 0);
    }
}

TEST(Display3DTest, QueriesReadTheTester) {
    RecordingDevices devices([](Platform::RecordingRenderDevice& d) { d.identity.description = "Plain Card"; });
    Display3D f;
    EXPECT_FALSE(f.app.Is3DAccelerationSupported()); // no tester
    f.app.mWant3D = true;
    ASSERT_EQ(f.display->Init(0, true), RESULT_OK);
    EXPECT_TRUE(f.app.Is3DAccelerationSupported());
    EXPECT_FALSE(f.app.Is3DAccelerationRecommended()); // a warning
    EXPECT_FALSE(f.app.Is3DAccelerated());
}

TEST(Display3DTest, TheScreenImageDrawsThroughTheRendererAndFlushesAtPresentation) {
    RecordingDevices devices;
    Display3D f;
    f.app.mWant3D = true;
    ASSERT_EQ(f.display->Init(0, true), RESULT_OK);
    ASSERT_TRUE(f.display->mIs3D);
    auto& device = f.Renderer();
    device.ClearLog();
    DDImage* screen = f.display->GetScreenImage();
    {
        Graphics g(screen);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(1, 1, 4, 2);
        auto sprite = std::make_unique<DDImage>(f.display);
        std::vector<uint32_t> pixels(4, 0x80ffffff);
        sprite->SetBits(pixels.data(), 2, 2);
        g.DrawImage(sprite.get(), 3, 3);
        const Point triangle[3] = {{0, 0}, {5, 0}, {0, 5}};
        EXPECT_TRUE(screen->PolyFill3D(triangle, 3, nullptr, Color::White, 0, 0, 0));
    }
    auto draws = device.CallsOf(RenderCall::DrawPrimitive);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].vertices[0].sx, 0.5f); // the rectangle, shifted by half a pixel
    EXPECT_EQ(draws[1].vertices[0].sx, 2.5f); // the sprite's quad
    EXPECT_EQ(draws[2].args[0], 6u);          // the polygon's fan
    EXPECT_EQ(device.ScenesEnded(), 0);
    ASSERT_TRUE(f.display->Redraw());
    EXPECT_EQ(device.ScenesEnded(), 1);
    EXPECT_FALSE(device.CallsOf(RenderCall::ReadBackTarget).empty()); // the picture came into memory first
}

TEST(Display3DTest, ARecordedFailureEndsThreeDAtThePresentation) {
    RecordingDevices devices;
    Display3D f;
    f.app.mWant3D = true;
    ASSERT_EQ(f.display->Init(0, true), RESULT_OK);
    f.Renderer().InjectFault(RenderCall::DrawPrimitive, 0x887602C1);
    {
        Graphics g(f.display->GetScreenImage());
        g.FillRect(0, 0, 2, 2);
    }
    EXPECT_FALSE(f.display->Redraw());
    EXPECT_FALSE(f.display->mIs3D);
    EXPECT_EQ(f.display->Init(0, true), RESULT_OK); // again, in software
    EXPECT_EQ(f.display->mD3D->mDevice, nullptr);
}

TEST(Display3DTest, AFailedSetUpNamesTheRenderersText) {
    RecordingDevices devices([](Platform::RecordingRenderDevice& d) {
        d.InjectFault(RenderCall::CreateDevice, 0x887602C1);
    });
    Display3D f;
    f.display->mIs3D = true;
    EXPECT_EQ(f.display->Init(0, true), RESULT_3D_FAIL);
    EXPECT_EQ(f.display->mErrorText, "3D init error: CreateDevice IID_IDirect3DHALDevice: D3DERR_INVALID_DEVICE");
}

TEST(Display3DTest, PurgedImagesReadTheirPixelsBackThroughGetBits) {
    RecordingDevices devices;
    Display3D f;
    f.app.mWant3D = true;
    ASSERT_EQ(f.display->Init(0, true), RESULT_OK);
    auto sprite = std::make_unique<DDImage>(f.display);
    std::vector<uint32_t> pixels = {0x80102030, 0xff405060};
    sprite->SetBits(pixels.data(), 2, 1);
    sprite->mPurgeBits = true;
    {
        Graphics g(f.display->GetScreenImage());
        g.DrawImage(sprite.get(), 0, 0);
    }
    EXPECT_EQ(sprite->mBits, nullptr); // the textures hold the pixels now
    const uint32_t* bits = sprite->GetBits();
    EXPECT_EQ(bits[0], 0x80102030u);
    EXPECT_EQ(bits[1], 0xff405060u);
}

TEST(Display3DTest, TheCursorTakesUpItsAreaOnly) {
    RecordingDevices devices;
    Display3D f;
    f.app.mWidth = 200;
    f.app.mHeight = 150;
    f.app.mWant3D = true;
    ASSERT_EQ(f.display->Init(0, true), RESULT_OK);
    auto cursor = std::make_unique<DDImage>(f.display);
    std::vector<uint32_t> opaque(8 * 8, 0xff00ff00);
    cursor->SetBits(opaque.data(), 8, 8);
    f.display->SetCursorImage(cursor.get());
    f.display->mCursorX = 100;
    f.display->mCursorY = 75;
    f.Renderer().ClearLog();
    ASSERT_TRUE(f.display->Redraw());
    int written = 0;
    for (const auto& call : f.Renderer().log) {
        if (call.name != "TargetWritten") continue;
        ++written;
        EXPECT_EQ(call.args, (std::vector<uint32_t>{68, 43, 64, 64}));
    }
    EXPECT_EQ(written, 2); // drawn, then put back
}

TEST(Display3DTest, ExitQuestions) {
    Display3D first;
    first.app.mDDInterface->mIs3D = true;
    first.app.mChanged3DSetting = true;
    first.app.Ask3DQuestions();
    ASSERT_EQ(first.app.boxes.size(), 1u);
    EXPECT_EQ(first.app.boxes[0].rfind("Hardware Acceleration was switched on", 0), 0u);
    gD3DRenderTargetFailed = true; // not asked after the first
    first.app.mChanged3DSetting = false;

    Display3D second;
    gD3DRenderTargetFailed = true;
    second.app.answer = 7; // no
    second.app.Ask3DQuestions();
    ASSERT_EQ(second.app.boxes.size(), 1u);
    EXPECT_EQ(second.app.boxes[0].rfind("Hardware Acceleration may not have been working", 0), 0u);
    bool stored = true;
    ASSERT_TRUE(second.app.RegistryReadBoolean("Is3D", &stored));
    EXPECT_FALSE(stored);
}

} // namespace
} // namespace Kivo
