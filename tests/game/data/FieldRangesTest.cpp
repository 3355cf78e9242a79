#include "game/data/FieldRanges.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "game/data/DataGuard.h"
#include "tests/game/data/ParamFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FieldRangesTest, EachKindOfNumberHasItsRange) {
    struct Case {
        const char* section;
        const char* element;
        const char* key;
        double value;
        const char* refusal; // "" for a value in range
    } cases[] = {
        {"Settings/InGame/Foods", "FoodCost_1", "meat_cost", 0, ""},
        {"Settings/InGame/Foods", "FoodCost_1", "meat_cost", -1, "is out of range (0 to 1000000)"},
        {"Settings/InGame/Foods", "FoodCost_1", "meat_cost", 1000001, "is out of range (0 to 1000000)"},
        {"Settings/Stages", "Stage_1", "Wall_Cost", -150, "is out of range (0 to 1000000)"},
        {"Settings/InGame/Upgrade", "Staff", "cost_3", -800, "is out of range (0 to 1000000)"},
        {"Settings/InGame/Provisions", "Box_1", "cost_x", -8, ""}, // where the price is drawn, not a price
        {"Settings/Upgrades", "Stove", "Time_0", 0, "is out of range (above 0, at most 86400)"},
        {"Settings/Upgrades", "FoodUpgrades", "Time_Bonus", 0.1, ""},
        {"Settings/InGame/Bonus", "Music", "action_time", 0, "is out of range (above 0)"},
        {"Settings/Clients/Type_3", "Move", "Speed", -0.5, "is out of range (above 0)"},
        {"Settings/InGame/Provisions", "Box_3", "num", -1, "is out of range (0 or more)"},
        {"Settings/InGame/InterierTable", "Table_1", "num_cols", 0, "is out of range (1 or more)"},
        {"Settings/InGame/UI", "Timer", "time_color_r", 256, "is out of range (0 to 255)"},
        {"Settings/InGame/Stoves", "Stove_1", "x", 799, ""},
        {"Settings/InGame/Stoves", "Stove_1", "x", 800, "is out of range (0 to 799)"},
        {"Settings/InGame/Stoves", "Stove_Zone_2", "y", 600, "is out of range (0 to 599)"},
        {"Settings/InGame/Stoves", "Stove_1", "item_x", 900, ""},                 // an offset, not a point
        {"Settings/InGame/Client_Articles", "Thinking", "x", -40, ""},            // an offset too
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldRanges::Refusal(FieldRanges::OfAttribute(c.section, c.element, c.key), c.value), c.refusal)
            << c.element << " " << c.key << " " << c.value;
}

TEST(FieldRangesTest, EveryLayoutAndProfileNumberHasARangeHeldAtBothEnds) {
    // key, the lowest and highest value held, and the refusal just beyond each end.
    struct Case {
        const char* key;
        double low, high, below, above;
        const char* refusal;
    } layout[] = {
        {"x", -800, 1600, -801, 1601, "is out of range (-800 to 1600)"},        // a screen's margin beyond each edge
        {"lose_replay_bttn_x", -800, 1600, -801, 1601, "is out of range (-800 to 1600)"},
        {"start_Y", -600, 1200, -601, 1201, "is out of range (-600 to 1200)"},
        {"pic_wid_l", 0, 1600, -1, 1601, "is out of range (0 to 1600)"},
        {"text_hei", 0, 1200, -1, 1201, "is out of range (0 to 1200)"},
        {"manual_load_time", 0, 60000, -1, 60001, "is out of range (0 to 60000)"}, // a minute of ms
        {"bgs_num", 0, 1000, -1, 1001, "is out of range (0 to 1000)"},
        {"shadow_alpha", 0, 255, -1, 256, "is out of range (0 to 255)"},
        {"vol", 0, 1, -0.1, 1.1, "is out of range (0 to 1)"},
        {"Raiting", -1000000, 1000000, -1000001, 1000001, "is out of range (-1000000 to 1000000)"},
    };
    for (const Case& c : layout) {
        const FieldRanges::Range range = FieldRanges::OfLayout(c.key);
        EXPECT_EQ(FieldRanges::Refusal(range, c.low), "") << c.key;
        EXPECT_EQ(FieldRanges::Refusal(range, c.high), "") << c.key;
        EXPECT_EQ(FieldRanges::Refusal(range, c.below), c.refusal) << c.key;
        EXPECT_EQ(FieldRanges::Refusal(range, c.above), c.refusal) << c.key;
    }
    EXPECT_EQ(FieldRanges::Refusal(FieldRanges::OfLayout("move_speed"), 0), "is out of range (above 0, at most 800)");
    EXPECT_EQ(FieldRanges::Refusal(FieldRanges::OfLayout("move_speed"), 800), "");
    Case profile[] = {
        {"MUSIC_VOLUME", 0, 100, -1, 101, "is out of range (0 to 100)"},
        {"SOUND_VOLUME", 0, 100, -1, 101, "is out of range (0 to 100)"},
        {"Money_07", 0, 999999999, -1, 1000000000, "is out of range (0 to 999999999)"},
        {"Level", 0, 999999999, -1, 1000000000, "is out of range (0 to 999999999)"},
        {"Bonus_13", -999999999, 999999999, -1000000000, 1000000000, "is out of range (-999999999 to 999999999)"},
    };
    for (const Case& c : profile) {
        const FieldRanges::Range range = FieldRanges::OfProfileInteger(c.key);
        EXPECT_EQ(FieldRanges::Refusal(range, c.low), "") << c.key;
        EXPECT_EQ(FieldRanges::Refusal(range, c.high), "") << c.key;
        EXPECT_EQ(FieldRanges::Refusal(range, c.below), c.refusal) << c.key;
        EXPECT_EQ(FieldRanges::Refusal(range, c.above), c.refusal) << c.key;
    }
}

TEST(FieldRangesTest, ALayoutFileNamesEachNumberOutOfRangeOrWrappingWithElementAndKey) {
    ParamFixture f;
    const std::string path = f.params.dataRoot + "layout.xml";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("<Settings><Loading manual_load_time=\"2000000000\" bgs_num=\"3\" img=\"loading_1\"/>"
               "<Win bttn_x=\"99999999999\" bttn_y=\"-30\" vol=\"0.5\" t=\"60000.5\"/></Settings>\n", file);
    std::fclose(file);
    EXPECT_EQ(DataGuard::LayoutProblems(path),
              (std::vector<std::string>{
                  path + ": Settings/Loading: \"manual_load_time\" \"2000000000\" is out of range (0 to 60000)",
                  path + ": Settings/Win: \"bttn_x\" \"99999999999\" is not a number in range",
                  path + ": Settings/Win: \"t\" \"60000.5\" is out of range (0 to 60000)",
              }));
}

TEST(FieldRangesTest, APictureCountReachesNoFurtherThanThePicturesOfTheDataSet) {
    Kivo::Test::TempDir game;
    game.Write("data/images/gui/loading/load_bg_1.png", "there");
    game.Write("data/images/gui/loading/load_bg_2.jpg", "there");
    game.Write("data/images/gui/help/help_1.png", "there");
    game.Write("layout.xml", "<Settings><LoadThread bgs_num=\"2\"/><LoadThread bgs_num=\"3\"/><Other num=\"9\"/>"
                             "<MainMenu><Help><Frames num=\"2\"/></Help></MainMenu></Settings>\n");
    const std::string previous = Kivo::Platform::GetCurrentDir();
    ASSERT_EQ(chdir(game.Path().c_str()), 0); // the data set's pictures are relative to the game folder
    const std::vector<std::string> problems = DataGuard::LayoutProblems("layout.xml");
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "layout.xml: Settings/LoadThread: \"bgs_num\" \"3\" counts pictures the data set does not hold: "
                            "data/images/gui/loading/load_bg_3 is missing",
                            "layout.xml: Settings/MainMenu/Help/Frames: \"num\" \"2\" counts pictures the data set does not hold: "
                            "data/images/gui/help/help_2 is missing",
                        }));
}

TEST(FieldRangesTest, TheParameterReadersReportAValueOutOfItsRangeWithFileElementAndKey) {
    ParamFixture f;
    f.WriteUpgrades("<Upgrades><Stove Time_0=\"0\" Time_1=\"5\" Time_2=\"4\" Time_3=\"-3\" Time_Bonus=\"2.0\"/></Upgrades>\n");
    f.params.LoadUpgrades();
    const std::string file = f.params.dataRoot + TXML_params::kUpgradesPath;
    EXPECT_TRUE(HasLine(f.params.loadProblems,
                        file + ": Settings/Upgrades/Stove: \"Time_0\" \"0\" is out of range (above 0, at most 86400)"));
    EXPECT_TRUE(HasLine(f.params.loadProblems,
                        file + ": Settings/Upgrades/Stove: \"Time_3\" \"-3\" is out of range (above 0, at most 86400)"));
    EXPECT_EQ(f.params.loadProblems.size(), 2u);
}

TEST(FieldRangesTest, LevelCellsOutOfRangeNameTheirRowAndCell) {
    ParamFixture f;
    std::vector<std::string> header(23, "h");
    // Door at 49 puts the exit at -1; cell 4 (the expert's time) 0 never ends; cell 10 the start cash.
    std::vector<std::string> row = {"1", "49", "104", "0", "180", "150", "75", "5", "100", "-5", "30", "0",
                                    "100000", "000000", "100000", "5050505050", "90", "0", "7", "0", "10000001", "10000001", "0"};
    f.WriteLevels({header, row});
    f.params.LoadLevelRow(1);
    const std::string where = f.params.dataRoot + TXML_params::kLevelsPath + ": level row 1: ";
    EXPECT_EQ(f.params.loadProblems, (std::vector<std::string>{where + "cell 2 \"49\" is out of range (50 to 799)",
                                                               where + "cell 4 \"0\" is out of range (above 0, at most 86400)",
                                                               where + "cell 10 \"-5\" is out of range (0 to 1000000)"}));
}

TEST(FieldRangesTest, ModeTablesRefuseNumbersOutOfRange) {
    Kivo::Test::TempDir folder;
    folder.Write("levels_survival.xml",
                 "<Levels_survival><Clients client_index_limit=\"11\" smile_delta_time=\"25\" smile_time_min=\"250\"/>"
                 "<Start_Personnels FoodUpg=\"1\" Stove=\"4\" Single=\"5\" Article=\"4\"/><Task_1 Money=\"200\" Time=\"180\"/>"
                 "<Task_2 Money=\"-1\" Time=\"0\"/><Task_3 Money=\"x\" Time=\"190\"/></Levels_survival>");
    const std::string path = folder.Path() + "/levels_survival.xml";
    const std::vector<std::string> problems = DataGuard::ModeTableProblems(path, "Levels_survival");
    const std::string at = path + ": Levels_survival/";
    EXPECT_EQ(problems, (std::vector<std::string>{at + "Clients: \"client_index_limit\" \"11\" is out of range (1 to 10)",
                                                  at + "Start_Personnels: \"Article\" \"4\" is out of range (0 to 3)",
                                                  at + "Start_Personnels: \"Stove\" \"4\" is out of range (0 to 3)",
                                                  at + "Task_2: \"Money\" \"-1\" is out of range (0 to 1000000)",
                                                  at + "Task_2: \"Time\" \"0\" is out of range (above 0, at most 86400)",
                                                  at + "Task_3: \"Money\" \"x\" is not a whole number in range"}));
}

// A spreadsheet of rows of cell texts, the header first.
std::string Sheet(const std::vector<std::vector<std::string>>& rows) {
    std::string xml = "<Workbook><ss:Worksheet><Table>";
    for (const auto& row : rows) {
        xml += "<Row>";
        for (const auto& text : row) xml += "<Cell><Data>" + text + "</Data></Cell>";
        xml += "</Row>";
    }
    return xml + "</Table></ss:Worksheet></Workbook>";
}

TEST(FieldRangesTest, ArrivalAndOrderCellsAreCheckedInEveryMode) {
    Kivo::Test::TempDir folder;
    const std::string root = folder.Path() + "/";
    const std::vector<std::string> header = {"Level", "Cells"};
    folder.Write("data/properties/clients.xml", Sheet({header, {"1", "3", "16"}, {"2", "3", "-4", "2.5"}, {"x", "9"}}));
    folder.Write("data/properties/clients_survival.xml", Sheet({header, {"1", "3", "-"}})); // a lone sign is no number
    folder.Write("data/properties/clients_relax.xml", Sheet({header, {"1", "3", "99999999999"}}));
    folder.Write("data/properties/orders.xml",
                 Sheet({header, {"1", "1", "2RRR", "s1R", "R,sRR", "3501"}, {"2", "4", "s6R", "s13", "1,", "1ab", "s1"}}));
    folder.Write("data/properties/orders_survival.xml", Sheet({header, {"1", "RRR"}}));
    folder.Write("data/properties/orders_relax.xml", Sheet({header, {"1", "R"}}));
    const std::string clients = root + "data/properties/clients.xml", orders = root + "data/properties/orders.xml";
    EXPECT_EQ(DataGuard::ClientListProblems(root),
              (std::vector<std::string>{
                  clients + ": row 2: cell 3 \"-4\" is no arrival second of level 2 (a whole number from 0)",
                  clients + ": row 2: cell 4 \"2.5\" is no arrival second of level 2 (a whole number from 0)",
                  clients + ": row 3: cell 1 \"x\" is no level (a whole number from 1)",
                  root + "data/properties/clients_survival.xml: row 1: cell 3 \"-\" is no arrival second of level 1 "
                         "(a whole number from 0)",
                  root + "data/properties/clients_relax.xml: row 1: cell 3 \"99999999999\" is no arrival second of level 1 "
                         "(a whole number from 0)",
                  orders + ": row 2: cell 2 \"4\" is no order of level 2",
                  orders + ": row 2: cell 3 \"s6R\" is no order of level 2",
                  orders + ": row 2: cell 6 \"1ab\" is no order of level 2",
                  orders + ": row 2: cell 7 \"s1\" is no order of level 2",
              }));
}

TEST(FieldRangesTest, WholeNumbersAreDecimalIntsThatDoNotWrap) {
    const std::pair<const char*, bool> cases[] = {
        {"0", true},      {"-12", true},         {"007", true},  {"2147483647", true}, {"0002147483647", true},
        {"", false},      {"1.5", false},        {"-1.5", false}, {"+3", false},        {"2147483648", false},
        {"0x1F", false},  {"4294967296", false}, {"12a", false}, {"-", false},
    };
    for (const auto& [text, whole] : cases) EXPECT_EQ(FieldRanges::IsWholeNumber(text), whole) << '"' << text << '"';
}

} // namespace

namespace {

// A file cut between two of its elements reads without an error from the XML
// reader, the string table too: the guard names it as cut short; a whole file
// and one cut inside an element are told apart.
TEST(DataGuardFiles, AFileCutBetweenTwoElementsIsCutShort) {
    struct Case {
        const char* text;
        const char* problem; // after the path; "" none
    };
    const Case cases[] = {
        {"<Properties><String id=\"a\">A</String><String id=\"b\">B</String></Properties>", ""},
        {"<Properties><String id=\"a\">A</String>\n", ": cut short, it ends inside \"Properties\""},
        {"<Properties><String id=\"a\">A</Str", ":1: "}, // the reader's own error follows
    };
    for (const Case& c : cases) {
        Kivo::Test::TempDir folder;
        folder.Write("data/properties/default.xml", c.text);
        const std::string path = folder.Path() + "/data/properties/default.xml";
        const std::vector<std::string> problems = DataGuard::FileProblems(folder.Path() + "/");
        const auto it = std::find_if(problems.begin(), problems.end(),
                                     [&](const std::string& p) { return p.rfind(path + ":", 0) == 0 && p != path + ": missing"; });
        if (*c.problem == '\0') {
            EXPECT_EQ(it, problems.end()) << c.text << " gave " << *it;
        } else {
            ASSERT_NE(it, problems.end()) << c.text;
            EXPECT_EQ(it->rfind(path + c.problem, 0), 0u) << *it;
        }
    }
}

} // namespace
