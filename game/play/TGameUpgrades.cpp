// Upgrade answers by kind letter, for the buy window and the upgrade tabs.

#include <algorithm>
#include <cstdio>

#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"

namespace {

std::string Format(const char* pattern, int a, int b = 0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

} // namespace

int TGame::GetUpgradeLevel(char kind, int index) const {
    switch (kind) {
    case 'a': return devices->DeviceLevel('a', 0);
    case 'f':
    case 'i':
    case 's': return devices->DeviceLevel(kind, index);
    case 't': return 1;
    default: return 0;
    }
}

int TGame::GetUpgradePrice(char kind, int index) const {
    if (!params) return 0;
    const int level = GetUpgradeLevel(kind, index);
    const auto& upgrade = params->Upgrade;
    switch (kind) {
    case 'a': return upgrade.Staff.At(level - 1);
    case 'f': return upgrade.FoodUpg.At(level);
    case 'i': return upgrade.SingleFoodMakers.At(level);
    case 's': return upgrade.Stove.At(level);
    case 't': {
        const Levels_Manager& levels = Levels_Manager::GetInstance();
        const int entry = levels.IsStoryMode() ? levels.GetStageOfLevel(-1) - 1 : 0;
        switch (index) {
        case 1: return params->Stage_Wall_Cost.At(entry);
        case 2: return params->Stage_ClientFloor_Cost.At(entry);
        case 3: return params->Stage_Tables_Cost.At(entry);
        default: return 0;
        }
    }
    default: return 0;
    }
}

int TGame::GetUpgradeEffect(char kind, int index, int level) {
    return UpgradeEffectOfEntry(kind, index, level <= GetUpgradeLevel(kind, index));
}

int TGame::UpgradeEffectOfEntry(char kind, int index, bool current) const {
    if (!params) return 0;
    const int level = GetUpgradeLevel(kind, index);
    const int b = current ? std::max(level - 1, 0) : level;
    switch (kind) {
    case 'a': {
        const float base = float(params->Personnel.speed.At(0));
        if (base == 0) return 0;
        return int(double(float(params->Personnel.speed.At(b))) * 100.0 / double(base));
    }
    case 'f':
    case 's': return devices->LevelTime(kind, index, b) / 100;
    // The price list of the kind the machine makes, not of its place in the family.
    case 'i': return params->Simple_Food_cost.At(devices->SideDishKind(index)).At(b);
    case 't': return devices->ClownPercent();
    default: return 0;
    }
}

std::string TGame::GetUpgradeEffectText(char kind, int index) const {
    (void)index;
    switch (kind) {
    case 'a':
    case 'f':
    case 'i':
    case 's':
    case 't': return devices->EffectsText(kind);
    default: return {};
    }
}

std::string TGame::GetUpgradeTexts(char kind, int index, int level, bool title) const {
    std::string id;
    switch (kind) {
    case 'a': id = title ? Format("IDS_STAFF_%d_UPGRADE", level) : Format("IDS_UPG_BW_STAFF_%d", level); break;
    case 'f': id = title ? Format("IDS_UPGRADE_FOOD_%d_UPGRADE_%d", index + 1, level) : Format("IDS_UPG_BW_FOOD_UPG_%d", level); break;
    case 'i':
        id = title ? Format("IDS_UPGRADE_SIMPLE_FOOD_%d_UPGRADE_%d", index + 1, level) : Format("IDS_UPG_BW_SIMPLE_FOOD_%d", level);
        break;
    case 's': id = title ? Format("IDS_UPGRADE_STOVE_%d_UPGRADE_%d", index + 1, level) : Format("IDS_UPG_BW_STOVE_%d", level); break;
    case 't': id = title ? Format("IDS_INTERIER_%d_UPGRADE", index + 1) : Format("IDS_UPG_BW_INTERIER_%d", level); break;
    default: break;
    }
    return Text(id);
}
