#include <gtest/gtest.h>

#include "game/shell/GameApp.h"
#include "game/shell/GameSound.h"
#include "game/shell/SoundIds.h"
#include "tests/game/shell/DataRoot.h"
#include "tests/game/shell/FakeSound.h"

namespace {

using ShellTest::DataRoot;
using ShellTest::FakeSoundManager;

class SoundConfigTest : public ::testing::Test {
protected:
    DataRoot root;
    Kivo::GameApp app;
    FakeSoundManager* sounds = nullptr;

    void SetUp() override {
        SoundId::ResetAll();
        ClientVoices::ResetAll();
        auto manager = std::make_unique<FakeSoundManager>();
        sounds = manager.get();
        app.mSoundManager = std::move(manager);
    }
    void Voice(const std::string& file) {
        root.Write(file, "");
        sounds->files.insert(file.substr(0, file.size() - 4));
    }
};

TEST_F(SoundConfigTest, NothingLoadedGivesTheTenMusicTicks) {
    app.LoadSoundsAndMusic();
    EXPECT_EQ(app.loadingWorkDone, 10);
    EXPECT_EQ(app.loadingWorkTotal, 62);
    EXPECT_EQ(SoundId::Id(SoundId::Attract_star_add), SoundId::kNotLoaded);
}

TEST_F(SoundConfigTest, OneSoundLoadsIntoIdZeroAndOnlyItIsSet) {
    root.Write("data/properties/sound.xml",
               "<Volumes><Sounds><Sfx><Button_Click file=\"data/sounds/click\" vol=\"0.7\"/>"
               "<Unknown file=\"x\"/></Sfx></Sounds></Volumes>");
    sounds->files = {"data/sounds/click"};
    app.LoadSoundsAndMusic();
    EXPECT_EQ(app.loadingWorkDone, 11);
    EXPECT_EQ(app.loadingWorkTotal, 62);
    EXPECT_EQ(SoundId::Id(SoundId::Button_Click), 0); // a real id, told apart from "not loaded"
    for (int sound = 0; sound < SoundId::kCount; ++sound) {
        if (sound == SoundId::Button_Click) continue;
        EXPECT_EQ(SoundId::Id(sound), SoundId::kNotLoaded) << sound;
    }
    EXPECT_DOUBLE_EQ(sounds->baseVolumes[0], 0.7);
    // Without "m" the click does not touch the music.
    app.mMusicVolume = 0.8;
    app.sound->PlaySound(SoundId::Id(SoundId::Button_Click), false);
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.8);
}

TEST_F(SoundConfigTest, SoundsWithADuckLowerTheMusic) {
    root.Write("data/properties/sound.xml",
               "<Volumes><Sounds><Sfx><Level_complete file=\"done\" vol=\"1\" m=\"0.2\" t=\"3\"/>"
               "</Sfx></Sounds></Volumes>");
    sounds->files = {"done"};
    app.LoadSoundsAndMusic();
    app.mMusicVolume = 0.8;
    app.sound->PlaySound(SoundId::Id(SoundId::Level_complete), false);
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.2);
}

TEST_F(SoundConfigTest, VoicesGoToTheFirstPrefixNotFollowedByAnUnderscore) {
    root.Write("data/properties/sound.xml",
               "<Volumes><Sounds><ClientTypes Type_1=\"v1\" Type_2=\"missing\" Type_3=\"v3\"/>"
               "<Clients hello_str=\"hello\" leave_str=\"leave\" menu_str=\"menu\" status_str=\"status\" "
               "succeed_str=\"succeed\" long_succeed_str=\"long_succeed\" volume=\"0.5\"/>"
               "<Clients hello_str=\"x\"/></Sounds></Volumes>");
    for (const char* name : {"hello1.ogg", "hello_a.ogg", "xleave2.ogg", "_skip.ogg"}) Voice(std::string("v1/") + name);
    Voice("v3/menu1.ogg");
    app.LoadSoundsAndMusic();
    ASSERT_EQ(app.clientVoiceFolders.size(), 10u); // every type gets a record
    const Kivo::ClientVoiceFolder& first = app.clientVoiceFolders[0];
    EXPECT_EQ(first.names[0], std::vector<std::string>{"hello1"});
    EXPECT_EQ(first.names[1], std::vector<std::string>{"xleave2"});
    EXPECT_EQ(first.descriptor.file, "v1/");
    EXPECT_DOUBLE_EQ(first.descriptor.volume, 0.5);
    EXPECT_TRUE(app.clientVoiceFolders[1].names[0].empty()); // the missing folder
    // The scan goes on past the missing folder.
    EXPECT_EQ(app.clientVoiceFolders[2].names[2], std::vector<std::string>{"menu1"});
    EXPECT_EQ(app.clientVoicePrefixes.size(), 6u); // the second "Clients" is ignored
    EXPECT_EQ(app.loadingWorkTotal, 62 + 4);       // hello1, hello_a, xleave2, menu1
    EXPECT_GE(ClientVoices::ClientVoiceIds[0][0][0], 0);
    EXPECT_GE(ClientVoices::ClientVoiceIds[2][2][0], 0);
    EXPECT_EQ(ClientVoices::ClientVoiceIds[0][0][1], SoundId::kNotLoaded);
    // A voice never lowers the music.
    app.mMusicVolume = 0.8;
    app.sound->PlaySound(ClientVoices::ClientVoiceIds[0][0][0], false);
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.8);
}

TEST_F(SoundConfigTest, ATwentySixthVoiceOfAListIsSkipped) {
    root.Write("data/properties/sound.xml",
               "<Volumes><Sounds><ClientTypes Type_1=\"v\"/><Clients hello_str=\"hi\"/></Sounds></Volumes>");
    for (int n = 10; n < 36; ++n) Voice("v/hi" + std::to_string(n) + ".ogg");
    app.LoadSoundsAndMusic();
    EXPECT_EQ(app.clientVoiceFolders[0].names[0].size(), 25u);
    EXPECT_EQ(app.clientVoiceFolders[0].names[0].back(), "hi34");
}

TEST_F(SoundConfigTest, MusicSlotsSkipEight) {
    auto music = std::make_unique<ShellTest::FakeMusic>();
    ShellTest::FakeMusic* fake = music.get();
    app.mMusicInterface = std::move(music);
    app.LoadMusic();
    ASSERT_EQ(fake->log.size(), 10u);
    EXPECT_EQ(fake->log[0], "Load 0 data/music/track_1.ogg");
    EXPECT_EQ(fake->log[7], "Load 7 data/music/track_8.ogg");
    EXPECT_EQ(fake->log[8], "Load 9 data/music/mainmenu.ogg");
    EXPECT_EQ(fake->log[9], "Load 10 data/music/world_map.ogg");
    EXPECT_EQ(app.loadingWorkDone, 10);
}

} // namespace
