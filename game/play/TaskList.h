#pragma once

#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"

namespace Kivo {
class Graphics;
class Image;
}
class TGame;

// What the level hands over for one task: the live value it reads, how it
// compares, the live target, the kind letter, a label and, for sell tasks,
// the food key.
struct TaskRecord {
    const int* current = nullptr;
    char compare = '>';
    const int* target = nullptr;
    char kind = 'm';
    std::string label;
    std::string foodCode;
};

// The level's tasks, in the order added. A task met while playing is done for
// good; one already met when added is hidden: never shown, never tested, done.
class TaskList {
public:
    explicit TaskList(TGame& game);

    void Add(const TaskRecord& record);
    // The per-tick check: completions get their sound and effect.
    void Update();
    bool IsTaskMet(int index) const;
    bool AllDone() const;
    int CountOpenTasks() const;
    // List index of the n-th shown task (n from 1), -1 when none.
    int GetOpenTaskIndex(int n) const;
    void PlayCompletionEffect(int shownPosition);
    // How far down the board's cells stand: a board whose several tasks fill only the layout's
    // top row shows that row halfway down to the lowest row, so no empty band lies under it.
    int RowShift() const;
    // After the task dialog: play goes on unless the pause menu is open.
    void ResumeAfterDialog();

    int Count() const { return int(tasks.size()); }
    bool IsDone(int index) const { return tasks[size_t(index)].done; }
    bool IsHidden(int index) const { return tasks[size_t(index)].hidden; }
    char KindOf(int index) const { return tasks[size_t(index)].record.kind; }
    const TaskRecord& RecordOf(int index) const { return tasks[size_t(index)].record; }
    // The small icon of a kind, null for none.
    Kivo::Image* GetIcon(char kind) const;
    // The small panel on the play screen.
    void Draw(Kivo::Graphics* g) const;
    void DrawWell(Kivo::Graphics* g, int iconX, int iconY, const Kivo::Image* icon) const;
    // A food task's picture on its icon (a badge of iconSize pixels at iconX, iconY): a burger or a
    // side dish fitted on the badge's tray, right of its price tag; without a badge, a burger
    // scaled by burgerScale about (x, y) and drawn at (x, y) + (burgerDx, burgerDy).
    void DrawFood(Kivo::Graphics* g, int index, int x, int y, float burgerScale, int burgerDx, int burgerDy, int iconX, int iconY,
                  int iconSize) const;
    // The code a cook task shows.
    void SetCookCode(int index, const std::string& code) { tasks[size_t(index)].cookCode = code; }
    // An order item an open sell task needs: 0 asks for a burger, 1 for a side item; -1 none.
    int PickOrderItemForTask(int sideDish) const;

    // Set whenever a task becomes done; the wind-up waits while it is set.
    bool recentCompletion = false;
    int recentTicks = 0;
    int recentLimit = 250;

private:
    struct Task {
        TaskRecord record;
        bool done = false;
        bool hidden = false;
        std::string cookCode;
    };
    static bool Met(const TaskRecord& record);

    void DrawSurvival(Kivo::Graphics* g, int ox, int oy) const;
    bool DrawLone(Kivo::Graphics* g, int index, char kind, int value, int target, bool done) const;
    TGame& game;
    std::vector<Task> tasks;
    Kivo::SharedImageRef smallCheck;
};
