#include "engine/sound/BassMusicInterface.h"

#include "engine/sound/BassInstance.h"
#include "engine/sound/MusicLibrarySettings.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace Kivo {
namespace {

using namespace Kivo::Test;

// A fake music channel table behind the library's entries; every call is logged.
struct FakeBass {
    std::vector<std::string> calls;
    std::map<uint32_t, int> volumes;
    std::map<uint32_t, uint32_t> active;
    uint32_t nextHandle = 1;
    bool oldGeneration = false;
    std::set<std::string> missing;
    bool diskStreams = true; // false: the library opens no stream from a path, as for a file only in the archive
};
FakeBass* gFake = nullptr;

void Log(const std::string& call) { gFake->calls.push_back(call); }
std::string S(uint64_t value) { return std::to_string(static_cast<int64_t>(value)); }

extern "C" {
int FakeInit(int device, uint32_t, uint32_t, void*, void*) { Log("Init " + S(device)); return 1; }
int FakeOk() { return 1; }
int FakeSetGlobalVolumes(int a, int b, int c) { Log("GlobalVolumes " + S(a) + " " + S(b) + " " + S(c)); return 1; }
int FakeSetConfig(uint32_t option, uint32_t value) { Log("Config " + S(option) + " " + S(value)); return 1; }
int FakeStop(uint32_t h) { Log("Stop " + S(h)); gFake->active[h] = 0; return 1; }
int FakePause(uint32_t h) { Log("Pause " + S(h)); gFake->active[h] = 3; return 1; }
int FakePlay(uint32_t h, int restart) { Log("Play " + S(h) + " " + S(restart)); gFake->active[h] = 1; return 1; }
int FakeSetAttributes(uint32_t h, int f, int v, int p) {
    Log("Attributes " + S(h) + " " + S(f) + " " + S(v) + " " + S(p));
    gFake->volumes[h] = v;
    return 1;
}
int FakeSetPosition(uint32_t h, uint64_t position) { Log("Position " + S(h) + " " + S(position)); return 1; }
uint32_t FakeIsActive(uint32_t h) { return gFake->active[h]; }
int FakeSetFlags(uint32_t h, uint32_t flags) { Log("Flags " + S(h) + " " + S(flags)); return 1; }
uint32_t FakeMusicLoad(int, const void*, uint64_t, uint32_t length, uint32_t flags, uint32_t) {
    Log("MusicLoad " + S(length) + " " + S(flags));
    return gFake->nextHandle++;
}
uint32_t FakeMusicLoadOld(int, const void*, uint32_t, uint32_t length, uint32_t flags) {
    Log("MusicLoad " + S(length) + " " + S(flags));
    return gFake->nextHandle++;
}
int FakeFree(uint32_t h) { Log("Free " + S(h)); return 1; }
int FakeSetMusicAttribute(uint32_t h, uint32_t a, uint32_t v) { Log("MusicAttribute " + S(h) + " " + S(a) + " " + S(v)); return 1; }
uint32_t FakeStreamCreate(int inMemory, const void* file, uint64_t offset, uint64_t length, uint32_t) {
    if (inMemory) {
        Log("Stream from memory \"" + std::string(static_cast<const char*>(file) + offset, length) + "\"");
        return gFake->nextHandle++;
    }
    Log("Stream");
    return gFake->diskStreams ? gFake->nextHandle++ : 0;
}
}

void* FakeLookup(const std::string& name) {
    if (gFake->missing.count(name)) return nullptr;
    static const std::map<std::string, void*> used = {
        {"BASS_ChannelStop", (void*)FakeStop}, {"BASS_ChannelPause", (void*)FakePause},
        {"BASS_ChannelPlay", (void*)FakePlay}, {"BASS_ChannelSetAttributes", (void*)FakeSetAttributes},
        {"BASS_ChannelSetPosition", (void*)FakeSetPosition}, {"BASS_ChannelIsActive", (void*)FakeIsActive},
        {"BASS_ChannelSetFlags", (void*)FakeSetFlags}, {"BASS_MusicFree", (void*)FakeFree},
        {"BASS_StreamFree", (void*)FakeFree}, {"BASS_MusicSetAttribute", (void*)FakeSetMusicAttribute},
        {"BASS_StreamCreateFile", (void*)FakeStreamCreate}, {"BASS_SetGlobalVolumes", (void*)FakeSetGlobalVolumes},
    };
    if (name == "BASS_SetConfig") return gFake->oldGeneration ? nullptr : (void*)FakeSetConfig;
    if (name == "BASS_Init") return (void*)FakeInit;
    if (name == "BASS_MusicLoad") return gFake->oldGeneration ? (void*)FakeMusicLoadOld : (void*)FakeMusicLoad;
    auto found = used.find(name);
    return found != used.end() ? found->second : (void*)FakeOk;  // present but never called
}

class BassMusicTest : public ::testing::Test {
protected:
    FakeBass fake;
    TestSoundHost host;
    TempDir dir;
    void SetUp() override {
        gFake = &fake;
        MusicLibrarySettings settings;
        settings.lookup = FakeLookup;
        SetMusicLibrarySettings(settings);
    }
    void TearDown() override {
        SetMusicLibrarySettings({});
        gFake = nullptr;
    }
    std::vector<std::string> Take() { return std::exchange(fake.calls, {}); }
};

TEST_F(BassMusicTest, FadesStepOncePerUpdateAndStopBelowZero) {
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(3, "music/track.ogg"));
    const uint32_t handle = music.FindSong(3)->stream;
    music.FadeIn(3, -1, 0.25, false);
    EXPECT_EQ(fake.volumes[handle], 0);  // from where the volume stood
    std::vector<int> volumes;
    for (int tick = 0; tick < 5; ++tick) {
        music.Update();
        volumes.push_back(fake.volumes[handle]);
    }
    // Landing exactly on the maximum does not end the fade; passing it does.
    EXPECT_EQ(volumes, (std::vector<int>{25, 50, 75, 100, 100}));
    EXPECT_EQ(music.FindSong(3)->fadeStep, 0.0);

    music.FadeOut(3, true, 0.5);
    Take();
    for (int tick = 0; tick < 3; ++tick) music.Update();
    EXPECT_EQ(music.FindSong(3)->volume, 0.0);
    EXPECT_EQ(Take().back(), "Attributes " + S(handle) + " -1 0 -101");
    EXPECT_FALSE(music.IsPlaying(3));  // stopped once the volume went below 0
}

TEST_F(BassMusicTest, FadeOutAtSilenceOnlySetsTheStopFlag) {
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, "a.ogg"));
    music.FadeOut(1, true, 0.1);
    EXPECT_EQ(music.FindSong(1)->fadeStep, 0.0);
    EXPECT_TRUE(music.FindSong(1)->stopOnFade);
}

TEST_F(BassMusicTest, MaximumVolumeCapsVolumeAndFades) {
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, "a.ogg"));
    music.SetSongVolume(1, 0.8);
    music.SetSongMaxVolume(1, 0.5);
    EXPECT_EQ(music.FindSong(1)->volume, 0.5);
    music.StopMusic(1);
    music.FadeIn(1, -1, 0.2, false);
    for (int tick = 0; tick < 5; ++tick) music.Update();
    EXPECT_EQ(music.FindSong(1)->volume, 0.5);
}

TEST_F(BassMusicTest, StreamOffsets) {
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, "a.ogg"));
    const std::string h = S(music.FindSong(1)->stream);
    struct Case { int offset; std::vector<std::string> tail; };
    const Case cases[] = {
        {-1, {"Flags " + h + " 4", "Play " + h + " 0"}},
        {0, {"Flags " + h + " 4", "Play " + h + " 1"}},
        {1000, {"Flags " + h + " 4", "Play " + h + " 1", "Position " + h + " 1000"}},
    };
    for (const Case& c : cases) {
        Take();
        music.PlayMusic(1, c.offset, false);
        const auto calls = Take();
        ASSERT_GE(calls.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<long>(c.tail.size()), calls.end()), c.tail)
            << c.offset;
    }
}

TEST_F(BassMusicTest, ExtensionDecidesStreamOrModule) {
    const std::string module = dir.Write("song.it", "IMPM module bytes");
    dir.Write("plain", "module without a dot");
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, "MUSIC/TRACK.OGG"));
    EXPECT_NE(music.FindSong(1)->stream, 0u);
    Take();
    ASSERT_TRUE(music.LoadMusic(2, module));
    EXPECT_EQ(Take(), (std::vector<std::string>{"MusicLoad 17 516"}));  // ramping and looping, from memory
    ASSERT_TRUE(music.LoadMusic(3, dir.File("plain")));
    EXPECT_NE(music.FindSong(3)->module, 0u);
    EXPECT_FALSE(music.LoadMusic(4, dir.File("missing.mod")));

    // A module starts at the order asked for: 0x80000000 | order, sign-extended.
    Take();
    music.PlayMusic(2, 3, true);
    const std::string h = S(music.FindSong(2)->module);
    const auto calls = Take();
    EXPECT_EQ(calls[calls.size() - 3], "Position " + h + " " + S(static_cast<uint64_t>(int64_t(int32_t(0x80000003u)))));
    EXPECT_EQ(calls[calls.size() - 2], "Flags " + h + " " + S(0x8200));  // no loop
}

TEST_F(BassMusicTest, AStreamTheLibraryCannotOpenFromDiskIsStreamedFromTheFileLayersBytes) {
    const std::string song = dir.Write("song.ogg", "OggS song bytes");
    fake.diskStreams = false;
    BassMusicInterface music(nullptr);
    Take();
    ASSERT_TRUE(music.LoadMusic(1, song));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Stream", "Stream from memory \"OggS song bytes\""}));
    EXPECT_NE(music.FindSong(1)->stream, 0u);
    // Nowhere at all: no stream, and no bytes to try.
    EXPECT_FALSE(music.LoadMusic(2, dir.File("missing.ogg")));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Stream"}));
}

TEST_F(BassMusicTest, SecondLoadIntoAnIdKeepsTheFirstSong) {
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, "a.ogg"));
    const uint32_t first = music.FindSong(1)->stream;
    ASSERT_TRUE(music.LoadMusic(1, "b.ogg"));
    EXPECT_EQ(music.FindSong(1)->stream, first);
    EXPECT_EQ(Take().back(), "Free " + S(first + 1));  // the unused handle is given back
}

TEST_F(BassMusicTest, GlobalVolumeByGeneration) {
    {
        BassMusicInterface music(nullptr);
        Take();
        music.SetVolume(0.5);
        EXPECT_EQ(Take(), (std::vector<std::string>{"Config 6 50", "Config 5 50"}));
    }
    fake.oldGeneration = true;
    BassMusicInterface music(nullptr);
    Take();
    music.SetVolume(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"GlobalVolumes 40 40 40"}));
}

TEST_F(BassMusicTest, PauseAndResumeAllFollowTheChannelStates) {
    BassMusicInterface music(nullptr);
    music.LoadMusic(1, "a.ogg");
    music.LoadMusic(2, "b.ogg");
    music.PlayMusic(1, 0, false);
    music.PauseAllMusic();
    EXPECT_EQ(fake.active[music.FindSong(1)->stream], 3u);
    EXPECT_EQ(fake.active[music.FindSong(2)->stream], 0u);  // was not playing: not paused
    music.ResumeAllMusic();
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_FALSE(music.IsPlaying(2));
    music.UnloadAllMusic();
    EXPECT_EQ(music.FindSong(1), nullptr);
}

TEST_F(BassMusicTest, MissingLibraryOrEntryEndsWithAMessage) {
    struct Case { std::set<std::string> missing; std::string text; };
    const Case cases[] = {
        {{"BASS_ChannelPlay"}, "BASS_ChannelPlay function not found in bass.dll"},
        {{"BASS_SetGlobalVolumes", "BASS_SetVolume"}, "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll"},
    };
    for (const Case& c : cases) {
        fake.missing = c.missing;
        try {
            BassMusicInterface music(nullptr);
            ADD_FAILURE() << "no fatal exit";
        } catch (const FatalExitCalled& exit) {
            EXPECT_EQ(exit.text, c.text);
            EXPECT_EQ(exit.title, "Error");
            EXPECT_NE(exit.status, 0);
        }
    }
    MusicLibrarySettings settings;
    settings.path = dir.File("libnothing.so");
    SetMusicLibrarySettings(settings);
    try {
        BassMusicInterface music(nullptr);
        ADD_FAILURE() << "no fatal exit";
    } catch (const FatalExitCalled& exit) {
        EXPECT_EQ(exit.text, "Can't find bass.dll.");
        EXPECT_NE(exit.status, 0);
    }
}

} // namespace
} // namespace Kivo
