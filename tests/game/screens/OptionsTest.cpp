#include <gtest/gtest.h>

#include <algorithm>

#include "engine/widgets/Checkbox.h"
#include "engine/widgets/Slider.h"
#include "game/screens/Options.h"
#include "game/shell/Res.h"
#include "tests/game/screens/MenuTestApp.h"
#include "tests/game/shell/ShellLog.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using GameScreens::Options;
using MenuTest::MenuFixture;

// An owner that answers 7 with a fresh screen, as the menus do.
struct Owner {
    Owner() : listener("owner", log) {
        listener.onClosed = [this](const std::string& name, int code) {
            if (name == "Options" && code == 7) Open();
        };
        Res::IMAGE_OPTIONS_SLIDER = thumb.get();
        f.profile().SetUserName("Ann");
        f.root.Write("data/properties/default.xml",
                     "<Properties><String id=\"IDS_3D_NOT_SUPPORTED\">No 3-D</String>"
                     "<String id=\"IDS_3D_NOT_SUPPORTED_WINDOW_MODE\">Window mode</String></Properties>");
        f.app.LoadPropertiesFile("data/properties/default.xml", false);
    }
    ~Owner() {
        MenuFixture::stage().RemoveAllActors();
        f.app.ProcessDeferredDeletes();
        Res::IMAGE_OPTIONS_SLIDER = nullptr;
    }
    Options* Open() {
        options = new Options();
        f.stage().Push("Options", options, &listener, false, 0);
        return options;
    }
    int Count(const std::string& entry) const { return int(std::count(f.log.begin(), f.log.end(), entry)); }
    int Closes(int code) const {
        return int(std::count(log.begin(), log.end(), "owner:Closed Options " + std::to_string(code)));
    }

    MenuFixture f;
    std::unique_ptr<Kivo::MemoryImage> thumb = Kivo::TestUtil::MakeFilled(f.app, 10, 10, 0xFFFFFFFF);
    ShellTest::CallLog log;
    ShellTest::LoggingListener listener;
    Options* options = nullptr;
};

TEST(OptionsTest, VolumesApplyAtOnceAsTruncatedPercentages) {
    Owner o;
    Options* options = o.Open();
    options->SliderValueChanged(Options::MusicSlider, 0.999);
    EXPECT_EQ(o.f.profile().GetInteger("MUSIC_VOLUME", -1), 99);
    EXPECT_DOUBLE_EQ(o.f.audio.musicVolume, 0.999);
    options->SliderValueChanged(Options::SoundSlider, 0.25);
    EXPECT_EQ(o.f.profile().GetInteger("SOUND_VOLUME", -1), 25);
    EXPECT_DOUBLE_EQ(o.f.app.GetSfxVolume(), 0.25);
}

TEST(OptionsTest, TheSoundSliderClicksOnceOnReleaseAndNeverWhileDragged) {
    Owner o;
    Options* options = o.Open();
    Kivo::Slider& slider = *options->soundSlider;
    slider.Resize(0, 0, 110, 10);
    slider.SetValue(0);
    o.f.log.clear();
    slider.MouseDown(5, 5, 1); // on the thumb
    for (int x = 10; x <= 60; x += 10) slider.MouseDrag(x, 5);
    EXPECT_EQ(o.Count("sound Button_Click"), 0);
    EXPECT_GT(o.f.profile().GetInteger("SOUND_VOLUME", -1), 0);
    slider.MouseUpAt(60, 5);
    EXPECT_EQ(o.Count("sound Button_Click"), 1);
    slider.MouseDown(100, 5, 1); // on the track: a jump, told at the release
    slider.MouseUpAt(100, 5);
    EXPECT_EQ(o.Count("sound Button_Click"), 2);
}

TEST(OptionsTest, ThreeDWithoutSupportIsRefused) {
    Owner o;
    Options* options = o.Open();
    o.f.log.clear();
    options->box3D->SetChecked(true, true);
    EXPECT_FALSE(options->box3D->checked);
    EXPECT_EQ(o.Count("sound Button_Click"), 2);
    EXPECT_EQ(o.Count("dialog No 3-D"), 1);
    EXPECT_EQ(o.Count("mode full"), 2);
    EXPECT_EQ(o.f.Screens(), "Options");
}

TEST(OptionsTest, TheFullScreenBoxClosesWithSevenAndTheOwnerOpensAFreshScreen) {
    Owner o;
    Options* first = o.Open();
    first->fullScreenBox->SetChecked(false, true);
    EXPECT_EQ(o.Closes(7), 1);
    EXPECT_EQ(o.Count("mode window"), 1);
    ASSERT_EQ(o.f.Screens(), "Options");
    EXPECT_NE(o.f.Top(), first);
    EXPECT_FALSE(o.options->fullScreenBox->checked);
}

TEST(OptionsTest, ARefusedWindowEndsOnOneFreshScreenWithTheBoxChecked) {
    Owner o;
    o.f.app.mForceFullscreen = true;
    Options* first = o.Open();
    first->fullScreenBox->SetChecked(false, true);
    EXPECT_EQ(o.Count("dialog Window mode"), 1);
    EXPECT_EQ(o.Closes(7), 1);
    ASSERT_EQ(o.f.Screens(), "Options");
    EXPECT_NE(o.f.Top(), first);
    EXPECT_TRUE(o.options->fullScreenBox->checked);
}

TEST(OptionsTest, EscapeIsOkAndSaves) {
    Owner o;
    Options* options = o.Open();
    o.f.Run(60);
    options->SliderValueChanged(Options::MusicSlider, 0.5);
    o.f.log.clear();
    options->KeyDown(27);
    EXPECT_EQ(o.f.log, (MenuTest::Log{"sound Button_Click"}));
    EXPECT_GT(o.f.Run(300, [&] { return o.f.Screens().empty(); }), 0);
    EXPECT_EQ(o.Closes(0), 1);
    GamePlay::Profile saved(o.f.ProfileFolder(), nullptr, "");
    ASSERT_TRUE(saved.LoadUser("Ann"));
    EXPECT_EQ(saved.GetInteger("MUSIC_VOLUME", -1), 50);
}

TEST(OptionsTest, AModeChangeMadeElsewhereClosesTheScreen) {
    Owner o;
    o.Open();
    o.f.app.mIsWindowed = true;
    o.f.Run(1);
    EXPECT_EQ(o.Closes(7), 1);
    EXPECT_FALSE(o.options->fullScreenBox->checked); // the fresh screen shows the window
}

} // namespace
