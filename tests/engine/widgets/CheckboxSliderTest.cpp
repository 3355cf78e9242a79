#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SliderListener.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/Attached.h"
#include "tests/engine/widgets/PixelPicture.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::Picture;

class Recorder : public CheckboxListener, public SliderListener {
public:
    std::vector<std::string> calls;
    void CheckboxToggled(int id, bool checked) override {
        calls.push_back("toggled " + std::to_string(id) + (checked ? " on" : " off"));
    }
    void SliderValueChanged(int id, double value) override {
        calls.push_back("slider " + std::to_string(id) + " " + std::to_string(value));
    }
};

class CheckboxSliderTest : public ::testing::Test {
protected:
    TestUtil::TestApp testApp;
    WidgetManager& manager = *testApp.app.mWidgetManager;
    Recorder recorder;
    void TearDown() override { manager.RemoveAllWidgets(); }
};

TEST_F(CheckboxSliderTest, CheckboxTogglesOnAnyPress) {
    MemoryImage onlyChecked;
    Checkbox box(nullptr, &onlyChecked, 4, &recorder); // one picture: draws nothing, still toggles
    box.Resize(0, 0, 10, 10);
    TestUtil::Attached attached(manager, box);
    manager.MouseDown(5, 5, 1);
    manager.MouseUp(5, 5, 1);
    manager.MouseDown(5, 5, -1);
    manager.MouseUp(5, 5, -1);
    manager.MouseDown(5, 5, 3);
    manager.MouseUp(5, 5, 3);
    box.SetChecked(false, false);
    EXPECT_FALSE(box.IsChecked());
    box.SetChecked(true, true);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"toggled 4 on", "toggled 4 off", "toggled 4 on",
                                                        "toggled 4 on"}));
    auto target = TestUtil::MakeFilled(testApp.app, 10, 10, 0xFF000000);
    Graphics g(target.get());
    box.Draw(&g);
    EXPECT_EQ(TestUtil::Pixels(*target), std::vector<uint32_t>(100, 0xFF000000));
}

TEST_F(CheckboxSliderTest, DrawnCheckboxBox) {
    Checkbox box(nullptr, nullptr, 1, nullptr);
    box.Resize(0, 0, 5, 5);
    const std::map<uint32_t, char> legend{{0xFFFFFFFF, 'w'}, {0xFF505050, 'i'}, {0xFFFEFE00, 'x'}}; // lines blend 255 as 254
    auto unchecked = TestUtil::MakeFilled(testApp.app, 5, 5, 0xFF000000);
    Graphics g1(unchecked.get());
    box.Draw(&g1);
    EXPECT_EQ(Picture(*unchecked, legend), (std::vector<std::string>{"wwwww", "wiiiw", "wiiiw", "wiiiw", "wwwww"}));
    box.SetChecked(true, false);
    auto checked = TestUtil::MakeFilled(testApp.app, 5, 5, 0xFF000000);
    Graphics g2(checked.get());
    box.Draw(&g2);
    // The lines run (1, 1)-(3, 3) and (4, 1)-(1, 3).
    EXPECT_EQ(Picture(*checked, legend), (std::vector<std::string>{"wwwww", "wxiix", "wixxw", "wxixw", "wwwww"}));
}

TEST_F(CheckboxSliderTest, CheckboxStripForm) {
    const uint32_t off = 0xFF111111, on = 0xFF222222;
    auto strip = TestUtil::MakeImage(testApp.app, 2, 1, {off, on});
    Checkbox box(strip.get(), nullptr, 1, nullptr);
    box.uncheckedRect = Rect(0, 0, 1, 1);
    box.checkedRect = Rect(1, 0, 1, 1);
    box.SetChecked(true, false);
    auto target = TestUtil::MakeFilled(testApp.app, 1, 1, 0xFF000000);
    Graphics g(target.get());
    box.Draw(&g);
    EXPECT_EQ(TestUtil::Pixels(*target), std::vector<uint32_t>{on});
}

class SliderTest : public CheckboxSliderTest {
protected:
    std::unique_ptr<MemoryImage> thumb = TestUtil::MakeFilled(testApp.app, 10, 4, 0xFFFFFFFF);
    Slider slider{nullptr, thumb.get(), 2, &recorder};
    void SetUp() override {
        slider.Resize(0, 0, 100, 10); // the thumb travels 90 pixels
        manager.AddWidget(&slider);
    }
};

TEST_F(SliderTest, PressOnTheTrackJumpsAndTellsAtTheRelease) {
    manager.MouseDown(25, 5, 1); // width / 4, right of the thumb at 0
    EXPECT_DOUBLE_EQ(slider.value, 0.25);
    EXPECT_TRUE(recorder.calls.empty());
    manager.MouseUp(25, 5, 1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"slider 2 0.250000"});
    EXPECT_FALSE(slider.dragging);
}

TEST_F(SliderTest, DragClampsAndReportsEachChangeOnce) {
    manager.MouseDown(3, 5, 1); // on the thumb at 0, grabbed 3 pixels in
    EXPECT_TRUE(slider.dragging);
    EXPECT_EQ(testApp.app.mCursorNum, 2);
    manager.MouseMove(48, 5);  // (48 - 3) / 90
    manager.MouseMove(200, 5); // beyond the end: 1
    manager.MouseMove(300, 5); // still 1: no report
    manager.MouseMove(-50, 5); // 0
    manager.MouseUp(-50, 5, 1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"slider 2 0.500000", "slider 2 1.000000",
                                                        "slider 2 0.000000", "slider 2 0.000000"}));
    EXPECT_EQ(testApp.app.mCursorNum, 0);
    slider.SetValue(7);
    EXPECT_EQ(slider.value, 1.0);
}

TEST_F(SliderTest, TrackCapsAndTiles) {
    // Track cels of 2 x 1: start 's', tile 't', end 'e'; thumb 'w' 1 x 1.
    const uint32_t s = 0xFF0000AA, t = 0xFF0000BB, e = 0xFF0000CC;
    auto track = TestUtil::MakeImage(testApp.app, 6, 1, {s, s, t, t, e, e});
    auto smallThumb = TestUtil::MakeFilled(testApp.app, 1, 1, 0xFFFFFFFF);
    Slider drawn(track.get(), smallThumb.get(), 3, &recorder);
    drawn.Resize(0, 0, 9, 1);
    drawn.SetValue(0.5); // thumb at int(8 * 0.5) = 4
    auto target = TestUtil::MakeFilled(testApp.app, 9, 1, 0xFF000000);
    Graphics g(target.get());
    drawn.Draw(&g);
    EXPECT_EQ(Picture(*target, {{s, 's'}, {t, 't'}, {e, 'e'}, {0xFFFFFFFF, 'w'}, {0xFF000000, '.'}}),
              std::vector<std::string>{"ssttwttee"});
}

} // namespace
} // namespace Kivo
