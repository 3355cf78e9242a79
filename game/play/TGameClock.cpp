// The level's start values, its clock, the closing when every task is done,
// the wind-up once the last client has left, and the result letter.

#include "engine/app/KivoAppBase.h"

#include <algorithm>
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/devices/Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/FoodUpgrade.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "game/play/HandObject.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/play/TaskList.h"
#include "game/shell/Stage.h"

void TGame::SetupLevelParameters() {
    difficulty = -1;
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (levels.IsSurvivalMode()) {
        difficulty = profile->GetInteger("S_Difficult_Level", 0);
        LoadSurvivalTable();
        // A negative stored difficulty plays the first row, one past the table the last.
        int row = difficulty < 0 ? 0 : difficulty;
        if (row >= int(survivalTimes.size())) row = int(survivalTimes.size()) - 1;
        clock = 0;
        expertTimeLimit = masterTimeLimit = 2 * survivalTimes[size_t(row)];
        cash = 0, totalMoney = 0;
        // The day is won by earning its row's money, as relax is. A staff task (of 50,
        // where a level has about a dozen places) could never be met, and one capped at
        // the places would be met at once by the staff the next day brings back. A row
        // without money keeps that endless day.
        if (survivalMoneyTargets[size_t(row)] > 0) {
            AddTask({&cash, '>', &survivalMoneyTargets[size_t(row)], 'm', Text("IDS_TASK_MONEY"), ""});
        } else {
            staffTarget = 50;
            AddTask({&staffCount, '>', &staffTarget, 'p', Text("IDS_TASK_PERSONNEL_NUM"), ""});
        }
    } else if (levels.IsRelaxMode()) {
        LoadRelaxTable();
        clock = 0;
        expertTimeLimit = masterTimeLimit = 2 * relaxTimes[0];
        const int limit = GamePlay::Profile::kMaxAmount;
        cash = profile->GetIntegerIn(kRelaxCashKey, profile->GetIntegerIn("RMoney", 0, 0, limit), 0, limit);
        totalMoney = cash;
        AddTask({&cash, '>', &relaxMoneyTargets[0], 'm', Text("IDS_TASK_MONEY"), ""});
    } else {
        clock = 0;
        expertTimeLimit = params ? params->levelRow.expertTime : 0;
        masterTimeLimit = params ? params->levelRow.masterTime : 0;
        totalMoney = std::clamp(profile->GetLevelValue("Money"), 0, GamePlay::Profile::kMaxAmount);
        cash = params ? params->levelRow.startCash : 0;
    }
}

void TGame::ResetLevelState() {
    resultLetter = 'i';
    halted = true;
    interiorOfferWindow = nullptr;
    interiorOfferShown = false;
    servedClients = 0;
    heldHandId = -1;
    clickTarget = nullptr;
    clientWaiting = false;
    clientsManager->Reset();
    handObjects.clear();
    handIndex.clear();
}

std::vector<StartFoodGroup> TGame::DecodeStartFoods(const std::string& cell) {
    // Groups of seven characters from character 7, each but the last followed by
    // one separator: a cell of n groups is 8n + 6 long. Counting by eight keeps
    // every group inside the text, a trailing separator and a seventh group included.
    std::vector<StartFoodGroup> groups;
    const int length = int(cell.size());
    const int count = length > 6 ? (length - 6) / 8 : 0;
    auto digit = [&](size_t at) { return cell[at] - '0'; };
    for (int j = 0; j < count; ++j) {
        const size_t at = size_t(7 + 8 * j);
        if (at + 7 > cell.size()) break;
        StartFoodGroup group;
        group.device = cell[at] == '0' ? 1 : digit(at);
        group.food = (cell[at + 1] == '0' ? 1 : digit(at + 1)) - 1;
        for (int k = 0; k < 3; ++k) group.layers[k] = cell[at + 2 + size_t(k)] != '0';
        group.tag = digit(at + 5) - 1;
        const int count7 = cell[at + 6] == '0' ? 1 : digit(at + 6);
        group.count = count7 < 1 ? 1 : count7 > 6 ? 6 : count7;
        groups.push_back(group);
    }
    return groups;
}

void TGame::PlaceStartFoods() {
    startFoods.clear();
    if (!params) return;
    auto* stoves = dynamic_cast<Stove_manager*>(stoveManager.get());
    auto* machines = dynamic_cast<FoodUpgrade_manager*>(foodUpgradeManager.get());
    auto* places = dynamic_cast<Client_Article_Manager*>(clientPlaceManager.get());
    for (int cell = 0; cell < 4; ++cell) {
        startFoods.push_back(DecodeStartFoods(params->levelRow.deviceCells.At(cell)));
        for (const StartFoodGroup& group : startFoods.back()) {
            const int n = group.device - 1;
            // A food for a device the level does not have is not made at all.
            Stove* stove = cell == 0 && stoves ? stoves->GetStove(n) : nullptr;
            TDevice* holder = cell == 1 && machines ? static_cast<TDevice*>(machines->GetMachine(n))
                              : cell == 2 && places && n >= 0 && n < places->GetCounterCount()
                                  ? static_cast<TDevice*>(places->counters[size_t(n)].get())
                                  : nullptr;
            if (cell < 3 && !stove && !holder) continue;
            const int id = CreateHandObject('f', group.food);
            HandObject* food = GetHandObject(id);
            if (!food) continue;
            for (int k = 0; k < 3; ++k)
                if (group.layers[k]) SetLayer(id, k);
            food->tag = group.tag;
            food->count = group.count;
            if (stove) stove->burgers.push_back(id);
            else if (holder) holder->placedHandId = id;
        }
    }
}

void TGame::ClockTick() {
    if (IsTutorialActive()) return;
    if (!finishing && !closedSignShown) {
        ++clock;
        if (Levels_Manager::GetInstance().IsStoryMode()) {
            if (clock - 100 > expertTimeLimit && trophyState == 0) trophyState = 1;
            if (clock - 100 > masterTimeLimit && trophyState == 2) trophyState = 3;
        }
    }
    if (taskList->AllDone()) {
        if (!closedSignShown) closedSignSliding = true;
        closedSignShown = true;
    }
    if (closedSignShown && clientsManager->GetActiveClientCount() <= 0) TryEndLevel();
}

void TGame::TryEndLevel() {
    if (!finishing) {
        RunSound("StopAllLoops");
        RunSound("FadeOutMusic");
        PlaySound("Upgrade2");
    }
    finishing = true;
    if (taskList->recentCompletion) return;
    entranceClosed = true;
    if (!Levels_Manager::GetInstance().IsStoryMode() || endBannerDone) {
        if (++finishTicks >= finishDelay) CompleteLevel();
    }
    ShowSystemCursor(true);
}

void TGame::CompleteLevel() {
    if (halted || completed) return;
    completed = true;
    halted = true;
    resultLetter = 'c';
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (levels.IsStoryMode() && params) {
        const LevelRow& row = params->levelRow;
        levelBrand += row.baseBrand + row.brandPerSmile * smiles;
        if (IsExpertTimeKept()) levelBrand += row.expertBonus;
        else if (IsMasterTimeKept()) levelBrand += row.masterBonus;
        if (!levels.IsReplay()) brandTotal += levelBrand;
    } else if (levels.IsSurvivalMode()) {
        uiFolders->RefundActivePurchases();
        ++difficulty;
    }
    if (heldHandId != -1) ShowSystemCursor(true);
}

void TGame::LoseLevel() {
    halted = true;
    resultLetter = 'l';
    if (Levels_Manager::GetInstance().IsSurvivalMode()) ResetSurvivalProgress();
}

bool TGame::IsExpertTimeKept() const { return clock - 100 <= expertTimeLimit; }
bool TGame::IsMasterTimeKept() const { return clock - 100 <= masterTimeLimit; }

void TGame::CheckLevelResult() {
    if (!halted) return;
    Levels_Manager& levels = Levels_Manager::GetInstance();
    switch (resultLetter) {
    case 'c':
        if (levels.IsStoryMode()) resultLetter = IsExpertTimeKept() ? 'G' : IsMasterTimeKept() ? 'S' : 'N';
        else resultLetter = 'U';
        levels.resultLetter = resultLetter;
        break;
    case 'l': levels.resultLetter = resultLetter; break;
    case 'i': break;
    default: return;
    }
    if (statisticScreen) return;
    if (resultLetter == 'i') {
        PlaySound("Level_start");
    } else if (resultLetter != 'N') {
        RunSound("FadeOutMusic");
        RunSound("StopAllLoops");
    }
    statisticScreen = factory.MakeStatistic(*this);
    factory.GetStage().Push("Statistic", statisticScreen, hostWidget, false, 0);
}

void TGame::StopLevelSounds() {
    RunSound("UnmuteAll");
    RunSound("FadeOutMusic");
    RunSound("StopAllLoops");
}
