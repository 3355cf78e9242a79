// The display on a real SDL window (SDL's dummy video driver under CTest).
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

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

// A hidden window that goes on every path, after the display's renderer.
struct TestWindow {
    TestWindow(DisplayFixture& fixture, int width, int height)
        : f(fixture), window(SDL_CreateWindow("display", 0, 0, width, height, SDL_WINDOW_HIDDEN)) {}
    ~TestWindow() {
        if (!window) return;
        f.display->Cleanup(); // the renderer belongs to the display: it goes before the window does
        SDL_DestroyWindow(window);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    DisplayFixture& f;
    SDL_Window* window;
};

// The observer captures the test's own variables: it is taken out before they go.
struct ObserverScope {
    ObserverScope(Platform::DisplayHooks& hooks, std::function<void(const Platform::SurfaceDesc&)> observer)
        : hooks(hooks) {
        hooks.SetFrameObserver(std::move(observer));
    }
    ~ObserverScope() { hooks.SetFrameObserver(nullptr); }
    Platform::DisplayHooks& hooks;
    ObserverScope(const ObserverScope&) = delete;
    ObserverScope& operator=(const ObserverScope&) = delete;
};

TEST(PresenterTest, PresentsThroughTheWindow) {
    SdlVideo video;
    if (!video.ok) GTEST_SKIP() << SDL_GetError();
    DisplayFixture f(16, 16, 8);
    TestWindow window(f, 16, 8);
    ASSERT_NE(window.window, nullptr) << SDL_GetError();
    int frames = 0;
    uint32_t shown = 0;
    ObserverScope observer(*f.hooks, [&](const Platform::SurfaceDesc& desc) {
        ++frames;
        shown = *static_cast<const uint16_t*>(desc.pixels);
    });
    ASSERT_EQ(f.display->Init(SDL_GetWindowID(window.window), true), RESULT_OK) << f.display->mErrorText;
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
    SDL_DestroyWindow(window.window);
    window.window = nullptr;
    EXPECT_EQ(f.display->Init(0, true), RESULT_OK);
}

TEST(PresenterTest, FullScreenScalesTheDisplayMode) {
    SdlVideo video;
    if (!video.ok) GTEST_SKIP() << SDL_GetError();
    DisplayFixture f(32, 40, 30);
    TestWindow window(f, 40, 30);
    ASSERT_NE(window.window, nullptr) << SDL_GetError();
    ASSERT_EQ(f.display->Init(SDL_GetWindowID(window.window), false), RESULT_OK) << f.display->mErrorText;
    EXPECT_EQ(f.display->mPrimarySurface->GetWidth(), 40);
    EXPECT_TRUE(f.display->Redraw());
}

} // namespace
} // namespace Kivo
