// The in-game interface: the bottom-bar panel and what is drawn on it, hint
// zones, task-board rows, the smile meter and the level-end banner.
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

// The hit rectangle's keys and the purchase time of a bottom-bar button.
ElementRule Button(const char* name, UiButtonLayout TXML_params::*member) {
    return {NameTest::Equals(name), [member](P& p, const A& a, const M&) {
                UiButtonLayout& b = p.*member;
                b = {a.Int("x"),       a.Int("y"),       a.Int("priority"), a.Int("pic_x"),
                     a.Int("pic_y"),   a.Int("pic_wid"), a.Int("pic_hei"),  a.Int("delay")};
            }};
}

} // namespace

const LoaderTable& Interface() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame"),
         {
             {NameTest::Equals("UI"),
              [](P& p, const A& a, const M&) {
                  p.UI.x = a.Int("x");
                  p.UI.y = a.Int("y");
                  p.UI.wid = a.Int("wid");
                  p.UI.hei = a.Int("hei");
              }},
             {NameTest::Equals("Attract"),
              [](P& p, const A& a, const M&) {
                  p.Attract.scale_x = a.Int("scale_x");
                  p.Attract.scale_y = a.Int("scale_y");
                  p.Attract.scale_pic_x = a.Int("scale_pic_x");
                  p.Attract.scale_pic_y = a.Int("scale_pic_y");
                  p.Attract.scale_pic_wid = a.Int("scale_pic_wid");
                  p.Attract.scale_pic_hei = a.Int("scale_pic_hei");
              }},
             {NameTest::Equals("Cursor_mode"), [](P& p, const A& a, const M&) { p.Cursor_mode.delay = a.Int("delay"); }},
             {NameTest::Equals("Win_process"),
              [](P& p, const A& a, const M&) {
                  p.Win_process.delay = a.Int("delay");
                  p.Win_process.xlop_freeze_time = a.Int("xlop_freeze_time");
                  p.Win_process.da = a.Int("da");
                  p.Win_process.Start_Y = a.Int("Start_Y");
                  p.Win_process.dY = a.Int("dY");
              }},
         }},
        {NameTest::Equals("Settings/InGame/UI"),
         {
             {NameTest::Equals("Attract_smile"),
              [](P& p, const A& a, const M&) {
                  p.Attract_smile.x_4 = a.Int("x_4");
                  p.Attract_smile.y_4 = a.Int("y_4");
                  p.Attract_smile.x_5 = a.Int("x_5");
                  p.Attract_smile.y_5 = a.Int("y_5");
                  p.Attract_smile.dTime = a.Int("dTime");
                  p.Attract_smile.dScale = a.Int("dScale");
                  p.Attract_smile.smiles_num_x = a.Int("smiles_num_x");
                  p.Attract_smile.smiles_num_y = a.Int("smiles_num_y");
                  p.Attract_smile.smiles_num_limit_x = a.Int("smiles_num_limit_x");
                  p.Attract_smile.smiles_num_limit_y = a.Int("smiles_num_limit_y");
                  p.Attract_smile.pyro_smile_x = a.Int("pyro_smile_x");
                  p.Attract_smile.pyro_smile_y = a.Int("pyro_smile_y");
              }},
             {NameTest::Equals("Task_ui"),
              [](P& p, const A& a, const M&) {
                  p.Task_ui.x = a.Int("x");
                  p.Task_ui.y = a.Int("y");
                  p.Task_ui.pic_x = a.Int("pic_x");
                  p.Task_ui.pic_y = a.Int("pic_y");
                  p.Task_ui.pic_wid = a.Int("pic_wid");
                  p.Task_ui.pic_hei = a.Int("pic_hei");
              }},
             {NameTest::Equals("TUpgrade"),
              [](P& p, const A& a, const M&) {
                  p.UI_TUpgrade.x = a.Int("x");
                  p.UI_TUpgrade.y = a.Int("y");
                  p.UI_TUpgrade.pic_x = a.Int("pic_x");
                  p.UI_TUpgrade.pic_y = a.Int("pic_y");
                  p.UI_TUpgrade.pic_wid = a.Int("pic_wid");
                  p.UI_TUpgrade.pic_hei = a.Int("pic_hei");
              }},
             {NameTest::Equals("Smile"),
              [](P& p, const A& a, const M&) {
                  p.Smile.x = a.Int("x");
                  p.Smile.y = a.Int("y");
              }},
             {NameTest::Equals("Money"),
              [](P& p, const A& a, const M&) {
                  p.Money.x = a.Int("x");
                  p.Money.y = a.Int("y");
                  p.Money.value_x = a.Int("value_x");
                  p.Money.value_y = a.Int("value_y");
                  p.Money.pyro_money_x = a.Int("pyro_money_x");
                  p.Money.pyro_money_y = a.Int("pyro_money_y");
              }},
             {NameTest::Equals("Trophy"),
              [](P& p, const A& a, const M&) {
                  p.Trophy.x = a.Int("x");
                  p.Trophy.y = a.Int("y");
                  p.Trophy.bg_x = a.Int("bg_x");
                  p.Trophy.bg_y = a.Int("bg_y");
              }},
             {NameTest::Equals("Menu_button"),
              [](P& p, const A& a, const M&) {
                  p.Menu_button.x = a.Int("x");
                  p.Menu_button.y = a.Int("y");
              }},
             {NameTest::Equals("Surv_Relax"),
              [](P& p, const A& a, const M&) {
                  p.Surv_Relax.time_bg_x = a.Int("time_bg_x");
                  p.Surv_Relax.time_bg_y = a.Int("time_bg_y");
                  p.Surv_Relax.curr_time_c_x = a.Int("curr_time_c_x");
                  p.Surv_Relax.curr_time_c_y = a.Int("curr_time_c_y");
              }},
             {NameTest::Equals("Texts"),
              [](P& p, const A& a, const M&) {
                  p.Texts.Time_x = a.Int("Time_x");
                  p.Texts.Time_y = a.Int("Time_y");
                  p.Texts.Task_x = a.Int("Task_x");
                  p.Texts.Task_y = a.Int("Task_y");
              }},
             {NameTest::Equals("UI_bttn"),
              [](P& p, const A& a, const M&) {
                  p.UI_bttn.cost_c_x = a.Int("cost_c_x");
                  p.UI_bttn.cost_c_y = a.Int("cost_c_y");
                  p.UI_bttn.scale_pic_x = a.Int("scale_pic_x");
                  p.UI_bttn.scale_pic_y = a.Int("scale_pic_y");
                  p.UI_bttn.scale_pic_wid = a.Int("scale_pic_wid");
                  p.UI_bttn.scale_pic_hei = a.Int("scale_pic_hei");
              }},
             {NameTest::Equals("Inter_UI"), [](P& p, const A& a, const M&) { p.Inter_UI.delta_time = a.Int("delta_time"); }},
             {NameTest::Equals("Timer"),
              [](P& p, const A& a, const M&) {
                  p.Timer.x = a.Int("x");
                  p.Timer.y = a.Int("y");
                  p.Timer.curr_time_x = a.Int("curr_time_x");
                  p.Timer.curr_time_y = a.Int("curr_time_y");
                  p.Timer.limit_time_x = a.Int("limit_time_x");
                  p.Timer.limit_time_y = a.Int("limit_time_y");
                  p.Timer.time_color.Append(a.Int("time_color_r"));
                  p.Timer.time_color.Append(a.Int("time_color_g"));
                  p.Timer.time_color.Append(a.Int("time_color_b"));
              }},
             Button("Staff_bttn", &P::Staff_bttn),
             Button("StaffUpgrade_bttn", &P::StaffUpgrade_bttn),
             Button("Stove_bttn", &P::Stove_bttn),
             Button("FoodUpgrade_bttn", &P::FoodUpgrade_bttn),
             Button("SimpleFood_bttn", &P::SimpleFood_bttn),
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
             {NameTest::Equals("Smiles"),
              [](P& p, const A& a, const M&) {
                  p.Attract_Smiles.eye_x = a.Int("eye_x");
                  p.Attract_Smiles.eye_y = a.Int("eye_y");
                  p.Attract_Smiles.mouth_x = a.Int("mouth_x");
                  p.Attract_Smiles.mouth_y = a.Int("mouth_y");
              }},
             {NameTest::Equals("Stars"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 5; ++i) p.Attract_Stars.Append({a.Int("x%d", i), a.Int("y%d", i)});
              }},
         }},
    };
    return table;
}

namespace {

void DumpButton(ParamDump& d, const std::string& name, const UiButtonLayout& b) {
    d.Ints(name, {{"x", b.x}, {"y", b.y}, {"priority", b.priority}, {"pic_x", b.pic_x}, {"pic_y", b.pic_y},
                  {"pic_wid", b.pic_wid}, {"pic_hei", b.pic_hei}, {"delay", b.delay}});
}

} // namespace

void DumpInterface(const TXML_params& p, ParamDump& d) {
    d.Ints("UI", {{"x", p.UI.x},
            {"y", p.UI.y},
            {"wid", p.UI.wid},
            {"hei", p.UI.hei}});
    d.Ints("Attract_smile", {{"x_4", p.Attract_smile.x_4},
            {"y_4", p.Attract_smile.y_4},
            {"x_5", p.Attract_smile.x_5},
            {"y_5", p.Attract_smile.y_5},
            {"dTime", p.Attract_smile.dTime},
            {"dScale", p.Attract_smile.dScale},
            {"smiles_num_x", p.Attract_smile.smiles_num_x},
            {"smiles_num_y", p.Attract_smile.smiles_num_y},
            {"smiles_num_limit_x", p.Attract_smile.smiles_num_limit_x},
            {"smiles_num_limit_y", p.Attract_smile.smiles_num_limit_y},
            {"pyro_smile_x", p.Attract_smile.pyro_smile_x},
            {"pyro_smile_y", p.Attract_smile.pyro_smile_y}});
    d.Ints("Task_ui", {{"x", p.Task_ui.x},
            {"y", p.Task_ui.y},
            {"pic_x", p.Task_ui.pic_x},
            {"pic_y", p.Task_ui.pic_y},
            {"pic_wid", p.Task_ui.pic_wid},
            {"pic_hei", p.Task_ui.pic_hei}});
    d.Ints("UI_TUpgrade", {{"x", p.UI_TUpgrade.x},
            {"y", p.UI_TUpgrade.y},
            {"pic_x", p.UI_TUpgrade.pic_x},
            {"pic_y", p.UI_TUpgrade.pic_y},
            {"pic_wid", p.UI_TUpgrade.pic_wid},
            {"pic_hei", p.UI_TUpgrade.pic_hei}});
    d.Ints("Smile", {{"x", p.Smile.x},
            {"y", p.Smile.y}});
    d.Ints("Money", {{"x", p.Money.x},
            {"y", p.Money.y},
            {"value_x", p.Money.value_x},
            {"value_y", p.Money.value_y},
            {"pyro_money_x", p.Money.pyro_money_x},
            {"pyro_money_y", p.Money.pyro_money_y}});
    d.Ints("Trophy", {{"x", p.Trophy.x},
            {"y", p.Trophy.y},
            {"bg_x", p.Trophy.bg_x},
            {"bg_y", p.Trophy.bg_y}});
    d.Ints("Menu_button", {{"x", p.Menu_button.x},
            {"y", p.Menu_button.y}});
    d.Ints("Surv_Relax", {{"time_bg_x", p.Surv_Relax.time_bg_x},
            {"time_bg_y", p.Surv_Relax.time_bg_y},
            {"curr_time_c_x", p.Surv_Relax.curr_time_c_x},
            {"curr_time_c_y", p.Surv_Relax.curr_time_c_y}});
    d.Ints("Texts", {{"Time_x", p.Texts.Time_x},
            {"Time_y", p.Texts.Time_y},
            {"Task_x", p.Texts.Task_x},
            {"Task_y", p.Texts.Task_y}});
    d.Ints("UI_bttn", {{"cost_c_x", p.UI_bttn.cost_c_x},
            {"cost_c_y", p.UI_bttn.cost_c_y},
            {"scale_pic_x", p.UI_bttn.scale_pic_x},
            {"scale_pic_y", p.UI_bttn.scale_pic_y},
            {"scale_pic_wid", p.UI_bttn.scale_pic_wid},
            {"scale_pic_hei", p.UI_bttn.scale_pic_hei}});
    d.Ints("Inter_UI", {{"delta_time", p.Inter_UI.delta_time}});
    d.Ints("Attract", {{"scale_x", p.Attract.scale_x},
            {"scale_y", p.Attract.scale_y},
            {"scale_pic_x", p.Attract.scale_pic_x},
            {"scale_pic_y", p.Attract.scale_pic_y},
            {"scale_pic_wid", p.Attract.scale_pic_wid},
            {"scale_pic_hei", p.Attract.scale_pic_hei}});
    d.Ints("Cursor_mode", {{"delay", p.Cursor_mode.delay}});
    d.Ints("Win_process", {{"delay", p.Win_process.delay},
            {"xlop_freeze_time", p.Win_process.xlop_freeze_time},
            {"da", p.Win_process.da},
            {"Start_Y", p.Win_process.Start_Y},
            {"dY", p.Win_process.dY}});
    d.Ints("Attract_Smiles", {{"eye_x", p.Attract_Smiles.eye_x},
            {"eye_y", p.Attract_Smiles.eye_y},
            {"mouth_x", p.Attract_Smiles.mouth_x},
            {"mouth_y", p.Attract_Smiles.mouth_y}});
    d.Ints("Timer", {{"x", p.Timer.x},
            {"y", p.Timer.y},
            {"curr_time_x", p.Timer.curr_time_x},
            {"curr_time_y", p.Timer.curr_time_y},
            {"limit_time_x", p.Timer.limit_time_x},
            {"limit_time_y", p.Timer.limit_time_y}});
    d.List(p.Timer.time_color);
    DumpButton(d, "Staff_bttn", p.Staff_bttn);
    DumpButton(d, "StaffUpgrade_bttn", p.StaffUpgrade_bttn);
    DumpButton(d, "Stove_bttn", p.Stove_bttn);
    DumpButton(d, "FoodUpgrade_bttn", p.FoodUpgrade_bttn);
    DumpButton(d, "SimpleFood_bttn", p.SimpleFood_bttn);
    for (int n = 0; n < p.Zones.Size(); ++n) {
        const InterUiZone& z = p.Zones.At(n);
        d.Ints("Zones[" + std::to_string(n) + "]", {{"x", z.x}, {"y", z.y}, {"wid", z.wid}, {"hei", z.hei}, {"id", z.id},
                                                    {"wind_x", z.wind_x}, {"wind_y", z.wind_y}});
    }
    if (p.Zones.Empty()) d.Line("Zones = (empty)");
    d.List(p.TaskUi_xy);
    d.List(p.TaskUi_text_xy);
    d.List(p.TaskUi_check_xy);
    d.List(p.Clients_enter_delay);
    d.List(p.Hearts_num);
    d.List(p.FullSmilesIsCollected.surv_money_levels);
    d.List(p.FullSmilesIsCollected.relax_money_levels);
    d.Ints("FullSmilesIsCollected", {{"surv_start_smile", p.FullSmilesIsCollected.surv_start_smile},
                                     {"surv_smile_limit", p.FullSmilesIsCollected.surv_smile_limit},
                                     {"relax_smile_limit", p.FullSmilesIsCollected.relax_smile_limit},
                                     {"relax_money", p.FullSmilesIsCollected.relax_money}});
    d.List(p.Attract_Stars);
}

} // namespace ParamSections
