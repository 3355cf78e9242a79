#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/ScreenChanges.h"
#include "tests/engine/widgets/PixelPicture.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using Call = ScreenChanges::Call;

// A call by its key, its area and how it draws.
Call Exact(uint64_t key, Rect area) { return Call{key, area, true, false}; }
Call Opaque(uint64_t key, Rect area) { return Call{key, area, true, true}; }
Call Loose(uint64_t key, Rect area) { return Call{key, area, false, false}; }

const Rect kScreen(0, 0, 100, 100);
const Call kBackground = Opaque(1, kScreen);

struct Case {
    const char* name;
    std::vector<Call> last, now;
    std::vector<Rect> expected;
};

std::vector<Rect> Sorted(std::vector<Rect> rects) {
    std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
        return a.mY != b.mY ? a.mY < b.mY : a.mX < b.mX;
    });
    return rects;
}

TEST(ScreenChangesTest, ChangedAreasOfTwoFrames) {
    const Call sprite = Exact(2, Rect(10, 10, 5, 5));
    const Call moved = Exact(3, Rect(20, 10, 5, 5));
    const Call a = Exact(4, Rect(10, 30, 10, 10)), b = Exact(5, Rect(15, 30, 10, 10));
    // Thirteen small sprites appear, two of them 1 pixel apart: those two join, the rest stay.
    std::vector<Call> scattered{kBackground};
    std::vector<Rect> joined{Rect(0, 50, 5, 2)};
    for (int i = 0; i < 12; ++i) {
        const Rect r((i % 9) * 10, 50 + (i / 9) * 20, 2, 2);
        scattered.push_back(Exact(uint64_t(20 + i), r));
        if (i > 0) joined.push_back(r);
    }
    scattered.push_back(Exact(40, Rect(3, 50, 2, 2)));
    const std::vector<Case> cases{
        {"the same calls", {kBackground, sprite}, {kBackground, sprite}, {}},
        {"a sprite moved: where it was and where it is", {kBackground, sprite}, {kBackground, moved},
         {Rect(10, 10, 5, 5), Rect(20, 10, 5, 5)}},
        {"a sprite appeared", {kBackground}, {kBackground, sprite}, {Rect(10, 10, 5, 5)}},
        {"a sprite vanished", {kBackground, sprite}, {kBackground}, {Rect(10, 10, 5, 5)}},
        // B's own pixels see B alone in both frames; where both lie the order changed.
        {"two sprites drawn in the other order", {kBackground, a, b}, {kBackground, b, a}, {Rect(10, 30, 10, 10)}},
        {"nothing opaque below: a sprite blends with what the screen holds", {sprite}, {sprite},
         {Rect(10, 10, 5, 5)}},
        {"a change hidden by an opaque panel drawn after it", {kBackground, sprite, Opaque(6, Rect(0, 0, 50, 50))},
         {kBackground, moved, Opaque(6, Rect(0, 0, 50, 50))}, {}},
        {"a sprite inside two opaque pictures side by side", {Opaque(7, Rect(0, 0, 12, 100)),
         Opaque(8, Rect(12, 0, 88, 100)), sprite}, {Opaque(7, Rect(0, 0, 12, 100)), Opaque(8, Rect(12, 0, 88, 100)),
         sprite}, {}},
        // Not exactly clipped: drawn whole, so the changes grow to hold it, joined with what it meets.
        {"a change over a stretched picture", {kBackground, Loose(9, Rect(0, 0, 30, 30)), Exact(10, Rect(25, 25, 10, 10))},
         {kBackground, Loose(9, Rect(0, 0, 30, 30)), Exact(11, Rect(40, 40, 10, 10))},
         {Rect(0, 0, 35, 35), Rect(40, 40, 10, 10)}},
        {"most of the screen changed: the whole", {kBackground, Exact(12, Rect(0, 0, 90, 90))},
         {kBackground, Exact(13, Rect(0, 0, 90, 90))}, {kScreen}},
        {"a new background", {kBackground, sprite}, {Opaque(14, kScreen), sprite}, {kScreen}},
        {"past a dozen pieces the nearest two join", {kBackground}, scattered, joined},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(ScreenChanges::Compare(c.last, c.now, kScreen)), Sorted(c.expected)) << c.name;
}

TEST(ScreenChangesTest, OverlappingAreasJoinIntoTheirBoundingBox) {
    std::vector<Rect> areas{Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(30, 0, 5, 5), Rect(10, 0, 5, 5)};
    ScreenChanges::MakeDisjoint(areas);
    // The first two overlap (0,0)-(15,15); the fourth lies inside their box; the third stays apart.
    EXPECT_EQ(Sorted(areas), Sorted({Rect(0, 0, 15, 15), Rect(30, 0, 5, 5)}));
}

// The filtered pass drawn from the recorded calls: only inside the changed areas, and
// refused, drawing nothing, when a picture it drew from was drawn on or went since.
TEST(ScreenChangesTest, TheRecordedCallsDrawTheFilteredPassAgain) {
    constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
    const std::map<uint32_t, char> legend{{kBlack, '.'}, {kRed, 'r'}, {kBlue, 'b'}, {kWhite, 'w'}};
    TestUtil::TestApp testApp;
    auto screen = TestUtil::MakeFilled(testApp.app, 8, 3, kWhite);
    auto red = TestUtil::MakeFilled(testApp.app, 2, 2, kRed);
    ScreenChanges changes;
    // A frame: the black background, the red square at x, and a blue line under it all.
    auto frame = [&](int x, Image* square) {
        changes.BeginRecord(screen.get());
        changes.FillRect(Rect(0, 0, 8, 3), Color(0, 0, 0), kDrawModeNormal);
        changes.Blt(square, x, 0, Rect(0, 0, 2, 2), Color::White, kDrawModeNormal);
        changes.FillRect(Rect(0, 2, 8, 1), Color(0, 0, 255), kDrawModeNormal);
        return changes.TakeChanges();
    };
    changes.BeginFilter(screen.get(), frame(1, red.get()));
    ASSERT_TRUE(changes.Replay());
    EXPECT_EQ(TestUtil::Picture(*screen, legend), (std::vector<std::string>{".rr.....", ".rr.....", "bbbbbbbb"}));

    // Moved: only where it was and where it is are drawn; a white mark elsewhere stays.
    screen->GetBits()[7] = kWhite;
    screen->BitsChanged();
    changes.BeginFilter(screen.get(), frame(4, red.get()));
    ASSERT_TRUE(changes.Replay());
    EXPECT_EQ(TestUtil::Picture(*screen, legend), (std::vector<std::string>{"....rr.w", "....rr..", "bbbbbbbb"}));
    EXPECT_EQ(changes.Replays(), 2u);

    // The square drawn on after it was drawn from: the calls no longer stand for the drawing.
    const std::vector<Rect> moved = frame(5, red.get());
    {
        Graphics g(red.get());
        g.SetColor(Color(0, 0, 255));
        g.FillRect(0, 0, 1, 1);
    }
    changes.BeginFilter(screen.get(), moved);
    EXPECT_FALSE(changes.Replay());
    // A picture drawn from that went since.
    auto gone = TestUtil::MakeFilled(testApp.app, 2, 2, kRed);
    const std::vector<Rect> again = frame(1, gone.get());
    gone.reset();
    changes.BeginFilter(screen.get(), again);
    EXPECT_FALSE(changes.Replay());
    EXPECT_EQ(TestUtil::Picture(*screen, legend), (std::vector<std::string>{"....rr.w", "....rr..", "bbbbbbbb"}));
    EXPECT_EQ(changes.Replays(), 2u);
}

} // namespace
} // namespace Kivo
