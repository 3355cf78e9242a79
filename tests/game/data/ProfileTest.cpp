#include "game/data/Profile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Process.h"

#include "engine/platform/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace {

using GamePlay::Profile;
using Kivo::Test::ReadWholeFile;

constexpr const char* kKey = "SOFTWARE\\OrvanGames\\Zumbrel\\Ver 1.1";

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() : store(settingsFolder.Path()), profile(folder.Path(), &store, kKey) {}

    std::string FileOf(const std::string& utf8Name) const { return folder.File(utf8Name + ".xml"); }
    std::vector<std::string> CorruptCopiesOf(const std::string& utf8Name) const {
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(utf8Name + ".xml.corrupt-", 0) == 0) copies.push_back(entry.path().string());
        }
        return copies;
    }

    Kivo::Test::TempDir folder;
    Kivo::Test::TempDir settingsFolder;
    Kivo::Platform::SettingsStore store;
    Profile profile;
};

TEST_F(ProfileTest, SavedFileIsByteExact) {
    ASSERT_TRUE(profile.SetUserName("Ann"));
    ASSERT_TRUE(profile.SaveUser());
    EXPECT_EQ(ReadWholeFile(FileOf("Ann")), "<Profile/>\n");
    profile.SetInteger("Money", 120);
    profile.SetInteger("Level", 3);
    profile.SetLevelValue("Brand", 9); // pending values are not saved
    ASSERT_TRUE(profile.SaveUser());
    EXPECT_EQ(ReadWholeFile(FileOf("Ann")), "<Profile>\n"
                                            "\t<Integer id=\"Level\" value=\"3\"/>\n"
                                            "\t<Integer id=\"Money\" value=\"120\"/>\n"
                                            "</Profile>\n");
    profile.SetFloat("Rate", 0.1);
    profile.SetString("Say", "a&b");
    profile.SetBool("On", true);
    ASSERT_TRUE(profile.SaveUser());
    EXPECT_EQ(ReadWholeFile(FileOf("Ann")), "<Profile>\n"
                                            "\t<Integer id=\"Level\" value=\"3\"/>\n"
                                            "\t<Integer id=\"Money\" value=\"120\"/>\n"
                                            "\t<Float id=\"Rate\" value=\"0.100000\"/>\n"
                                            "\t<String id=\"Say\" value=\"a&amp;b\"/>\n"
                                            "\t<Bool id=\"On\" value=\"1\"/>\n"
                                            "</Profile>\n");
    Profile again(folder.Path(), nullptr, "");
    ASSERT_TRUE(again.LoadUser("Ann"));
    EXPECT_EQ(again.GetInteger("Money", 0), 120);
    EXPECT_EQ(again.GetString("Say", ""), "a&b");
    EXPECT_TRUE(again.GetBool("On", false));
    EXPECT_DOUBLE_EQ(again.GetFloat("Rate", 0), 0.1);
}

TEST_F(ProfileTest, AnIntegerEditedBeyondItsRangeReadsAtTheNearestEnd) {
    folder.Write("Bo.xml", "<Profile>\n"
                           "<Integer id=\"MUSIC_VOLUME\" value=\"2147483647\"/><Integer id=\"SOUND_VOLUME\" value=\"-3\"/>\n"
                           "<Integer id=\"Money_04\" value=\"-20\"/><Integer id=\"Level\" value=\"7\"/>\n"
                           "</Profile>\n");
    ASSERT_TRUE(profile.LoadUser("Bo"));
    EXPECT_EQ(profile.GetInteger("MUSIC_VOLUME", 80), 100);
    EXPECT_EQ(profile.GetInteger("SOUND_VOLUME", 80), 0);
    EXPECT_EQ(profile.GetInteger("Money_04", 5), 0);
    EXPECT_EQ(profile.GetInteger("Level", 1), 7);
}

TEST_F(ProfileTest, ReaderConversionsAndDuplicates) {
    folder.Write("Bo.xml", "<Profile>\n"
                           "<Bool id=\"a\" value=\"Yes\"/><Bool id=\"b\" value=\"YES\"/><Bool id=\"c\" value=\"true\"/>\n"
                           "<Integer id=\"n\" value=\"12abc\"/><Integer id=\"n\" value=\"99\"/>\n"
                           "<Integer id=\"letters\" value=\"abc\"/><Integer id=\"neg\" value=\" -7\"/>\n"
                           "<Float id=\"f\" value=\"2.5e1x\"/><Float id=\"g\" value=\"-.5\"/>\n"
                           "<Integer id=\"noValue\"/><Integer value=\"1\"/>\n"
                           "<Other><String id=\"deep\" value=\"x\"/></Other>\n"
                           "</Profile>\n");
    ASSERT_TRUE(profile.LoadUser("Bo"));
    EXPECT_FALSE(profile.GetBool("a", true));
    EXPECT_TRUE(profile.GetBool("b", false));
    EXPECT_TRUE(profile.GetBool("c", false));
    EXPECT_EQ(profile.GetInteger("n", 0), 12); // the first of an id wins
    EXPECT_EQ(profile.GetInteger("letters", 5), 0);
    EXPECT_EQ(profile.GetInteger("neg", 0), -7);
    EXPECT_EQ(profile.GetFloat("f", 0), 25.0);
    EXPECT_EQ(profile.GetFloat("g", 0), -0.5);
    EXPECT_EQ(profile.Integers().size(), 3u);
    EXPECT_EQ(profile.GetString("deep", ""), "x");
}

TEST_F(ProfileTest, GetDoesNotInsert) {
    EXPECT_EQ(profile.GetInteger("absent", 42), 42);
    EXPECT_TRUE(profile.Integers().empty());
    profile.SetLevelValue("Brand", 500);
    EXPECT_EQ(profile.GetLevelValue("Brand", true), 500);
    EXPECT_EQ(profile.GetLevelValue("Brand", false), 500);
}

TEST_F(ProfileTest, CommitStoresSnapshotsOfTheLevelJustPlayed) {
    profile.SetInteger("Level", 4);
    profile.SetLevelValue("Bonus_06", 1);
    profile.SetLevelValue("Time", 33);
    profile.CommitPendingValues();
    EXPECT_EQ(profile.GetInteger("Bonus_06_03", 0), 1);
    EXPECT_EQ(profile.GetInteger("Time_03", 0), 33);
    EXPECT_TRUE(profile.PendingLevelValues().empty());
}

TEST_F(ProfileTest, RestoreTakesTheHighestSnapshotOfEachKnownKey) {
    profile.SetInteger("Brand_02", 100);
    profile.SetInteger("Brand_03", 250);
    profile.SetInteger("Money_02", 40);
    profile.SetInteger("SMoney", 9000);
    profile.SetInteger("RReachedMoney", 8000);
    profile.SetInteger("SReachedMoney", 7000);
    profile.SetInteger("Time_99", 1);
    profile.SetInteger("Time_100", 2);
    profile.SetInteger("Time_1x", 3);
    profile.SetInteger("Bonus_TOP1_01_05", 1);
    profile.SetInteger("Unknown_05", 1);
    profile.RestorePendingValues();
    EXPECT_EQ(profile.PendingLevelValues(),
              (std::map<std::string, int>{{"Brand", 250}, {"Money", 40}, {"Time", 2}, {"Bonus_TOP1_01", 1}}));
    EXPECT_EQ(profile.FindLatestKey("Level"), nullptr);
}

TEST_F(ProfileTest, RestoreTakesBackEveryKnownKey) {
    // The known keys: the level records and story looks, twenty each of the rivals,
    // the awards and the award tutorials, and the three mode awards.
    std::vector<std::string> known = {"Time", "Money", "Brand", "ServedBran", "SmilesNum",
                                      "StoryBg_Floor_Upg_Lvl", "StoryBg_Wall_Upg_Lvl", "StoryBg_Tables_Upg_Lvl",
                                      "Bonus_Survival_01", "Bonus_Relax_01", "Bonus_TOP1_01"};
    for (int i = 1; i <= 20; ++i) {
        char award[16];
        std::snprintf(award, sizeof award, "Bonus_%02d", i);
        known.insert(known.end(), {"CPU_" + std::to_string(i - 1), award, "Bonus_tutorial_" + std::to_string(i)});
    }
    std::map<std::string, int> expected;
    for (size_t k = 0; k < known.size(); ++k) {
        const int value = int(k) + 1;
        profile.SetInteger(known[k] + "_03", -value);
        profile.SetInteger(known[k] + "_12", value); // the later level's snapshot wins
        expected[known[k]] = value;
    }
    profile.SetInteger("CPU_20_12", 5); // past the twenty rivals
    profile.SetInteger("Bonus_21_12", 5);
    profile.RestorePendingValues();
    EXPECT_EQ(known.size(), 71u);
    EXPECT_EQ(profile.PendingLevelValues(), expected);
}

TEST_F(ProfileTest, EraseIntegersContainingRemovesEveryIdWithTheText) {
    profile.SetInteger("Bonus_Survival_01_02", 1);
    profile.SetInteger("Bonus_Survival_01_05", 1);
    profile.SetInteger("Bonus_Relax_01_02", 1);
    profile.EraseIntegersContaining("Bonus_Survival_01");
    EXPECT_EQ(profile.Integers(), (std::map<std::string, int>{{"Bonus_Relax_01_02", 1}}));
}

TEST_F(ProfileTest, NamesAFileCannotHoldAreRefused) {
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"Ann", true},
        {"", true}, // no user
        {"Users", true},
        {"A:B", false},
        {"A\x01" "B", false},
        {"A\x7F", false},
        {"A\x81", false},
        {"Zo\xEB", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
    };
    for (const Case& c : cases) {
        Profile p(folder.Path(), nullptr, "");
        ASSERT_TRUE(p.SetUserName("Old"));
        EXPECT_EQ(p.SetUserName(c.name), c.accepted) << c.name;
        EXPECT_EQ(p.GetUserName(), c.accepted ? c.name : "Old") << c.name;
    }
}

TEST_F(ProfileTest, ZoeRoundTripsThroughCreateListLoadAndDelete) {
    const std::string zoe = "Zo\xEB";
    ASSERT_TRUE(profile.CreateUser("Users"));
    profile.SetString(zoe, "");
    ASSERT_TRUE(profile.SaveUser());
    ASSERT_TRUE(profile.CreateUser(zoe));
    EXPECT_TRUE(Kivo::Platform::PathExists(FileOf("Zo\xC3\xAB")));
    std::string lastUser;
    EXPECT_TRUE(store.ReadString(kKey, "Last_User", &lastUser));
    EXPECT_EQ(lastUser, zoe);

    Profile other(folder.Path(), nullptr, "");
    ASSERT_TRUE(other.LoadUser("Users"));
    EXPECT_EQ(other.GetStringIds(), std::vector<std::string>{zoe});
    EXPECT_TRUE(other.LoadUser(zoe));
    EXPECT_TRUE(other.DeleteUser(zoe));
    EXPECT_FALSE(Kivo::Platform::PathExists(FileOf("Zo\xC3\xAB")));
    EXPECT_FALSE(other.DeleteUser(""));
}

TEST_F(ProfileTest, RefusedNameChangesNothing) {
    ASSERT_TRUE(profile.CreateUser("Ann"));
    profile.SetInteger("Money", 120);
    ASSERT_TRUE(profile.SaveUser());
    const std::string before = ReadWholeFile(FileOf("Ann"));
    EXPECT_FALSE(profile.CreateUser("A:nn"));
    EXPECT_FALSE(profile.LoadUser("A|nn"));
    EXPECT_EQ(profile.GetUserName(), "Ann");
    EXPECT_EQ(profile.GetInteger("Money", 0), 120);
    EXPECT_EQ(ReadWholeFile(FileOf("Ann")), before);
}

TEST_F(ProfileTest, NamesDifferingInCaseAreDifferentPlayers) {
    ASSERT_TRUE(profile.CreateUser("Alice"));
    profile.SetInteger("Money", 1);
    ASSERT_TRUE(profile.SaveUser());
    EXPECT_FALSE(profile.LoadUser("alice"));
    EXPECT_FALSE(profile.DeleteUser("alice"));
    ASSERT_TRUE(profile.CreateUser("alice"));
    ASSERT_TRUE(profile.CreateUser("users"));
    ASSERT_TRUE(profile.CreateUser("Users"));
    profile.SetString("Alice", "");
    ASSERT_TRUE(profile.SaveUser());
    ASSERT_TRUE(profile.LoadUser("Alice"));
    EXPECT_EQ(profile.GetInteger("Money", 0), 1);
    ASSERT_TRUE(profile.LoadUser("users"));
    EXPECT_TRUE(profile.GetStringIds().empty());
    ASSERT_TRUE(profile.LoadUser("Users"));
    EXPECT_EQ(profile.GetStringIds(), std::vector<std::string>{"Alice"});
}

TEST_F(ProfileTest, HalfMalformedFileLoadsFalseAndIsMovedAside) {
    const std::string broken = "<Profile>\n\t<Integer id=\"Money\" value=\"120\"/>\n\t<Integer id=<<\n";
    folder.Write("Ann.xml", broken);
    profile.SetInteger("Stale", 1);
    EXPECT_FALSE(profile.LoadUser("Ann"));
    EXPECT_TRUE(profile.Integers().empty());
    EXPECT_EQ(profile.GetUserName(), "");
    const std::vector<std::string> copies = CorruptCopiesOf("Ann");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadWholeFile(copies[0]), broken);
    EXPECT_EQ(copies[0].size(), FileOf("Ann").size() + std::string(".corrupt-YYYYMMDD-HHMMSS").size());
    ASSERT_TRUE(profile.CreateUser("Ann"));
    EXPECT_EQ(ReadWholeFile(copies[0]), broken);
    EXPECT_EQ(ReadWholeFile(FileOf("Ann")), "<Profile/>\n");
}

TEST_F(ProfileTest, LoadingANameWithoutAFileKeepsTheMaps) {
    ASSERT_TRUE(profile.CreateUser("Ann"));
    profile.SetInteger("Money", 120);
    profile.SetString("Say", "hi");
    EXPECT_FALSE(profile.LoadUser("Nobody"));
    EXPECT_EQ(profile.GetUserName(), "");
    EXPECT_EQ(profile.GetInteger("Money", 0), 120);
    EXPECT_EQ(profile.GetString("Say", ""), "hi");
}

// A file that does not hold a whole profile is damage: the maps come back empty,
// the file is kept aside byte for byte, and the player is told where.
TEST_F(ProfileTest, DamagedFilesAreSetAsideAndNamed) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"cut after a whole element", "<Profile>\n\t<Integer id=\"Level\" value=\"7\"/>\n", "no closing </Profile>"},
        {"cut inside an element", "<Profile>\n\t<Integer id=\"Level\" val", "cannot be read"},
        {"garbled", "\x01\x02<<<>", "cannot be"},
        {"another root", "<Settings>\n\t<Integer id=\"Level\" value=\"7\"/>\n</Settings>\n", "has the root <Settings>, not <Profile>"},
        {"two roots", "<Profile>\n\t<Integer id=\"Level\" value=\"7\"/>\n</Profile>\n<Profile>\n\t<Integer id=\"Money\" value=\"9\"/>\n</Profile>\n",
         "has a second root element after </Profile>"},
    };
    for (const Case& c : cases) {
        Kivo::Test::TempDir own;
        Profile p(own.Path(), nullptr, "");
        own.Write("Ann.xml", c.bytes);
        p.SetInteger("Stale", 1);
        EXPECT_FALSE(p.LoadUser("Ann")) << c.what;
        EXPECT_TRUE(p.Integers().empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(own.File("Ann.xml"))) << c.what;
        const std::string message = p.TakeSetAsideMessage();
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        const size_t kept = message.find("kept as ");
        ASSERT_NE(kept, std::string::npos) << message;
        const std::string aside = message.substr(kept + 8, message.find(',', kept) - kept - 8);
        EXPECT_EQ(aside.rfind(own.File("Ann.xml.corrupt-"), 0), 0u) << aside;
        EXPECT_EQ(ReadWholeFile(aside), c.bytes) << c.what;
        EXPECT_EQ(p.TakeSetAsideMessage(), "") << "told once";
    }
    // A whole file with no entries is a profile, not damage.
    folder.Write("Bo.xml", "<Profile/>\n");
    EXPECT_TRUE(profile.LoadUser("Bo"));
    EXPECT_EQ(profile.TakeSetAsideMessage(), "");
}

TEST_F(ProfileTest, AReadingProfileLeavesADamagedFileWhereItIs) {
    const std::string cut = "<Profile>\n\t<Integer id=\"Level\" value=\"7\"/>\n";
    folder.Write("Ann.xml", cut);
    profile.SetReadOnly(true);
    EXPECT_FALSE(profile.LoadUser("Ann"));
    EXPECT_NE(profile.LastDamage().find("no closing </Profile>"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(FileOf("Ann")), cut);
    EXPECT_TRUE(CorruptCopiesOf("Ann").empty());
    EXPECT_FALSE(profile.CreateUser("Bo"));
    EXPECT_FALSE(std::filesystem::exists(FileOf("Bo")));
}

TEST_F(ProfileTest, WritesCutShortByAKillAreRemovedAtTheNextLoad) {
    ASSERT_TRUE(profile.CreateUser("Ann"));
    // Writers long gone (no process has a pid this high), in the one temporary form and in
    // the earlier ".new" one; this process's own, which may be writing; files of other names.
    const std::string own = "Users.xml.tmp" + std::to_string(::getpid()) + "-0";
    for (const char* name : {"Ann.xml.tmp2147483646-3", "Ann.xml.new2147483646-3", "Ann.xml.new-notes", "Ann.xml.tmp-notes"})
        folder.Write(name, "<Profile>\n\t<Integer id=");
    folder.Write(own, "<Prof");
    // A reading profile (profiletool show, list) changes nothing.
    Profile reading(folder.Path(), nullptr, "");
    reading.SetReadOnly(true);
    ASSERT_TRUE(reading.LoadUser("Ann"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("Ann.xml.tmp2147483646-3")));
    Profile later(folder.Path(), nullptr, "");
    ASSERT_TRUE(later.LoadUser("Ann"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("Ann.xml.tmp2147483646-3")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("Ann.xml.new2147483646-3")));
    for (const std::string& kept : {std::string("Ann.xml.new-notes"), std::string("Ann.xml.tmp-notes"), own})
        EXPECT_TRUE(std::filesystem::exists(folder.File(kept))) << kept;
    EXPECT_TRUE(std::filesystem::exists(FileOf("Ann")));
}

TEST_F(ProfileTest, BoundedReadsClampAndLeaveTheStoredValue) {
    profile.SetInteger("Level", 2147483647);
    profile.SetInteger("Low", -5);
    EXPECT_EQ(profile.GetIntegerIn("Level", 1, 1, 33), 33);
    EXPECT_EQ(profile.GetIntegerIn("Low", 1, 1, 33), 1);
    EXPECT_EQ(profile.GetIntegerIn("Absent", 4, 1, 33), 4);
    // The stored value stays; a plain read takes it at its range's end.
    EXPECT_EQ(profile.Integers().at("Level"), 2147483647);
    EXPECT_EQ(profile.GetInteger("Level", 0), 999999999);
}

TEST_F(ProfileTest, FailedWriteAnswersFalseAndKeepsTheOldFile) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no file-size limit through which a write can be made to fail";
#else
    ASSERT_TRUE(profile.CreateUser("Ann"));
    const std::string before = ReadWholeFile(FileOf("Ann"));
    for (int i = 0; i < 100; ++i) profile.SetInteger("Key_" + std::to_string(i), i);
    // Files may not grow past a few bytes: the write fails half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = profile.SaveUser();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadWholeFile(FileOf("Ann")), before);
#endif
}

TEST_F(ProfileTest, WithoutAFolderNothingIsSaved) {
    Profile nowhere("", nullptr, "");
    ASSERT_TRUE(nowhere.SetUserName("Ann"));
    EXPECT_FALSE(nowhere.SaveUser());
    EXPECT_FALSE(nowhere.LoadUser("Ann"));
    EXPECT_FALSE(profile.ClearAll()); // no current user
}

TEST_F(ProfileTest, TheGamesProfileLivesInTheDataFolder) {
    Kivo::Test::TempDir data;
    Kivo::Platform::SetEnvironmentValue("XDG_DATA_HOME", data.Path().c_str());
    EXPECT_EQ(Profile::GetInstance().GetProfileFolder(), data.Path() + "/OrvanGames/Zumbrel");
    ASSERT_TRUE(Profile::GetInstance().CreateUser("Ann"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() + "/OrvanGames/Zumbrel/Ann.xml"));
    const std::string name = Profile::GetInstance().GetDefaultUserName();
    EXPECT_TRUE(Profile::IsValidName(name));
}

} // namespace
