#include "tests/game/data/SectionCase.h"

namespace {

TEST(StovesSectionTest, Cases) {
    RunSectionCases({
        {"a stove zone appends to the zones, the stoves and their items",
         "<InGame><Stoves><Stove_1 x=\"1\" item_x=\"5\" personal_Blonde_x=\"3\"/><Stove_Zone_1 x=\"2\" item_x=\"9\"/></Stoves></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Stoves.Stove.Size(), 2);
             EXPECT_EQ(p.Stoves.Stove.At(0).personal_Blonde_x, 3);
             EXPECT_EQ(p.Stoves.Stove.At(1).personal_Blonde_x, 0);
             ASSERT_EQ(p.Stove_item.Size(), 2);
             EXPECT_EQ(p.Stove_item.At(0).x, 5);
             EXPECT_EQ(p.Stove_item.At(1).x, 9);
             ASSERT_EQ(p.Stove_Zone.Size(), 1);
             EXPECT_EQ(p.Stove_Zone.At(0).x, 2);
         }},
        {"Food sets the burger limit and appends three spots",
         "<InGame><Stoves><Food Num=\"4\"/><Icon x=\"1\"/><Tick y=\"2\"/><Scale dx=\"3\"/><Pyro dy=\"4\"/>"
         "<Upgrade_cost value_c_x=\"5\"/><Device_1 Male_rows=\"6\"/></Stoves></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Stoves.Food_Num, 4);
             ASSERT_EQ(p.Stoves.Food.Size(), 3);
             EXPECT_EQ(p.Stoves.Food.At(1), IntPair{});
             EXPECT_EQ(p.Stoves.Icon.x, 1);
             EXPECT_EQ(p.Stoves.Tick.y, 2);
             EXPECT_EQ(p.Stoves.Scale.dx, 3);
             EXPECT_EQ(p.Stoves.Pyro.dy, 4);
             EXPECT_EQ(p.Stoves.Upgrade_cost.value_c_x, 5);
             EXPECT_EQ(p.Stoves.Device.At(0).rows.At(0), 6);
         }},
        {"box costs take a fraction but no exponent",
         "<InGame><Provisions><Box_1 buy_cost=\"0.25\" num=\"3\" cost_x=\"1\" num_y=\"2\"/><Box_2 buy_cost=\"1.5e2\"/>"
         "<Provision_1 x=\"7\"/><NoMoney x=\"8\"/><Twink delta_alpha=\"51\" dtime=\"2\" num=\"3\"/></Provisions></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Box_buy_cost.Size(), 2);
             EXPECT_EQ(p.Box_buy_cost.At(0), 0.25f);
             EXPECT_EQ(p.Box_buy_cost.At(1), 0.0f);
             EXPECT_EQ(p.Box_num.At(0), 3);
             EXPECT_EQ(p.Box_cost.At(0).x, 1);
             EXPECT_EQ(p.Box_num_pos.At(0).y, 2);
             EXPECT_EQ(p.Box.Size(), 2);
             EXPECT_EQ(p.Provision.At(0).x, 7);
             EXPECT_EQ(p.NoMoney.x, 8);
             EXPECT_EQ(p.Twink.delta_alpha, 51);
             EXPECT_EQ(p.Twink.dtime, 2);
             EXPECT_EQ(p.Twink.num, 3);
         }},
        {"CTable takes the first seven fields only",
         "<InGame><CenterTable><CTable x=\"1\" pic_hei=\"7\" personal_male_x=\"9\"/><Food c_x=\"2\" c_y=\"3\"/></CenterTable></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.CTable.x, 1);
             EXPECT_EQ(p.CTable.pic_hei, 7);
             EXPECT_EQ(p.CTable.personal_male_x, 0);
             EXPECT_EQ(p.CenterTable.Food.c_y, 3);
         }},
        {"drinks tables need the underscore",
         "<InGame><DrinksTable><DrinksTable x=\"9\"/><DrinksTable_1 x=\"1\" cost=\"5\" personal_y=\"6\"/></DrinksTable></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.DrinksTable.Size(), 1);
             EXPECT_EQ(p.DrinksTable.At(0).x, 1);
             EXPECT_EQ(p.DrinksTable_cost.At(0), 5);
             EXPECT_EQ(p.DrinksTable_personal.At(0).y, 6);
         }},
    });
}

} // namespace
