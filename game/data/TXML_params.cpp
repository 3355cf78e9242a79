#include "game/data/TXML_params.h"

#include "game/data/TInstances.h"

using ParamLoading::LoaderTable;
using ParamLoading::NameTest;

TXML_params::TXML_params() { TInstances::GetInstance().parameters = this; }

const LoaderTable& TXML_params::InGameSettingsTable() {
    static const LoaderTable table = [] {
        LoaderTable all;
        ParamLoading::AppendTable(all, ParamSections::Counters());
        ParamLoading::AppendTable(all, ParamSections::FoodMachines());
        ParamLoading::AppendTable(all, ParamSections::Stoves());
        ParamLoading::AppendTable(all, ParamSections::Staff());
        ParamLoading::AppendTable(all, ParamSections::DrinksTables());
        ParamLoading::AppendTable(all, ParamSections::Tables());
        ParamLoading::AppendTable(all, ParamSections::Interface());
        ParamLoading::AppendTable(all, ParamSections::Windows());
        ParamLoading::AppendTable(all, ParamSections::BonusesAndPassers());
        ParamLoading::AppendTable(all, ParamSections::ClientTypes());
        ParamLoading::AppendTable(all, ParamSections::ClientsAndTax());
        // The stage section is tested after every in-game section.
        ParamLoading::AppendTable(all, ParamSections::Stages());
        return all;
    }();
    return table;
}

bool TXML_params::LoadInGameSettings() { return ParamLoading::LoadWithTable(PathOf(kSettingsPath), InGameSettingsTable(), *this); }

bool TXML_params::LoadGlobal() {
    // The music fade speeds it holds belong to the sound wrapper; here it is only walked.
    static const LoaderTable table = {{NameTest::Equals("Settings/Global"), {}}};
    return ParamLoading::LoadWithTable(PathOf(kGlobalPath), table, *this);
}

void TXML_params::DumpInGameSettings(ParamDump& dump) const {
    ParamSections::DumpCounters(*this, dump);
    ParamSections::DumpFoodMachines(*this, dump);
    ParamSections::DumpStoves(*this, dump);
    ParamSections::DumpStaff(*this, dump);
    ParamSections::DumpTables(*this, dump);
    ParamSections::DumpInterface(*this, dump);
    ParamSections::DumpWindows(*this, dump);
    ParamSections::DumpClientTypes(*this, dump);
    ParamSections::DumpClients(*this, dump);
    ParamSections::DumpStages(*this, dump);
}
