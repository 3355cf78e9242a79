#include <gtest/gtest.h>

#include "engine/platform/Window.h"

#include <string>

#include "engine/display/D3DInterface.h"
#include "engine/graphics/Graphics.h"
#include "tests/engine/display/DisplayTestSupport.h"

namespace Kivo {
namespace {

using Platform::DisplayCall;
using Platform::DisplayDevice;

TEST(DDInterfaceTest, ResultNames) {
    EXPECT_EQ(DDInterface::ResultToString(RESULT_OK), "RESULT_OK");
    EXPECT_EQ(DDInterface::ResultToString(RESULT_DISPCHANGE_FAIL), "RESULT_DISPCHANGE_FAIL");
    EXPECT_EQ(DDInterface::ResultToString(RESULT_INVALID_COLORDEPTH), "RESULT_INVALID_COLORDEPTH");
    EXPECT_EQ(DDInterface::ResultToString(RESULT_3D_FAIL), "RESULT_UNKNOWN");
    EXPECT_EQ(DDInterface::ResultToString(-1), "RESULT_UNKNOWN");
}

TEST(DDInterfaceTest, ErrorNames) {
    const struct {
        uint32_t code;
        const char* name;
    } cases[] = {
        {0x88760091, "DDERR_INVALIDPIXELFORMAT"}, {0x887601C2, "DDERR_SURFACELOST"},
        {0x88760005, "DDERR_ALREADYINITIALIZED"}, {0x887602BB, "DDERR_DEVICEDOESNTOWNSURFACE"},
        {0x88760836, "D3DERR_NOTINBEGINSTATEBLOCK"}, {0x887602BC, "D3DERR_BADMAJORVERSION"},
        {0x88780096, "DSERR_BUFFERLOST"},          {0x80070057, "DDERR_INVALIDPARAMS"},
        {0x8007000E, "E_OUTOFMEMORY"},             {0x80004005, "DSERR_GENERIC"},
        {0x800401F0, "DDERR_NOTINITIALIZED"},      {0x88780091, "88780091"}, // a display code under the sound facility
        {0, "0"},                                  {1, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetDirectXErrorString(c.code), c.name) << std::hex << c.code;
}

TEST(DDInterfaceTest, CheckResultRecordsOnlyFailures) {
    DisplayFixture f;
    f.display->mErrorText = "before";
    EXPECT_FALSE(f.display->CheckResult(0, "Op"));
    EXPECT_FALSE(f.display->CheckResult(1, "Op")); // S_FALSE succeeds
    EXPECT_EQ(f.display->mErrorText, "before");
    EXPECT_TRUE(f.display->CheckResult(Platform::DDERR_OUTOFVIDEOMEMORY, "CreateSurface Windowed DrawSurface"));
    EXPECT_EQ(f.display->mErrorText, "CreateSurface Windowed DrawSurface: DDERR_OUTOFVIDEOMEMORY");
}

TEST(DDInterfaceTest, PixelFormatsAndClampTables) {
    const struct {
        int depth;
        uint32_t masks[3];
        int bits[3];
        int shifts[3];
        int probe;          // an index into each table
        int expected[3];    // the tables' entries there
    } cases[] = {
        {32, {0xFF0000, 0xFF00, 0xFF}, {8, 8, 8}, {16, 8, 0}, 300, {255, 255, 255}},
        {32, {0xFF0000, 0xFF00, 0xFF}, {8, 8, 8}, {16, 8, 0}, 510, {255, 255, 255}},
        {16, {0xF800, 0x07E0, 0x001F}, {5, 6, 5}, {11, 5, 0}, 40, {31, 40, 31}},
        {15, {0x7C00, 0x03E0, 0x001F}, {5, 5, 5}, {10, 5, 0}, 40, {31, 31, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        DisplayFixture f(c.depth);
        ASSERT_EQ(f.Init(), RESULT_OK);
        const DDInterface& d = *f.display;
        EXPECT_EQ(d.mBitsPerPixel, c.depth == 15 ? 16 : c.depth);
        EXPECT_EQ(d.mRedMask, c.masks[0]);
        EXPECT_EQ(d.mGreenMask, c.masks[1]);
        EXPECT_EQ(d.mBlueMask, c.masks[2]);
        EXPECT_EQ((std::array<int, 3>{d.mRedBits, d.mGreenBits, d.mBlueBits}),
                  (std::array<int, 3>{c.bits[0], c.bits[1], c.bits[2]}));
        EXPECT_EQ((std::array<int, 3>{d.mRedShift, d.mGreenShift, d.mBlueShift}),
                  (std::array<int, 3>{c.shifts[0], c.shifts[1], c.shifts[2]}));
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(d.GetClampTable(channel)[c.probe], c.expected[channel]);
            const int max = (1 << c.bits[channel]) - 1;
            EXPECT_EQ(d.GetClampTable(channel)[2 * max], max); // the last of 2 * max + 1 entries
        }
        EXPECT_TRUE(gDisplayIsRGBOrder);
    }
}

TEST(DDInterfaceTest, UnsuitableDesktopDepth) {
    DisplayFixture f(24);
    f.display->mErrorText = "kept";
    EXPECT_EQ(f.Init(true), RESULT_INVALID_COLORDEPTH);
    EXPECT_EQ(f.display->mErrorText, "kept");
    EXPECT_EQ(f.display->mPrimarySurface, nullptr);
    EXPECT_NE(f.display->mDirectDraw, nullptr); // stays until the next Cleanup
    // Full screen picks its own depth and works.
    f.app.mFullscreenBits = 32;
    EXPECT_EQ(f.Init(false), RESULT_OK);
    EXPECT_EQ(f.display->mBitsPerPixel, 32);
}

TEST(DDInterfaceTest, FailuresNameTheirStep) {
    const struct {
        bool windowed;
        DisplayCall call;
        int skip;
        int result;
        const char* text;
    } cases[] = {
        {true, DisplayCall::Create, 0, RESULT_DD_CREATE_FAIL, "DirectDrawCreateEx: DSERR_GENERIC"},
        {true, DisplayCall::CreateSurface, 0, RESULT_SURFACE_FAIL, "CreateSurface Windowed Primary: DDERR_OUTOFVIDEOMEMORY"},
        {true, DisplayCall::CreateSurface, 1, RESULT_SURFACE_FAIL, "CreateSurface Windowed DrawSurface: DDERR_OUTOFVIDEOMEMORY"},
        {true, DisplayCall::CreateSurface, 2, RESULT_SURFACE_FAIL, "CreateSurface OldCursorArea: DDERR_OUTOFVIDEOMEMORY"},
        {true, DisplayCall::CreateClipper, 0, RESULT_FAIL, "CreateClipper Windowed: DDERR_OUTOFVIDEOMEMORY"},
        {false, DisplayCall::SetCooperativeLevel, 0, RESULT_EXCLUSIVE_FAIL, "SetCooperativeLevel FullScreen: DDERR_OUTOFVIDEOMEMORY"},
        {false, DisplayCall::SetDisplayMode, 0, RESULT_DISPCHANGE_FAIL, "SetDisplayMode FullScreen: DDERR_OUTOFVIDEOMEMORY"},
        {false, DisplayCall::CreateSurface, 1, RESULT_SURFACE_FAIL, "CreateSurface FullScreen DrawSurface: DDERR_OUTOFVIDEOMEMORY"},
        {false, DisplayCall::CreateClipper, 0, RESULT_FAIL, "CreateClipper FullScreen: DDERR_OUTOFVIDEOMEMORY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DisplayFixture f;
        f.hooks->InjectFault(c.call,
                                   c.call == DisplayCall::Create ? Platform::DDERR_GENERIC
                                                                 : Platform::DDERR_OUTOFVIDEOMEMORY,
                                   1, c.skip);
        EXPECT_EQ(f.Init(c.windowed), c.result);
        EXPECT_EQ(f.display->mErrorText, c.text);
        EXPECT_FALSE(f.display->mInitialized);
        EXPECT_FALSE(f.display->Redraw());
    }
}

TEST(DDInterfaceTest, RefreshRate) {
    const struct {
        int hertz;
        unsigned rate, period;
    } cases[] = {{0, 60, 16}, {50, 60, 16}, {75, 75, 13}, {85, 85, 11}, {120, 100, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hertz);
        DisplayFixture f;
        f.hooks->SetDesktopOverride(1024, 768, c.hertz);
        ASSERT_EQ(f.Init(), RESULT_OK);
        EXPECT_EQ(f.display->mRefreshRate, c.rate);
        EXPECT_EQ(f.display->mMillisecondsPerFrame, c.period);
        EXPECT_TRUE(f.app.mVSyncBroken); // no beam to wait for: the loop paces itself
    }
}

TEST(DDInterfaceTest, FramesFollowTheDisplayUpToTheFrameRateSetting) {
    const struct {
        int hertz, maxFrameRate, frames;
    } cases[] = {{50, 60, 60}, {60, 60, 60}, {85, 60, 60}, {144, 60, 60}, {75, 100, 75}, {144, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hertz);
        DisplayFixture f;
        f.hooks->SetDesktopOverride(1024, 768, c.hertz);
        f.app.mMaxFrameRate = c.maxFrameRate;
        ASSERT_EQ(f.Init(), RESULT_OK);
        f.app.UpdateRefreshRate();
        EXPECT_EQ(f.app.mRefreshRate, c.frames);
    }
}

TEST(DDInterfaceTest, WindowAspectCorrection) {
    const struct {
        int width, height;
        bool widen;
        bool corrected;
        int displayWidth;
        Rect presentation;
        int drawWidth;
    } cases[] = {
        {1280, 1024, false, true, 1365, Rect(42, 0, 1280, 1024), 1280},
        {1280, 1024, true, true, 1365, Rect(0, 0, 1365, 1024), 1365},
        {800, 600, false, false, 800, Rect(0, 0, 800, 600), 800},
        {1280, 720, false, false, 1280, Rect(0, 0, 1280, 720), 1280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width * 10000 + c.height);
        DisplayFixture f(32, c.width, c.height);
        f.app.mCorrectWindowAspect = true;
        f.app.mWidenDrawBuffer = c.widen;
        ASSERT_EQ(f.Init(), RESULT_OK);
        EXPECT_EQ(f.display->mAspectCorrected, c.corrected);
        EXPECT_EQ(f.display->mDisplayWidth, c.displayWidth);
        EXPECT_EQ(f.display->mPresentationRect, c.presentation);
        EXPECT_EQ(f.display->mWidth, c.drawWidth);
        EXPECT_EQ(f.display->GetScreenImage()->GetWidth(), c.drawWidth);
    }
}

TEST(DDInterfaceTest, AspectCorrectionWidensTheWindowAboutItsClientArea) {
    ASSERT_TRUE(Platform::InitVideo()) << Platform::GetVideoError();
    Platform::WindowOptions options;
    options.x = 100;
    options.y = 50;
    options.clientWidth = 1280;
    options.clientHeight = 1024;
    struct Case {
        int x;
        int movedX; // 1365 - 1280 = 85 wider: 42 to the left, never off the desktop
    };
    for (const Case& c : {Case{100, 58}, Case{20, 0}}) {
        SCOPED_TRACE(c.x);
        options.x = c.x;
        std::unique_ptr<Platform::Window> window = Platform::Window::Create(options);
        ASSERT_TRUE(window);
        DisplayFixture f(32, 1280, 1024);
        f.app.mCorrectWindowAspect = true;
        ASSERT_EQ(f.display->Init(window->GetId(), true), RESULT_OK);
        int width = 0, height = 0, x = 0, y = 0;
        window->GetClientSize(width, height);
        window->GetPosition(x, y);
        EXPECT_EQ(width, 1365);
        EXPECT_EQ(height, 1024);
        EXPECT_EQ(x, c.movedX);
        EXPECT_EQ(y, 50);
        f.display->Cleanup(); // the renderer goes before its window
    }
}

TEST(DDInterfaceTest, ThreeDSetUpFailsWithoutARenderer) {
    D3DInterface::SetDeviceFactory([](uint32_t) { return std::unique_ptr<Platform::RenderDevice>(); });
    DisplayFixture f;
    f.display->mIs3D = true;
    EXPECT_EQ(f.Init(), RESULT_3D_FAIL);
    EXPECT_EQ(f.display->mErrorText.rfind("3D init error: ", 0), 0u);
    f.display->mIs3D = false;
    EXPECT_EQ(f.Init(), RESULT_OK);
    D3DInterface::SetDeviceFactory(nullptr);
}

TEST(DDInterfaceTest, SecondInitReplacesTheSurfaces) {
    DisplayFixture f(32, 20, 10);
    ASSERT_EQ(f.Init(), RESULT_OK);
    // A mark in the first draw surface: the heap may give the new one the same address.
    f.display->mDrawSurface->SetPixel(3, 2, 0x123456);
    EXPECT_EQ(f.app.mScreenRect.mWidth, 20);
    EXPECT_EQ(f.display->GetScreenImage()->GetWidth(), 20);
    EXPECT_EQ(f.display->GetScreenImage()->GetHeight(), 10);
    f.display->mVSyncFailCount = 2;
    ASSERT_EQ(f.Init(), RESULT_OK);
    EXPECT_NE(f.display->mDrawSurface->GetPixel(3, 2), 0x123456u);
    EXPECT_EQ(f.display->mVSyncFailCount, 2); // survives
    f.display->Cleanup();
    EXPECT_EQ(f.display->GetScreenImage(), nullptr);
    EXPECT_FALSE(f.display->Redraw());
}

// The frame drawn into the screen image, as the primary shows it.
TEST(DDInterfaceTest, RedrawPresentsTheFrame) {
    for (bool windowed : {true, false}) {
        SCOPED_TRACE(windowed);
        DisplayFixture f(16, 4, 2);
        ASSERT_EQ(f.Init(windowed), RESULT_OK);
        {
            Graphics g(f.display->GetScreenImage());
            g.SetColor(Color(0, 0, 255));
            g.FillRect(2, 1, 1, 1);
        }
        ASSERT_TRUE(f.display->Redraw());
        EXPECT_EQ(f.display->mPrimarySurface->GetPixel(2, 1), 0x001Fu);
        EXPECT_EQ(f.display->mPrimarySurface->GetPixel(1, 1), 0x0000u);
        EXPECT_FALSE(f.display->mPresenting);
    }
}

TEST(DDInterfaceTest, FailedPresentIsALostDisplayUntilTheNextInit) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    ASSERT_TRUE(f.display->Redraw());
    f.hooks->InjectFault(DisplayCall::Present, Platform::DDERR_SURFACELOST);
    EXPECT_FALSE(f.display->Redraw());
    EXPECT_EQ(f.display->mErrorText, "Redraw Windowed: DDERR_SURFACELOST");
    EXPECT_FALSE(f.display->Redraw()); // the lost primary stays lost
    ASSERT_EQ(f.Init(), RESULT_OK);
    EXPECT_TRUE(f.display->Redraw());

    ASSERT_EQ(f.Init(false), RESULT_OK);
    f.hooks->InjectFault(DisplayCall::Flip, Platform::DDERR_SURFACELOST);
    EXPECT_FALSE(f.display->Redraw());
    EXPECT_EQ(f.display->mErrorText, "Redraw FullScreen Flip: DDERR_SURFACELOST");
}

TEST(DDInterfaceTest, FullScreenWithAPopupBlitsWithoutCursor) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(false), RESULT_OK);
    f.app.mPopupActive = true;
    EXPECT_TRUE(f.display->Redraw());
    EXPECT_TRUE(f.display->mSoftwareCursorActive);
    f.hooks->InjectFault(DisplayCall::Present, Platform::DDERR_SURFACELOST);
    EXPECT_FALSE(f.display->Redraw());
    EXPECT_EQ(f.display->mErrorText, "Redraw FullScreen Blt: DDERR_SURFACELOST");
}

TEST(DDInterfaceTest, ScanLineWaitsGiveWayToTheVerticalBlank) {
    DisplayFixture f;
    f.app.mWaitForVSync = true;
    f.app.mSoftVSync = false;
    ASSERT_EQ(f.Init(), RESULT_OK);
    for (int frame = 1; frame <= 4; ++frame) {
        ASSERT_TRUE(f.display->Redraw());
        EXPECT_EQ(f.display->mVSyncFailCount, frame < 3 ? frame : 3);
    }
}

TEST(DDInterfaceTest, FailedDirect3DFrameDropsThreeD) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    f.display->mIs3D = true;
    gDirect3DErrorText = "DrawPrimitive: D3DERR_INBEGIN";
    EXPECT_FALSE(f.display->Redraw());
    EXPECT_FALSE(f.display->mIs3D);
    gDirect3DErrorText.clear();
}

} // namespace
} // namespace Kivo
