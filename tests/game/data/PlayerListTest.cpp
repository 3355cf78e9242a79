#include "game/data/PlayerList.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using GamePlay::PlayerList;
using GamePlay::Profile;
using Kivo::Test::ReadWholeFile;

TEST(PlayerListTest, NamesNoNewPlayerCouldTakeAreLeftOutAndTheListIsLeftAsItIs) {
    Kivo::Test::TempDir folder;
    const std::string users = "<Profile>\n\t<String id=\"../evil\" value=\"\"/>\n\t<String id=\"   \" value=\"\"/>\n"
                              "\t<String id=\"Ann\" value=\"\"/>\n\t<String id=\"Users\" value=\"\"/>\n"
                              "\t<String id=\"a/b\" value=\"\"/>\n</Profile>\n";
    folder.Write("Users.xml", users);
    folder.Write("Ann.xml", "<Profile/>\n");
    EXPECT_EQ(PlayerList(folder.Path(), true).Names(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(ReadWholeFile(folder.File("Users.xml")), users);
}

// A list file in each state a disk or a kill can leave it in; the players
// whose files are there are listed all the same, and adding one keeps them.
TEST(PlayerListTest, APlayerWithAFileIsNeverLost) {
    struct Case {
        const char* what;
        const char* users; // null: no list file
    };
    const Case cases[] = {
        {"whole", "<Profile>\n\t<String id=\"Ann\" value=\"\"/>\n\t<String id=\"Bo\" value=\"\"/>\n</Profile>\n"},
        {"missing", nullptr},
        {"empty", ""},
        {"cut inside an element", "<Profile>\n\t<String id=\"Ann\" value=\"\"/>\n\t<String id=\"B"},
        {"cut after an element", "<Profile>\n\t<String id=\"Ann\" value=\"\"/>\n"},
        {"lost a name", "<Profile>\n\t<String id=\"Ann\" value=\"\"/>\n</Profile>\n"},
    };
    for (const Case& c : cases) {
        Kivo::Test::TempDir folder;
        folder.Write("Ann.xml", "<Profile/>\n");
        folder.Write("Bo.xml", "<Profile/>\n");
        folder.Write("Bo.xml.new12-0", "<Prof"); // a cut write is no player
        if (c.users) folder.Write("Users.xml", c.users);
        const std::vector<std::string> both = {"Ann", "Bo"};

        // Reading changes no file.
        PlayerList reading(folder.Path(), true);
        EXPECT_EQ(reading.Names(), both) << c.what;
        if (c.users) {
            EXPECT_EQ(ReadWholeFile(folder.File("Users.xml")), c.users) << c.what;
        }

        Profile players(folder.Path(), nullptr, "");
        ASSERT_TRUE(players.CreateUser("Cy"));
        PlayerList list(players);
        ASSERT_TRUE(list.Add("Cy")) << c.what;
        EXPECT_EQ(list.Names(), (std::vector<std::string>{"Ann", "Bo", "Cy"})) << c.what;
        Profile users(folder.Path(), nullptr, "");
        ASSERT_TRUE(users.LoadUser(Profile::kUsersName)) << c.what;
        EXPECT_EQ(users.GetStringIds(), (std::vector<std::string>{"Ann", "Bo", "Cy"})) << c.what;
    }
}

TEST(PlayerListTest, ADamagedListIsNamedAndKeptAside) {
    Kivo::Test::TempDir folder;
    folder.Write("Users.xml", "<Profile>\n\t<String id=\"Ann\" value=\"\"/>\n");
    PlayerList reading(folder.Path(), true);
    reading.Names();
    EXPECT_NE(reading.Damage().find(folder.File("Users.xml")), std::string::npos) << reading.Damage();
    EXPECT_TRUE(std::filesystem::exists(folder.File("Users.xml")));

    Profile players(folder.Path(), nullptr, "");
    PlayerList list(players);
    ASSERT_TRUE(list.Add("Cy"));
    EXPECT_NE(list.Damage().find("kept as " + folder.File("Users.xml.corrupt-")), std::string::npos) << list.Damage();
}

} // namespace
