#include "game/data/TXML_params.h"

#include "game/data/TInstances.h"

using ParamLoading::LoaderTable;
using ParamLoading::NameTest;

TXML_params::TXML_params() { TInstances::GetInstance().parameters = this; }

const LoaderTable& TXML_params::InGameSettingsTable() {
    static const LoaderTable table = [] {
        LoaderTable all;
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

void TXML_params::DumpInGameSettings(ParamDump& dump) const { ParamSections::DumpStages(*this, dump); }
