// The survival and relax tables and the progress those modes keep in the profile.

#include <cstdio>

#include "engine/foundation/XMLParser.h"
#include "game/data/Profile.h"
#include "game/data/Ticks.h"
#include "game/data/TXML_params.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/TInterier_Manager.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"

namespace {

int IntAttribute(const Kivo::XMLElement& element, const char* name) {
    auto found = element.mAttributes.find(name);
    return found == element.mAttributes.end() ? 0 : std::atoi(found->second.c_str());
}

constexpr int kClownBonus = 3;

std::string Numbered(const std::string& key, int n) { return key + "_" + std::to_string(n); }

// The device families whose levels and staff the two modes keep, with their key stems.
struct KeptFamily {
    Staff_manager::Family family;
    const char* stem;
};
constexpr KeptFamily kKeptFamilies[] = {
    {Staff_manager::kFoodUpgrades, "FoodUpg"}, {Staff_manager::kSideDishes, "Single"}, {Staff_manager::kStoves, "Stove"}};

Staff_manager* StaffOf(const TGame& game) { return dynamic_cast<Staff_manager*>(game.staffManager.get()); }

bool Serves(StaffFamily& family, const TDevice* device) {
    for (const auto& member : family.StaffList())
        if (member->device == device) return true;
    return false;
}

// Each device n (from 1, manager order) of the three families: "<mode><stem>_n" its
// level, "<mode><stem>_Personnels_n" 1 when a member of the family serves it. Then the
// waiters: "<mode>Article_Personnels_n" 1 for the first counters up to their number,
// 0 for the others, so that a waiter who went to another device is not hired again.
void StoreDevicesAndStaff(const TGame& game, GamePlay::Profile& profile, const std::string& mode) {
    Staff_manager* staff = StaffOf(game);
    if (!staff) return;
    for (const KeptFamily& kept : kKeptFamilies) {
        StaffFamily* family = staff->GetFamily(kept.family);
        if (!family) continue;
        const std::string stem = mode + kept.stem;
        for (int i = 0; i < family->FamilySize(); ++i) {
            const TDevice* device = family->FamilyDevice(i);
            profile.SetInteger(Numbered(stem, i + 1), device->deviceLevel);
            profile.SetInteger(Numbered(stem + "_Personnels", i + 1), Serves(*family, device) ? 1 : 0);
        }
    }
    if (StaffFamily* counters = staff->GetFamily(Staff_manager::kWaiters)) {
        const int waiters = int(counters->StaffList().size());
        for (int n = 1; n <= counters->FamilySize(); ++n)
            profile.SetInteger(Numbered(mode + "Article_Personnels", n), n <= waiters ? 1 : 0);
    }
}

TInterier_Manager* InteriorOf(const TGame& game) { return dynamic_cast<TInterier_Manager*>(game.interiorManager.get()); }

// The interior's floor, walls and tables under the mode's prefix ("SurvBg_", "RelaxBg_").
void StoreInterior(const TGame& game, GamePlay::Profile& profile, const std::string& prefix) {
    const TInterier_Manager* interior = InteriorOf(game);
    if (!interior) return;
    profile.SetInteger(prefix + "Floor_Upg_Lvl", interior->GetLookLevel(TInterier_Manager::ClientFloor));
    profile.SetInteger(prefix + "Wall_Upg_Lvl", interior->GetLookLevel(TInterier_Manager::Walls));
    profile.SetInteger(prefix + "Tables_Upg_Lvl", interior->GetTablesLevel());
}

} // namespace

bool TGame::ReadModeTable(const char* path, const char* root, std::vector<int>& money, std::vector<int>& times,
                          int (&staff)[4]) {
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
                // Waiters at the order counters, so the first guest can be served as the story teaches.
                staff[3] = IntAttribute(element, "Article");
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
    StoreDevicesAndStaff(*this, *profile, "S");
    StoreInterior(*this, *profile, "SurvBg_");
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
    StoreDevicesAndStaff(*this, *profile, "R");
    profile->SetInteger("RClown", IsBonusActive(kClownBonus) ? 1 : 0);
    StoreInterior(*this, *profile, "RelaxBg_");
}

void TGame::ResetSurvivalProgress() {
    for (const char* key : {"S_Difficult_Level", "SurvBg_Floor_Upg_Lvl", "SurvBg_Wall_Upg_Lvl", "SurvBg_Tables_Upg_Lvl"})
        profile->SetInteger(key, 0);
    profile->SaveUser();
    difficulty = 0;
    if (TInterier_Manager* interior = InteriorOf(*this)) interior->ResetLooks();
}

void TGame::ResetRelaxProgress() {
    for (const char* key : {"RMoney", "RReachedMoney", kRelaxCashKey, "RClown", "RelaxBg_Floor_Upg_Lvl",
                            "RelaxBg_Wall_Upg_Lvl", "RelaxBg_Tables_Upg_Lvl"})
        profile->SetInteger(key, 0);
    if (Staff_manager* staff = StaffOf(*this))
        for (const KeptFamily& kept : kKeptFamilies)
            if (StaffFamily* family = staff->GetFamily(kept.family))
                for (int n = 1; n <= family->FamilySize(); ++n) {
                    profile->SetInteger(Numbered(std::string("R") + kept.stem, n), 0);
                    profile->SetInteger(Numbered(std::string("R") + kept.stem + "_Personnels", n), 0);
                }
    for (int n = 1; n <= 6; ++n) profile->SetInteger(Numbered("RArticle_Personnels", n), 0);
    profile->SaveUser();
}
