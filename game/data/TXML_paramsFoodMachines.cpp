// Food-upgrade machines, side-dish makers with their button groups, and foods.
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

TXML_params::UpgradeCost UpgradeCostOf(const A& a) {
    return {a.Int("value_c_x"), a.Int("value_c_y"), a.Int("bttn_x"), a.Int("bttn_y")};
}

// A button adds its place and hit rectangle to the group being built.
void AddButton(P& p, const A& a) {
    p.SimpleFoodMaker_buttons_scratch_pos.Append(a.Pair("x", "y"));
    p.SimpleFoodMaker_buttons_scratch_rect.Append(a.PicRect());
}

ParamLoading::ElementRule FoodRect(const char* text, ParamList<Kivo::Rect> TXML_params::*list) {
    return {NameTest::Contains(text), [list](P& p, const A& a, const M&) { (p.*list).Append(a.PicRect()); }};
}

} // namespace

const LoaderTable& FoodMachines() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/FoodsUpgrades"),
         {
             {NameTest::Contains("FoodsUpgrade_"), [](P& p, const A& a, const M&) { p.FoodsUpgrade.Append(a.Placement()); }},
             {NameTest::Contains("FoodsUpgradeZone_"), [](P& p, const A& a, const M&) { p.FoodsUpgradeZone.Append(a.Zone()); }},
             {NameTest::Equals("Upgrade_cost"), [](P& p, const A& a, const M&) { p.FoodsUpgrades.Upgrade_cost = UpgradeCostOf(a); }},
             {NameTest::Equals("Food"), [](P& p, const A& a, const M&) { p.FoodsUpgrades.Food = {a.Int("c_x"), a.Int("c_y")}; }},
             {NameTest::Equals("Scale"), [](P& p, const A& a, const M&) { p.FoodsUpgrades.Scale = {a.Int("dx"), a.Int("dy")}; }},
             {NameTest::Equals("Pyro"), [](P& p, const A& a, const M&) { p.FoodsUpgrades.Pyro = {a.Int("dx"), a.Int("dy")}; }},
             {NameTest::Contains("Device_"), [](P& p, const A& a, const M&) { p.FoodsUpgrades.Device.Append(a.StaffAnimation()); }},
         }},
        {NameTest::Equals("Settings/InGame/SimpleFoodMakers"),
         {
             {NameTest::Contains("SimpleFoodMaker_"),
              [](P& p, const A& a, const M&) { p.SimpleFoodMaker.Append(a.Placement()); }},
             {NameTest::Contains("SimpleFoodMakerZone_"),
              [](P& p, const A& a, const M&) { p.SimpleFoodMakerZone.Append(a.Zone()); }},
             {NameTest::Equals("Upgrade_cost"),
              [](P& p, const A& a, const M&) { p.SimpleFoodMakers.Upgrade_cost = UpgradeCostOf(a); }},
             {NameTest::Equals("Food"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) p.SimpleFoodMakers.Food.Append({a.Int("c_x_%d", i), a.Int("c_y_%d", i)});
              }},
             FoodRect("Food_1_", &TXML_params::Food_1_),
             FoodRect("Food_2_", &TXML_params::Food_2_),
             FoodRect("Food_3_", &TXML_params::Food_3_),
             FoodRect("Food_4_", &TXML_params::Food_4_),
             FoodRect("Food_5_", &TXML_params::Food_5_),
             {NameTest::Equals("Scale"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) p.SimpleFoodMakers.Scale.Append({a.Int("dx_%d", i), a.Int("dy_%d", i)});
              }},
             {NameTest::Equals("Pyro"), [](P& p, const A& a, const M&) { p.SimpleFoodMakers.Pyro = {a.Int("dx"), a.Int("dy")}; }},
             {NameTest::Contains("Device_"),
              [](P& p, const A& a, const M&) { p.SimpleFoodMakers.Device.Append(a.StaffAnimation()); }},
         }},
        // The section's number only admits it: groups go in the order their Button_3 stands.
        {NameTest::Family("Settings/InGame/SimpleFoodMakers/SimpleFoodMaker_buttons_%d", 1, 5),
         {
             {NameTest::Equals("Button_1"),
              [](P& p, const A& a, const M&) {
                  p.SimpleFoodMaker_buttons_scratch_pos.Clear();
                  p.SimpleFoodMaker_buttons_scratch_rect.Clear();
                  AddButton(p, a);
              }},
             {NameTest::Equals("Button_2"), [](P& p, const A& a, const M&) { AddButton(p, a); }},
             {NameTest::Equals("Button_3"),
              [](P& p, const A& a, const M&) {
                  AddButton(p, a);
                  p.SimpleFoodMaker_buttons_pos.Append(p.SimpleFoodMaker_buttons_scratch_pos);
                  p.SimpleFoodMaker_buttons_rect.Append(p.SimpleFoodMaker_buttons_scratch_rect);
              }},
         }},
        {NameTest::Equals("Settings/InGame/Foods"),
         {
             {NameTest::Equals("Food_dY"), [](P& p, const A& a, const M&) { p.Food_dY = a.Int("dY"); }},
             {NameTest::Contains("FoodCost_"),
              [](P& p, const A& a, const M&) {
                  p.FoodCost_meat_cost.Append(a.Int("meat_cost"));
                  p.Food_pyro.Append(a.Pair("pyro_dx", "pyro_dy"));
                  p.Food_pyro_time.Append(a.Int("pyro_time"));
              }},
             {NameTest::Contains("Upgrade_"), [](P& p, const A& a, const M&) { p.Upgrade_upg_cost.Append(a.Int("upg_cost")); }},
             {NameTest::Contains("Simple_Food_"),
              [](P& p, const A& a, const M&) {
                  ParamList<int> costs;
                  for (int i = 0; i <= 3; ++i) costs.Append(a.Int("cost_%d", i)); // these keys count from 0
                  p.Simple_Food_cost.Append(costs);
                  p.Food_pyro.Append(a.Pair("pyro_dx", "pyro_dy"));
                  p.Food_pyro_time.Append(a.Int("pyro_time"));
              }},
             {NameTest::Equals("Sauce_cost"), [](P& p, const A& a, const M&) { p.Sauce_cost = a.Int("inc_cost"); }},
             {NameTest::Equals("Foods_xy"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 6; ++i) p.Foods_xy.Append({a.Int("x%d", i), a.Int("y%d", i)});
              }},
             {NameTest::Equals("Additive_alpha"), [](P& p, const A& a, const M&) { p.Additive_alpha = a.Int("a"); }},
             {NameTest::Equals("Anim"),
              [](P& p, const A& a, const M&) { p.Anim = {a.Int("dtime"), static_cast<float>(a.Real("speed"))}; }},
             {NameTest::Equals("Cursor"), [](P& p, const A& a, const M&) { p.Cursor = {a.Int("c_x"), a.Int("c_y")}; }},
             {NameTest::Equals("FlyFood"),
              [](P& p, const A& a, const M&) {
                  p.FlyFood = {a.Real("dY"), a.Int("dY_limit"), a.Real("vel_min"), a.Real("vel_max"), a.Real("len")};
              }},
         }},
    };
    return table;
}

namespace {

void DumpUpgradeCost(ParamDump& d, const std::string& name, const TXML_params::UpgradeCost& c) {
    d.Ints(name, {{"value_c_x", c.value_c_x}, {"value_c_y", c.value_c_y}, {"bttn_x", c.bttn_x}, {"bttn_y", c.bttn_y}});
}

void DumpOffset(ParamDump& d, const std::string& name, const TXML_params::Offset& o) {
    d.Ints(name, {{"dx", o.dx}, {"dy", o.dy}});
}

void DumpSpot(ParamDump& d, const std::string& name, const TXML_params::Spot& s) {
    d.Ints(name, {{"c_x", s.c_x}, {"c_y", s.c_y}});
}

} // namespace

void DumpFoodMachines(const TXML_params& p, ParamDump& d) {
    d.List(p.FoodsUpgrade);
    d.List(p.FoodsUpgradeZone);
    DumpUpgradeCost(d, "FoodsUpgrades.Upgrade_cost", p.FoodsUpgrades.Upgrade_cost);
    DumpSpot(d, "FoodsUpgrades.Food", p.FoodsUpgrades.Food);
    DumpOffset(d, "FoodsUpgrades.Scale", p.FoodsUpgrades.Scale);
    DumpOffset(d, "FoodsUpgrades.Pyro", p.FoodsUpgrades.Pyro);
    d.Lists(p.FoodsUpgrades.Device, p.SimpleFoodMaker, p.SimpleFoodMakerZone);
    DumpUpgradeCost(d, "SimpleFoodMakers.Upgrade_cost", p.SimpleFoodMakers.Upgrade_cost);
    d.Lists(p.SimpleFoodMakers.Food, p.Food_1_, p.Food_2_, p.Food_3_, p.Food_4_, p.Food_5_, p.SimpleFoodMakers.Scale);
    DumpOffset(d, "SimpleFoodMakers.Pyro", p.SimpleFoodMakers.Pyro);
    d.Lists(p.SimpleFoodMakers.Device, p.SimpleFoodMaker_buttons_pos, p.SimpleFoodMaker_buttons_rect);
    d.Field("Food_dY", p.Food_dY);
    d.Lists(p.FoodCost_meat_cost, p.Upgrade_upg_cost, p.Simple_Food_cost, p.Food_pyro, p.Food_pyro_time);
    d.Field("Sauce_cost", p.Sauce_cost);
    d.List(p.Foods_xy);
    d.Field("Additive_alpha", p.Additive_alpha);
    d.Field("Anim.dtime", p.Anim.dtime);
    d.Field("Anim.speed", static_cast<double>(p.Anim.speed));
    DumpSpot(d, "Cursor", p.Cursor);
    d.Field("FlyFood.dY", p.FlyFood.dY);
    d.Field("FlyFood.dY_limit", p.FlyFood.dY_limit);
    d.Field("FlyFood.vel_min", p.FlyFood.vel_min);
    d.Field("FlyFood.vel_max", p.FlyFood.vel_max);
    d.Field("FlyFood.len", p.FlyFood.len);
}

} // namespace ParamSections
