#include "tests/game/data/SectionCase.h"

namespace {

std::string Buttons(int section, const std::string& body) {
    const std::string name = "SimpleFoodMaker_buttons_" + std::to_string(section);
    return "<" + name + ">" + body + "</" + name + ">";
}

std::string Button(int n, int x) {
    return "<Button_" + std::to_string(n) + " x=\"" + std::to_string(x) + "\" pic_wid=\"" + std::to_string(x) + "\"/>";
}

std::string Makers(const std::string& body) { return "<InGame><SimpleFoodMakers>" + body + "</SimpleFoodMakers></InGame>"; }

std::vector<int> Xs(const ParamList<IntPair>& list) {
    std::vector<int> xs;
    for (const IntPair& p : list.Items()) xs.push_back(p.x);
    return xs;
}

TEST(FoodMachinesSectionTest, Cases) {
    RunSectionCases({
        {"groups go in the order of their Button_3, not of the section numbers",
         Makers(Buttons(2, Button(1, 21) + Button(2, 22) + Button(3, 23)) + Buttons(1, Button(1, 11) + Button(2, 12) + Button(3, 13))),
         [](const TXML_params& p) {
             ASSERT_EQ(p.SimpleFoodMaker_buttons_pos.Size(), 2);
             EXPECT_EQ(Xs(p.SimpleFoodMaker_buttons_pos.At(0)), (std::vector<int>{21, 22, 23}));
             EXPECT_EQ(Xs(p.SimpleFoodMaker_buttons_pos.At(1)), (std::vector<int>{11, 12, 13}));
             EXPECT_EQ(p.SimpleFoodMaker_buttons_rect.At(1).At(2).mWidth, 13);
         }},
        {"without Button_1 a group starts with what the previous group left",
         Makers(Buttons(1, Button(1, 11) + Button(2, 12) + Button(3, 13)) + Buttons(2, Button(2, 22) + Button(3, 23))),
         [](const TXML_params& p) {
             EXPECT_EQ(Xs(p.SimpleFoodMaker_buttons_pos.At(1)), (std::vector<int>{11, 12, 13, 22, 23}));
         }},
        {"a second Button_3 commits a second, longer group",
         Makers(Buttons(1, Button(1, 1) + Button(2, 2) + Button(3, 3) + Button(3, 4))),
         [](const TXML_params& p) {
             ASSERT_EQ(p.SimpleFoodMaker_buttons_pos.Size(), 2);
             EXPECT_EQ(Xs(p.SimpleFoodMaker_buttons_pos.At(1)), (std::vector<int>{1, 2, 3, 4}));
         }},
        {"section 6 and Button_4 are ignored; no Button_3 commits nothing",
         Makers(Buttons(6, Button(1, 1) + Button(2, 2) + Button(3, 3)) + Buttons(3, Button(1, 1) + Button(4, 4) + Button(2, 2))),
         [](const TXML_params& p) {
             EXPECT_TRUE(p.SimpleFoodMaker_buttons_pos.Empty());
             EXPECT_EQ(Xs(p.SimpleFoodMaker_buttons_scratch_pos), (std::vector<int>{1, 2}));
         }},
        {"side-dish prices count their keys from 0",
         "<InGame><Foods><Simple_Food_1 cost_1=\"10\" cost_2=\"20\" cost_3=\"30\" cost_4=\"40\" pyro_time=\"-5\"/></Foods></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Simple_Food_cost.Size(), 1);
             EXPECT_EQ(p.Simple_Food_cost.At(0).Items(), (std::vector<int>{0, 10, 20, 30}));
             EXPECT_EQ(p.Food_pyro_time.At(0), -5);
         }},
        {"burger and side-item effects share one list in file order",
         "<InGame><Foods><FoodCost_1 meat_cost=\"5\" pyro_dx=\"1\"/><FoodCost_2/><FoodCost_3/>"
         "<Simple_Food_1 pyro_dx=\"4\"/><Upgrade_1 upg_cost=\"3\"/><Sauce_cost inc_cost=\"2\"/></Foods></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.FoodCost_meat_cost.At(0), 5);
             ASSERT_EQ(p.Food_pyro.Size(), 4);
             EXPECT_EQ(p.Food_pyro.At(3).x, 4); // side item of kind 0 at 3 + 0
             EXPECT_EQ(p.Upgrade_upg_cost.At(0), 3);
             EXPECT_EQ(p.Sauce_cost, 2);
         }},
        {"Food_1_2 is a hit rectangle of list 1; Food_1 is none",
         Makers("<Food_1_2 pic_x=\"1\" pic_hei=\"4\"/><Food_1 pic_x=\"9\"/><Food_5_1 pic_y=\"2\"/>"),
         [](const TXML_params& p) {
             ASSERT_EQ(p.Food_1_.Size(), 1);
             EXPECT_EQ(p.Food_1_.At(0).mHeight, 4);
             EXPECT_EQ(p.Food_5_.At(0).mY, 2);
             EXPECT_TRUE(p.Food_2_.Empty());
         }},
        {"reals: Anim speed as a float, FlyFood in double precision",
         "<InGame><Foods><Anim dtime=\"3\" speed=\"2.5\"/><FlyFood dY=\"1.5\" dY_limit=\"20\" vel_min=\"0.5\" vel_max=\"0.1\" len=\"2\"/>"
         "<Foods_xy x1=\"1\" y6=\"6\"/><Food_dY dY=\"7\"/><Cursor c_x=\"3\"/><Additive_alpha a=\"9\"/></Foods></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Anim.speed, 2.5f);
             EXPECT_EQ(p.Anim.dtime, 3);
             EXPECT_EQ(p.FlyFood.vel_min, 0.5);
             EXPECT_EQ(p.FlyFood.vel_max, 0.1);
             EXPECT_EQ(p.FlyFood.dY_limit, 20);
             ASSERT_EQ(p.Foods_xy.Size(), 6);
             EXPECT_EQ(p.Foods_xy.At(5).y, 6);
             EXPECT_EQ(p.Food_dY, 7);
             EXPECT_EQ(p.Cursor.c_x, 3);
             EXPECT_EQ(p.Additive_alpha, 9);
         }},
        {"the two Food elements read different keys",
         "<InGame><FoodsUpgrades><Food c_x=\"1\" c_y=\"2\" c_x_1=\"9\"/></FoodsUpgrades></InGame>" +
             Makers("<Food c_x=\"9\" c_x_1=\"3\" c_y_3=\"4\"/>"),
         [](const TXML_params& p) {
             EXPECT_EQ(p.FoodsUpgrades.Food.c_x, 1);
             EXPECT_EQ(p.FoodsUpgrades.Food.c_y, 2);
             ASSERT_EQ(p.SimpleFoodMakers.Food.Size(), 3);
             EXPECT_EQ(p.SimpleFoodMakers.Food.At(0).x, 3);
             EXPECT_EQ(p.SimpleFoodMakers.Food.At(2).y, 4);
         }},
        {"machines, zones and staff animations",
         "<InGame><FoodsUpgrades><FoodsUpgrade_1 x=\"1\"/><FoodsUpgradeZone_1 x=\"2\"/>"
         "<Device_1 Male_dx=\"1\" FeMale_dx=\"2\" Blonde_dx=\"3\" Blonde_cycle_frame=\"9\"/>"
         "<Upgrade_cost bttn_y=\"4\"/><Scale dx=\"5\"/><Pyro dy=\"6\"/></FoodsUpgrades></InGame>" +
             Makers("<SimpleFoodMaker_1 x=\"3\"/><SimpleFoodMakerZone_1 x=\"4\"/><Scale dx_3=\"7\"/><Pyro dx=\"8\"/>"),
         [](const TXML_params& p) {
             EXPECT_EQ(p.FoodsUpgrade.Size(), 1); // the zone's name does not hold "FoodsUpgrade_"
             EXPECT_EQ(p.FoodsUpgradeZone.At(0).x, 2);
             EXPECT_EQ(p.FoodsUpgrades.Device.At(0).dx.Items(), (std::vector<int>{1, 2, 3}));
             EXPECT_EQ(p.FoodsUpgrades.Device.At(0).cycleFrame.At(2), 9);
             EXPECT_EQ(p.FoodsUpgrades.Upgrade_cost.bttn_y, 4);
             EXPECT_EQ(p.FoodsUpgrades.Scale.dx, 5);
             EXPECT_EQ(p.FoodsUpgrades.Pyro.dy, 6);
             EXPECT_EQ(p.SimpleFoodMaker.Size(), 1);
             EXPECT_EQ(p.SimpleFoodMakerZone.At(0).x, 4);
             EXPECT_EQ(p.SimpleFoodMakers.Scale.At(2).x, 7);
             EXPECT_EQ(p.SimpleFoodMakers.Pyro.dx, 8);
         }},
    });
}

} // namespace
