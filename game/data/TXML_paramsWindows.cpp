// Upgrade prices, upgrade tabs and the purchase window, task rules, the task
// dialog and the statistic screen.
#include "game/data/IntFields.h"
#include "game/data/TXML_params.h"

using ParamLoading::Attributes;
using ParamLoading::ElementRule;
using ParamLoading::IntFields;
using ParamLoading::kPicRect;
using ParamLoading::kXY;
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

// The points of the window's two layouts: (x_1, y_1), then (x_2, y_2).
ElementRule TwoPoints(const char* name, ParamList<IntPair> TXML_params::*member) {
    return {NameTest::Equals(name), [member](P& p, const A& a, const M&) {
                (p.*member).Append(a.Pair("x_1", "y_1"));
                (p.*member).Append(a.Pair("x_2", "y_2"));
            }};
}

Kivo::Rect RectOf(const A& a, const char* x, const char* y, const char* wid, const char* hei) {
    return Kivo::Rect(a.Int(x), a.Int(y), a.Int(wid), a.Int(hei));
}

using U = decltype(TXML_params::Upgrade);

// The keys of Stat_Gold, Stat_Silver.
const auto kTimeBrand = [](auto& group, auto&& key) {
    key("time_x", group.time_x);
    key("time_y", group.time_y);
    key("brand_x", group.brand_x);
    key("brand_y", group.brand_y);
};

const IntFields kTab("Tab", "Tab", &P::Tab, kPicRect);
const IntFields kTab_floor("Tab_floor", "Tab_floor", &P::Tab_floor, kPicRect);
const IntFields kTab_staff("Tab_staff", "Tab_staff", &P::Tab_staff, kPicRect);
const IntFields kTab_walls("Tab_walls", "Tab_walls", &P::Tab_walls, kPicRect);
const IntFields kBuy_window("Buy_window", "Buy_window", &P::Buy_window, [](auto& group, auto&& key) {
    key("x", group.x);
    key("y", group.y);
    key("ok_x", group.ok_x);
    key("ok_y", group.ok_y);
    key("cancel_x", group.cancel_x);
    key("cancel_y", group.cancel_y);
});
const IntFields kRandom_OrderGetFromTask_Probability("Random_OrderGetFromTask_Probability",
                                                     "Random_OrderGetFromTask_Probability",
                                                     &P::Random_OrderGetFromTask_Probability,
                                                     [](auto& group, auto&& key) { key("value", group.value); });
const IntFields kTablo("Tablo", "Tablo", &P::Tablo, [](auto& group, auto&& key) {
    key("bttn_x", group.bttn_x);
    key("bttn_y", group.bttn_y);
});
const IntFields kLastTaskParticle("LastTaskParticle", "LastTaskParticle", &P::LastTaskParticle,
                                  [](auto& group, auto&& key) {
    key("x_up", group.x_up);
    key("y_up", group.y_up);
    key("x_vert", group.x_vert);
    key("y_vert", group.y_vert);
    key("x_down", group.x_down);
    key("y_down", group.y_down);
});
const IntFields kTitle_text("Title_text", "Title_text", &P::Title_text, kXY);
const IntFields kStat_Title("Title", "Stat_Title", &P::Stat_Title, [](auto& group, auto&& key) {
    key("text_x", group.text_x);
    key("text_y", group.text_y);
    key("task_text_x", group.task_text_x);
    key("task_text_y", group.task_text_y);
    key("scores_text_x", group.scores_text_x);
    key("scores_text_y", group.scores_text_y);
    key("num_c_x", group.num_c_x);
    key("num_c_y", group.num_c_y);
});
const IntFields kStat_Gold("Gold", "Stat_Gold", &P::Stat_Gold, kTimeBrand);
const IntFields kStat_Silver("Silver", "Stat_Silver", &P::Stat_Silver, kTimeBrand);
const IntFields kStat_Level_score("Level_score", "Stat_Level_score", &P::Stat_Level_score, [](auto& group, auto&& key) {
    key("text_c_x", group.text_c_x);
    key("text_c_y", group.text_c_y);
    key("brand_x", group.brand_x);
    key("brand_y", group.brand_y);
});
const IntFields kStat_Smile_score("Smile_score", "Stat_Smile_score", &P::Stat_Smile_score, [](auto& group, auto&& key) {
    key("brand_x", group.brand_x);
    key("brand_y", group.brand_y);
    key("text_X1_x", group.text_X1_x);
    key("text_X1_y", group.text_X1_y);
});
const IntFields kStat_BestTime("BestTime", "Stat_BestTime", &P::Stat_BestTime, [](auto& group, auto&& key) {
    key("title_x", group.title_x);
    key("title_y", group.title_y);
    key("name_x", group.name_x);
    key("name_y", group.name_y);
    key("value_x", group.value_x);
    key("value_y", group.value_y);
});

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
             kTab.Rule(),
             kTab_floor.Rule(),
             kTab_staff.Rule(),
             kTab_walls.Rule(),
             kBuy_window.Rule(),
         }},
        {NameTest::Equals("Settings/InGame/Upgrade/Buy_window"),
         {
             TwoPoints("Money_ico", &P::Money_ico),
             TwoPoints("Upg_cost", &P::Upg_cost),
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
             kRandom_OrderGetFromTask_Probability.Rule(),
             kTablo.Rule(),
             kLastTaskParticle.Rule(),
         }},
        {NameTest::Equals("Settings/InGame/Tasks/Task_dialog"),
         {
             kTitle_text.Rule(),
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
             kStat_Title.Rule(),
             kStat_Gold.Rule(),
             kStat_Silver.Rule(),
             kStat_Level_score.Rule(),
             kStat_Smile_score.Rule(),
             kStat_BestTime.Rule(),
         }},
    };
    return table;
}

void DumpWindows(const TXML_params& p, ParamDump& d) {
    d.Lists(p.Upgrade.Article, p.Upgrade.FoodUpg, p.Upgrade.FoodFinalUpg, p.Upgrade.SingleFoodMakers, p.Upgrade.Stove,
            p.Upgrade.Staff, p.Money_ico, p.Upg_cost, p.Text_Effects, p.Text_Rect, p.TaskDialog_xy,
            p.TaskDialog_curr_num_c, p.TaskDialog_num_c, p.TaskDialog_check, p.TaskDialog_text_rect, p.StatTask_xy,
            p.StatTask_num, p.StatTask_text_rect);
    kTab.Dump(p, d);
    kTab_floor.Dump(p, d);
    kTab_staff.Dump(p, d);
    kTab_walls.Dump(p, d);
    kBuy_window.Dump(p, d);
    kRandom_OrderGetFromTask_Probability.Dump(p, d);
    kTablo.Dump(p, d);
    kLastTaskParticle.Dump(p, d);
    kTitle_text.Dump(p, d);
    kStat_Title.Dump(p, d);
    kStat_Gold.Dump(p, d);
    kStat_Silver.Dump(p, d);
    kStat_Level_score.Dump(p, d);
    kStat_Smile_score.Dump(p, d);
    kStat_BestTime.Dump(p, d);
}

} // namespace ParamSections
