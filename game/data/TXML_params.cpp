#include "game/data/TXML_params.h"

#include "engine/foundation/Debug.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TInstances.h"

using ParamLoading::LoaderTable;
using ParamLoading::NameTest;

TXML_params::TXML_params() { TInstances::GetInstance().parameters = this; }

TXML_params::~TXML_params() {
    if (TInstances::GetInstance().parameters == this) TInstances::GetInstance().parameters = nullptr;
}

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

bool TXML_params::LoadInGameSettings() {
    if (!ParamLoading::LoadWithTable(PathOf(kSettingsPath), InGameSettingsTable(), *this)) return false;
    // Values the game would divide by or index past get a clear line instead of a crash later.
    for (const std::string& problem : CheckParams(*this)) Kivo::DebugPrint("%s: %s\n", kSettingsPath, problem.c_str());
    return true;
}

bool TXML_params::LoadGlobal() {
    // The music fade speeds it holds belong to the sound wrapper; here it is only walked.
    static const LoaderTable table = {{NameTest::Equals("Settings/Global"), {}}};
    return ParamLoading::LoadWithTable(PathOf(kGlobalPath), table, *this);
}

namespace {

struct DumpGroup {
    std::vector<const char*> sections;
    void (*dump)(const TXML_params&, ParamDump&);
};

const std::vector<DumpGroup>& DumpGroups() {
    static const std::vector<DumpGroup> groups = {
        {{"Settings/InGame/Person", "Settings/InGame/Articles", "Settings/InGame/Client_Articles"}, ParamSections::DumpCounters},
        {{"Settings/InGame/FoodsUpgrades", "Settings/InGame/SimpleFoodMakers", "Settings/InGame/Foods"},
         ParamSections::DumpFoodMachines},
        {{"Settings/InGame/Stoves", "Settings/InGame/CenterTable", "Settings/InGame/Provisions", "Settings/InGame/DrinksTable"},
         ParamSections::DumpStoves},
        {{"Settings/InGame/Staffs", "Settings/InGame/Personnel"}, ParamSections::DumpStaff},
        {{"Settings/InGame/Tables", "Settings/InGame/Chairs", "Settings/InGame/Interier", "Settings/InGame/InterierTable"},
         ParamSections::DumpTables},
        {{"Settings/InGame/UI", "Settings/InGame/Attract"}, ParamSections::DumpInterface},
        {{"Settings/InGame/Upgrade", "Settings/InGame/Tasks"}, ParamSections::DumpWindows},
        {{"Settings/Clients/Type_"}, ParamSections::DumpClientTypes},
        {{"Settings/InGame/Clients", "Settings/InGame/Tax", "Settings/InGame/Bonus", "Settings/InGame/Passers"},
         ParamSections::DumpClients},
        {{"Settings/Stages"}, ParamSections::DumpStages},
    };
    return groups;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The path names one of the group's sections, a folder of them, or a section inside one.
bool Matches(const DumpGroup& group, const std::string& path) {
    for (const std::string section : group.sections) {
        if (section == path || StartsWith(section, path + "/") || StartsWith(path, section)) return true;
    }
    return false;
}

} // namespace

bool TXML_params::DumpInGameSettings(ParamDump& dump, const std::string& section) const {
    bool any = false;
    for (const DumpGroup& group : DumpGroups()) {
        if (!section.empty() && !Matches(group, section)) continue;
        group.dump(*this, dump);
        any = true;
    }
    return any;
}
