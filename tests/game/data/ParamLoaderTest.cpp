#include "game/data/ParamLoader.h"
#include "engine/platform/DebugOutput.h"
#include "game/data/TInstances.h"
#include "tests/game/data/ParamFixture.h"

#include <gtest/gtest.h>

using ParamLoading::Attributes;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace {

Kivo::XMLElement Element(const std::string& section, const std::string& name,
                         std::map<std::string, std::string> attributes = {}) {
    Kivo::XMLElement element;
    element.mType = Kivo::XMLElementType::StartTag;
    element.mSection = section;
    element.mValue = name;
    element.mAttributes = std::move(attributes);
    return element;
}

TEST(ParamLoaderTest, IntAndRealAttributesConvertOnlyWholeNumbers) {
    const Kivo::XMLElement element =
        Element("S", "E", {{"plus", "+1"}, {"space", " 1"}, {"point", "1.5"}, {"hex", "0x1F"}, {"neg", "-12"},
                           {"exp", "2.5e1"}, {"real", "-0.25"}});
    const Attributes a(element);
    EXPECT_EQ(a.Int("plus"), 0);
    EXPECT_EQ(a.Int("space"), 0);
    EXPECT_EQ(a.Int("point"), 0);
    EXPECT_EQ(a.Int("hex"), 31);
    EXPECT_EQ(a.Int("neg"), -12);
    EXPECT_EQ(a.Int("absent"), 0);
    EXPECT_EQ(a.Real("exp"), 0.0);
    EXPECT_EQ(a.Real("real"), -0.25);
    EXPECT_EQ(a.Real("absent"), 0.0);
    EXPECT_EQ(a.Text("absent"), "");
}

TEST(ParamLoaderTest, NameTestsMatchExactlyByContainmentOrByFamilyIndex) {
    EXPECT_TRUE(NameTest::Equals("Hand").Match("Hand"));
    EXPECT_FALSE(NameTest::Equals("Hand").Match("hand"));
    EXPECT_FALSE(NameTest::Equals("Settings/InGame").Match("Settings/InGame/Person"));
    EXPECT_TRUE(NameTest::Contains("Stove_").Match("Stove_Zone_1"));
    EXPECT_FALSE(NameTest::Contains("Stove_").Match("Stove"));
    EXPECT_EQ(NameTest::Family("Food_%d", 1, 6).Match("Food_3"), 3);
    EXPECT_FALSE(NameTest::Family("Food_%d", 1, 6).Match("Food_7"));
    EXPECT_FALSE(NameTest::Family("Food_%d", 1, 6).Match("Food_03"));
    // Only the text "%d" writes for an index in the range, with what follows it.
    for (const char* other : {"Food_", "Food_+3", "Food_3 ", "Food_-0", "Food_0", "Food_99999999999", "Fod_3"})
        EXPECT_FALSE(NameTest::Family("Food_%d", 1, 6).Match(other)) << other;
    EXPECT_EQ(NameTest::Family("Box_%d_top", -2, 2).Match("Box_-2_top"), -2);
    EXPECT_EQ(NameTest::Family("Box_%d_top", -2, 2).Match("Box_0_top"), 0);
    EXPECT_FALSE(NameTest::Family("Box_%d_top", -2, 2).Match("Box_1_to"));
}

TEST(ParamLoaderTest, EveryMatchingRuleSeesTheElementInTableOrder) {
    std::vector<std::string> seen;
    auto note = [&seen](const char* what) {
        return [&seen, what](TXML_params&, const Attributes& a, const MatchIndex& m) {
            seen.push_back(std::string(what) + ":" + a.Name() + ":" + std::to_string(m.section));
        };
    };
    const LoaderTable table = {
        {NameTest::Equals("S"), {{NameTest::Contains("Stove_"), note("stove")}, {NameTest::Contains("Zone_"), note("zone")}}},
        {NameTest::Family("S/B_%d", 1, 5), {{NameTest::Contains("Stove_"), note("button")}}},
        {NameTest::Contains("S"), {{NameTest::Equals("Stove_Zone_1"), note("any")}}},
    };
    TXML_params params;
    ParamLoading::ApplyToElement(table, Element("S", "Stove_Zone_1"), params);
    ParamLoading::ApplyToElement(table, Element("S/B_4", "Stove_1"), params);
    ParamLoading::ApplyToElement(table, Element("T", "Stove_1"), params);
    EXPECT_EQ(seen, (std::vector<std::string>{"stove:Stove_Zone_1:0", "zone:Stove_Zone_1:0", "any:Stove_Zone_1:0",
                                              "button:Stove_1:4"}));
}

TEST(ParamLoaderTest, MissingListEntryReadsAsZeroAndIsReportedOnce) {
    const bool enabled = Kivo::Platform::IsDebugOutputEnabled();
    Kivo::Platform::SetDebugOutputEnabled(true);
    ParamList<IntPair> list("Test_List");
    list.Append(IntPair{3, 4});
    testing::internal::CaptureStderr();
    EXPECT_EQ(list.At(0), (IntPair{3, 4}));
    EXPECT_EQ(list.At(1), IntPair{});
    EXPECT_EQ(list.At(-1), IntPair{});
    EXPECT_EQ(list.At(1), IntPair{}); // asked again: still zero, no second report
    // A list of a group is named by the group and its own part.
    const StaffAnimLists group("Test_Group");
    EXPECT_EQ(group.grid.At(2), IntPair{});
    EXPECT_EQ(group.grid.At(2), IntPair{});
    const std::string reported = testing::internal::GetCapturedStderr();
    Kivo::Platform::SetDebugOutputEnabled(enabled);
    EXPECT_EQ(reported, "parameter list Test_List has no entry 1\nparameter list Test_List has no entry -1\n"
                        "parameter list Test_Group.grid has no entry 2\n");
}

TEST(ParamLoaderTest, RecordStartsAtZeroAndRegistersItself) {
    {
        TXML_params gone;
    }
    EXPECT_EQ(TInstances::GetInstance().parameters, nullptr); // nothing left pointing at it
    TXML_params params;
    EXPECT_EQ(TInstances::GetInstance().parameters, &params);
    EXPECT_EQ(params.GameComplete.level_compl_ind, 0);
    EXPECT_EQ(params.FoodUpgrades_Provision, 0);
    EXPECT_EQ(params.levelRow.level, -2);
    EXPECT_TRUE(params.StageRanges.Empty());
}

TEST(ParamLoaderTest, MissingFilesChangeNothing) {
    ParamFixture f;
    f.params.GameComplete.level_compl_ind = 7;
    EXPECT_FALSE(f.params.LoadInGameSettings());
    EXPECT_FALSE(f.params.LoadUpgrades());
    EXPECT_FALSE(f.params.LoadGlobal());
    EXPECT_EQ(f.params.GameComplete.level_compl_ind, 7);
    EXPECT_TRUE(f.params.Stove_Time.Empty());
}

TEST(ParamLoaderTest, ParseErrorKeepsWhatCameBefore) {
    ParamFixture f;
    f.WriteSettings("<Stages>\n<GameComplete level_compl_ind=\"40\"/>\n<Stage_1 Track=\"2\"/>\n<<broken\n"
                    "<Stage_2 Track=\"3\"/>\n</Stages>\n");
    f.params.LoadInGameSettings();
    EXPECT_EQ(f.params.GameComplete.level_compl_ind, 40);
    EXPECT_EQ(f.params.Stage_Track.Size(), 1);
}

} // namespace
