#include "tests/game/data/SectionCase.h"

namespace {

TEST(ClientsSectionTest, Cases) {
    RunSectionCases({
        {"two Smiles give ten points; a missing key is 0",
         "<InGame><Clients><Smiles x1=\"1\" y1=\"2\" x3=\"5\"/><Smiles x1=\"9\"/><Num Num=\"10\"/></Clients></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Smiles.Size(), 10);
             EXPECT_EQ(p.Smiles.At(0), (IntPair{1, 2}));
             EXPECT_EQ(p.Smiles.At(2), (IntPair{5, 0}));
             EXPECT_EQ(p.Smiles.At(5).x, 9);
             EXPECT_EQ(p.Clients.Num, 10);
         }},
        {"bonus times in ticks, the clown's as read",
         "<InGame><Bonus><Personnel_speed row=\"2\" col=\"3\" recovery_time=\"30\" action_time=\"2.5\"/>"
         "<Music_upg action_time=\"4\"/><Clown delta_time_min=\"5\" delta_time_max=\"6\"/>"
         "<Sauce x=\"1\" pic_hei=\"2\" foundation_y=\"3\" table_dx=\"4\" table_dy=\"5\"/></Bonus>"
         "<Tax><Tax2 time=\"7\" money=\"8\"/></Tax></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Personnel_speed.recovery_time, 3000);
             EXPECT_EQ(p.Personnel_speed.action_time, 0);
             EXPECT_EQ(p.Personnel_speed.col, 3);
             EXPECT_EQ(p.Music_upg.action_time, 400);
             EXPECT_EQ(p.Clown.delta_time_min, 5);
             EXPECT_EQ(p.Sauce.priority, 0);
             EXPECT_EQ(p.Sauce.pic_hei, 2);
             EXPECT_EQ(p.Sauce.table_dy, 5);
             EXPECT_EQ(p.Sauce.personal_male_x, 0);
             EXPECT_EQ(p.Tax2.money, 8);
         }},
        {"passer kinds in file order, all fields",
         "<InGame><Passers><Passer_5 auto=\"1\" img_r=\"r\" img_l=\"l\" cols=\"4\" rows=\"2\" anim_delay=\"3\" scale=\"0.5\""
         " stages=\"12\" freeze_time_a=\"100\" freeze_time_b=\"200\" move_speed=\"1.5\" pic_x_r=\"1\" pic_hei_l=\"9\""
         " wheel1_x_r=\"2\" wheel2_y_l=\"3\" wheel_pic_wid=\"7\"/><Passer_1 stages=\"2,3\"/><Passer_12/>"
         "<Deeper><Passer_2/></Deeper></Passers></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Passers.Size(), 3);
             const PasserKind& k = p.Passers.At(0);
             EXPECT_EQ(k.auto_, 1);
             EXPECT_EQ(k.images.Items(), (std::vector<std::string>{"r", "l", ""}));
             EXPECT_EQ(k.cols, 4);
             EXPECT_EQ(k.rows, 2);
             EXPECT_EQ(k.anim_delay, 3);
             EXPECT_EQ(k.scale, 0.5);
             EXPECT_EQ(k.stages, "12");
             EXPECT_EQ(k.freeze_time_a, 100);
             EXPECT_EQ(k.freeze_time_b, 200);
             EXPECT_EQ(k.move_speed, 1.5);
             EXPECT_EQ(k.pic.At(0).mX, 1);
             EXPECT_EQ(k.pic.At(1).mHeight, 9);
             EXPECT_EQ(k.wheel1.At(0).x, 2);
             EXPECT_EQ(k.wheel2.At(1).y, 3);
             EXPECT_EQ(k.wheel_pic.mWidth, 7);
             EXPECT_EQ(p.Passers.At(1).stages, "2,3");
         }},
    });
}

} // namespace
