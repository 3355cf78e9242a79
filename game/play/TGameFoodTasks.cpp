// Food and device tasks of a story level: reading the row's cells, counting
// cooked and sold foods against the tasks' codes.

#include "engine/foundation/MersenneTwister.h"
#include "game/data/TXML_params.h"
#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"
#include "game/play/TaskList.h"

namespace {

bool Matches(const std::string& code, const std::string& key, size_t positions) {
    if (code.size() < positions || key.size() < positions) return false;
    for (size_t i = 0; i < positions; ++i)
        if (key[i] != '5' && key[i] != code[i]) return false;
    return true;
}

std::string FirstCell(const std::map<std::string, int>& cells) { return cells.empty() ? std::string() : cells.begin()->first; }

} // namespace

std::vector<TGame::CellItem> TGame::ReadTaskCell(const std::string& cell) {
    std::vector<CellItem> items;
    if (cell.empty() || cell[0] == '0') return items;
    // Items of seven characters, each but the last followed by a separator:
    // (length + 1) / 8 of them, and only those wholly inside the text.
    const size_t count = (cell.size() + 1) / 8;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = 8 * k;
        if (at + 7 > cell.size()) break;
        items.push_back({cell.substr(at, 5), 10 * (cell[at + 5] - '0') + (cell[at + 6] - '0')});
    }
    return items;
}

void TGame::AddFoodAndDeviceTasks() {
    LevelRow& row = params->levelRow;
    const std::vector<CellItem> cook = ReadTaskCell(FirstCell(row.cookFoods));
    for (size_t k = 0; k < cook.size(); ++k) {
        cookTargets.push_back(std::make_unique<int>(cook[k].count));
        int& counter = cookCounters.emplace(cook[k].code, 0)->second;
        AddTask({&counter, '>', cookTargets.back().get(), 'f', "Cook food " + std::to_string(k), ""});
        taskList->SetCookCode(taskList->Count() - 1, cook[k].code);
    }
    for (const CellItem& item : ReadTaskCell(FirstCell(row.sellFoods))) {
        const std::string key = item.code[0] == 's' ? item.code.substr(2, 3) : item.code;
        sellTargets.push_back(std::make_unique<int>(item.count));
        int& counter = sellCounters.emplace(key, 0)->second;
        AddTask({&counter, '>', sellTargets.back().get(), 's', Text("IDS_TASK_SELL_FOODS"), key});
    }
    if (row.deviceToBuy >= 10) {
        // A family other than 1 to 4 names no count: such a value makes no task.
        if (const int* inPlace = devices->DevicesInPlace(row.deviceToBuy / 10)) {
            deviceNumber = row.deviceToBuy % 10;
            AddTask({inPlace, '=', &deviceNumber, 'd', Text("IDS_TASK_BUY_DEVICE"), ""});
        }
    }
}

std::string TGame::MakeFoodTaskCode(int handId, bool burgerForm) {
    const int item = GetHandObjectItem(handId);
    if (!burgerForm) {
        const int v = item - 10;
        return {char(v / 3 + 1), char(v % 3 + 1)};
    }
    std::string code(1, char('0' + item + 1));
    for (int machine = 0; machine < 3; ++machine) code += devices->LayerDone(machine, handId) ? '1' : '0';
    return code + '0';
}

void TGame::CountCookedFood(int handId) {
    const std::string code = MakeFoodTaskCode(handId, true);
    for (auto& [key, counter] : cookCounters)
        if (Matches(code, key, 5)) ++counter;
}

void TGame::CountSoldFood(int handId) {
    const bool burger = GetHandObjectItem(handId) + 1 < 10;
    const std::string code = MakeFoodTaskCode(handId, burger);
    for (auto& [key, counter] : sellCounters) {
        const bool sideKey = !key.empty() && key[0] == 's';
        if (burger && !sideKey) {
            if (Matches(code, key, 4)) ++counter;
        } else if (!burger && sideKey && key.size() >= 3) {
            if (key[1] == char('0' + code[0]) && key[2] == char('0' + code[1])) ++counter;
        }
    }
}

int TaskList::PickOrderItemForTask(int sideDish) const {
    const int chance = game.params ? game.params->Random_OrderGetFromTask_Probability.value : 0;
    if (Kivo::RandomInt(100) >= chance) return -1;
    std::vector<int> candidates;
    const std::string* previous = nullptr;
    for (const auto& [key, counter] : game.sellCounters) {
        (void)counter;
        if (previous && *previous == key) continue; // one candidate per key
        previous = &key;
        bool done = false;
        for (const Task& task : tasks) done = done || (task.done && task.record.foodCode == key);
        if (done) continue;
        const bool sideKey = !key.empty() && key[0] == 's';
        if (sideDish == 1 && sideKey && key.size() >= 3) {
            candidates.push_back(10 * (key[1] - '0') + (key[2] - '0'));
        } else if (sideDish == 0 && !sideKey && key.size() >= 4) {
            int number = 0;
            for (int i = 0; i < 4; ++i) number = 10 * number + (key[size_t(i)] - '0');
            candidates.push_back(number);
        }
    }
    if (candidates.empty()) return -1;
    if (candidates.size() == 1) return candidates[0];
    return candidates[size_t(Kivo::RandomInt(uint32_t(candidates.size() * 100)) / 100)];
}
