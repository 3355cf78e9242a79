#include "game/data/IntFields.h"
#include "game/data/TXML_params.h"

#include <gtest/gtest.h>

using ParamLoading::IntFields;
using ParamLoading::kPicRect;

namespace {

Kivo::XMLElement Element(const std::string& name, std::map<std::string, std::string> attributes) {
    Kivo::XMLElement element;
    element.mType = Kivo::XMLElementType::StartTag;
    element.mSection = "Settings/InGame/Upgrade";
    element.mValue = name;
    element.mAttributes = std::move(attributes);
    return element;
}

} // namespace

TEST(IntFieldsTest, OneListingReadsTwoGroupsReportsABadNumberAndDumpsInKeyOrder) {
    const IntFields tab("Tab", "Tab", &TXML_params::Tab, kPicRect);
    const IntFields floor("Tab_floor", "Floor", &TXML_params::Tab_floor, kPicRect);
    const ParamLoading::LoaderTable table = {
        {ParamLoading::NameTest::Equals("Settings/InGame/Upgrade"), {tab.Rule(), floor.Rule()}}};
    TXML_params params;
    std::vector<std::string> problems;
    ParamLoading::ApplyToElement(table, Element("Tab", {{"pic_x", "3"}, {"pic_y", "-4"}, {"pic_wid", "9x"}}), params,
                                 &problems);
    ParamLoading::ApplyToElement(table, Element("Tab_floor", {{"pic_hei", "7"}}), params, &problems);

    EXPECT_EQ(params.Tab.pic_x, 3);
    EXPECT_EQ(params.Tab.pic_y, -4);
    EXPECT_EQ(params.Tab.pic_wid, 0); // malformed
    EXPECT_EQ(params.Tab.pic_hei, 0); // absent
    EXPECT_EQ(params.Tab_floor.pic_hei, 7);
    EXPECT_EQ(params.Tab_floor.pic_x, 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Settings/InGame/Upgrade/Tab: \"pic_wid\" \"9x\" is not a whole number");

    ParamDump dump;
    tab.Dump(params, dump);
    floor.Dump(params, dump);
    EXPECT_EQ(dump.Text(), "Tab.pic_x = 3\nTab.pic_y = -4\nTab.pic_wid = 0\nTab.pic_hei = 0\n"
                           "Floor.pic_x = 0\nFloor.pic_y = 0\nFloor.pic_wid = 0\nFloor.pic_hei = 7\n");
}
