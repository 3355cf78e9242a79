#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/TransitionFade.h"
#include "game/shell/TransitionListener.h"
#include "tests/support/ImageTestUtil.h"

namespace {

struct CountingListener : Transitions::TransitionListener {
    std::vector<int> calls; // the fade's update count at each call
    Transitions::TransitionFade* fade = nullptr;
    void OnTransitionEnd() override {
        calls.push_back(fade->updateCount);
        EXPECT_EQ(fade->state, Transitions::TransitionWidget::FadingOut);
    }
};

class TransitionFadeTest : public ::testing::Test {
protected:
    Kivo::KivoAppBase app;
    Kivo::WidgetManager& manager = *app.mWidgetManager;
    CountingListener listener;

    Transitions::TransitionFade* Start(int step) {
        auto* fade = Transitions::TransitionFade::Create(step, Kivo::Color(0, 0, 0, 255), &listener);
        listener.fade = fade;
        manager.AddWidget(fade);
        return fade;
    }
    // The red channel of a white pixel after the fade has drawn over it.
    int DrawnOverWhite(Transitions::TransitionFade* fade) {
        auto image = Kivo::TestUtil::MakeFilled(app, 1, 1, 0xFFFFFFFF);
        Kivo::Graphics g(image.get());
        fade->Draw(&g);
        return int((Kivo::TestUtil::Pixels(*image)[0] >> 16) & 0xFF);
    }
    void TearDown() override {
        manager.RemoveAllWidgets(false, false);
        app.ProcessDeferredDeletes();
    }
};

TEST_F(TransitionFadeTest, TellsOnceAtUpdate55AndRemovesItselfAt115) {
    auto* fade = Start(25);
    EXPECT_TRUE(fade->hasAlpha);
    EXPECT_EQ(fade->width, app.mWidth);
    int removedAt = 0;
    for (int update = 1; update <= 130 && !removedAt; ++update) {
        manager.UpdateFrame();
        if (!manager.HasWidget(fade)) removedAt = update;
    }
    EXPECT_EQ(listener.calls, std::vector<int>{55});
    EXPECT_EQ(removedAt, 115);
    app.ProcessDeferredDeletes();
}

TEST_F(TransitionFadeTest, AStepThatDoesNotDivide255StillEndsExactly) {
    auto* fade = Start(100);
    std::vector<int> alphas;
    for (int update = 1; update <= 40; ++update) {
        manager.UpdateFrame();
        if (update % 5 == 0 && manager.HasWidget(fade)) alphas.push_back(fade->alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{100, 200, 255, 155, 55, 0}));
    EXPECT_EQ(listener.calls, std::vector<int>{15});
}

TEST_F(TransitionFadeTest, DrawsOneStepAhead) {
    auto* fade = Start(25);
    // Alpha 0 draws 25: 255 * (255 - 25) / 255 = 230 over white.
    const int atStart = DrawnOverWhite(fade);
    EXPECT_NEAR(atStart, 230, 1);
    fade->alpha = 230; // 230 + 25 reaches the cap: black
    EXPECT_EQ(DrawnOverWhite(fade), 0);
    fade->alpha = 0;
    fade->state = Transitions::TransitionWidget::Idle; // between the fade-out's end and the removal
    EXPECT_EQ(DrawnOverWhite(fade), atStart);
}

} // namespace
