#include "game/play/TaskList.h"

#include "engine/app/KivoAppBase.h"
#include "game/data/TXML_params.h"
#include "game/play/TGame.h"

TaskList::TaskList(TGame& game) : game(game) {
    if (Kivo::gKivoApp) smallCheck = Kivo::gKivoApp->GetSharedImage("data/images/gfx/tasks/smalls/task_check");
}

bool TaskList::Met(const TaskRecord& record) {
    if (!record.current || !record.target) return false;
    const int c = *record.current, t = *record.target;
    switch (record.compare) {
    case '>': return c >= t;
    case '<': return c <= t;
    case '=': return c == t;
    default: return false;
    }
}

void TaskList::Add(const TaskRecord& record) {
    Task task;
    task.record = record;
    task.hidden = Met(record);
    tasks.push_back(std::move(task));
}

bool TaskList::IsTaskMet(int index) const {
    if (index < 0 || size_t(index) >= tasks.size()) return false;
    return Met(tasks[size_t(index)].record);
}

void TaskList::Update() {
    int shown = -1;
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task& task = tasks[i];
        if (task.hidden) continue;
        ++shown;
        if (task.done || !Met(task.record)) continue;
        task.done = true;
        recentCompletion = true;
        game.PlaySound("Task_compl");
        PlayCompletionEffect(shown);
    }
    if (recentCompletion && ++recentTicks >= recentLimit) {
        recentCompletion = false;
        recentTicks = 0;
    }
}

bool TaskList::AllDone() const {
    for (const Task& task : tasks)
        if (!task.done && !task.hidden) return false;
    return true;
}

int TaskList::CountOpenTasks() const {
    int count = 0;
    for (const Task& task : tasks) count += !task.hidden;
    return count;
}

int TaskList::GetOpenTaskIndex(int n) const {
    int count = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].hidden) continue;
        if (++count == n) return int(i);
    }
    return -1;
}

int TaskList::RowShift() const {
    const TXML_params* p = game.params;
    const int shown = CountOpenTasks();
    if (!p || shown < 2 || p->TaskUi_xy.Size() < shown) return 0;
    const int top = p->TaskUi_xy.At(0).y;
    int lowest = top;
    for (int i = 0; i < p->TaskUi_xy.Size(); ++i) {
        const int y = p->TaskUi_xy.At(i).y;
        if (i < shown && y != top) return 0; // the tasks take more than one row
        lowest = std::max(lowest, y);
    }
    return (lowest - top) / 2;
}

void TaskList::PlayCompletionEffect(int shownPosition) {
    UiFoldersPart* bar = game.uiFolders.get();
    const TXML_params* p = game.params;
    if (!bar || !p) return;
    if (AllDone()) {
        const auto& last = p->LastTaskParticle;
        bar->StartTaskEffect(10, float(last.x_up), float(last.y_up), 50);
        bar->StartTaskEffect(14, float(last.x_vert), float(last.y_vert), 50);
        bar->StartTaskEffect(15, float(last.x_down), float(last.y_down), 50);
        return;
    }
    const IntPair text = p->TaskUi_text_xy.At(shownPosition);
    bar->StartTaskEffect(10, float(p->Task_ui.x + text.x), float(p->Task_ui.y + text.y + RowShift()), 50);
}
