// The level's side of its tasks: adding them, the story list from the level row, their texts.

#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/play/TGame.h"
#include "game/play/TaskList.h"

void TGame::AddTask(const TaskRecord& record) {
    if (!taskList) taskList = std::make_unique<TaskList>(*this);
    // Relax: a money target the cash already reaches grows to the next multiple
    // above it. A target of 0 or less has no such multiple and stays as it is.
    if (Levels_Manager::GetInstance().IsRelaxMode() && record.kind == 'm' && record.current && record.target) {
        int* target = const_cast<int*>(record.target);
        const int t = *target, c = *record.current;
        if (t > 0 && c >= t) {
            long long n = 2;
            while (n * t <= c) ++n;
            *target = int(n * t);
        }
    }
    taskList->Add(record);
}

void TGame::BuildTaskList() {
    if (!taskList) taskList = std::make_unique<TaskList>(*this);
    if (!Levels_Manager::GetInstance().IsStoryMode() || !params) return;
    LevelRow& row = params->levelRow;
    AddTask({&cash, '>', &row.moneyTarget, 'm', Text("IDS_TASK_MONEY"), ""});
    AddTask({&servedClients, '>', &row.clientsTarget, 'c', Text("IDS_TASK_CLIENTS_NUM"), ""});
    AddTask({&staffCount, '>', &row.staffTarget, 'p', Text("IDS_TASK_PERSONNEL_NUM"), ""});
    AddTask({&smiles, '>', &row.smilesTarget, 'i', Text("IDS_TASK_SMILES_NUM"), ""});
    AddFoodAndDeviceTasks();
}

std::string TGame::GetTaskText(char kind) const {
    switch (kind) {
    case 'm': return Text("IDS_TASK_MONEY");
    case 'c': return Text("IDS_TASK_CLIENTS_NUM");
    case 'p': return Text("IDS_TASK_PERSONNEL_NUM");
    case 'i': return Text("IDS_TASK_SMILES_NUM");
    case 'f':
    case 's': return Text("IDS_TASK_SELL_FOODS");
    case 'd': return Text("IDS_TASK_BUY_DEVICE");
    case 'r': return Text("IDS_TASK_RAW_NUM");
    default: return {};
    }
}

std::string TGame::GetTaskText(char kind, const std::string& foodCode) const {
    // A sell task names its dish: the small food picture alone does not tell one
    // ice cream or one topping from another.
    if (kind == 's') {
        std::string id;
        if (foodCode.size() >= 3 && foodCode[0] == 's') {
            const int k1 = foodCode[1] - '0', b1 = foodCode[2] - '0';
            if (k1 >= 1 && k1 <= 5 && b1 >= 1 && b1 <= 3) id = "IDS_TASK_SELL_SIDE_" + std::to_string(3 * k1 + b1 - 3);
        } else if (foodCode.size() >= 4 && foodCode.find_first_not_of("01", 1) >= 4) {
            id = "IDS_TASK_SELL_BURGER_" + foodCode.substr(1, 3);
        }
        if (!id.empty())
            if (std::string named = Text(id); !named.empty()) return named;
    }
    // A device task counts every device of its family in place, the ones owned before the
    // level too: its text names the family and says so.
    if (kind == 'd' && params)
        if (const int family = params->levelRow.deviceToBuy / 10; family >= 1 && family <= 4)
            if (std::string named = Text("IDS_TASK_OWN_DEVICES_" + std::to_string(family)); !named.empty()) return named;
    return GetTaskText(kind);
}
