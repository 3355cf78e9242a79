// The music back ends over the real music library, loaded at run time and
// rendered offline through a mixer without a device.

#include "engine/foundation/PakInterface.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MusicLibrary.h"
#include "engine/sound/DSoundManager.h"
#include "engine/sound/BassMusicInterface.h"
#include "engine/sound/FModMusicInterface.h"
#include "engine/sound/MusicLibrarySettings.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/support/PakBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace Kivo {
namespace {

using namespace Kivo::Test;

const std::string kTone = std::string(KIVO_SOURCE_DIR) + "/tests/fixtures/sound/tone.ogg";

// A four-channel module: one looping square-wave sample struck on the first row.
std::string TinyModule() {
    std::string mod(20, '\0');
    for (int i = 0; i < 31; ++i) {
        std::string sample(30, '\0');
        if (i == 0) {
            sample[22] = 0, sample[23] = 32;  // 32 words
            sample[25] = 64;                  // volume
            sample[28] = 0, sample[29] = 32;  // loop over all of it
        }
        mod += sample;
    }
    mod += '\x01';
    mod += '\x7F';
    mod += std::string(128, '\0');
    mod += "M.K.";
    std::string pattern(64 * 4 * 4, '\0');
    pattern[0] = 0x01;  // period 428, sample 1
    pattern[1] = static_cast<char>(428 & 0xFF);
    pattern[2] = 0x10;
    mod += pattern;
    for (int i = 0; i < 64; ++i) mod += (i < 32) ? '\x60' : '\xA0';
    return mod;
}

double RenderRms(Platform::AudioMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    double sum = 0;
    for (int16_t sample : out) sum += double(sample) * sample;
    return std::sqrt(sum / out.size());
}

class MusicLibraryTest : public ::testing::Test {
protected:
    TestSoundHost host;
    TempDir dir;
    Platform::AudioMixer mixer{false};
    void SetUp() override {
        MusicLibrarySettings settings;
        // Whole, with the drive on Windows: some tests change the current folder.
        settings.path = std::filesystem::absolute(KIVO_MUSIC_LIBRARY).string();
        settings.mixer = &mixer;
        SetMusicLibrarySettings(settings);
        host.cacheFolder = dir.File("cache");
    }
    void TearDown() override { SetMusicLibrarySettings({}); }
};

TEST_F(MusicLibraryTest, OggStreamFadesInAndOut) {
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, kTone));
    EXPECT_FALSE(music.IsPlaying(1));
    music.FadeIn(1, -1, 0.05, false);
    std::vector<double> levels;
    for (int tick = 0; tick < 25; ++tick) {
        music.Update();
        levels.push_back(RenderRms(mixer, 441));  // one 10 ms tick of output
    }
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_NEAR(levels[1] / levels[19], 0.1, 0.03);  // volume 0.1 against 1.0
    EXPECT_NEAR(levels[24], 16000 / std::sqrt(2.0), 1500);
    for (size_t i = 1; i < 20; ++i) EXPECT_GT(levels[i], levels[i - 1]) << i;

    music.FadeOut(1, true, 0.25);
    for (int tick = 0; tick < 6; ++tick) music.Update();
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_EQ(RenderRms(mixer, 441), 0.0);
}

TEST_F(MusicLibraryTest, StreamLoopsAndPauses) {
    BassMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, kTone));
    music.PlayMusic(1, 0, false);
    RenderRms(mixer, 44100 * 3 / 2);  // past the one-second end
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_GT(RenderRms(mixer, 441), 1000.0);
    music.PauseMusic(1);
    EXPECT_EQ(RenderRms(mixer, 441), 0.0);
    music.ResumeMusic(1);
    EXPECT_GT(RenderRms(mixer, 441), 1000.0);

    music.PlayMusic(1, 0, true);  // no loop: ends with the stream
    RenderRms(mixer, 44100 * 3 / 2);
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_FALSE(music.LoadMusic(2, dir.File("missing.ogg")));
}

TEST_F(MusicLibraryTest, OggStreamOnlyInTheArchivePlaysFromItsBytes) {
    // An installed game: the song lies in main.pak, not on the disk.
    std::ifstream in(kTone, std::ios::binary);
    const std::string tone((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(tone.empty());
    const std::string previousDir = Platform::GetCurrentDir();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    PakInterface pak;
    PakInterface* previous = SetPakInterface(&pak);
    dir.Write("main.pak", BuildPak({{"data\\music\\tone.ogg", tone}}));
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    {
        BassMusicInterface music(nullptr);
        ASSERT_TRUE(music.LoadMusic(1, "data/music/tone.ogg"));
        music.PlayMusic(1, 0, false);
        EXPECT_GT(RenderRms(mixer, 441), 1000.0);
        // Cut bytes are no song.
        dir.Write("main.pak", BuildPak({{"data\\music\\cut.ogg", tone.substr(0, 40)}}));
    }
    PakInterface cutPak;
    SetPakInterface(&cutPak);
    ASSERT_TRUE(cutPak.AddPakFile("main.pak"));
    {
        BassMusicInterface music(nullptr);
        EXPECT_FALSE(music.LoadMusic(2, "data/music/cut.ogg"));
    }
    SetPakInterface(previous);
    ASSERT_EQ(chdir(previousDir.c_str()), 0);
}

TEST_F(MusicLibraryTest, ModulePlaysThroughBothBackEnds) {
    const std::string path = dir.Write("tiny.mod", TinyModule());
    {
        BassMusicInterface music(nullptr);
        ASSERT_TRUE(music.LoadMusic(1, path));
        music.PlayMusic(1, 0, false);
        EXPECT_GT(RenderRms(mixer, 4410), 100.0);
        EXPECT_TRUE(music.IsPlaying(1));
        music.StopMusic(1);
        EXPECT_EQ(RenderRms(mixer, 441), 0.0);
        music.PlayMusic(1, 0, true);  // once through its one pattern, about 7.7 s
        RenderRms(mixer, 44100 * 9);
        EXPECT_FALSE(music.IsPlaying(1));
        music.PlayMusic(1, 0, true);  // and again from the start
        EXPECT_GT(RenderRms(mixer, 4410), 100.0);
    }
    DSoundManager sound(mixer, true);  // the sound manager starts the second library's output
    FModMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadMusic(1, path));
    music.PlayMusic(1, 0, false);
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_GT(RenderRms(mixer, 4410), 100.0);
    music.FadeOut(1, true, 0.5);
    music.Update();
    music.Update();
    music.Update();
    EXPECT_FALSE(music.IsPlaying(1));
}

TEST_F(MusicLibraryTest, SecondBackEndSamplesAreCachedAndJoined) {
    const std::string name = kTone.substr(0, kTone.size() - 4);
    DSoundManager sound(mixer, true);
    FModMusicInterface music(nullptr);
    ASSERT_TRUE(music.LoadSample(1, name, false));
    EXPECT_TRUE(std::filesystem::exists(dir.File("cache/cached/tone.wav")));
    music.PlayMusic(1, 0, false);
    EXPECT_GT(RenderRms(mixer, 4410), 1000.0);
    music.StopMusic(1);
    EXPECT_EQ(RenderRms(mixer, 441), 0.0);

    ASSERT_TRUE(music.LoadJoinedSample(2, name, name, true));
    music.PlayMusic(2, 0, false);
    RenderRms(mixer, 44100 * 3);  // past both parts: the second part loops
    EXPECT_GT(RenderRms(mixer, 441), 1000.0);
    EXPECT_FALSE(music.LoadSample(3, dir.File("missing"), false));
}

TEST_F(MusicLibraryTest, ShortLoopAtTheHighestRateStaysInsideTheSample) {
    auto library = Platform::MusicLibrary::Open(KIVO_MUSIC_LIBRARY, &mixer);
    ASSERT_TRUE(library);
    auto init = reinterpret_cast<FSOUND_InitFn>(library->Lookup("FSOUND_Init"));
    auto close = reinterpret_cast<FSOUND_CloseFn>(library->Lookup("FSOUND_Close"));
    auto alloc = reinterpret_cast<FSOUND_Sample_AllocFn>(library->Lookup("FSOUND_Sample_Alloc"));
    auto loopPoints = reinterpret_cast<FSOUND_Sample_SetLoopPointsFn>(library->Lookup("FSOUND_Sample_SetLoopPoints"));
    auto play = reinterpret_cast<FSOUND_PlaySoundFn>(library->Lookup("FSOUND_PlaySound"));
    auto isPlaying = reinterpret_cast<FSOUND_ChannelFn>(library->Lookup("FSOUND_IsPlaying"));
    ASSERT_TRUE(init && close && alloc && loopPoints && play && isPlaying);
    init(44100, 64, 2);
    FSOUND_SAMPLE* sample = alloc(-1, 3, 0x20 | 0x10 | 2, 100000, 255, 128, 0);  // mono, 16-bit, looping
    ASSERT_TRUE(sample);
    loopPoints(sample, 2, 2);  // one frame, stepped over more than twice per output frame
    ASSERT_EQ(play(7, sample), 7);
    RenderRms(mixer, 4410);
    EXPECT_EQ(isPlaying(7), 1);
    close();
}

TEST_F(MusicLibraryTest, SecondLibraryNamesAMissingEntryAsDecorated) {
    static int present = 0;
    MusicLibrarySettings settings;
    settings.lookup = [](const std::string& name) -> void* { return name == "FMUSIC_IsPlaying" ? nullptr : &present; };
    SetMusicLibrarySettings(settings);
    try {
        FModMusicInterface music(nullptr);
        ADD_FAILURE() << "no fatal exit";
    } catch (const FatalExitCalled& exit) {
        EXPECT_EQ(exit.text, "\"_FMUSIC_IsPlaying@4\" function not found in fmod.dll");
        EXPECT_EQ(exit.title, "Error");
        EXPECT_NE(exit.status, 0);
    }
    settings = {};
    settings.path = dir.File("libnothing.so");
    SetMusicLibrarySettings(settings);
    EXPECT_THROW(FModMusicInterface music(nullptr), FatalExitCalled);
}

TEST_F(MusicLibraryTest, Mp3SoundsAreTriedOnlyWithTheSecondLibrary) {
    // No encoder is at hand; the library decodes by content, so PCM under an .mp3 name stands in.
    dir.Write("beep.mp3", Riff(FmtChunk(1, 22050, 16) + Chunk("data", std::string(200, '\x10'))));
    DSoundManager plain(mixer, false);
    EXPECT_FALSE(plain.LoadSound(1, dir.File("beep")));
    DSoundManager withSecondLibrary(mixer, true);
    ASSERT_TRUE(withSecondLibrary.LoadSound(1, dir.File("beep")));
    EXPECT_EQ(withSecondLibrary.GetDataLength(1), 200);
    EXPECT_EQ(withSecondLibrary.GetSoundBuffer(1)->GetFormat().samplesPerSecond, 22050);
    EXPECT_EQ(withSecondLibrary.GetSoundBuffer(1)->GetFormat().channels, 1);
}

TEST_F(MusicLibraryTest, Mp3StreamDecodesWhole) {
    // Ten MPEG-1 layer III frames of silence: 128 kbit/s at 44100 Hz, stereo, no CRC, so
    // 144 * 128000 / 44100 = 417 bytes each (zero side information and main data).
    std::string frame = std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    std::string stream;
    for (int i = 0; i < 10; ++i) stream += frame;
    dir.Write("quiet.mp3", stream);
    DSoundManager withSecondLibrary(mixer, true);
    ASSERT_TRUE(withSecondLibrary.LoadSound(1, dir.File("quiet")));
    EXPECT_EQ(withSecondLibrary.GetDataLength(1), 10 * 1152 * 2 * 2); // 1152 samples a frame, two channels of 16 bits
    EXPECT_EQ(withSecondLibrary.GetSoundBuffer(1)->GetFormat().samplesPerSecond, 44100);
    EXPECT_EQ(withSecondLibrary.GetSoundBuffer(1)->GetFormat().channels, 2);
}

} // namespace
} // namespace Kivo
