// "data/properties/upgrades.xml": machine job times per upgrade level, the
// coffee-bonus times and the provisions.
#include "game/data/TXML_params.h"
#include "game/data/Ticks.h"

using ParamLoading::Attributes;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace {

// Seconds with a fraction, as ticks cut toward zero.
int BonusTicks(const Attributes& a) { return SecondsToTicks(a.Real("Time_Bonus")); }

const LoaderTable& UpgradesTable() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/Upgrades"),
         {
             {NameTest::Equals("Stove"),
              [](TXML_params& p, const Attributes& a, const MatchIndex&) {
                  for (int i = 0; i <= 3; ++i) p.Stove_Time.Append(SecondsToTicks(a.Int("Time_%d", i)));
                  p.Time_Bonus.Append(BonusTicks(a));
              }},
             {NameTest::Equals("FoodUpgrades"),
              [](TXML_params& p, const Attributes& a, const MatchIndex&) {
                  for (int i = 0; i <= 3; ++i) p.FoodUpgrades_Time.Append(a.Real("Time_%d", i) * 100.0);
                  p.FoodUpgrades_Provision = a.Int("Provision_%d", 1);
                  p.Time_Bonus.Append(BonusTicks(a));
              }},
             {NameTest::Equals("SingleFoodMakers"),
              [](TXML_params& p, const Attributes& a, const MatchIndex&) {
                  for (int i = 0; i <= 3; ++i) p.SingleFoodMakers_Time.Append(SecondsToTicks(a.Int("Time_%d", i)));
                  p.SingleFoodMakers_Provision = a.Int("Provision_%d", 1);
                  p.Time_Bonus.Append(BonusTicks(a));
              }},
         }},
        {NameTest::Equals("Settings/Upgrades/Foods"),
         {
             // The number in the name only admits the element; entries go in file order.
             {NameTest::Family("Food_%d", 1, 6),
              [](TXML_params& p, const Attributes& a, const MatchIndex&) {
                  p.Foods_Provision.Append({a.Int("Provision_%d", 1), a.Int("Provision_%d", 2), a.Int("Provision_%d", 3)});
              }},
         }},
    };
    return table;
}

} // namespace

bool TXML_params::LoadUpgrades() { return ParamLoading::LoadWithTable(PathOf(kUpgradesPath), UpgradesTable(), *this); }

void TXML_params::DumpUpgrades(ParamDump& dump) const {
    dump.List(Stove_Time);
    dump.List(FoodUpgrades_Time);
    dump.List(SingleFoodMakers_Time);
    dump.List(Time_Bonus);
    dump.Field("FoodUpgrades_Provision", FoodUpgrades_Provision);
    dump.Field("SingleFoodMakers_Provision", SingleFoodMakers_Provision);
    dump.List(Foods_Provision);
}
