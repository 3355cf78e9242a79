#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Every preset's opening channels at three updates (dt 1), worked from the presets'
// numbers: channels of delay 2 (alpha, offset, orbit) move on even updates, scales and
// rotation on every one; a key reached snaps to its target and the next key starts.
TEST(WindowAnimationTest, EveryPresetsChannelsAtThreeUpdates) {
    struct Case {
        const char* name;
        int update;
        std::vector<float> values; // by channel position
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"Dialog", 1, {0, 120, 1}},
        {"Dialog", 2, {18, 110, 1}},
        {"Dialog", 26, {234, 20, 1}}, // the offset down to 10 in 11 moves, then up by 5
        {"PopA", 1, {0, 25, 0.435f, 0.435f}},
        {"PopA", 2, {18, 25.6f, 0.47f, 0.47f}},
        {"PopA", 26, {234, 32.8f, 1.05f, 1.05f}}, // 1.15 on update 22, then down by 0.025
        {"PopB", 1, {0, 25, 1.015f, 1.015f}},
        {"PopB", 2, {18, 25.6f, 1.03f, 1.03f}},
        {"PopB", 26, {234, 32.8f, 1.175f, 1.175f}}, // 1.3 on update 21, then down by 0.025
        {"SpinIn", 1, {255, 0, 1.025f, 1.025f, -0.014f}},
        {"SpinIn", 2, {250.5f, -3, 1.05f, 1.05f, -0.028f}},
        {"SpinIn", 26, {196.5f, -8, 1.265f, 1.265f, -0.364f}}, // -20 on the 7th move, then up by 2; 1.4 on update 17
        {"Wobble", 1, {255, 0, 1.00006f, 1.00006f}},
        {"Wobble", 2, {255, 0, 1.00012f, 1.00012f}},
        {"Wobble", 26, {255, 0, 0.974f, 0.974f}}, // 1.001 on update 17, then down by 0.003
        {"Tilt", 1, {255, 0, 1, 1, -0.02f}},
        {"Tilt", 2, {244.5f, 2, 1, 1, -0.04f}},
        {"Tilt", 26, {118.5f, 26, 1, 1, -0.52f}},
        {"ZoomA", 1, {0, 0, 1.017f, 1.017f}},
        {"ZoomA", 2, {18, 0, 1.034f, 1.034f}},
        {"ZoomA", 26, {234, 0, 1.164f, 1.164f}}, // 1.3 on update 18, then down by 0.017
        {"ZoomB", 1, {0, 0, 0.46f, 0.46f}},
        {"ZoomB", 2, {45, 0, 0.52f, 0.52f}},
        {"ZoomB", 26, {255, 0, 1, 1}}, // 1.2 on update 14, 1 on update 18
        {"ZoomC", 1, {0, 0, 1.017f, 1.017f}},
        {"ZoomC", 2, {25, 0, 1.034f, 1.034f}},
        {"ZoomC", 26, {255, 0, 1.164f, 1.164f}},
        {"Swing", 1, {0, 0, 1, 1, 0.000027f}},
        {"Swing", 2, {25, 4, 1, 1, 0.000054f}},
        {"Swing", 26, {255, 52, 1, 1, 0.000702f}},
        {"Drop", 1, {0, 0, 1.017f, 1.017f}},
        {"Drop", 2, {12, 0, 1.034f, 1.034f}},
        {"Drop", 26, {156, 0, 1.164f, 1.164f}},
        {"Spin", 1, {0, 0, 1.017f, 1.017f, -0.66f, 0, 40, pi}},
        {"Spin", 2, {24, 0, 1.034f, 1.034f, -0.62f, 0, 39, pi - 0.22f}},
        {"Spin", 26, {255, 0, 1.164f, 1.164f, 0.0016f, 0, 27, pi - 13 * 0.22f}}, // 0 on update 18, then up by 0.0002
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " update " + std::to_string(c.update));
        const PresetCase* preset = nullptr;
        for (const PresetCase& p : kPresets)
            if (std::string(p.name) == c.name) preset = &p;
        ASSERT_NE(preset, nullptr);
        WindowAnimation animation;
        (animation.*preset->set)();
        ASSERT_EQ(animation.active.size(), c.values.size());
        for (int update = 1; update <= c.update; ++update) animation.Update(1);
        for (size_t position = 0; position < c.values.size(); ++position)
            EXPECT_NEAR(animation.active[position].value, c.values[position], 1e-4) << "channel " << position;
    }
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

TEST(WindowAnimationTest, DrawPlacesTheImageAtItsBasePositionBelowItsOffset) {
    Kivo::KivoAppBase app;
    auto picture = Kivo::TestUtil::MakeFilled(app, 2, 2, 0xFFFFFFFF);
    WindowAnimation animation;
    animation.image = static_cast<Kivo::Image*>(picture.get());
    animation.SetPresetDialog();
    EXPECT_EQ(animation.width, 2);
    animation.active[0].value = 255;
    animation.active[1].value = 1; // one row down
    animation.baseX = 1, animation.baseY = 0;
    auto target = Kivo::TestUtil::MakeFilled(app, 4, 3, 0xFF000000);
    Kivo::Graphics g(target.get());
    animation.Draw(&g, -1, 0, 0);
    // The image is drawn colourised in white at alpha 255, which scales each channel by 255 / 256.
    const uint32_t k = 0xFF000000, w = 0xFFFEFEFE;
    EXPECT_EQ(Kivo::TestUtil::Pixels(*target), (std::vector<uint32_t>{k, k, k, k, k, w, w, k, k, w, w, k}));
}

} // namespace
