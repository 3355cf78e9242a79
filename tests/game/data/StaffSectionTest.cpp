#include "tests/game/data/SectionCase.h"

namespace {

TEST(StaffSectionTest, Cases) {
    RunSectionCases({
        {"Costs ends at the first missing number",
         "<InGame><Staffs><Costs staff_1=\"100\" staff_2=\"200\" staff_4=\"400\"/><Costs staff_2=\"9\"/></Staffs></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Staffs.Costs.Items(), (std::vector<int>{100, 200}));
             EXPECT_EQ(p.Staffs.Costs.At(2), 0); // the hire price past the list
         }},
        {"Speed always appends four speeds and three take times",
         "<InGame><Personnel><Speed speed_bonus=\"1.5\"/><Speed speed_0=\"0.5\" food_take_time_1=\"7\" food_take_time_bonus=\"3\"/>"
         "<Additive_alpha a=\"4\"/><Food_box dx=\"1\" dy=\"2\"/><Personnel scale=\"2\"/></Personnel></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Personnel.speed.Size(), 8);
             EXPECT_EQ(p.Personnel.speed.At(0), 0.0);
             EXPECT_EQ(p.Personnel.speed.At(4), 0.5);
             EXPECT_EQ(p.Personnel.speed_bonus, 0.0); // the second element overwrote it
             ASSERT_EQ(p.Personnel.food_take_time.Size(), 6);
             EXPECT_EQ(p.Personnel.food_take_time.At(3), 7);
             EXPECT_EQ(p.Personnel.food_take_time_bonus, 3);
             EXPECT_EQ(p.Personnel.Additive_alpha, 4);
             EXPECT_EQ(p.Personnel.Food_box.dy, 2);
             EXPECT_EQ(p.Personnel.scale, 0.0); // not the element of "Settings/InGame"
         }},
        {"Personnel of the in-game section sets the delays and the scale",
         "<InGame><Personnel Article_action_delay=\"20\" Article_action_bonus_delay=\"10\" scale=\"0.75\"/>"
         "<Cashier x=\"3\" pic_hei=\"4\"/></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Personnel.Article_action_delay, 20);
             EXPECT_EQ(p.Personnel.Article_action_bonus_delay, 10);
             EXPECT_DOUBLE_EQ(p.Personnel.scale, 0.75);
             EXPECT_EQ(p.InGame.Cashier.x, 3);
             EXPECT_EQ(p.InGame.Cashier.pic_hei, 4);
         }},
        {"boxes: any name holding Box_",
         "<InGame><Staffs><Box_2 num=\"2\" buy_cost=\"0.5\"/><StaffBox_x num=\"3\"/><box_1 num=\"9\"/><NoMoney y=\"5\"/></Staffs></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Staffs.Box_num.Items(), (std::vector<int>{2, 3}));
             EXPECT_EQ(p.Staffs.Box_buy_cost.At(0), 0.5f);
             EXPECT_EQ(p.Staffs.Box.Size(), 2);
             EXPECT_EQ(p.Staffs.NoMoney.y, 5);
         }},
        {"the order of the look sections decides the look",
         "<InGame><Personnel><Female><Cursor c_x=\"2\"/></Female><Male><Cursor c_x=\"1\"/></Male>"
         "<Blonde><Cursor c_x=\"3\"/></Blonde></Personnel></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Personnel.Cursor.Size(), 3);
             EXPECT_EQ(p.Personnel.Cursor.At(0).x, 2);
             EXPECT_EQ(p.Personnel.Cursor.At(1).x, 1);
         }},
        {"Greet keeps rows and columns apart, Stand pairs them",
         "<InGame><Personnel><Male><Greet row=\"2\" col=\"5\" pic_wid=\"8\" delay=\"3\"/><Stand row=\"2\" col=\"5\" pic_x=\"1\"/>"
         "<Work2_N row=\"4\" pic_hei=\"6\" delay=\"7\"/></Male></Personnel></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Personnel.Greet.row.Items(), std::vector<int>{2});
             EXPECT_EQ(p.Personnel.Greet.col.Items(), std::vector<int>{5});
             EXPECT_TRUE(p.Personnel.Greet.grid.Empty());
             EXPECT_EQ(p.Personnel.Greet.rect.At(0).pic_wid, 8);
             EXPECT_EQ(p.Personnel.Greet.delay.At(0), 3);
             EXPECT_EQ(p.Personnel.Stand.grid.At(0), (IntPair{2, 5}));
             EXPECT_EQ(p.Personnel.Stand.rect.At(0).pic_x, 1);
             EXPECT_TRUE(p.Personnel.Work2_N.grid.Empty());
             EXPECT_EQ(p.Personnel.Work2_N.rect.At(0).pic_hei, 6);
             EXPECT_EQ(p.Personnel.Work2_N.delay.At(0), 7);
         }},
        {"walk-in grids are read column first and kept row first",
         "<InGame><Personnel><Male><InOut_stove in_col_1=\"6\" in_row_1=\"1\" out_row_3=\"4\"/>"
         "<Hand_food_S x=\"1\" sfood_y=\"2\"/></Male></Personnel></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Personnel.InOut_stove.in_1.At(0), (IntPair{1, 6}));
             EXPECT_EQ(p.Personnel.InOut_stove.out_3.At(0), (IntPair{4, 0}));
             EXPECT_EQ(p.Personnel.InOut_stove.in_2.Size(), 1);
             EXPECT_EQ(p.Personnel.Hand_food_S.At(0), (IntPair{1, 0}));
             EXPECT_EQ(p.Personnel.Hand_food_S.sfood.At(0), (IntPair{0, 2}));
         }},
    });
}

} // namespace
