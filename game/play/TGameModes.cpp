// The survival and relax tables and the progress those modes keep in the profile.

#include <cstdio>

#include "engine/foundation/XMLParser.h"
#include "game/data/Profile.h"
#include "game/data/Ticks.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"

namespace {

int IntAttribute(const Kivo::XMLElement& element, const char* name) {
    auto found = element.mAttributes.find(name);
    return found == element.mAttributes.end() ? 0 : std::atoi(found->second.c_str());
}

} // namespace

bool TGame::ReadModeTable(const char* path, const char* root, std::vector<int>& money, std::vector<int>& times,
                          int (&staff)[3]) {
    Kivo::XMLParser parser;
    const std::string file = (params ? params->dataRoot : std::string()) + path;
    if (parser.OpenFile(file)) {
        Kivo::XMLElement element;
        while (parser.ReadElement(element)) {
            if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != root) continue;
            if (element.mValue.find("Task_") != std::string::npos) {
                money.push_back(IntAttribute(element, "Money"));
                times.push_back(SecondsToTicks(IntAttribute(element, "Time")));
            } else if (element.mValue == "Start_Personnels") {
                staff[0] = IntAttribute(element, "FoodUpg");
                staff[1] = IntAttribute(element, "Stove");
                staff[2] = IntAttribute(element, "Single");
            }
        }
    }
    if (!times.empty()) return true;
    // Without rows the level still plays, on one row of zeros.
    factory.DebugPrint(std::string(path) + ": no rows, playing with one row of zeros");
    money.push_back(0);
    times.push_back(0);
    return false;
}

void TGame::LoadSurvivalTable() {
    survivalMoneyTargets.clear();
    survivalTimes.clear();
    ReadModeTable(kSurvivalTablePath, "Levels_survival", survivalMoneyTargets, survivalTimes, survivalStartStaff);
}

void TGame::LoadRelaxTable() {
    ReadModeTable(kRelaxTablePath, "Levels_relax", relaxMoneyTargets, relaxTimes, relaxStartStaff);
}

void TGame::SaveSurvivalState() {
    if (cash > profile->GetInteger("SMoney", 0)) profile->SetInteger("SMoney", cash);
    profile->SetInteger("SReachedMoney", cash);
    profile->SetInteger("S_Difficult_Level", difficulty);
}

void TGame::SaveRelaxState() {
    // Saved when the results close and again when the result is stored: the
    // running purchase goes back to the cash once.
    if (!relaxRefunded) {
        relaxRefunded = true;
        cash += uiFolders ? uiFolders->ActiveStaffPurchasePrice() : 0;
    }
    const int best = profile->GetInteger("RMoney", 0);
    if (cash > best) {
        profile->SetInteger("RMoney", cash);
        profile->SetInteger("RReachedMoney", best);
    }
    profile->SetInteger(kRelaxCashKey, cash);
}

void TGame::ResetSurvivalProgress() {
    for (const char* key : {"S_Difficult_Level", "SurvBg_Floor_Upg_Lvl", "SurvBg_Wall_Upg_Lvl", "SurvBg_Tables_Upg_Lvl"})
        profile->SetInteger(key, 0);
    profile->SaveUser();
    difficulty = 0;
}

void TGame::ResetRelaxProgress() {
    for (const char* key : {"RMoney", "RReachedMoney", kRelaxCashKey, "RClown", "RelaxBg_Floor_Upg_Lvl",
                            "RelaxBg_Wall_Upg_Lvl", "RelaxBg_Tables_Upg_Lvl"})
        profile->SetInteger(key, 0);
    for (int n = 1; n <= 6; ++n) profile->SetInteger("RArticle_Personnels_" + std::to_string(n), 0);
    profile->SaveUser();
}
