// The display on a real SDL window (SDL's dummy video driver under CTest).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "tests/engine/display/DisplayTestSupport.h"

namespace Kivo {
namespace {

using Platform::DisplayDevice;

struct SdlVideo {
    SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok = false;
};

TEST(PresenterTest, PresentsThroughTheWindow) {
    SdlVideo video;
    if (!video.ok) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("display", 0, 0, 16, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();

    DisplayFixture f(16, 16, 8);
    int frames = 0;
    uint32_t shown = 0;
    DisplayDevice::SetFrameObserver([&](const Platform::SurfaceDesc& desc) {
        ++frames;
        shown = *static_cast<const uint16_t*>(desc.pixels);
    });
    ASSERT_EQ(f.display->Init(SDL_GetWindowID(window), true), RESULT_OK) << f.display->mErrorText;
    EXPECT_EQ(f.display->mPrimarySurface->GetWidth(), 16);
    {
        Graphics g(f.display->GetScreenImage());
        g.SetColor(Color(255, 255, 255));
        g.FillRect(0, 0, 1, 1);
    }
    EXPECT_TRUE(f.display->Redraw());
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(shown, 0xFFFFu);

    // The renderer belongs to the display: it goes before the window does.
    f.display->Cleanup();
    SDL_DestroyWindow(window);
    EXPECT_EQ(f.display->Init(0, true), RESULT_OK);
    DisplayDevice::SetFrameObserver(nullptr);
}

TEST(PresenterTest, FullScreenScalesTheDisplayMode) {
    SdlVideo video;
    if (!video.ok) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("display", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        DisplayFixture f(32, 40, 30);
        ASSERT_EQ(f.display->Init(SDL_GetWindowID(window), false), RESULT_OK) << f.display->mErrorText;
        EXPECT_EQ(f.display->mPrimarySurface->GetWidth(), 40);
        EXPECT_TRUE(f.display->Redraw());
        f.display->Cleanup(); // before the window goes
    }
    SDL_DestroyWindow(window);
}

} // namespace
} // namespace Kivo
