#include "engine/sound/SoundCache.h"

#include "engine/sound/DSoundManager.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace Kivo {
namespace {

using namespace Kivo::Test;
namespace fs = std::filesystem;

TEST(SoundCachePath, StaysInsideTheCacheFolder) {
    struct Case { const char* name; const char* path; };
    const Case cases[] = {
        {"sounds\\click", "/cache/sounds/click.wav"},
        {"sounds/./a/../click", "/cache/sounds/click.wav"},
        {"../sounds/click", ""},          // would leave the folder
        {"sounds/../../x", ""},
        {"ab", ""},                       // too short
        {"/data/click", ""},              // absolute
        {"\\data\\click", ""},
        {"c:click", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSoundCachePath("/cache", c.name), c.path) << c.name;
    EXPECT_EQ(GetSoundCachePath("", "sounds/click"), "");
}

// Runs in a folder of its own so that sound names can be relative, as the game's are.
class SoundCacheTest : public ::testing::Test {
protected:
    TestSoundHost host;
    TempDir dir;
    std::string oldDir;
    Platform::AudioMixer mixer{false};

    void SetUp() override {
        oldDir = fs::current_path().string();
        fs::create_directories(dir.File("game/sounds"));
        fs::current_path(dir.File("game"));
        host.cacheFolder = dir.File("cache");
        fs::copy_file(std::string(KIVO_SOURCE_DIR) + "/tests/fixtures/sound/tone.ogg", "sounds/tone.ogg");
    }
    void TearDown() override { fs::current_path(oldDir); }

    uint64_t CachedSourceTime() {
        const std::string bytes = ReadWholeFile(dir.File("cache/sounds/tone.wav"));
        const size_t dep = bytes.find("dep ");
        if (dep == std::string::npos) return 0;
        const size_t n = static_cast<uint8_t>(bytes[dep + 8]) | (static_cast<uint8_t>(bytes[dep + 9]) << 8);
        uint64_t time;
        std::memcpy(&time, bytes.data() + dep + 10 + n, 8);
        return time;
    }
};

TEST_F(SoundCacheTest, DecodedSoundIsCachedAndReadBackInstead) {
    // Whole seconds, so the time set back below is the same to the tick: the C library under
    // Windows sets a file's time only to the second.
    fs::last_write_time("sounds/tone.ogg",
                        std::chrono::floor<std::chrono::seconds>(fs::last_write_time("sounds/tone.ogg")));
    uint64_t sourceTime = 0;
    ASSERT_TRUE(GetFileWriteTime("sounds/tone.ogg", &sourceTime));
    {
        DSoundManager manager(mixer, false);
        ASSERT_TRUE(manager.LoadSound(1, "sounds/tone"));
        EXPECT_EQ(manager.GetDataLength(1), 22050 * 2);
    }
    const std::string cached = ReadWholeFile(dir.File("cache/sounds/tone.wav"));
    ASSERT_EQ(cached.size(), 71u + 15 + 22050 * 2);  // 15: "sounds/tone.ogg"
    EXPECT_EQ(cached.substr(0, 4), "RIFF");
    EXPECT_EQ(cached.substr(46, 15), "sounds/tone.ogg");
    EXPECT_EQ(CachedSourceTime(), sourceTime);

    // With the source spoiled but its time kept, only the cache can make this load succeed.
    const auto time = fs::last_write_time("sounds/tone.ogg");
    { std::ofstream("sounds/tone.ogg", std::ios::binary | std::ios::trunc) << "not an ogg"; }
    fs::last_write_time("sounds/tone.ogg", time);
    DSoundManager manager(mixer, false);
    ASSERT_TRUE(manager.LoadSound(1, "sounds/tone"));
    EXPECT_EQ(manager.GetDataLength(1), 22050 * 2);
    EXPECT_EQ(manager.GetSoundBuffer(1)->GetFormat().samplesPerSecond, 22050);
}

TEST_F(SoundCacheTest, StaleCacheIsIgnoredAndRewritten) {
    {
        DSoundManager manager(mixer, false);
        ASSERT_TRUE(manager.LoadSound(1, "sounds/tone"));
    }
    const auto later = fs::last_write_time("sounds/tone.ogg") + std::chrono::seconds(10);
    fs::last_write_time("sounds/tone.ogg", later);
    uint64_t newTime = 0;
    ASSERT_TRUE(GetFileWriteTime("sounds/tone.ogg", &newTime));
    EXPECT_NE(CachedSourceTime(), newTime);

    DSoundManager manager(mixer, false);
    ASSERT_TRUE(manager.LoadSound(1, "sounds/tone"));
    EXPECT_EQ(CachedSourceTime(), newTime);
}

TEST_F(SoundCacheTest, NameLeavingTheCacheFolderLoadsWithoutCache) {
    fs::create_directories("other");
    DSoundManager manager(mixer, false);
    ASSERT_TRUE(manager.LoadSound(1, "other/../../game/sounds/tone"));
    EXPECT_FALSE(fs::exists(dir.File("game/sounds/tone.wav")));
    EXPECT_FALSE(fs::exists(dir.File("cache")));
    EXPECT_EQ(manager.GetDataLength(1), 22050 * 2);
}

TEST(SoundCacheFile, FileTimeIsIn100NanosecondsSince1601) {
    TempDir dir;
    const std::string path = dir.Write("a.bin", "x");
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(0))));
    uint64_t time = 1;
    ASSERT_TRUE(GetFileWriteTime(path, &time));
    EXPECT_EQ(time, 116444736000000000ull);  // the Unix epoch
    EXPECT_FALSE(GetFileWriteTime(dir.File("missing"), &time));
    EXPECT_EQ(time, 0u);
}

} // namespace
} // namespace Kivo
