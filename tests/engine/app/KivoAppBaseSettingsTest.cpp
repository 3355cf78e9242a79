#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using Platform::SettingsStore;
using Test::TempDir;

const std::string kKeyPath = "SOFTWARE\\OrvanGames\\Zumbrel\\Ver 1.1";

struct SettingsApp {
    TempDir dir;
    SettingsStore store{dir.Path()};
    KivoAppBase app;
    SettingsApp(const std::string& key = "OrvanGames\\Zumbrel\\Ver 1.1") {
        app.mSettingsStore = &store;
        app.mRegKey = key;
    }
};

TEST(RegistrySettingsTest, TypedValuesRoundTripWithTheirLayout) {
    SettingsApp s;
    EXPECT_TRUE(s.app.RegistryWriteString("Last_User", "Zoe"));
    EXPECT_TRUE(s.app.RegistryWriteInteger("PreferredX", -1));
    EXPECT_TRUE(s.app.RegistryWriteBoolean("Is3D", true));

    Platform::SettingsValue raw;
    ASSERT_TRUE(s.store.ReadValue(kKeyPath, "Last_User", &raw));
    EXPECT_EQ(raw.type, 1u);
    EXPECT_EQ(raw.data, "Zoe"); // three bytes, no terminating zero

    std::string text;
    int number = 0;
    bool flag = false;
    EXPECT_TRUE(s.app.RegistryReadString("Last_User", &text));
    EXPECT_EQ(text, "Zoe");
    EXPECT_TRUE(s.app.RegistryReadInteger("PreferredX", &number));
    EXPECT_EQ(number, -1);
    EXPECT_TRUE(s.app.RegistryReadBoolean("Is3D", &flag));
    EXPECT_TRUE(flag);

    // Another type, or a missing value, leaves the caller's default.
    number = 42;
    EXPECT_FALSE(s.app.RegistryReadInteger("Last_User", &number));
    EXPECT_FALSE(s.app.RegistryReadInteger("Nothing", &number));
    EXPECT_EQ(number, 42);
    text = "default";
    EXPECT_FALSE(s.app.RegistryReadString("PreferredX", &text));
    EXPECT_EQ(text, "default");

    s.app.RegistryEraseValue("Last_User");
    EXPECT_FALSE(s.app.RegistryReadString("Last_User", &text));
}

TEST(RegistrySettingsTest, SubkeysAndTrailingSeparators) {
    SettingsApp s("OrvanGames\\Zumbrel\\Ver 1.1\\");
    EXPECT_TRUE(s.app.RegistryWriteString("Test3D\\Deep\\RuntimeError", "none"));
    std::string text;
    EXPECT_TRUE(s.store.ReadString(kKeyPath + "\\Test3D\\Deep", "RuntimeError", &text));
    EXPECT_EQ(text, "none");
    EXPECT_TRUE(s.app.RegistryReadString("Test3D\\Deep\\RuntimeError", &text));
}

TEST(RegistrySettingsTest, TextsEndAtZeroAndLongOnesReadAsMissing) {
    SettingsApp s;
    const std::string withZero("ab\0cd", 5);
    s.app.RegistryWriteString("Zero", withZero);
    s.app.RegistryWriteString("Long", std::string(1024, 'x'));
    s.app.RegistryWriteString("Longest", std::string(1023, 'y'));
    std::string text;
    EXPECT_TRUE(s.app.RegistryReadString("Zero", &text));
    EXPECT_EQ(text, "ab");
    EXPECT_FALSE(s.app.RegistryReadString("Long", &text));
    EXPECT_TRUE(s.app.RegistryReadString("Longest", &text));
    EXPECT_EQ(text.size(), 1023u);

    uint8_t small[2];
    uint32_t type = 99, length = sizeof small;
    EXPECT_FALSE(s.app.RegistryReadValue("Zero", &type, small, &length));
    EXPECT_EQ(type, 99u);
    EXPECT_EQ(length, 2u);
}

TEST(RegistrySettingsTest, EmptyKeyTouchesNothing) {
    SettingsApp s("");
    EXPECT_FALSE(s.app.RegistryWriteInteger("MusicVolume", 50));
    int number = 7;
    EXPECT_FALSE(s.app.RegistryReadInteger("MusicVolume", &number));
    EXPECT_EQ(number, 7);
    s.app.RegistryEraseValue("MusicVolume");
    EXPECT_FALSE(Platform::PathExists(s.store.GetFilePath()));
}

TEST(RegistrySettingsTest, AFailedWriteIsReported) {
    TempDir dir;
    const std::string blocker = dir.Write("not-a-folder", "x");
    SettingsStore store(blocker); // the store's folder cannot be made
    KivoAppBase app;
    app.mSettingsStore = &store;
    app.mRegKey = "OrvanGames\\Zumbrel\\Ver 1.1";
    EXPECT_FALSE(app.RegistryWriteInteger("MusicVolume", 50));
}

TEST(RegistrySettingsTest, CorruptAndInterruptedFilesLoseNothing) {
    TempDir dir;
    {
        SettingsStore store(dir.Path());
        KivoAppBase app;
        app.mSettingsStore = &store;
        app.mRegKey = "K";
        app.RegistryWriteInteger("MusicVolume", 40);
    }
    // A write that died before its rename leaves its temporary file; the old file counts.
    dir.Write("registry.txt.tmp-abc123", "kivo-settings 1\nkey \"SOFTWARE\\\\K\"\n  \"MusicVolume\" num");
    {
        SettingsStore store(dir.Path());
        KivoAppBase app;
        app.mSettingsStore = &store;
        app.mRegKey = "K";
        int volume = 0;
        EXPECT_TRUE(app.RegistryReadInteger("MusicVolume", &volume));
        EXPECT_EQ(volume, 40);
    }
    // A corrupt file reads as empty and is kept aside.
    dir.Write("registry.txt", "garbage");
    SettingsStore store(dir.Path());
    KivoAppBase app;
    app.mSettingsStore = &store;
    app.mRegKey = "K";
    int volume = 0;
    EXPECT_FALSE(app.RegistryReadInteger("MusicVolume", &volume));
    EXPECT_EQ(Platform::ListDirectory(dir.Path() + "/registry.txt.corrupt-*").size(), 1u);
}

} // namespace
} // namespace Kivo
