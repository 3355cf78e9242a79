// Tables and chairs, the interior, the recycler, the barrier and the client switches.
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

void AppendButton(P& p, const A& a) { p.Interier.bttn.Append(a.Pair("bttn_x", "bttn_y")); }

ElementRule InteriorButton(const char* name) {
    return {NameTest::Equals(name), [](P& p, const A& a, const M&) { AppendButton(p, a); }};
}

// An interior table's image grid: 0 (also absent) is one row or column.
int AtLeastOne(int value) { return value == 0 ? 1 : value; }

} // namespace

const LoaderTable& Tables() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/Tables"),
         {
             {NameTest::Contains("Table_"),
              [](P& p, const A& a, const M&) {
                  p.Tables.Table.Append(a.Zone());
                  p.Tables.Table.delay.Append(a.Int("delay"));
              }},
             {NameTest::Contains("Table_Zone_"), [](P& p, const A& a, const M&) { p.Tables.Table_Zone.Append(a.Zone()); }},
             {NameTest::Equals("Places"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) p.Tables.Places.Append({a.Int("x%d", i), a.Int("y%d", i)});
              }},
             {NameTest::Equals("Smiles"),
              [](P& p, const A& a, const M&) { p.Tables.Smiles = {a.Int("down_smile"), a.Int("delta_time")}; }},
             {NameTest::Equals("Scale"), [](P& p, const A& a, const M&) { p.Tables.Scale = a.Pair("x", "y"); }},
             {NameTest::Equals("Foods"), [](P& p, const A& a, const M&) { p.Tables.Foods = {a.Int("c_x"), a.Int("c_y")}; }},
             {NameTest::Equals("Cost"), [](P& p, const A& a, const M&) { p.Tables.Cost = a.Int("cost"); }},
             {NameTest::Equals("Tips"),
              [](P& p, const A& a, const M&) {
                  p.Tables.Tips = {a.Int("value"), a.Int("value_upg_1"), a.Int("value_upg_2"), a.Int("value_upg_3"),
                                   a.Int("value_clown")};
              }},
             {NameTest::Equals("MiniBonus"),
              [](P& p, const A& a, const M&) {
                  p.Tables.MiniBonus = {a.Int("anim_delay"), a.Int("delay"), a.Int("twink_num"), a.Int("create_percent")};
              }},
         }},
        {NameTest::Equals("Settings/InGame/Chairs"),
         {
             {NameTest::Contains("Chair_"),
              [](P& p, const A& a, const M&) {
                  p.Chairs.Chair_1.Append(a.Pair("x1", "y1"));
                  p.Chairs.Chair_2.Append(a.Pair("x2", "y2"));
                  p.Chairs.rect.Append(a.PicRect());
              }},
         }},
        {NameTest::Equals("Settings"),
         {
             {NameTest::Equals("Clients"),
              [](P& p, const A& a, const M&) { p.Settings.Clients = {a.Int("rand"), a.Int("voices_num")}; }},
         }},
        {NameTest::Equals("Settings/InGame"),
         {
             {NameTest::Equals("Interier"),
              [](P& p, const A& a, const M&) {
                  p.Interier.num = a.Int("num");
                  p.Interier.max_pers = a.Int("max_pers");
              }},
             {NameTest::Equals("Barrier"), [](P& p, const A& a, const M&) { p.InGame.Barrier = a.Pair("x", "y"); }},
             {NameTest::Equals("Recycler"), [](P& p, const A& a, const M&) { p.InGame.Recycler = a.Zone(); }},
         }},
        {NameTest::Equals("Settings/InGame/Interier"),
         {
             {NameTest::Equals("Upgrade_cost"),
              [](P& p, const A& a, const M&) { p.Interier.Upgrade_cost = {a.Int("value_c_x"), a.Int("value_c_y")}; }},
             // The first button element of the file is entry 0, whichever it is.
             InteriorButton("Floor"),
             InteriorButton("Wall"),
             InteriorButton("Window"),
             InteriorButton("Door"),
             InteriorButton("ClientFloor"),
             InteriorButton("StaffUpgrade"),
             {NameTest::Equals("Street"),
              [](P& p, const A& a, const M&) {
                  AppendButton(p, a);
                  p.Interier.Street.outside_front = {a.Int("outside_front_x"), a.Int("outside_front_y")};
              }},
             {NameTest::Equals("Unique"),
              [](P& p, const A& a, const M&) {
                  p.Interier.Unique = a.Pair("x", "y");
                  AppendButton(p, a);
              }},
             {NameTest::Equals("Upgrade"),
              [](P& p, const A& a, const M&) {
                  p.Interier.Upgrade.text_pic =
                      Kivo::Rect(a.Int("text_pic_x"), a.Int("text_pic_y"), a.Int("text_pic_wid"), a.Int("text_pic_hei"));
              }},
             {NameTest::Equals("ComeLevels"),
              [](P& p, const A& a, const M&) {
                  for (const int level : a.IntRun("upg_%d", 1)) p.Interier.ComeLevels.Append(level); // ends at the first gap
              }},
             {NameTest::Equals("UpgradeWindow"),
              [](P& p, const A& a, const M&) {
                  p.Interier.UpgradeWindow.window = a.Pair("window_x", "window_y");
                  for (int i = 1; i <= 3; ++i) {
                      p.Interier.UpgradeWindow.upg.Append({a.Int("upg_%d_x", i), a.Int("upg_%d_y", i)});
                  }
              }},
         }},
        {NameTest::Equals("Settings/InGame/InterierTable"),
         {
             {NameTest::Contains("Table_"),
              [](P& p, const A& a, const M&) {
                  DevicePlacement placement;
                  placement.x = a.Int("x");
                  placement.y = a.Int("y");
                  placement.pic_x = a.Int("pic_x");
                  placement.pic_y = a.Int("pic_y");
                  placement.pic_wid = a.Int("pic_wid");
                  placement.pic_hei = a.Int("pic_hei");
                  p.InterierTable.Table.Append(placement);
                  p.InterierTable.grid.Append({AtLeastOne(a.Int("num_rows")), AtLeastOne(a.Int("num_cols"))});
                  p.InterierTable.img_path.Append(a.Text("img_path"));
              }},
         }},
    };
    return table;
}

void DumpTables(const TXML_params& p, ParamDump& d) {
    const auto& t = p.Tables;
    d.Lists(t.Table, t.Table.delay, t.Table_Zone, t.Places);
    d.Ints("Tables.Smiles", {{"down_smile", t.Smiles.down_smile}, {"delta_time", t.Smiles.delta_time}});
    d.Field("Tables.Scale", t.Scale);
    d.Ints("Tables.Foods", {{"c_x", t.Foods.c_x}, {"c_y", t.Foods.c_y}});
    d.Field("Tables.Cost", t.Cost);
    d.Ints("Tables.Tips", {{"value", t.Tips.value},
                           {"value_upg_1", t.Tips.value_upg_1},
                           {"value_upg_2", t.Tips.value_upg_2},
                           {"value_upg_3", t.Tips.value_upg_3},
                           {"value_clown", t.Tips.value_clown}});
    d.Ints("Tables.MiniBonus", {{"anim_delay", t.MiniBonus.anim_delay},
                                {"delay", t.MiniBonus.delay},
                                {"twink_num", t.MiniBonus.twink_num},
                                {"create_percent", t.MiniBonus.create_percent}});
    d.Lists(p.Chairs.Chair_1, p.Chairs.Chair_2, p.Chairs.rect);
    d.Field("Settings.Clients.rand", p.Settings.Clients.rand);
    d.Field("Settings.Clients.voices_num", p.Settings.Clients.voices_num);
    const auto& i = p.Interier;
    d.Field("Interier.num", i.num);
    d.Field("Interier.max_pers", i.max_pers);
    d.Ints("Interier.Upgrade_cost", {{"value_c_x", i.Upgrade_cost.value_c_x}, {"value_c_y", i.Upgrade_cost.value_c_y}});
    d.List(i.bttn);
    d.Ints("Interier.Street.outside_front", {{"outside_front_x", i.Street.outside_front.outside_front_x},
                                             {"outside_front_y", i.Street.outside_front.outside_front_y}});
    d.Field("Interier.Unique", i.Unique);
    d.Field("Interier.Upgrade.text_pic", i.Upgrade.text_pic);
    d.List(i.ComeLevels);
    d.Field("Interier.UpgradeWindow.window", i.UpgradeWindow.window);
    d.List(i.UpgradeWindow.upg);
    d.Field("InGame.Barrier", p.InGame.Barrier);
    d.Field("InGame.Recycler", p.InGame.Recycler);
    d.Lists(p.InterierTable.Table, p.InterierTable.grid, p.InterierTable.img_path);
}

} // namespace ParamSections
