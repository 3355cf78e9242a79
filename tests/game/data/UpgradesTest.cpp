#include "tests/game/data/ParamFixture.h"

#include <gtest/gtest.h>

namespace {

const char* const kUpgrades =
    "<Upgrades>\n"
    "<Stove Time_0=\"4\" Time_1=\"5\" Time_2=\"7\" Time_3=\"8.5\" Time_Bonus=\"1.255\"/>\n"
    "<FoodUpgrades Time_0=\"2.5\" Time_1=\"2\" Time_2=\"1.5\" Time_3=\"1\" Provision_1=\"6\" Time_Bonus=\"0.5\"/>\n"
    "<SingleFoodMakers Time_0=\"6\" Time_1=\"5\" Time_2=\"4\" Time_3=\"3\" Provision_1=\"9\" Time_Bonus=\"2\"/>\n"
    "<Foods>\n"
    "<Food_3 Provision_1=\"31\" Provision_2=\"32\" Provision_3=\"33\"/>\n"
    "<Food_7 Provision_1=\"71\"/>\n"
    "<Food_1 Provision_1=\"11\" Provision_3=\"13\"/>\n"
    "</Foods>\n"
    "</Upgrades>\n";

TEST(UpgradesTest, TimesBecomeTicksAndProvisionsAreKept) {
    ParamFixture f;
    f.WriteUpgrades(kUpgrades);
    ASSERT_TRUE(f.params.LoadUpgrades());
    const TXML_params& p = f.params;
    ASSERT_EQ(p.Stove_Time.Size(), 4);
    EXPECT_EQ(p.Stove_Time.At(2), 700); // the job of a stove at level 3
    EXPECT_EQ(p.Stove_Time.At(3), 0);   // a whole-number field does not take a fraction
    EXPECT_EQ(p.FoodUpgrades_Time.At(0), 250.0);
    EXPECT_EQ(p.FoodUpgrades_Time.At(2), 150.0);
    EXPECT_EQ(p.SingleFoodMakers_Time.At(0), 600);
    ASSERT_EQ(p.Time_Bonus.Size(), 3);
    EXPECT_EQ(p.Time_Bonus.At(0), 125);
    EXPECT_EQ(p.Time_Bonus.At(1), 50);
    EXPECT_EQ(p.Time_Bonus.At(2), 200);
    EXPECT_EQ(p.FoodUpgrades_Provision, 6);
    EXPECT_EQ(p.SingleFoodMakers_Provision, 9);
    ASSERT_EQ(p.Foods_Provision.Size(), 2); // Food_7 is not a food
    EXPECT_EQ(p.Foods_Provision.At(0), (std::array<int, 3>{31, 32, 33}));
    EXPECT_EQ(p.Foods_Provision.At(1), (std::array<int, 3>{11, 0, 13}));
}

TEST(UpgradesTest, SecondLoadAppendsAndTheFirstValuesStayInFront) {
    ParamFixture f;
    f.WriteUpgrades(kUpgrades);
    f.params.LoadUpgrades();
    f.params.LoadUpgrades();
    EXPECT_EQ(f.params.Stove_Time.Size(), 8);
    EXPECT_EQ(f.params.Stove_Time.At(2), 700);
    EXPECT_EQ(f.params.Time_Bonus.Size(), 6);
}

TEST(UpgradesTest, ElementsOutsideTheirSectionAreIgnored) {
    ParamFixture f;
    f.WriteUpgrades("<Stove Time_0=\"1\"/>\n<Upgrades><Extra><Stove Time_0=\"1\"/></Extra>"
                    "<Food_1 Provision_1=\"1\"/></Upgrades>\n");
    f.params.LoadUpgrades();
    EXPECT_TRUE(f.params.Stove_Time.Empty());
    EXPECT_TRUE(f.params.Foods_Provision.Empty());
}

} // namespace
