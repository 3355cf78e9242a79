// The display on a real SDL window (SDL's dummy video driver under CTest).
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// What the window shows, read back from its renderer, against the screen image.
void ExpectWindowShowsScreen(SDL_Window* window, DDInterface& display, const char* step) {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    ASSERT_NE(renderer, nullptr);
    const int width = display.mWidth, height = display.mHeight;
    std::vector<uint32_t> shown(size_t(width) * size_t(height));
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), width * 4), 0)
        << SDL_GetError();
    const uint32_t* screen = display.GetScreenImage()->GetBits();
    for (int i = 0; i < width * height; ++i)
        ASSERT_EQ(shown[size_t(i)] & 0xFFFFFF, screen[i] & 0xFFFFFF) << step << ": pixel " << i % width << ", " << i / width;
}

// Only what changed goes up to the window's texture (and, where the window
// keeps its picture, to the window), and the window shows every frame whole:
// a rectangle drawn, moved, the screen filled again, the window resized.
TEST(PresenterTest, ChangedRectanglesReachTheWindow) {
    SdlVideo video;
    if (!video.ok) GTEST_SKIP() << SDL_GetError();
    DisplayFixture f(32, 24, 16);
    TestWindow window(f, 24, 16);
    ASSERT_NE(window.window, nullptr) << SDL_GetError();
    ASSERT_EQ(f.display->Init(SDL_GetWindowID(window.window), true), RESULT_OK) << f.display->mErrorText;
    struct Step {
        const char* name;
        Color color;
        Rect rect;
        int windowWidth = 24, windowHeight = 16; // the window's size for this frame
    };
    const Step steps[] = {
        {"background", Color(10, 20, 30), Rect(0, 0, 24, 16)},
        {"a square", Color(200, 0, 0), Rect(3, 2, 4, 4)},
        {"a pixel at the far corner", Color(0, 255, 0), Rect(23, 15, 1, 1)},
        {"two places in one frame", Color(0, 0, 255), Rect(20, 1, 2, 3)},
        {"the same again", Color(0, 0, 255), Rect(20, 1, 2, 3)},
        {"a pixel inside a row", Color(1, 2, 3), Rect(11, 7, 1, 1)},
        {"a row's first pixel", Color(4, 5, 6), Rect(0, 7, 1, 1)},
        {"the whole screen", Color(90, 90, 90), Rect(0, 0, 24, 16)},
        // The window's own picture is new after a resize: all of it is shown again.
        {"in a larger window", Color(0, 90, 0), Rect(0, 0, 2, 2), 30, 20},
        {"back at its size", Color(90, 0, 0), Rect(5, 5, 1, 1)},
    };
    for (const Step& step : steps) {
        {
            Graphics g(f.display->GetScreenImage());
            g.SetColor(step.color);
            g.FillRect(step.rect);
            if (std::string(step.name) == "two places in one frame") g.FillRect(1, 12, 3, 2);
        }
        SDL_SetWindowSize(window.window, step.windowWidth, step.windowHeight);
        ASSERT_TRUE(f.display->Redraw()) << step.name;
        if (step.windowWidth == 24) ExpectWindowShowsScreen(window.window, *f.display, step.name);
    }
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
