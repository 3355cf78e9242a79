#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "game/data/TInstances.h"
#include "game/shell/GameSound.h"
#include "game/shell/SoundPlayer.h"
#include "tests/game/shell/FakeSound.h"

namespace {

using ShellTest::FakeSoundManager;
using Log = std::vector<std::string>;

class SoundPlayerTest : public ::testing::Test {
protected:
    Kivo::KivoAppBase app;
    FakeSoundManager* sounds = nullptr;
    std::unique_ptr<GameSound> sound;
    VeskLib::SoundPlayer* player = nullptr;

    void SetUp() override {
        auto manager = std::make_unique<FakeSoundManager>();
        sounds = manager.get();
        app.mSoundManager = std::move(manager);
        sound = std::make_unique<GameSound>(&app);
        player = &sound->GetPlayer();
        app.mMusicVolume = 0.8;
    }
    void TearDown() override { sound.reset(); }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) player->Update();
    }
};

TEST_F(SoundPlayerTest, TheRepeatGuardCountsTicks) {
    struct Case {
        int minTicks;
        int gap; // ticks between two plays
        int sounded;
    };
    const Case cases[] = {{0, 0, 1}, {0, 1, 2}, {50, 50, 1}, {50, 51, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minTicks * 1000 + c.gap);
        sounds->log.clear();
        VeskLib::SoundPlayer fresh(&app);
        fresh.Play(3, c.minTicks);
        for (int i = 0; i < c.gap; ++i) fresh.Update();
        fresh.Play(3, c.minTicks);
        EXPECT_EQ(int(sounds->log.size()), c.sounded);
    }
}

TEST_F(SoundPlayerTest, PersistentPlaysReuseOneInstanceAndAnswerIsPlaying) {
    player->Play(4, 0);
    EXPECT_FALSE(player->IsPlaying(4)); // one-shot only
    Updates(1);
    player->PlayPersistent(4, 0, 0);
    Updates(1);
    player->PlayPersistent(4, -200, 0);
    EXPECT_EQ(sounds->log, (Log{"4:Play auto", "4:Play", "4:SetPan -200", "4:Play"}));
    EXPECT_EQ(sounds->instances.size(), 2u);
    EXPECT_TRUE(player->IsPlaying(4));
}

TEST_F(SoundPlayerTest, OnlySoundsWithADuckLevelLowerTheMusicAndOnlyDownward) {
    struct Case {
        double level; // -1: the sound has no duck entry
        double musicBefore;
        double musicAfter;
    };
    const Case cases[] = {{0.3, 0.8, 0.3}, {0.3, 0.3, 0.3}, {0.5, 0.2, 0.2}, {-1, 0.8, 0.8}, {0, 0.8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        VeskLib::SoundPlayer fresh(&app);
        if (c.level >= 0) fresh.SetDuck(7, c.level, 2);
        app.mMusicVolume = c.musicBefore;
        fresh.PlayPersistent(7, 0, 0);
        EXPECT_DOUBLE_EQ(app.mMusicVolume, c.musicAfter);
        EXPECT_EQ(fresh.IsDucking(), c.musicAfter < c.musicBefore);
    }
}

TEST_F(SoundPlayerTest, ADuckEndsAfterItsSecondsWithTheProfileVolume) {
    player->SetDuck(7, 0.3, 2);
    player->PlayPersistent(7, 0, 0);
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.3);
    Updates(1);
    player->PlayPersistent(7, 0, 0); // at 0.3 already: the duck is not restarted
    Updates(199);
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.3);
    Updates(1); // 201 ticks after the duck began
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.8);
    EXPECT_FALSE(player->IsDucking());
}

TEST_F(SoundPlayerTest, TheDuckStepRunsEvenWhenTheGuardRefuses) {
    player->SetDuck(7, 0.3, 1);
    player->PlayPersistent(7, 0, 0);
    app.mMusicVolume = 0.8;
    player->PlayPersistent(7, 0, 0); // same tick: refused, still ducks
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.3);
    EXPECT_EQ(sounds->log.size(), 1u);
}

TEST_F(SoundPlayerTest, LoopsStartOnceFadeOutAndEndOnePerUpdate) {
    player->SetDuck(5, 0.5, 1);
    app.mMusicVolume = 0.4;
    player->StartLoop(5);
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.4); // a loop does not raise quiet music
    player->StartLoop(5);
    EXPECT_EQ(sounds->log, (Log{"5:Play loop"}));
    player->StartLoop(6);
    sounds->instances[0]->volume = 0.35;
    sounds->instances[1]->volume = 0.05;
    player->SetLoopFade(5, 0.1f);
    player->SetLoopFade(6, 0.1f);
    std::vector<double> volumes;
    for (int i = 0; i < 4; ++i) {
        sounds->log.clear();
        Updates(1);
        volumes.push_back(sounds->instances[0]->released ? -1 : sounds->instances[0]->volume);
    }
    // Loop 6 ends first; loop 5 goes 0.25, 0.15, 0.05 and ends on the fourth update.
    EXPECT_NEAR(volumes[0], 0.25, 1e-6);
    EXPECT_NEAR(volumes[1], 0.15, 1e-6);
    EXPECT_NEAR(volumes[2], 0.05, 1e-6);
    EXPECT_EQ(volumes[3], -1);
    EXPECT_TRUE(sounds->instances[1]->released);
}

TEST_F(SoundPlayerTest, DelayedAndChainedPlays) {
    player->PlayDelayed(1, 0);
    player->PlayDelayed(2, 2);
    Updates(1);
    EXPECT_EQ(sounds->log, (Log{"1:Play auto"}));
    Updates(2);
    EXPECT_EQ(sounds->log, (Log{"1:Play auto", "2:Play auto"}));
    sounds->log.clear();
    player->PlayAfter(8, 9, 2);
    Updates(3);
    EXPECT_EQ(sounds->log, (Log{"8:Play"}));
    sounds->instances.back()->playing = false;
    Updates(1);
    EXPECT_EQ(sounds->log.size(), 1u);
    Updates(1);
    EXPECT_EQ(sounds->log, (Log{"8:Play", "8:Release", "9:Play auto"}));
}

TEST_F(SoundPlayerTest, IdsOutsideTheEnginesRangeAreIgnored) {
    for (int id : {-1, 1024}) {
        player->Play(id, 0);
        player->PlayPersistent(id, 0, 0);
        player->StartLoop(id);
        player->SetDuck(id, 0.1, 1);
        player->SetVolume(id, 0.5);
        EXPECT_FALSE(player->IsPlaying(id));
    }
    EXPECT_TRUE(sounds->log.empty());
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.8);
}

TEST_F(SoundPlayerTest, VolumeGoesToThePersistentInstanceElseToTheManager) {
    player->SetVolume(3, 0.5);
    EXPECT_DOUBLE_EQ(sounds->baseVolumes[3], 0.5);
    player->PlayPersistent(3, 0, 0);
    player->SetVolume(3, 0.25);
    EXPECT_DOUBLE_EQ(sounds->instances[0]->volume, 0.25);
    EXPECT_DOUBLE_EQ(sounds->baseVolumes[3], 0.5);
}

class GameSoundTest : public SoundPlayerTest {};

TEST_F(GameSoundTest, GlobalXmlIsReadOnceAndGivesTheFadeSpeeds) {
    auto music = std::make_unique<ShellTest::FakeMusic>();
    ShellTest::FakeMusic* fake = music.get();
    app.mMusicInterface = std::move(music);
    // Without the file the speeds stay at their default.
    sound->PlayMusic(9);
    sound->PlayMusic(9); // already playing: nothing
    sound->FadeOutMusic();
    EXPECT_EQ(fake->log, (std::vector<std::string>{"FadeIn 9 0 0.010000", "FadeOutAll stop 0.010000"}));
    EXPECT_TRUE(sound->musicSettingsRead);
}

TEST_F(GameSoundTest, MutesAreCounted) {
    sound->MuteAll();
    sound->MuteAll();
    sound->UnmuteAll();
    EXPECT_TRUE(app.IsMuted());
    sound->UnmuteAll();
    EXPECT_FALSE(app.IsMuted());
}

} // namespace

#include "tests/game/shell/DataRoot.h"

namespace {

TEST_F(GameSoundTest, GlobalXmlIsNotReadASecondTime) {
    auto music = std::make_unique<ShellTest::FakeMusic>();
    ShellTest::FakeMusic* fake = music.get();
    app.mMusicInterface = std::move(music);
    ShellTest::DataRoot root;
    root.Write("data/properties/global.xml", "<Settings><Global><Music speed_in=\"0.5\" speed_out=\"0.25\"/></Global></Settings>");
    GameSound fresh(&app);
    fresh.PlayMusic(3);
    root.Write("data/properties/global.xml", "<Settings><Global><Music speed_in=\"0.75\" speed_out=\"0.125\"/></Global></Settings>");
    fresh.FadeOutMusic();
    fresh.PlayMusic(4);
    EXPECT_EQ(fake->log, (std::vector<std::string>{"FadeIn 3 0 0.500000", "FadeOutAll stop 0.250000", "FadeIn 4 0 0.500000"}));
    TInstances::GetInstance().sound = sound.get();
}

TEST_F(GameSoundTest, FadeSpeedsAreReadAsPlainDecimals) {
    struct Case {
        const char* in;
        const char* out;
        float speedIn, speedOut;
    };
    const Case cases[] = {
        {"1e-2", ".5", 0.0f, 0.5f},
        {"-0.5", "0.02", -0.5f, 0.02f},
        {"", "x", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ShellTest::DataRoot root;
        root.Write("data/properties/global.xml", std::string("<Settings><Global><Music speed_in=\"") + c.in +
                                                     "\" speed_out=\"" + c.out + "\"/></Global>"
                                                     "<Music speed_in=\"9\"/></Settings>");
        GameSound fresh(&app);
        fresh.LoadMusicSettings();
        EXPECT_FLOAT_EQ(fresh.musicSpeedIn, c.speedIn) << c.in;
        EXPECT_FLOAT_EQ(fresh.musicSpeedOut, c.speedOut) << c.out;
    }
    TInstances::GetInstance().sound = sound.get();
}

} // namespace
