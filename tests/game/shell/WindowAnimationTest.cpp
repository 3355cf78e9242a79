#include <gtest/gtest.h>

#include <functional>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/shell/WindowAnimation.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using Preset = void (WindowAnimation::*)();

struct PresetCase {
    const char* name;
    Preset set;
    int number;
};
const PresetCase kPresets[] = {
    {"Dialog", &WindowAnimation::SetPresetDialog, 1}, {"PopA", &WindowAnimation::SetPresetPopA, 2},
    {"PopB", &WindowAnimation::SetPresetPopB, 3},     {"SpinIn", &WindowAnimation::SetPresetSpinIn, 4},
    {"Wobble", &WindowAnimation::SetPresetWobble, 5}, {"Tilt", &WindowAnimation::SetPresetTilt, 6},
    {"ZoomA", &WindowAnimation::SetPresetZoomA, 7},   {"ZoomB", &WindowAnimation::SetPresetZoomB, 8},
    {"ZoomC", &WindowAnimation::SetPresetZoomC, 9},   {"Swing", &WindowAnimation::SetPresetSwing, 10},
    {"Drop", &WindowAnimation::SetPresetDrop, 12},    {"Spin", &WindowAnimation::SetPresetSpin, 14},
};

// The update (dt = 1) at which the run of keys is over.
int UpdatesUntil(WindowAnimation& animation, const std::function<bool()>& done) {
    for (int update = 1; update <= 100000; ++update) {
        animation.Update(1);
        if (done()) return update;
    }
    return 0;
}

TEST(WindowAnimationTest, TheDialogPresetMovesAlphaAndOffsetByHand) {
    WindowAnimation animation;
    animation.SetPresetDialog();
    ASSERT_EQ(animation.active.size(), 3u);
    std::vector<int> alpha, offset;
    for (int update = 1; update <= 32; ++update) {
        animation.Update(1);
        if (update % 2 == 0) alpha.push_back(animation.GetAlpha()), offset.push_back(int(animation.Value(1)));
    }
    EXPECT_EQ(alpha, (std::vector<int>{18, 36, 54, 72, 90, 108, 126, 144, 162, 180, 198, 216, 234, 252, 255, 255}));
    EXPECT_EQ(offset, (std::vector<int>{110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 15, 20, 25, 30, 34}));
    EXPECT_TRUE(animation.keysRunOut);
    EXPECT_TRUE(animation.IsFinished());
    EXPECT_FALSE(animation.finished);
}

TEST(WindowAnimationTest, EveryPresetOpensRunsOutAndClosesOnceWithFinishedOneUpdateLate) {
    struct RunOut {
        const char* name;
        int update; // worked from the longest opening channel
    };
    const RunOut known[] = {{"Dialog", 32}, {"ZoomA", 36}, {"ZoomB", 18}, {"ZoomC", 36}, {"Drop", 44}};
    for (const PresetCase& preset : kPresets) {
        SCOPED_TRACE(preset.name);
        WindowAnimation animation;
        (animation.*preset.set)();
        EXPECT_EQ(animation.preset, preset.number);
        EXPECT_EQ(animation.active.size(), animation.closingChannels.size());
        const int openedAt = UpdatesUntil(animation, [&] { return animation.keysRunOut; });
        EXPECT_GT(openedAt, 0);
        for (const RunOut& k : known) {
            if (std::string(k.name) != preset.name) continue;
            EXPECT_EQ(openedAt, k.update);
        }
        animation.StartClose();
        animation.StartClose(); // once only
        EXPECT_TRUE(animation.closing);
        int keysGoneAt = 0;
        const int finishedAt = UpdatesUntil(animation, [&] {
            if (!keysGoneAt && animation.IsFinished()) keysGoneAt = 1;
            else if (keysGoneAt) ++keysGoneAt;
            return animation.finished;
        });
        EXPECT_GT(finishedAt, 0);
        EXPECT_EQ(keysGoneAt, 2); // finished comes the update after the last closing key
        EXPECT_FALSE(animation.closing);
    }
}

TEST(WindowAnimationTest, ChannelsMoveEverySecondUpdateExceptScalesAndRotation) {
    WindowAnimation animation;
    animation.SetPresetZoomB();
    animation.Update(1);
    EXPECT_EQ(animation.GetAlpha(), 0);
    EXPECT_NEAR(animation.Value(2), 0.46f, 1e-5);
    animation.Update(1);
    EXPECT_EQ(animation.GetAlpha(), 45);
}

TEST(WindowAnimationTest, AnOvershootStopsOnTheTarget) {
    WindowAnimation animation;
    animation.SetPresetDialog();
    animation.active[0].value = 250;
    animation.Update(1);
    animation.Update(1);
    EXPECT_EQ(animation.GetAlpha(), 255);
    EXPECT_FALSE(animation.active[0].HasKeys());
}

TEST(WindowAnimationTest, ProgressPercent) {
    WindowAnimation animation;
    animation.SetPresetDialog();
    // 0 keys done; remaining 255/18 = 14, 110/10 = 11 and 24/5 = 4 updates' worth; the scale's speed 0 counts nothing.
    EXPECT_EQ(animation.GetProgressPercent(), 0);
    animation.Update(1); // the scale reaches its key: 1 of 1 + 29
    EXPECT_EQ(animation.GetProgressPercent(), 3);
    animation.ClearChannels();
    EXPECT_EQ(animation.preset, 11);
    EXPECT_EQ(animation.GetProgressPercent(), -2147483647 - 1);
    EXPECT_TRUE(animation.IsFinished());
}

TEST(WindowAnimationTest, DrawPlacesTheImageAtItsBasePosition) {
    Kivo::KivoAppBase app;
    auto picture = Kivo::TestUtil::MakeFilled(app, 2, 2, 0xFFFFFFFF);
    WindowAnimation animation;
    animation.image = static_cast<Kivo::Image*>(picture.get());
    animation.SetPresetDialog();
    EXPECT_EQ(animation.width, 2);
    animation.active[0].value = 255;
    animation.active[1].value = 0;
    animation.baseX = 1, animation.baseY = 0;
    auto target = Kivo::TestUtil::MakeFilled(app, 4, 2, 0xFF000000);
    Kivo::Graphics g(target.get());
    animation.Draw(&g, -1, 0, 0);
    const std::vector<uint32_t> pixels = Kivo::TestUtil::Pixels(*target);
    EXPECT_NE(pixels[1], 0xFF000000u);
    EXPECT_NE(pixels[2], 0xFF000000u);
    EXPECT_EQ(pixels[0], 0xFF000000u);
    EXPECT_EQ(pixels[3], 0xFF000000u);
}

} // namespace
