#include "engine/sound/DSoundManager.h"

#include "engine/sound/DSoundInstance.h"
#include "engine/sound/SoundInstance.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Kivo {
namespace {

using namespace Kivo::Test;

std::string WavBytes(int rate, int frames) {
    return Riff(FmtChunk(1, rate, 16) + Chunk("data", std::string(static_cast<size_t>(frames) * 2, '\x10')));
}

class DSoundManagerTest : public ::testing::Test {
protected:
    TestSoundHost host;
    TempDir dir;
    Platform::AudioMixer mixer{false};
    DSoundManager manager{mixer, false};
    uint32_t now = 0;

    void SetUp() override { manager.SetTickSource([this] { return now; }); }
    // An absolute name, so the cache stays out of it.
    std::string WriteWav(const std::string& name, int rate, int frames = 100) {
        dir.Write(name + ".wav", WavBytes(rate, frames));
        return dir.File(name);
    }
    void RenderFrames(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer.Render(out.data(), frames);
    }
};

TEST(DSoundManagerVolume, VolumeToDecibels) {
    struct Case { double volume; int db; };
    const Case cases[] = {{1.0, 0}, {0.5, -605}, {0.25, -1138}, {0.05, -1956}, {0.043, -10000}, {0.0, -10000}, {-1.0, -10000}};
    for (const Case& c : cases) EXPECT_EQ(DSoundManager::VolumeToDB(c.volume), c.db) << c.volume;
}

TEST_F(DSoundManagerTest, PitchFollowsSemitonesFromTheNaturalRate) {
    ASSERT_TRUE(manager.LoadSound(1, WriteWav("low", 22050)));
    ASSERT_TRUE(manager.LoadSound(2, WriteWav("high", 44100)));
    struct Case { unsigned id; double steps; int frequency; };
    const Case cases[] = {{1, 12, 44100}, {1, -12, 11024}, {2, -120, 100}, {2, 40, 100000}, {1, 0, 22050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        auto* instance = static_cast<DSoundInstance*>(manager.GetSoundInstance(c.id));
        ASSERT_TRUE(instance);
        instance->AdjustPitch(c.steps);
        instance->AdjustPitch(c.steps);  // calls do not accumulate
        EXPECT_EQ(instance->GetBuffer()->GetFrequency(), c.frequency);
        instance->Release();
    }
}

TEST_F(DSoundManagerTest, VolumeAndPanReachTheBuffer) {
    ASSERT_TRUE(manager.LoadSound(3, WriteWav("a", 22050)));
    manager.SetBaseVolume(3, 0.5);
    manager.SetBasePan(3, -2000);
    auto* instance = static_cast<DSoundInstance*>(manager.GetSoundInstance(3));
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetBuffer()->GetVolume(), -605);
    instance->SetPan(-9000);  // the sum is clamped to full left
    EXPECT_EQ(instance->GetBuffer()->GetPan(), -10000);
    instance->SetVolume(0.5);
    manager.SetVolume(2.0);  // base x instance x manager = 0.5
    EXPECT_EQ(instance->GetBuffer()->GetVolume(), -605);
    EXPECT_EQ(instance->GetVolume(), 0.5);
}

TEST_F(DSoundManagerTest, LoadByNameReusesTheIdAndAllocatesFromTheTop) {
    const std::string name = WriteWav("click", 22050);
    const int id = manager.LoadSound(name);
    EXPECT_EQ(id, 1023);
    std::filesystem::remove(name + ".wav");
    EXPECT_EQ(manager.LoadSound(name), id);  // not read again
    EXPECT_EQ(manager.GetFreeSoundId(), 0);
    EXPECT_EQ(manager.GetNumSounds(), 1);

    // Only the highest free id is tried; a failure there is the result.
    EXPECT_EQ(manager.LoadSound(dir.File("missing")), -1);
    // The failed id forgot the name, so a second try does not report it as loaded.
    EXPECT_EQ(manager.LoadSound(dir.File("missing")), -1);
    EXPECT_TRUE(manager.GetSoundName(1022).empty());
}

TEST_F(DSoundManagerTest, IdsOutOfRange) {
    EXPECT_FALSE(manager.LoadSound(1024, WriteWav("a", 22050)));
    EXPECT_FALSE(manager.SetBaseVolume(1024, 1.0));
    EXPECT_FALSE(manager.SetBasePan(5000, 0));
    EXPECT_EQ(manager.GetSoundInstance(1024), nullptr);
    EXPECT_EQ(manager.GetSoundInstance(7), nullptr);  // nothing loaded there
    // Releasing an id out of range, or one with nothing loaded, leaves the loaded ones alone.
    ASSERT_TRUE(manager.LoadSound(3, WriteWav("kept", 22050)));
    const int length = manager.GetDataLength(3);
    manager.ReleaseSound(4000);
    manager.ReleaseSound(7);
    EXPECT_EQ(manager.GetNumSounds(), 1);
    EXPECT_EQ(manager.GetDataLength(3), length);
    EXPECT_NE(manager.GetSoundInstance(3), nullptr);
}

TEST_F(DSoundManagerTest, FinishedChannelsAreReclaimedBySearchAndBySweep) {
    ASSERT_TRUE(manager.LoadSound(0, WriteWav("short", 44100, 10)));
    SoundInstance* looping = manager.GetSoundInstance(0);
    looping->Play(true, false);
    SoundInstance* held = manager.GetSoundInstance(0);
    held->Play(true, false);
    SoundInstance* once = manager.GetSoundInstance(0);
    ASSERT_EQ(manager.GetChannelInstance(2), once);
    once->Play(false, true);
    RenderFrames(100);
    EXPECT_FALSE(once->IsPlaying());
    held->Release();

    now = 500;  // within a second of the last sweep: only the search reclaims, and it stops at channel 1
    SoundInstance* fourth = manager.GetSoundInstance(0);
    EXPECT_EQ(manager.GetChannelInstance(1), fourth);
    EXPECT_EQ(manager.GetChannelInstance(2), once);

    fourth->Release();
    now = 1001;  // a second has passed: the sweep also frees what lies past the first free channel
    SoundInstance* fifth = manager.GetSoundInstance(0);
    EXPECT_EQ(manager.GetChannelInstance(1), fifth);
    EXPECT_EQ(manager.GetChannelInstance(2), nullptr);
    EXPECT_EQ(manager.GetChannelInstance(0), looping);  // playing and not released: kept
}

TEST_F(DSoundManagerTest, StopAllSoundsKeepsAutoRelease) {
    ASSERT_TRUE(manager.LoadSound(0, WriteWav("a", 44100)));
    SoundInstance* instance = manager.GetSoundInstance(0);
    ASSERT_TRUE(instance->Play(true, true));
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_FALSE(instance->IsReleased());
    manager.StopAllSounds();
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(instance->IsReleased());
}

TEST_F(DSoundManagerTest, ReleasedSoundLeavesPlayingInstancesAlone) {
    ASSERT_TRUE(manager.LoadSound(0, WriteWav("a", 44100, 1000)));
    SoundInstance* instance = manager.GetSoundInstance(0);
    instance->Play(true, false);
    manager.ReleaseSound(0);
    EXPECT_EQ(manager.GetNumSounds(), 0);
    RenderFrames(2000);
    EXPECT_TRUE(instance->IsPlaying());
}

TEST(DSoundManagerSilent, WithoutWindowNothingIsReadAndNothingPlays) {
    TestSoundHost host;
    DSoundManager manager(nullptr, false);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_TRUE(manager.LoadSound(5, "no such file"));
    EXPECT_EQ(manager.GetNumSounds(), 0);
    SoundInstance* instance = manager.GetSoundInstance(5);
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->Play(false, true));
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(instance->IsReleased());
    SoundInstance* next = manager.GetSoundInstance(5);
    EXPECT_EQ(manager.GetChannelInstance(0), next);  // reclaimed by the search
}

} // namespace
} // namespace Kivo
