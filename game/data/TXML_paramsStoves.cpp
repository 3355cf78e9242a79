// Stoves, the centre table, provisions and drinks tables.
#include "game/data/TXML_params.h"

using ParamLoading::Attributes;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace ParamSections {

namespace {
using P = TXML_params;
using A = Attributes;
using M = MatchIndex;
} // namespace

const LoaderTable& Stoves() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/Stoves"),
         {
             {NameTest::Contains("Stove_"),
              [](P& p, const A& a, const M&) {
                  p.Stoves.Stove.Append(a.Placement());
                  p.Stove_item.Append(a.Pair("item_x", "item_y"));
              }},
             {NameTest::Contains("Stove_Zone_"), [](P& p, const A& a, const M&) { p.Stove_Zone.Append(a.Zone()); }},
             {NameTest::Equals("Upgrade_cost"),
              [](P& p, const A& a, const M&) {
                  p.Stoves.Upgrade_cost = {a.Int("value_c_x"), a.Int("value_c_y"), a.Int("bttn_x"), a.Int("bttn_y")};
              }},
             {NameTest::Equals("Food"),
              [](P& p, const A& a, const M&) {
                  p.Stoves.Food_Num = a.Int("Num");
                  for (int i = 1; i <= 3; ++i) p.Stoves.Food.Append({a.Int("c_x_%d", i), a.Int("c_y_%d", i)});
              }},
             {NameTest::Equals("Scale"), [](P& p, const A& a, const M&) { p.Stoves.Scale = {a.Int("dx"), a.Int("dy")}; }},
             {NameTest::Equals("Icon"), [](P& p, const A& a, const M&) { p.Stoves.Icon = a.Pair("x", "y"); }},
             {NameTest::Equals("Tick"), [](P& p, const A& a, const M&) { p.Stoves.Tick = a.Pair("x", "y"); }},
             {NameTest::Equals("Pyro"), [](P& p, const A& a, const M&) { p.Stoves.Pyro = {a.Int("dx"), a.Int("dy")}; }},
             {NameTest::Contains("Device_"), [](P& p, const A& a, const M&) { p.Stoves.Device.Append(a.StaffAnimation()); }},
         }},
        {NameTest::Equals("Settings/InGame/CenterTable"),
         {
             {NameTest::Equals("CTable"), [](P& p, const A& a, const M&) {
                  // Only the first seven fields; the staff points stay as they were.
                  const DevicePlacement zone = a.Zone();
                  p.CTable.x = zone.x;
                  p.CTable.y = zone.y;
                  p.CTable.priority = zone.priority;
                  p.CTable.pic_x = zone.pic_x;
                  p.CTable.pic_y = zone.pic_y;
                  p.CTable.pic_wid = zone.pic_wid;
                  p.CTable.pic_hei = zone.pic_hei;
              }},
             {NameTest::Equals("Food"), [](P& p, const A& a, const M&) { p.CenterTable.Food = {a.Int("c_x"), a.Int("c_y")}; }},
         }},
        {NameTest::Equals("Settings/InGame/Provisions"),
         {
             {NameTest::Contains("Provision_"), [](P& p, const A& a, const M&) { p.Provision.Append(a.Zone()); }},
             {NameTest::Contains("Box_"),
              [](P& p, const A& a, const M&) {
                  p.Box.Append(a.Zone());
                  p.Box_buy_cost.Append(static_cast<float>(a.Real("buy_cost")));
                  p.Box_num.Append(a.Int("num"));
                  p.Box_cost.Append(a.Pair("cost_x", "cost_y"));
                  p.Box_num_pos.Append(a.Pair("num_x", "num_y"));
              }},
             {NameTest::Equals("NoMoney"), [](P& p, const A& a, const M&) { p.NoMoney = a.Pair("x", "y"); }},
             {NameTest::Equals("Twink"),
              [](P& p, const A& a, const M&) { p.Twink = {a.Int("delta_alpha"), a.Int("dtime"), a.Int("num")}; }},
         }},
    };
    return table;
}

// Tested after the staff section.
const LoaderTable& DrinksTables() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/DrinksTable"),
         {
             {NameTest::Contains("DrinksTable_"),
              [](P& p, const A& a, const M&) {
                  p.DrinksTable.Append(a.Zone());
                  p.DrinksTable_cost.Append(a.Int("cost"));
                  p.DrinksTable_personal.Append(a.Pair("personal_x", "personal_y"));
              }},
         }},
    };
    return table;
}

void DumpStoves(const TXML_params& p, ParamDump& d) {
    d.Lists(p.Stoves.Stove, p.Stove_item, p.Stove_Zone);
    const TXML_params::UpgradeCost& c = p.Stoves.Upgrade_cost;
    d.Ints("Stoves.Upgrade_cost", {{"value_c_x", c.value_c_x}, {"value_c_y", c.value_c_y}, {"bttn_x", c.bttn_x}, {"bttn_y", c.bttn_y}});
    d.Field("Stoves.Food_Num", p.Stoves.Food_Num);
    d.List(p.Stoves.Food);
    d.Ints("Stoves.Scale", {{"dx", p.Stoves.Scale.dx}, {"dy", p.Stoves.Scale.dy}});
    d.Field("Stoves.Icon", p.Stoves.Icon);
    d.Field("Stoves.Tick", p.Stoves.Tick);
    d.Ints("Stoves.Pyro", {{"dx", p.Stoves.Pyro.dx}, {"dy", p.Stoves.Pyro.dy}});
    d.List(p.Stoves.Device);
    d.Field("CTable", p.CTable);
    d.Ints("CenterTable.Food", {{"c_x", p.CenterTable.Food.c_x}, {"c_y", p.CenterTable.Food.c_y}});
    d.Lists(p.Provision, p.Box, p.Box_buy_cost, p.Box_num, p.Box_cost, p.Box_num_pos);
    d.Field("NoMoney", p.NoMoney);
    d.Ints("Twink", {{"delta_alpha", p.Twink.delta_alpha}, {"dtime", p.Twink.dtime}, {"num", p.Twink.num}});
    d.Lists(p.DrinksTable, p.DrinksTable_cost, p.DrinksTable_personal);
}

} // namespace ParamSections
