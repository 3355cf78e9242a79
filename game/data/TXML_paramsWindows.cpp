// Upgrade prices, upgrade tabs and the purchase window, task rules, the task
// dialog and the statistic screen.
#include "game/data/TXML_params.h"

using ParamLoading::Attributes;
using ParamLoading::ElementRule;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace ParamSections {

namespace {

using P = TXML_params;
using A = Attributes;
using M = MatchIndex;
using PriceList = ParamList<int> decltype(TXML_params::Upgrade)::*;

// "cost_%d" for first..last; the staff prices count from 1, the others from 0.
ElementRule Prices(const char* name, PriceList member, int first, int last) {
    return {NameTest::Equals(name), [member, first, last](P& p, const A& a, const M&) {
                for (int i = first; i <= last; ++i) (p.Upgrade.*member).Append(a.Int("cost_%d", i));
            }};
}

Kivo::Rect RectOf(const A& a, const char* x, const char* y, const char* wid, const char* hei) {
    return Kivo::Rect(a.Int(x), a.Int(y), a.Int(wid), a.Int(hei));
}

using U = decltype(TXML_params::Upgrade);

} // namespace

const LoaderTable& Windows() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/Upgrade"),
         {
             Prices("Article", &U::Article, 0, 0),
             Prices("FoodUpg", &U::FoodUpg, 0, 3),
             Prices("FoodFinalUpg", &U::FoodFinalUpg, 0, 3),
             Prices("SingleFoodMakers", &U::SingleFoodMakers, 0, 3),
             Prices("Stove", &U::Stove, 0, 3),
             Prices("Staff", &U::Staff, 1, 3),
             {NameTest::Equals("Tab"),
              [](P& p, const A& a, const M&) {
                  p.Tab.pic_x = a.Int("pic_x");
                  p.Tab.pic_y = a.Int("pic_y");
                  p.Tab.pic_wid = a.Int("pic_wid");
                  p.Tab.pic_hei = a.Int("pic_hei");
              }},
             {NameTest::Equals("Tab_floor"),
              [](P& p, const A& a, const M&) {
                  p.Tab_floor.pic_x = a.Int("pic_x");
                  p.Tab_floor.pic_y = a.Int("pic_y");
                  p.Tab_floor.pic_wid = a.Int("pic_wid");
                  p.Tab_floor.pic_hei = a.Int("pic_hei");
              }},
             {NameTest::Equals("Tab_staff"),
              [](P& p, const A& a, const M&) {
                  p.Tab_staff.pic_x = a.Int("pic_x");
                  p.Tab_staff.pic_y = a.Int("pic_y");
                  p.Tab_staff.pic_wid = a.Int("pic_wid");
                  p.Tab_staff.pic_hei = a.Int("pic_hei");
              }},
             {NameTest::Equals("Tab_walls"),
              [](P& p, const A& a, const M&) {
                  p.Tab_walls.pic_x = a.Int("pic_x");
                  p.Tab_walls.pic_y = a.Int("pic_y");
                  p.Tab_walls.pic_wid = a.Int("pic_wid");
                  p.Tab_walls.pic_hei = a.Int("pic_hei");
              }},
             {NameTest::Equals("Buy_window"),
              [](P& p, const A& a, const M&) {
                  p.Buy_window.x = a.Int("x");
                  p.Buy_window.y = a.Int("y");
                  p.Buy_window.ok_x = a.Int("ok_x");
                  p.Buy_window.ok_y = a.Int("ok_y");
                  p.Buy_window.cancel_x = a.Int("cancel_x");
                  p.Buy_window.cancel_y = a.Int("cancel_y");
              }},
         }},
        {NameTest::Equals("Settings/InGame/Upgrade/Buy_window"),
         {
             {NameTest::Equals("Money_ico"),
              [](P& p, const A& a, const M&) {
                  p.Money_ico.Append(a.Pair("x_1", "y_1"));
                  p.Money_ico.Append(a.Pair("x_2", "y_2"));
              }},
             {NameTest::Equals("Upg_cost"),
              [](P& p, const A& a, const M&) {
                  p.Upg_cost.Append(a.Pair("x_1", "y_1"));
                  p.Upg_cost.Append(a.Pair("x_2", "y_2"));
              }},
             {NameTest::Equals("Text_Effects"),
              [](P& p, const A& a, const M&) {
                  p.Text_Effects.Append(a.Pair("x_1", "y_1"));
                  p.Text_Effects.Append(a.Pair("x_2_1", "y_2_1"));
                  p.Text_Effects.Append(a.Pair("x_2_2", "y_2_2"));
              }},
             {NameTest::Equals("Text_Rect"),
              [](P& p, const A& a, const M&) {
                  p.Text_Rect.Append(RectOf(a, "x_1", "y_1", "wid_1", "hei_1"));
                  p.Text_Rect.Append(RectOf(a, "x_2", "y_2", "wid_2", "hei_2"));
              }},
         }},
        {NameTest::Equals("Settings/InGame/Tasks"),
         {
             {NameTest::Equals("Random_OrderGetFromTask_Probability"), [](P& p, const A& a, const M&) { p.Random_OrderGetFromTask_Probability.value = a.Int("value"); }},
             {NameTest::Equals("Tablo"),
              [](P& p, const A& a, const M&) {
                  p.Tablo.bttn_x = a.Int("bttn_x");
                  p.Tablo.bttn_y = a.Int("bttn_y");
              }},
             {NameTest::Equals("LastTaskParticle"),
              [](P& p, const A& a, const M&) {
                  p.LastTaskParticle.x_up = a.Int("x_up");
                  p.LastTaskParticle.y_up = a.Int("y_up");
                  p.LastTaskParticle.x_vert = a.Int("x_vert");
                  p.LastTaskParticle.y_vert = a.Int("y_vert");
                  p.LastTaskParticle.x_down = a.Int("x_down");
                  p.LastTaskParticle.y_down = a.Int("y_down");
              }},
         }},
        {NameTest::Equals("Settings/InGame/Tasks/Task_dialog"),
         {
             {NameTest::Equals("Title_text"),
              [](P& p, const A& a, const M&) {
                  p.Title_text.x = a.Int("x");
                  p.Title_text.y = a.Int("y");
              }},
             {NameTest::Contains("Task_"),
              [](P& p, const A& a, const M&) {
                  p.TaskDialog_xy.Append(a.Pair("x", "y"));
                  p.TaskDialog_curr_num_c.Append(a.Pair("curr_num_c_x", "curr_num_c_y"));
                  p.TaskDialog_num_c.Append(a.Pair("num_c_x", "num_c_y"));
                  p.TaskDialog_check.Append(a.Pair("check_x", "check_y"));
                  p.TaskDialog_text_rect.Append(RectOf(a, "text_x", "text_y", "text_wid", "text_hei"));
              }},
         }},
        {NameTest::Equals("Settings/InGame/Tasks/Statistic"),
         {
             {NameTest::Contains("Task_"),
              [](P& p, const A& a, const M&) {
                  p.StatTask_xy.Append(a.Pair("x", "y"));
                  p.StatTask_num.Append(a.Pair("num_x", "num_y"));
                  p.StatTask_text_rect.Append(RectOf(a, "text_x", "text_y", "text_wid", "text_hei"));
              }},
             {NameTest::Equals("Title"),
              [](P& p, const A& a, const M&) {
                  p.Stat_Title.text_x = a.Int("text_x");
                  p.Stat_Title.text_y = a.Int("text_y");
                  p.Stat_Title.task_text_x = a.Int("task_text_x");
                  p.Stat_Title.task_text_y = a.Int("task_text_y");
                  p.Stat_Title.scores_text_x = a.Int("scores_text_x");
                  p.Stat_Title.scores_text_y = a.Int("scores_text_y");
                  p.Stat_Title.num_c_x = a.Int("num_c_x");
                  p.Stat_Title.num_c_y = a.Int("num_c_y");
              }},
             {NameTest::Equals("Gold"),
              [](P& p, const A& a, const M&) {
                  p.Stat_Gold.time_x = a.Int("time_x");
                  p.Stat_Gold.time_y = a.Int("time_y");
                  p.Stat_Gold.brand_x = a.Int("brand_x");
                  p.Stat_Gold.brand_y = a.Int("brand_y");
              }},
             {NameTest::Equals("Silver"),
              [](P& p, const A& a, const M&) {
                  p.Stat_Silver.time_x = a.Int("time_x");
                  p.Stat_Silver.time_y = a.Int("time_y");
                  p.Stat_Silver.brand_x = a.Int("brand_x");
                  p.Stat_Silver.brand_y = a.Int("brand_y");
              }},
             {NameTest::Equals("Level_score"),
              [](P& p, const A& a, const M&) {
                  p.Stat_Level_score.text_c_x = a.Int("text_c_x");
                  p.Stat_Level_score.text_c_y = a.Int("text_c_y");
                  p.Stat_Level_score.brand_x = a.Int("brand_x");
                  p.Stat_Level_score.brand_y = a.Int("brand_y");
              }},
             {NameTest::Equals("Smile_score"),
              [](P& p, const A& a, const M&) {
                  p.Stat_Smile_score.brand_x = a.Int("brand_x");
                  p.Stat_Smile_score.brand_y = a.Int("brand_y");
                  p.Stat_Smile_score.text_X1_x = a.Int("text_X1_x");
                  p.Stat_Smile_score.text_X1_y = a.Int("text_X1_y");
              }},
             {NameTest::Equals("BestTime"),
              [](P& p, const A& a, const M&) {
                  p.Stat_BestTime.title_x = a.Int("title_x");
                  p.Stat_BestTime.title_y = a.Int("title_y");
                  p.Stat_BestTime.name_x = a.Int("name_x");
                  p.Stat_BestTime.name_y = a.Int("name_y");
                  p.Stat_BestTime.value_x = a.Int("value_x");
                  p.Stat_BestTime.value_y = a.Int("value_y");
              }},
         }},
    };
    return table;
}

void DumpWindows(const TXML_params& p, ParamDump& d) {
    d.List(p.Upgrade.Article);
    d.List(p.Upgrade.FoodUpg);
    d.List(p.Upgrade.FoodFinalUpg);
    d.List(p.Upgrade.SingleFoodMakers);
    d.List(p.Upgrade.Stove);
    d.List(p.Upgrade.Staff);
    d.List(p.Money_ico);
    d.List(p.Upg_cost);
    d.List(p.Text_Effects);
    d.List(p.Text_Rect);
    d.List(p.TaskDialog_xy);
    d.List(p.TaskDialog_curr_num_c);
    d.List(p.TaskDialog_num_c);
    d.List(p.TaskDialog_check);
    d.List(p.TaskDialog_text_rect);
    d.List(p.StatTask_xy);
    d.List(p.StatTask_num);
    d.List(p.StatTask_text_rect);
    d.Ints("Tab", {{"pic_x", p.Tab.pic_x},
            {"pic_y", p.Tab.pic_y},
            {"pic_wid", p.Tab.pic_wid},
            {"pic_hei", p.Tab.pic_hei}});
    d.Ints("Tab_floor", {{"pic_x", p.Tab_floor.pic_x},
            {"pic_y", p.Tab_floor.pic_y},
            {"pic_wid", p.Tab_floor.pic_wid},
            {"pic_hei", p.Tab_floor.pic_hei}});
    d.Ints("Tab_staff", {{"pic_x", p.Tab_staff.pic_x},
            {"pic_y", p.Tab_staff.pic_y},
            {"pic_wid", p.Tab_staff.pic_wid},
            {"pic_hei", p.Tab_staff.pic_hei}});
    d.Ints("Tab_walls", {{"pic_x", p.Tab_walls.pic_x},
            {"pic_y", p.Tab_walls.pic_y},
            {"pic_wid", p.Tab_walls.pic_wid},
            {"pic_hei", p.Tab_walls.pic_hei}});
    d.Ints("Buy_window", {{"x", p.Buy_window.x},
            {"y", p.Buy_window.y},
            {"ok_x", p.Buy_window.ok_x},
            {"ok_y", p.Buy_window.ok_y},
            {"cancel_x", p.Buy_window.cancel_x},
            {"cancel_y", p.Buy_window.cancel_y}});
    d.Ints("Random_OrderGetFromTask_Probability", {{"value", p.Random_OrderGetFromTask_Probability.value}});
    d.Ints("Tablo", {{"bttn_x", p.Tablo.bttn_x},
            {"bttn_y", p.Tablo.bttn_y}});
    d.Ints("LastTaskParticle", {{"x_up", p.LastTaskParticle.x_up},
            {"y_up", p.LastTaskParticle.y_up},
            {"x_vert", p.LastTaskParticle.x_vert},
            {"y_vert", p.LastTaskParticle.y_vert},
            {"x_down", p.LastTaskParticle.x_down},
            {"y_down", p.LastTaskParticle.y_down}});
    d.Ints("Title_text", {{"x", p.Title_text.x},
            {"y", p.Title_text.y}});
    d.Ints("Stat_Title", {{"text_x", p.Stat_Title.text_x},
            {"text_y", p.Stat_Title.text_y},
            {"task_text_x", p.Stat_Title.task_text_x},
            {"task_text_y", p.Stat_Title.task_text_y},
            {"scores_text_x", p.Stat_Title.scores_text_x},
            {"scores_text_y", p.Stat_Title.scores_text_y},
            {"num_c_x", p.Stat_Title.num_c_x},
            {"num_c_y", p.Stat_Title.num_c_y}});
    d.Ints("Stat_Gold", {{"time_x", p.Stat_Gold.time_x},
            {"time_y", p.Stat_Gold.time_y},
            {"brand_x", p.Stat_Gold.brand_x},
            {"brand_y", p.Stat_Gold.brand_y}});
    d.Ints("Stat_Silver", {{"time_x", p.Stat_Silver.time_x},
            {"time_y", p.Stat_Silver.time_y},
            {"brand_x", p.Stat_Silver.brand_x},
            {"brand_y", p.Stat_Silver.brand_y}});
    d.Ints("Stat_Level_score", {{"text_c_x", p.Stat_Level_score.text_c_x},
            {"text_c_y", p.Stat_Level_score.text_c_y},
            {"brand_x", p.Stat_Level_score.brand_x},
            {"brand_y", p.Stat_Level_score.brand_y}});
    d.Ints("Stat_Smile_score", {{"brand_x", p.Stat_Smile_score.brand_x},
            {"brand_y", p.Stat_Smile_score.brand_y},
            {"text_X1_x", p.Stat_Smile_score.text_X1_x},
            {"text_X1_y", p.Stat_Smile_score.text_X1_y}});
    d.Ints("Stat_BestTime", {{"title_x", p.Stat_BestTime.title_x},
            {"title_y", p.Stat_BestTime.title_y},
            {"name_x", p.Stat_BestTime.name_x},
            {"name_y", p.Stat_BestTime.name_y},
            {"value_x", p.Stat_BestTime.value_x},
            {"value_y", p.Stat_BestTime.value_y}});
}

} // namespace ParamSections
