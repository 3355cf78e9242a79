#include "tests/game/data/SectionCase.h"

namespace {

TEST(InterfaceSectionTest, Cases) {
    RunSectionCases({
        {"Hearts_num appends its sentinel each time",
         "<InGame><Attract><Hearts_num/><Hearts_num level_0_1=\"5\" level_4_5=\"9\" level_1=\"7\"/></Attract></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Hearts_num.Items(), (std::vector<int>{0, 0, 0, 0, 0, 999999, 5, 0, 0, 0, 9, 999999}));
         }},
        {"Clients_enter_delay reads level_0 to level_5 only",
         "<InGame><Attract><Clients_enter_delay level_0=\"1\" level_5=\"6\" level_6=\"7\" level_0_1=\"9\"/></Attract></InGame>",
         [](const TXML_params& p) { EXPECT_EQ(p.Clients_enter_delay.Items(), (std::vector<int>{1, 0, 0, 0, 0, 6})); }},
        {"only the Timer under UI counts; time_color keeps its gaps",
         "<InGame><Timer curr_time_x=\"9\"/><UI x=\"1\" hei=\"2\"><Timer curr_time_x=\"3\" time_color_r=\"10\" time_color_b=\"30\"/>"
         "<Stove_bttn x=\"4\" delay=\"5\"/><Menu_button y=\"6\"/><Texts Time_x=\"7\" time_y=\"9\"/></UI></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.UI.x, 1);
             EXPECT_EQ(p.UI.hei, 2);
             EXPECT_EQ(p.Timer.curr_time_x, 3);
             EXPECT_EQ(p.Timer.time_color.Items(), (std::vector<int>{10, 0, 30}));
             EXPECT_EQ(p.Stove_bttn.x, 4);
             EXPECT_EQ(p.Stove_bttn.delay, 5);
             EXPECT_EQ(p.Menu_button.y, 6);
             EXPECT_EQ(p.Texts.Time_x, 7);
             EXPECT_EQ(p.Texts.Time_y, 0);
         }},
        {"zones need the underscore and go in file order",
         "<InGame><UI><Zones><Zone_2 x=\"1\" id=\"7\"/><HintZone_1 x=\"2\"/><Zone3 x=\"9\"/></Zones>"
         "<Task_ui x=\"5\"><Task_1 x=\"1\" text_y=\"2\" check_x=\"3\"/><Task2 x=\"9\"/></Task_ui></UI></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Zones.Size(), 2);
             EXPECT_EQ(p.Zones.At(0).id, 7);
             EXPECT_EQ(p.Zones.At(1).x, 2);
             EXPECT_EQ(p.Task_ui.x, 5);
             ASSERT_EQ(p.TaskUi_xy.Size(), 1);
             EXPECT_EQ(p.TaskUi_text_xy.At(0).y, 2);
             EXPECT_EQ(p.TaskUi_check_xy.At(0).x, 3);
         }},
        {"money lists read interleaved, three each; stars five",
         "<InGame><Attract scale_pic_wid=\"120\"><FullSmilesIsCollected surv_money_0=\"9\" surv_money_1=\"1\" relax_money_3=\"3\""
         " surv_money_4=\"9\" surv_start_smile=\"4\" relax_money=\"5\"/><Stars x1=\"1\" y3=\"3\"/></Attract>"
         "<Win_process delay=\"6\" Start_Y=\"7\"/><Cursor_mode delay=\"8\"/></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.FullSmilesIsCollected.surv_money_levels.Items(), (std::vector<int>{1, 0, 0}));
             EXPECT_EQ(p.FullSmilesIsCollected.relax_money_levels.Items(), (std::vector<int>{0, 0, 3}));
             EXPECT_EQ(p.FullSmilesIsCollected.surv_start_smile, 4);
             EXPECT_EQ(p.FullSmilesIsCollected.relax_money, 5);
             ASSERT_EQ(p.Attract_Stars.Size(), 5);
             EXPECT_EQ(p.Attract_Stars.At(2), (IntPair{0, 3}));
             EXPECT_EQ(p.Attract.scale_pic_wid, 120);
             EXPECT_EQ(p.Win_process.Start_Y, 7);
             EXPECT_EQ(p.Cursor_mode.delay, 8);
         }},
    });
}

TEST(WindowsSectionTest, Cases) {
    RunSectionCases({
        {"price keys: Article index 0 only, Staff 1 to 3, two FoodUpg give eight",
         "<InGame><Upgrade><Article cost_1=\"5\"/><Staff cost_0=\"9\" cost_1=\"1\" cost_3=\"3\"/>"
         "<FoodUpg cost_0=\"1\" cost_3=\"4\"/><FoodUpg cost_0=\"5\"/><Tab pic_wid=\"6\"/>"
         "<Buy_window ok_x=\"7\"/></Upgrade></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Upgrade.Article.Items(), std::vector<int>{0});
             EXPECT_EQ(p.Upgrade.Staff.Items(), (std::vector<int>{1, 0, 3}));
             EXPECT_EQ(p.Upgrade.FoodUpg.Items(), (std::vector<int>{1, 0, 0, 4, 5, 0, 0, 0}));
             EXPECT_EQ(p.Tab.pic_wid, 6);
             EXPECT_EQ(p.Buy_window.ok_x, 7);
         }},
        {"purchase window layouts",
         "<InGame><Upgrade><Buy_window><Text_Effects x_1=\"1\" y_2_2=\"3\"/><Money_ico x_2=\"4\"/>"
         "<Text_Rect wid_2=\"5\"/></Buy_window></Upgrade></InGame>",
         [](const TXML_params& p) {
             ASSERT_EQ(p.Text_Effects.Size(), 3);
             EXPECT_EQ(p.Text_Effects.At(2), (IntPair{0, 3}));
             EXPECT_EQ(p.Money_ico.At(1).x, 4);
             EXPECT_EQ(p.Text_Rect.At(1).mWidth, 5);
             EXPECT_EQ(p.Buy_window.x, 0);
         }},
        {"task rows go to their own screen's lists; Title and Title_text each in their section",
         "<InGame><Tasks><Random_OrderGetFromTask_Probability value=\"30\"/><Tablo bttn_x=\"2\"/>"
         "<Task_dialog><Title x=\"9\"/><Title_text x=\"1\"/><MyTask_1 x=\"2\" check_y=\"3\" text_hei=\"4\"/></Task_dialog>"
         "<Statistic><Title_text x=\"9\"/><Title num_c_x=\"5\"/><Task_1 num_x=\"6\" text_wid=\"7\"/><Task1/>"
         "<Gold brand_y=\"8\"/><BestTime value_x=\"9\"/></Statistic></Tasks></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Random_OrderGetFromTask_Probability.value, 30);
             EXPECT_EQ(p.Tablo.bttn_x, 2);
             EXPECT_EQ(p.Title_text.x, 1);
             ASSERT_EQ(p.TaskDialog_xy.Size(), 1);
             EXPECT_EQ(p.TaskDialog_check.At(0).y, 3);
             EXPECT_EQ(p.TaskDialog_text_rect.At(0).mHeight, 4);
             EXPECT_EQ(p.Stat_Title.num_c_x, 5);
             ASSERT_EQ(p.StatTask_xy.Size(), 1);
             EXPECT_EQ(p.StatTask_num.At(0).x, 6);
             EXPECT_EQ(p.StatTask_text_rect.At(0).mWidth, 7);
             EXPECT_EQ(p.Stat_Gold.brand_y, 8);
             EXPECT_EQ(p.Stat_BestTime.value_x, 9);
         }},
    });
}

} // namespace
