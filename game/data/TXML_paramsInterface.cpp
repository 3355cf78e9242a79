// The in-game interface: the bottom-bar panel and what is drawn on it, hint
// zones, task-board rows, the smile meter and the level-end banner.
#include "game/data/IntFields.h"
#include "game/data/TXML_params.h"

using ParamLoading::Attributes;
using ParamLoading::ElementRule;
using ParamLoading::IntFields;
using ParamLoading::kXY;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace ParamSections {

namespace {

using P = TXML_params;
using A = Attributes;
using M = MatchIndex;

// The keys of a bottom-bar button: its position, hit priority and rectangle, and its purchase time.
const auto kButtonKeys = [](auto& group, auto&& key) {
    ParamLoading::kXY(group, key);
    key("priority", group.priority);
    ParamLoading::kPicRect(group, key);
    key("delay", group.delay);
};

// The keys of Task_ui, UI_TUpgrade: a position and a picture rectangle.
const auto kXYPicRect = [](auto& group, auto&& key) {
    ParamLoading::kXY(group, key);
    ParamLoading::kPicRect(group, key);
};

const IntFields kUI("UI", "UI", &P::UI, [](auto& group, auto&& key) {
    key("x", group.x);
    key("y", group.y);
    key("wid", group.wid);
    key("hei", group.hei);
});
const IntFields kAttract("Attract", "Attract", &P::Attract, [](auto& group, auto&& key) {
    key("scale_x", group.scale_x);
    key("scale_y", group.scale_y);
    key("scale_pic_x", group.scale_pic_x);
    key("scale_pic_y", group.scale_pic_y);
    key("scale_pic_wid", group.scale_pic_wid);
    key("scale_pic_hei", group.scale_pic_hei);
});
const IntFields kCursor_mode("Cursor_mode", "Cursor_mode", &P::Cursor_mode,
                             [](auto& group, auto&& key) { key("delay", group.delay); });
const IntFields kWin_process("Win_process", "Win_process", &P::Win_process, [](auto& group, auto&& key) {
    key("delay", group.delay);
    key("xlop_freeze_time", group.xlop_freeze_time);
    key("da", group.da);
    key("Start_Y", group.Start_Y);
    key("dY", group.dY);
});
const IntFields kAttract_smile("Attract_smile", "Attract_smile", &P::Attract_smile, [](auto& group, auto&& key) {
    key("x_4", group.x_4);
    key("y_4", group.y_4);
    key("x_5", group.x_5);
    key("y_5", group.y_5);
    key("dTime", group.dTime);
    key("dScale", group.dScale);
    key("smiles_num_x", group.smiles_num_x);
    key("smiles_num_y", group.smiles_num_y);
    key("smiles_num_limit_x", group.smiles_num_limit_x);
    key("smiles_num_limit_y", group.smiles_num_limit_y);
    key("pyro_smile_x", group.pyro_smile_x);
    key("pyro_smile_y", group.pyro_smile_y);
});
const IntFields kTask_ui("Task_ui", "Task_ui", &P::Task_ui, kXYPicRect);
const IntFields kTask_ui_lone("Lone", "Task_ui_lone", &P::Task_ui_lone, [](auto& group, auto&& key) {
    key("well_x", group.well_x);
    key("well_y", group.well_y);
    key("x", group.x);
    key("y", group.y);
    key("text_x", group.text_x);
    key("text_y", group.text_y);
    key("check_x", group.check_x);
    key("check_y", group.check_y);
});
const IntFields kUI_TUpgrade("TUpgrade", "UI_TUpgrade", &P::UI_TUpgrade, kXYPicRect);
const IntFields kSmile("Smile", "Smile", &P::Smile, kXY);
const IntFields kMoney("Money", "Money", &P::Money, [](auto& group, auto&& key) {
    key("x", group.x);
    key("y", group.y);
    key("value_x", group.value_x);
    key("value_y", group.value_y);
    key("pyro_money_x", group.pyro_money_x);
    key("pyro_money_y", group.pyro_money_y);
});
const IntFields kTrophy("Trophy", "Trophy", &P::Trophy, [](auto& group, auto&& key) {
    key("x", group.x);
    key("y", group.y);
    key("bg_x", group.bg_x);
    key("bg_y", group.bg_y);
});
const IntFields kMenu_button("Menu_button", "Menu_button", &P::Menu_button, kXY);
const IntFields kSurv_Relax("Surv_Relax", "Surv_Relax", &P::Surv_Relax, [](auto& group, auto&& key) {
    key("time_bg_x", group.time_bg_x);
    key("time_bg_y", group.time_bg_y);
    key("curr_time_c_x", group.curr_time_c_x);
    key("curr_time_c_y", group.curr_time_c_y);
});
const IntFields kTexts("Texts", "Texts", &P::Texts, [](auto& group, auto&& key) {
    key("Time_x", group.Time_x);
    key("Time_y", group.Time_y);
    key("Task_x", group.Task_x);
    key("Task_y", group.Task_y);
});
const IntFields kUI_bttn("UI_bttn", "UI_bttn", &P::UI_bttn, [](auto& group, auto&& key) {
    key("cost_c_x", group.cost_c_x);
    key("cost_c_y", group.cost_c_y);
    key("scale_pic_x", group.scale_pic_x);
    key("scale_pic_y", group.scale_pic_y);
    key("scale_pic_wid", group.scale_pic_wid);
    key("scale_pic_hei", group.scale_pic_hei);
});
const IntFields kInter_UI("Inter_UI", "Inter_UI", &P::Inter_UI,
                          [](auto& group, auto&& key) { key("delta_time", group.delta_time); });
const IntFields kTimer("Timer", "Timer", &P::Timer, [](auto& group, auto&& key) {
    key("x", group.x);
    key("y", group.y);
    key("curr_time_x", group.curr_time_x);
    key("curr_time_y", group.curr_time_y);
    key("limit_time_x", group.limit_time_x);
    key("limit_time_y", group.limit_time_y);
});
const IntFields kStaff_bttn("Staff_bttn", "Staff_bttn", &P::Staff_bttn, kButtonKeys);
const IntFields kStaffUpgrade_bttn("StaffUpgrade_bttn", "StaffUpgrade_bttn", &P::StaffUpgrade_bttn, kButtonKeys);
const IntFields kStove_bttn("Stove_bttn", "Stove_bttn", &P::Stove_bttn, kButtonKeys);
const IntFields kFoodUpgrade_bttn("FoodUpgrade_bttn", "FoodUpgrade_bttn", &P::FoodUpgrade_bttn, kButtonKeys);
const IntFields kSimpleFood_bttn("SimpleFood_bttn", "SimpleFood_bttn", &P::SimpleFood_bttn, kButtonKeys);
const IntFields kAttract_Smiles("Smiles", "Attract_Smiles", &P::Attract_Smiles, [](auto& group, auto&& key) {
    key("eye_x", group.eye_x);
    key("eye_y", group.eye_y);
    key("mouth_x", group.mouth_x);
    key("mouth_y", group.mouth_y);
});

} // namespace

const LoaderTable& Interface() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame"),
         {
             kUI.Rule(),
             kAttract.Rule(),
             kCursor_mode.Rule(),
             kWin_process.Rule(),
         }},
        {NameTest::Equals("Settings/InGame/UI"),
         {
             kAttract_smile.Rule(),
             kTask_ui.Rule(),
             kUI_TUpgrade.Rule(),
             kSmile.Rule(),
             kMoney.Rule(),
             kTrophy.Rule(),
             kMenu_button.Rule(),
             kSurv_Relax.Rule(),
             kTexts.Rule(),
             kUI_bttn.Rule(),
             kInter_UI.Rule(),
             kTimer.Rule(),
             {NameTest::Equals("Timer"),
              [](P& p, const A& a, const M&) {
                  p.Timer.time_color.Append(a.Int("time_color_r"));
                  p.Timer.time_color.Append(a.Int("time_color_g"));
                  p.Timer.time_color.Append(a.Int("time_color_b"));
              }},
             kStaff_bttn.Rule(),
             kStaffUpgrade_bttn.Rule(),
             kStove_bttn.Rule(),
             kFoodUpgrade_bttn.Rule(),
             kSimpleFood_bttn.Rule(),
         }},
        // The hints are numbered by the zones' order in the file, not by their names or ids.
        {NameTest::Equals("Settings/InGame/UI/Zones"),
         {
             {NameTest::Contains("Zone_"),
              [](P& p, const A& a, const M&) {
                  p.Zones.Append({a.Int("x"), a.Int("y"), a.Int("wid"), a.Int("hei"), a.Int("id"), a.Int("wind_x"),
                                  a.Int("wind_y")});
              }},
         }},
        {NameTest::Equals("Settings/InGame/UI/Task_ui"),
         {
             {NameTest::Contains("Task_"),
              [](P& p, const A& a, const M&) {
                  p.TaskUi_xy.Append(a.Pair("x", "y"));
                  p.TaskUi_text_xy.Append(a.Pair("text_x", "text_y"));
                  p.TaskUi_check_xy.Append(a.Pair("check_x", "check_y"));
              }},
             kTask_ui_lone.Rule(),
         }},
        {NameTest::Equals("Settings/InGame/Attract"),
         {
             {NameTest::Equals("Clients_enter_delay"),
              [](P& p, const A& a, const M&) {
                  for (int i = 0; i <= 5; ++i) p.Clients_enter_delay.Append(a.Int("level_%d", i));
              }},
             {NameTest::Equals("Hearts_num"),
              [](P& p, const A& a, const M&) {
                  for (int i = 0; i <= 4; ++i) p.Hearts_num.Append(a.Int(Kivo::FormatToString("level_%d_%d", i, i + 1)));
                  p.Hearts_num.Append(999999); // closes the open band after the fifth
              }},
             {NameTest::Equals("FullSmilesIsCollected"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) {
                      p.FullSmilesIsCollected.surv_money_levels.Append(a.Int("surv_money_%d", i));
                      p.FullSmilesIsCollected.relax_money_levels.Append(a.Int("relax_money_%d", i));
                  }
                  p.FullSmilesIsCollected.surv_start_smile = a.Int("surv_start_smile");
                  p.FullSmilesIsCollected.surv_smile_limit = a.Int("surv_smile_limit");
                  p.FullSmilesIsCollected.relax_smile_limit = a.Int("relax_smile_limit");
                  p.FullSmilesIsCollected.relax_money = a.Int("relax_money");
              }},
             kAttract_Smiles.Rule(),
             {NameTest::Equals("Stars"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 5; ++i) p.Attract_Stars.Append({a.Int("x%d", i), a.Int("y%d", i)});
              }},
         }},
    };
    return table;
}

void DumpInterface(const TXML_params& p, ParamDump& d) {
    kUI.Dump(p, d);
    kAttract_smile.Dump(p, d);
    kTask_ui.Dump(p, d);
    kTask_ui_lone.Dump(p, d);
    kUI_TUpgrade.Dump(p, d);
    kSmile.Dump(p, d);
    kMoney.Dump(p, d);
    kTrophy.Dump(p, d);
    kMenu_button.Dump(p, d);
    kSurv_Relax.Dump(p, d);
    kTexts.Dump(p, d);
    kUI_bttn.Dump(p, d);
    kInter_UI.Dump(p, d);
    kAttract.Dump(p, d);
    kCursor_mode.Dump(p, d);
    kWin_process.Dump(p, d);
    kAttract_Smiles.Dump(p, d);
    kTimer.Dump(p, d);
    d.List(p.Timer.time_color);
    kStaff_bttn.Dump(p, d);
    kStaffUpgrade_bttn.Dump(p, d);
    kStove_bttn.Dump(p, d);
    kFoodUpgrade_bttn.Dump(p, d);
    kSimpleFood_bttn.Dump(p, d);
    for (int n = 0; n < p.Zones.Size(); ++n) {
        const InterUiZone& z = p.Zones.At(n);
        d.Ints("Zones[" + std::to_string(n) + "]", {{"x", z.x}, {"y", z.y}, {"wid", z.wid}, {"hei", z.hei}, {"id", z.id},
                                                    {"wind_x", z.wind_x}, {"wind_y", z.wind_y}});
    }
    if (p.Zones.Empty()) d.Line("Zones = (empty)");
    d.Lists(p.TaskUi_xy, p.TaskUi_text_xy, p.TaskUi_check_xy, p.Clients_enter_delay, p.Hearts_num,
            p.FullSmilesIsCollected.surv_money_levels, p.FullSmilesIsCollected.relax_money_levels);
    d.Ints("FullSmilesIsCollected", {{"surv_start_smile", p.FullSmilesIsCollected.surv_start_smile},
                                     {"surv_smile_limit", p.FullSmilesIsCollected.surv_smile_limit},
                                     {"relax_smile_limit", p.FullSmilesIsCollected.relax_smile_limit},
                                     {"relax_money", p.FullSmilesIsCollected.relax_money}});
    d.List(p.Attract_Stars);
}

} // namespace ParamSections
