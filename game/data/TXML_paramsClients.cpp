// Client smile points and the number of client types, tax, bonus devices and passers-by.
#include "game/data/TXML_params.h"
#include "game/data/Ticks.h"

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

// Times in the file are seconds, kept in ticks; the file gives the recovery first.
ElementRule Bonus(const char* name, BonusTimes TXML_params::*member) {
    return {NameTest::Equals(name), [member](P& p, const A& a, const M&) {
                BonusTimes& times = p.*member;
                times.row = a.Int("row");
                times.col = a.Int("col");
                times.recovery_time = SecondsToTicks(a.Int("recovery_time"));
                times.action_time = SecondsToTicks(a.Int("action_time"));
            }};
}

Kivo::Rect SideRect(const A& a, const char* side) {
    auto key = [side](const char* name) { return std::string(name) + side; };
    return Kivo::Rect(a.Int(key("pic_x_")), a.Int(key("pic_y_")), a.Int(key("pic_wid_")), a.Int(key("pic_hei_")));
}

PasserKind Passer(const A& a) {
    PasserKind kind;
    kind.auto_ = a.Int("auto");
    kind.images.Append(a.Text("img_r"));
    kind.images.Append(a.Text("img_l"));
    kind.images.Append(a.Text("wheel_img"));
    kind.cols = a.Int("cols");
    kind.rows = a.Int("rows");
    kind.anim_delay = a.Int("anim_delay");
    kind.scale = a.Real("scale");
    kind.stages = a.Text("stages");
    kind.freeze_time_a = a.Int("freeze_time_a"); // ticks already
    kind.freeze_time_b = a.Int("freeze_time_b");
    kind.move_speed = a.Real("move_speed");
    kind.pic.Append(SideRect(a, "r"));
    kind.pic.Append(SideRect(a, "l"));
    kind.wheel1.Append(a.Pair("wheel1_x_r", "wheel1_y_r"));
    kind.wheel2.Append(a.Pair("wheel2_x_r", "wheel2_y_r"));
    kind.wheel1.Append(a.Pair("wheel1_x_l", "wheel1_y_l"));
    kind.wheel2.Append(a.Pair("wheel2_x_l", "wheel2_y_l"));
    kind.wheel_pic = Kivo::Rect(a.Int("wheel_pic_x"), a.Int("wheel_pic_y"), a.Int("wheel_pic_wid"), a.Int("wheel_pic_hei"));
    return kind;
}

} // namespace

// Tested right after the client types.
const LoaderTable& ClientsAndTax() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/Clients"),
         {
             {NameTest::Equals("Smiles"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 5; ++i) p.Smiles.Append({a.Int("x%d", i), a.Int("y%d", i)});
              }},
             {NameTest::Equals("Num"), [](P& p, const A& a, const M&) { p.Clients.Num = a.Int("Num"); }},
         }},
        {NameTest::Equals("Settings/InGame/Tax"),
         {
             {NameTest::Equals("Tax2"), [](P& p, const A& a, const M&) { p.Tax2 = {a.Int("time"), a.Int("money")}; }},
         }},
    };
    return table;
}

const LoaderTable& BonusesAndPassers() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/Bonus"),
         {
             Bonus("Personnel_speed", &P::Personnel_speed),
             Bonus("Personnel_speed_upg", &P::Personnel_speed_upg),
             Bonus("Music", &P::Music),
             Bonus("Music_upg", &P::Music_upg),
             {NameTest::Equals("Clown"),
              [](P& p, const A& a, const M&) { p.Clown = {a.Int("delta_time_min"), a.Int("delta_time_max")}; }},
             {NameTest::Equals("Sauce"),
              [](P& p, const A& a, const M&) {
                  const DevicePlacement zone = a.Zone();
                  p.Sauce.x = zone.x;
                  p.Sauce.y = zone.y;
                  p.Sauce.priority = zone.priority;
                  p.Sauce.pic_x = zone.pic_x;
                  p.Sauce.pic_y = zone.pic_y;
                  p.Sauce.pic_wid = zone.pic_wid;
                  p.Sauce.pic_hei = zone.pic_hei;
                  p.Sauce.foundation_y = a.Int("foundation_y");
                  p.Sauce.table_dx = a.Int("table_dx");
                  p.Sauce.table_dy = a.Int("table_dy");
              }},
         }},
        {NameTest::Equals("Settings/InGame/Passers"),
         {
             {NameTest::Contains("Passer_"), [](P& p, const A& a, const M&) { p.Passers.Append(Passer(a)); }},
         }},
    };
    return table;
}

namespace {

void DumpBonus(ParamDump& d, const std::string& name, const BonusTimes& t) {
    d.Ints(name, {{"row", t.row}, {"col", t.col}, {"action_time", t.action_time}, {"recovery_time", t.recovery_time}});
}

} // namespace

void DumpClients(const TXML_params& p, ParamDump& d) {
    for (int n = 0; n < p.Passers.Size(); ++n) {
        const PasserKind& kind = p.Passers.At(n);
        const std::string name = "Passers[" + std::to_string(n) + "]";
        d.Field(name + ".auto", kind.auto_);
        d.Field(name + ".images", kind.images);
        d.Field(name + ".pic", kind.pic);
        d.Field(name + ".cols", kind.cols);
        d.Field(name + ".rows", kind.rows);
        d.Field(name + ".anim_delay", kind.anim_delay);
        d.Field(name + ".scale", kind.scale);
        d.Field(name + ".stages", kind.stages);
        d.Field(name + ".freeze_time_a", kind.freeze_time_a);
        d.Field(name + ".freeze_time_b", kind.freeze_time_b);
        d.Field(name + ".move_speed", kind.move_speed);
        d.Field(name + ".wheel1", kind.wheel1);
        d.Field(name + ".wheel2", kind.wheel2);
        d.Field(name + ".wheel_pic", kind.wheel_pic);
    }
    if (p.Passers.Empty()) d.Line("Passers = (empty)");
    d.List(p.Smiles);
    d.Field("Clients.Num", p.Clients.Num);
    d.Ints("Tax2", {{"time", p.Tax2.time}, {"money", p.Tax2.money}});
    DumpBonus(d, "Personnel_speed", p.Personnel_speed);
    DumpBonus(d, "Personnel_speed_upg", p.Personnel_speed_upg);
    DumpBonus(d, "Music", p.Music);
    DumpBonus(d, "Music_upg", p.Music_upg);
    d.Ints("Clown", {{"delta_time_min", p.Clown.delta_time_min}, {"delta_time_max", p.Clown.delta_time_max}});
    d.Field("Sauce", static_cast<const DevicePlacement&>(p.Sauce));
    d.Ints("Sauce", {{"foundation_y", p.Sauce.foundation_y}, {"table_dx", p.Sauce.table_dx}, {"table_dy", p.Sauce.table_dy}});
}

} // namespace ParamSections
