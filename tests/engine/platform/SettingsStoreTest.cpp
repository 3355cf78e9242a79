#include "engine/platform/SettingsStore.h"
#include "engine/platform/Process.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace Kivo::Platform;
using Kivo::Test::ReadWholeFile;
using Kivo::Test::TempDir;

namespace {

const std::string kKey = "SOFTWARE\\OrvanGames\\Zumbrel\\Ver 1.1";

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(SettingsStoreTest, EveryByteOfNamesAndValuesSurvivesTheFile) {
    TempDir dir;
    std::string allBytes;
    for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
    const unsigned char blob[] = {0x00, 0xFF, 0x0A, 0x22};
    {
        SettingsStore store(dir.Path());
        EXPECT_TRUE(store.WriteString(kKey + "\\" + allBytes.substr(1, 90), allBytes, allBytes));
        EXPECT_TRUE(store.WriteString(kKey, "", ""));
        EXPECT_TRUE(store.WriteNumber(kKey, "PreferredX", static_cast<uint32_t>(-1)));
        EXPECT_TRUE(store.WriteValue(kKey, "Blob", SettingType::Binary, blob, sizeof blob));
        EXPECT_TRUE(store.WriteValue(kKey, "Odd", 7, blob, 3));
        EXPECT_TRUE(store.WriteValue(kKey, "Short", SettingType::Number, blob, 2)); // not 4 bytes: kept as given
    }
    SettingsStore reread(dir.Path());
    std::string text = "unchanged";
    uint32_t number = 0;
    SettingsValue value;
    ASSERT_TRUE(reread.ReadString(kKey + "\\" + allBytes.substr(1, 90), allBytes, &text));
    EXPECT_EQ(text, allBytes);
    ASSERT_TRUE(reread.ReadString(kKey, "", &text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(reread.ReadNumber(kKey, "PreferredX", &number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    ASSERT_TRUE(reread.ReadValue(kKey, "Blob", &value));
    EXPECT_EQ(value, (SettingsValue{SettingType::Binary, std::string("\x00\xFF\x0A\x22", 4)}));
    ASSERT_TRUE(reread.ReadValue(kKey, "Odd", &value));
    EXPECT_EQ(value, (SettingsValue{7, std::string("\x00\xFF\x0A", 3)}));
    ASSERT_TRUE(reread.ReadValue(kKey, "Short", &value));
    EXPECT_EQ(value, (SettingsValue{SettingType::Number, std::string("\x00\xFF", 2)}));

    // A typed read of another type, or of nothing, leaves the out value alone.
    text = "default";
    number = 42;
    EXPECT_FALSE(reread.ReadString(kKey, "PreferredX", &text));
    EXPECT_FALSE(reread.ReadNumber(kKey, "Blob", &number));
    EXPECT_FALSE(reread.ReadNumber(kKey, "Short", &number));
    EXPECT_FALSE(reread.ReadNumber(kKey, "Missing", &number));
    EXPECT_FALSE(reread.ReadNumber(kKey + "\\NoSuchKey", "PreferredX", &number));
    EXPECT_EQ(text, "default");
    EXPECT_EQ(number, 42u);
}

TEST(SettingsStoreTest, WritesThePlainTextFormat) {
    TempDir dir;
    SettingsStore store(dir.Path());
    store.WriteNumber(kKey, "MusicVolume", 85);
    store.WriteString(kKey, "Last_User", "Zo\xEB \"Q\" \\");
    store.WriteString(kKey + "\\Test3D", "RuntimeError", "none\n");
    EXPECT_EQ(ReadWholeFile(store.GetFilePath()),
              "kivo-settings 1\n"
              "key \"SOFTWARE\\\\OrvanGames\\\\Zumbrel\\\\Ver 1.1\"\n"
              "  \"Last_User\" string \"Zo\\xeb \\\"Q\\\" \\\\\"\n"
              "  \"MusicVolume\" number 85\n"
              "key \"SOFTWARE\\\\OrvanGames\\\\Zumbrel\\\\Ver 1.1\\\\Test3D\"\n"
              "  \"RuntimeError\" string \"none\\x0a\"\n");
    // Written atomically: no temporary file is left, and only the user may read it.
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"registry.txt"});
    struct stat info{};
    ASSERT_EQ(stat(store.GetFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsStoreTest, ReadsHandWrittenFilesWithCommentsAndCrLf) {
    TempDir dir;
    dir.Write("registry.txt", "\r\nkivo-settings 1\r\n# a note\r\nkey \"A\\\\B\\\\\"\r\n\t\"N\"  number  -2 \r\n"
                              "  \"S\" string \"x\\x41\"\r\n  \"E\" binary\r\n");
    SettingsStore store(dir.Path());
    uint32_t number = 0;
    std::string text;
    SettingsValue value;
    EXPECT_TRUE(store.ReadNumber("a\\b", "n", &number)); // names ignore case, as the registry's do
    EXPECT_EQ(number, static_cast<uint32_t>(-2));
    EXPECT_TRUE(store.ReadString("A\\B", "S", &text));
    EXPECT_EQ(text, "xA");
    EXPECT_TRUE(store.ReadValue("A\\B", "E", &value));
    EXPECT_EQ(value, (SettingsValue{SettingType::Binary, ""}));
}

TEST(SettingsStoreTest, MissingFileReadsEmptyAndReadingCreatesNothing) {
    TempDir dir;
    SettingsStore store(dir.Path() + "/not/yet");
    std::string text;
    EXPECT_FALSE(store.ReadString(kKey, "Last_User", &text));
    EXPECT_FALSE(store.KeyExists(kKey));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/not"));
    EXPECT_TRUE(store.WriteString(kKey, "Last_User", "Bob")); // folders are made on the first write
    EXPECT_TRUE(std::filesystem::exists(store.GetFilePath()));
}

TEST(SettingsStoreTest, CorruptFileReadsEmptyAndIsKeptAside) {
    const std::string kCorrupt[] = {
        "not a settings file\n",
        "kivo-settings 1\n  \"Before\" number 1\n",              // a value outside any key
        "kivo-settings 1\nkey \"K\"\n  \"V\" string \"\\q\"\n",  // an unknown escape
        "kivo-settings 1\nkey \"K\"\n  \"V\" number 4294967296\n", // more than 32 bits
        "kivo-settings 1\nkey \"K\"\n  \"V\" binary abc\n",      // half a byte
        "kivo-settings 1\nkey \"K\n",                            // no closing quote
    };
    for (const std::string& corrupt : kCorrupt) {
        SCOPED_TRACE(corrupt);
        TempDir dir;
        dir.Write("registry.txt", corrupt);
        SettingsStore store(dir.Path());
        EXPECT_FALSE(store.KeyExists("K"));
        const std::vector<std::string> names = FolderNames(dir.Path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("registry.txt.corrupt-", 0), 0u);
        EXPECT_EQ(ReadWholeFile(dir.File(names[0])), corrupt);
        EXPECT_TRUE(store.WriteNumber("K", "V", 1));
        EXPECT_EQ(FolderNames(dir.Path()).size(), 2u);
    }
}

TEST(SettingsStoreTest, ErasesValuesAndWholeKeysWithTheirSubkeys) {
    TempDir dir;
    {
        SettingsStore store(dir.Path());
        store.WriteNumber(kKey, "Keep", 1);
        store.WriteNumber(kKey, "Gone", 2);
        store.WriteNumber(kKey + "\\Test3D", "A", 3);
        store.WriteNumber(kKey + "\\Test3D\\Deeper", "B", 4);
        store.WriteNumber(kKey + "\\Test3D2", "C", 5); // shares a prefix, is no subkey
        store.WriteNumber(kKey + "\\Test3D b", "D", 6);
        EXPECT_TRUE(store.EraseValue(kKey, "GONE"));
        EXPECT_FALSE(store.EraseValue(kKey, "Gone"));
        EXPECT_TRUE(store.EraseKey(kKey + "\\test3d"));
        EXPECT_FALSE(store.EraseKey(kKey + "\\Test3D"));
        EXPECT_FALSE(store.EraseKey("")); // the root stays
    }
    SettingsStore reread(dir.Path());
    uint32_t number = 0;
    EXPECT_TRUE(reread.ReadNumber(kKey, "Keep", &number));
    EXPECT_FALSE(reread.ReadNumber(kKey, "Gone", &number));
    EXPECT_FALSE(reread.KeyExists(kKey + "\\Test3D"));
    EXPECT_FALSE(reread.KeyExists(kKey + "\\Test3D\\Deeper"));
    EXPECT_TRUE(reread.ReadNumber(kKey + "\\Test3D2", "C", &number));
    EXPECT_TRUE(reread.ReadNumber(kKey + "\\Test3D b", "D", &number));
    EXPECT_TRUE(reread.KeyExists("software\\OrvanGames")); // a parent exists through its children
}

TEST(SettingsStoreTest, ConcurrentWritersLoseNothing) {
    TempDir dir;
    {
        SettingsStore store(dir.Path());
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([&store, t] {
                for (int i = 0; i < 10; ++i) store.WriteNumber(kKey, "V" + std::to_string(t * 10 + i), t * 10 + i);
            });
        for (std::thread& writer : writers) writer.join();
    }
    SettingsStore reread(dir.Path());
    for (int v = 0; v < 40; ++v) {
        uint32_t number = 99;
        EXPECT_TRUE(reread.ReadNumber(kKey, "V" + std::to_string(v), &number));
        EXPECT_EQ(number, static_cast<uint32_t>(v));
    }
}

TEST(SettingsStoreTest, DefaultFolderFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    Kivo::Platform::SetEnvironmentValue("XDG_CONFIG_HOME", "/tmp/conf");
    EXPECT_EQ(SettingsStore::DefaultFolder(), "/tmp/conf/kivo");
    Kivo::Platform::SetEnvironmentValue("XDG_CONFIG_HOME", "relative/ignored");
    const std::string fallback = SettingsStore::DefaultFolder();
    EXPECT_EQ(fallback.substr(0, 1), "/");
    EXPECT_NE(fallback.find("/.config/kivo"), std::string::npos);
    if (saved) Kivo::Platform::SetEnvironmentValue("XDG_CONFIG_HOME", savedValue.c_str());
    else Kivo::Platform::UnsetEnvironmentValue("XDG_CONFIG_HOME");
}

TEST(SettingsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
    TempDir dir;
    dir.Write("registry.txt", "first damage");
    { SettingsStore(dir.Path()).KeyExists("K"); }
    dir.Write("registry.txt", "second damage");
    { SettingsStore(dir.Path()).KeyExists("K"); }
    std::vector<std::string> kept;
    for (const std::string& name : FolderNames(dir.Path())) kept.push_back(ReadWholeFile(dir.File(name)));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST(SettingsStoreTest, AChangeThatCannotBeSavedIsKeptAndSavedWithTheNext) {
    TempDir dir;
    const std::string blocker = dir.Write("cfg", "a file where the folder should be");
    SettingsStore store(blocker);
    EXPECT_FALSE(store.WriteNumber("K", "First", 1));
    uint32_t number = 0;
    EXPECT_TRUE(store.ReadNumber("K", "First", &number)); // the run goes on with it
    std::filesystem::remove(blocker);
    EXPECT_TRUE(store.WriteNumber("K", "First", 1)); // unchanged, but not yet on disk
    SettingsStore reread(blocker);
    EXPECT_TRUE(reread.ReadNumber("K", "First", &number));
}

TEST(SettingsStoreTest, TempFilesOfInterruptedSavesAreRemoved) {
    TempDir dir;
    dir.Write("registry.txt.tmp-a1B2c3", "half a save");
    dir.Write("registry.txt.tmp-long-name", "not one of ours");
    dir.Write("other.txt.tmp-a1B2c3", "not one of ours");
    SettingsStore store(dir.Path());
    ASSERT_TRUE(store.WriteNumber("SOFTWARE\\K", "N", 7));
    EXPECT_FALSE(std::filesystem::exists(dir.File("registry.txt.tmp-a1B2c3")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("registry.txt.tmp-long-name")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("other.txt.tmp-a1B2c3")));
    uint32_t value = 0;
    EXPECT_TRUE(SettingsStore(dir.Path()).ReadNumber("SOFTWARE\\K", "N", &value));
    EXPECT_EQ(value, 7u);
}
