#include "tests/game/data/SectionCase.h"

namespace {

TEST(TablesSectionTest, Cases) {
    RunSectionCases({
        {"table zones append to the tables too",
         "<InGame><Tables><Table_1 x=\"1\" delay=\"5\"/><Table_2 x=\"2\"/><Table_Zone_1 x=\"11\"/><Table_Zone_2 x=\"12\"/>"
         "</Tables></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Tables.Table.Size(), 4);
             EXPECT_EQ(p.Tables.Table.At(1).x, 2);
             EXPECT_EQ(p.Tables.Table.At(3).x, 12);
             EXPECT_EQ(p.Tables.Table.delay.Items(), (std::vector<int>{5, 0, 0, 0}));
             ASSERT_EQ(p.Tables.Table_Zone.Size(), 2);
             EXPECT_EQ(p.Tables.Table_Zone.At(0).x, 11);
         }},
        {"Places keys have no underscore",
         "<InGame><Tables><Places x1=\"3\" y1=\"4\"/><Places x_1=\"9\"/></Tables></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Tables.Places.Size(), 6);
             EXPECT_EQ(p.Tables.Places.At(0), (IntPair{3, 4}));
             EXPECT_EQ(p.Tables.Places.At(1), IntPair{});
             EXPECT_EQ(p.Tables.Places.At(3), IntPair{});
         }},
        {"table scalars",
         "<InGame><Tables><Smiles down_smile=\"1\" delta_time=\"2\"/><Scale x=\"3\"/><Foods c_y=\"4\"/><Cost cost=\"5\"/>"
         "<Tips value=\"6\" value_upg_3=\"7\" value_clown=\"8\"/><MiniBonus create_percent=\"9\"/></Tables></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Tables.Smiles.delta_time, 2);
             EXPECT_EQ(p.Tables.Scale.x, 3);
             EXPECT_EQ(p.Tables.Foods.c_y, 4);
             EXPECT_EQ(p.Tables.Cost, 5);
             EXPECT_EQ(p.Tables.Tips.value, 6);
             EXPECT_EQ(p.Tables.Tips.value_upg_3, 7);
             EXPECT_EQ(p.Tables.Tips.value_clown, 8);
             EXPECT_EQ(p.Tables.MiniBonus.create_percent, 9);
         }},
        {"chairs",
         "<InGame><Chairs><Chair_1 x1=\"1\" y2=\"2\" pic_wid=\"3\"/></Chairs></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Chairs.Chair_1.At(0).x, 1);
             EXPECT_EQ(p.Chairs.Chair_2.At(0).y, 2);
             EXPECT_EQ(p.Chairs.rect.At(0).mWidth, 3);
         }},
        {"ComeLevels ends at the first gap; two windows append six points",
         "<InGame><Interier><ComeLevels upg_1=\"2\" upg_2=\"5\" upg_5=\"7\"/>"
         "<UpgradeWindow window_x=\"1\" upg_1_x=\"2\" upg_3_y=\"3\"/><UpgradeWindow window_x=\"4\"/></Interier></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Interier.ComeLevels.Items(), (std::vector<int>{2, 5}));
             ASSERT_EQ(p.Interier.UpgradeWindow.upg.Size(), 6);
             EXPECT_EQ(p.Interier.UpgradeWindow.upg.At(0).x, 2);
             EXPECT_EQ(p.Interier.UpgradeWindow.upg.At(2).y, 3);
             EXPECT_EQ(p.Interier.UpgradeWindow.window.x, 4);
         }},
        {"interior buttons in file order, whatever their names",
         "<InGame><Interier num=\"9\"/><Interier><Wall bttn_x=\"1\"/><Unique x=\"5\" bttn_x=\"2\"/>"
         "<Street bttn_x=\"3\" outside_front_y=\"6\"/><Floor bttn_x=\"4\"/><Upgrade text_pic_wid=\"7\"/>"
         "<Upgrade_cost value_c_y=\"8\"/></Interier><Interier num=\"4\" max_pers=\"30\"/></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Interier.bttn.Size(), 4);
             EXPECT_EQ(p.Interier.bttn.At(0).x, 1);
             EXPECT_EQ(p.Interier.bttn.At(1).x, 2);
             EXPECT_EQ(p.Interier.bttn.At(3).x, 4);
             EXPECT_EQ(p.Interier.Unique.x, 5);
             EXPECT_EQ(p.Interier.Street.outside_front.outside_front_y, 6);
             EXPECT_EQ(p.Interier.Upgrade.text_pic.mWidth, 7);
             EXPECT_EQ(p.Interier.Upgrade_cost.value_c_y, 8);
             EXPECT_EQ(p.Interier.num, 4);
             EXPECT_EQ(p.Interier.max_pers, 30);
         }},
        {"interior table grids turn 0 into 1; priority is not read",
         "<InGame><InterierTable><Table_1 num_rows=\"0\" priority=\"5\" x=\"3\" img_path=\"plant\"/>"
         "<Table_2 num_rows=\"2\" num_cols=\"-2\"/></InterierTable></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.InterierTable.grid.At(0), (IntPair{1, 1}));
             EXPECT_EQ(p.InterierTable.grid.At(1), (IntPair{2, -2}));
             EXPECT_EQ(p.InterierTable.Table.At(0).priority, 0);
             EXPECT_EQ(p.InterierTable.Table.At(0).x, 3);
             EXPECT_EQ(p.InterierTable.img_path.Items(), (std::vector<std::string>{"plant", ""}));
         }},
        {"the client switches only directly under the root",
         "<Clients rand=\"-10\" voices_num=\"3\"/><InGame><Clients rand=\"5\"/><Barrier x=\"1\"/><Recycler x=\"2\" pic_hei=\"3\"/></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Settings.Clients.rand, -10);
             EXPECT_EQ(p.Settings.Clients.voices_num, 3);
             EXPECT_EQ(p.InGame.Barrier.x, 1);
             EXPECT_EQ(p.InGame.Recycler.pic_hei, 3);
         }},
    });
}

} // namespace
