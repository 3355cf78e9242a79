// The task list drawn: the small panel on the play screen, and the big panel
// of the task dialog ('T') and of the statistics intro (any other letter).

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/play/TGame.h"
#include "game/play/TaskList.h"
#include "game/shell/Res.h"

namespace {

Kivo::Image* Picture(const std::string& path) {
    if (!Kivo::gKivoApp) return nullptr;
    return Kivo::gKivoApp->GetSharedImage(path).GetImage();
}

// An entry of a layout list, or nothing where the layout lacks it.
template <class T>
const T* Entry(const ParamList<T>& list, int index) {
    return index >= 0 && index < list.Size() ? &list.At(index) : nullptr;
}

std::string IconName(char kind, int deviceValue) {
    switch (kind) {
    case 'm': return "money";
    case 'c': return "guests";
    case 'p': return "personnels";
    case 'i': return "smiles";
    case 'f':
    case 's': return "sell_food";
    case 'r': return "resource";
    case 'd':
        switch (deviceValue / 10) {
        case 1: return "upgrade_stove";
        case 2: return "upgrade_foodupg_" + std::to_string(deviceValue % 10);
        case 4: return "upgrade_single_" + std::to_string(deviceValue % 10);
        default: return {};
        }
    default: return {};
    }
}

void Write(Kivo::Graphics* g, const std::string& text, int x, int y) {
    if (g->GetFont()) g->WriteString(text, x, y, -1, 0);
}

// The bar's small figures (Init group of the manifest), or nothing in a data set without them.
Kivo::Font* SmallFigures() {
    if (!Kivo::gKivoApp || !Kivo::gKivoApp->mResourceManager) return nullptr;
    return Kivo::gKivoApp->mResourceManager->GetFont("FONT_ARIAL_10");
}

// A task's numbers in its cell of the board: one unspaced line centred on the text point. Where
// the line at its widest (the target reached) would reach over the icon (or as far past the
// point on the other side), the task takes the bar's small figures for the whole level, so the
// four-digit money of survival and relax stays on one line in its cell; only a target too wide
// for those too stacks the value above "/target".
void WriteCounts(Kivo::Graphics* g, int value, int target, int x, int y, int iconRight) {
    Kivo::Font* font = g->GetFont();
    if (!font) return;
    const std::string line = std::to_string(value) + "/" + std::to_string(target);
    const std::string widest = std::to_string(std::max(value, target)) + "/" + std::to_string(target);
    const int room = 2 * (x - iconRight);
    if (font->StringWidth(widest) <= room) {
        g->WriteString(line, x, y, -1, 0);
        return;
    }
    if (Kivo::Font* small = SmallFigures(); small && small->StringWidth(widest) <= room) {
        g->SetFont(small);
        g->WriteString(line, x, y, -1, 0);
        g->SetFont(font);
        return;
    }
    const int half = font->GetAscent() / 2 + 1;
    g->WriteString(std::to_string(value), x, y - half, -1, 0);
    g->WriteString("/" + std::to_string(target), x, y + half, -1, 0);
}

} // namespace

// The soft well behind one task of the board: its icon sits in the well's left end, as far
// from the well's left edge as from its top, so a board shows a well only where a task stands.
void TaskList::DrawWell(Kivo::Graphics* g, int iconX, int iconY, const Kivo::Image* icon) const {
    Kivo::Image* well = Picture("data/images/gui/ingame/task_well");
    if (!well) return;
    const int inset = icon ? (well->GetHeight() - icon->GetHeight()) / 2 : 0;
    g->DrawImage(well, iconX - inset, iconY - inset);
}

Kivo::Image* TaskList::GetIcon(char kind) const {
    const std::string name = IconName(kind, game.params ? game.params->levelRow.deviceToBuy : 0);
    return name.empty() ? nullptr : Picture("data/images/gfx/tasks/smalls/" + name);
}

void TaskList::DrawFood(Kivo::Graphics* g, int index, int x, int y, float burgerScale, int burgerDx, int burgerDy, int iconX,
                        int iconY, int iconSize) const {
    const Task& task = tasks[size_t(index)];
    // Each food task shows its own code.
    const std::string& code = task.record.kind == 'f' ? task.cookCode : task.record.foodCode;
    if (code.empty()) return;
    Kivo::GraphicsStateScope scope(*g);
    if (code[0] == 's') {
        if (code.size() < 3) return;
        // Half the badge across, centred a little right of its middle: on the tray, inside the ring.
        const float box = iconSize * 0.5f;
        const float left = iconX + iconSize * 0.68f - box / 2, top = iconY + iconSize * 0.48f - box / 2;
        const Kivo::Image* dish = game.SideDishPicture({code[1] - '0', code[2] - '0'});
        if (!dish || dish->GetWidth() <= 0 || dish->GetHeight() <= 0) return;
        const float scale = box / float(std::max(dish->GetWidth(), dish->GetHeight()));
        g->SetScale(scale, scale, left, top);
        game.DrawSideDishPicture(g, int(left), int(top), {code[1] - '0', code[2] - '0'});
        return;
    }
    std::vector<int> digits;
    for (char c : code) digits.push_back(c - '0');
    const Kivo::Image* bottom = Picture("data/images/gfx/objects/foods/bottom");
    if (iconSize <= 0 || !bottom || bottom->GetWidth() <= 0 || bottom->GetHeight() <= 0) {
        g->SetScale(burgerScale, burgerScale, float(x), float(y));
        game.DrawBurgerPicture(g, x + burgerDx, y + burgerDy, digits);
        return;
    }
    // The whole stack (bun, patty, its layers, bun) fitted into a little over half the badge,
    // centred on the tray right of the price tag, as the side dish is: it stays inside the ring.
    int layers = 0;
    for (size_t n = 1; n <= 3 && n < digits.size(); ++n) layers += digits[n] == 1;
    const int dy = game.params ? game.params->Food_dY : 0;
    const float w = float(bottom->GetWidth()), h = float(bottom->GetHeight() + dy * (2 + layers));
    const float scale = iconSize * 0.54f / std::max(w, h);
    const float left = iconX + iconSize * 0.6f - w * scale / 2, top = iconY + iconSize * 0.54f - h * scale / 2;
    g->SetScale(scale, scale, left, top);
    game.DrawBurgerPicture(g, int(left), int(top + h - float(bottom->GetHeight())), digits);
}

// A board with one task only (a survival or relax day, a story level of one task) lays it across
// the whole board, where the layout gives it a place of its own: the wide well, the large icon and
// the bar's large figures, so the board does not stand three quarters empty.
bool TaskList::DrawLone(Kivo::Graphics* g, int index, char kind, int value, int target, bool done) const {
    const TXML_params& p = *game.params;
    const auto& lone = p.Task_ui_lone;
    Kivo::Image* well = Picture("data/images/gui/ingame/task_well_lone");
    if (!well || lone.text_x <= 0) return false;
    const int ox = p.Task_ui.x, oy = p.Task_ui.y;
    g->SetColor(Kivo::Color(255, 255, 255, 255));
    g->DrawImage(well, ox + lone.well_x, oy + lone.well_y);
    const std::string name = IconName(kind, p.levelRow.deviceToBuy);
    Kivo::Image* image = name.empty() ? nullptr : Picture("data/images/gfx/tasks/" + name);
    g->SetColor(Kivo::Color(255, 255, 255, done ? 150 : 255));
    if (image) g->DrawImage(image, ox + lone.x, oy + lone.y);
    if (index >= 0 && (kind == 'f' || kind == 's'))
        DrawFood(g, index, ox + lone.x, oy + lone.y, 0.77f, 0, 0, ox + lone.x, oy + lone.y, image ? image->mWidth : 0);
    Kivo::Font* font = g->GetFont();
    if (Res::FONT_ARIAL_18) g->SetFont(Res::FONT_ARIAL_18);
    WriteCounts(g, value, target, ox + lone.text_x, oy + lone.text_y, ox + lone.x + (image ? image->mWidth : 0));
    g->SetFont(font);
    if (done)
        if (Kivo::Image* mark = smallCheck.GetImage()) g->DrawImage(mark, ox + lone.check_x, oy + lone.check_y);
    return true;
}

void TaskList::Draw(Kivo::Graphics* g) const {
    const TXML_params* p = game.params;
    g->SetFont(Res::FONT_ARIAL_11);
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (!p) return;
    const int ox = p->Task_ui.x, oy = p->Task_ui.y;
    if (levels.IsSurvivalMode()) {
        DrawSurvival(g, ox, oy);
        return;
    }
    if (CountOpenTasks() == 1) {
        const int i = GetOpenTaskIndex(1);
        const Task& task = tasks[size_t(i)];
        const int target = task.record.target ? *task.record.target : 0;
        const int value = task.done ? target : task.record.current ? *task.record.current : 0;
        if (DrawLone(g, i, task.record.kind, value, target, task.done)) return;
    }
    int shown = -1;
    const int down = RowShift();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const Task& task = tasks[i];
        if (task.hidden) continue;
        ++shown;
        const int alpha = task.done ? 150 : 255;
        const IntPair* icon = Entry(p->TaskUi_xy, shown);
        if (!icon) continue; // the layout has no place for it
        const int iconY = oy + icon->y + down;
        Kivo::Image* image = GetIcon(task.record.kind);
        DrawWell(g, ox + icon->x, iconY, image);
        if (image) g->DrawImage(image, ox + icon->x, iconY);
        if (task.record.kind == 'f' || task.record.kind == 's')
            DrawFood(g, int(i), ox + icon->x, iconY, 0.5f, 33, 44, ox + icon->x, iconY, image ? image->mWidth : 0);
        g->SetColor(Kivo::Color(255, 255, 255, alpha));
        const int target = task.record.target ? *task.record.target : 0;
        const int value = task.done ? target : task.record.current ? *task.record.current : 0;
        // In the task's own cell in every mode: the relax board's one task too, so its numbers
        // never straddle the cells' divider.
        if (const IntPair* text = Entry(p->TaskUi_text_xy, shown))
            WriteCounts(g, value, target, ox + text->x, oy + text->y + down, ox + icon->x + (image ? image->mWidth : 0));
        if (task.done)
            if (const IntPair* check = Entry(p->TaskUi_check_xy, shown))
                if (Kivo::Image* mark = smallCheck.GetImage()) g->DrawImage(mark, ox + check->x, oy + check->y + down);
    }
}

// A survival day is won on its row's money and lost only when the smiles run out,
// whenever that is: the board shows the cash against that money in its first cell, as a
// story money task (the clock panel beside the board shows how long the day has run).
void TaskList::DrawSurvival(Kivo::Graphics* g, int ox, int oy) const {
    const TXML_params& p = *game.params;
    // The day's own money task, not the table row of the difficulty: a won day has already
    // advanced that to the next day's.
    int money = 0;
    for (const Task& task : tasks)
        if (task.record.kind == 'm' && task.record.target) {
            money = *task.record.target;
            break;
        }
    if (DrawLone(g, -1, 'm', std::min(game.cash, money), money, false)) return;
    g->SetColor(Kivo::Color(255, 255, 255, 255));
    const IntPair* icon = Entry(p.TaskUi_xy, 0);
    if (!icon) return;
    Kivo::Image* image = GetIcon('m');
    DrawWell(g, ox + icon->x, oy + icon->y, image);
    if (image) g->DrawImage(image, ox + icon->x, oy + icon->y);
    // Reached, the money shows as its target, as a done task does.
    if (const IntPair* text = Entry(p.TaskUi_text_xy, 0))
        WriteCounts(g, std::min(game.cash, money), money, ox + text->x, oy + text->y, ox + icon->x + (image ? image->mWidth : 0));
}

void TGame::DrawTaskPanel(Kivo::Graphics* g, int x, int y, char layout) {
    if (Levels_Manager::GetInstance().IsSurvivalMode() || !params || !taskList) return;
    const TXML_params& p = *params;
    const bool dialog = layout == 'T';
    const bool relax = Levels_Manager::GetInstance().IsRelaxMode();
    const ParamList<IntPair>& icons = dialog ? p.TaskDialog_xy : p.StatTask_xy;
    const ParamList<IntPair>& numbers = dialog ? p.TaskDialog_num_c : p.StatTask_num;
    const ParamList<Kivo::Rect>& rects = layout == 'S' ? p.StatTask_text_rect : p.TaskDialog_text_rect;
    const TaskList& list = *taskList;
    int shown = -1;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.IsHidden(i)) continue;
        ++shown;
        const TaskRecord& task = list.RecordOf(i);
        const bool done = list.IsDone(i);
        g->SetFont(dialog ? Res::FONT_ARIAL_11 : Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        const int alpha = g->GetColor().mAlpha;
        g->SetColor(Kivo::Color(255, 255, 255, done ? 130 : alpha));
        const int target = task.target ? *task.target : 0;
        const int value = done ? target : task.current ? *task.current : 0;
        const IntPair* current = Entry(p.TaskDialog_curr_num_c, shown);
        const IntPair* number = Entry(numbers, shown);
        if (relax) {
            const IntPair* here = Entry(p.TaskDialog_num_c, shown);
            const IntPair* next = Entry(p.TaskDialog_num_c, shown + 1);
            if (current && here && next) {
                const int dx = (next->x - current->x) / 2, dy = (next->y - here->y) / 8;
                Write(g, std::to_string(value), x + current->x + dx, y + here->y - dy);
                Write(g, " / " + std::to_string(target), x + current->x + dx, y + here->y + dy);
            }
        } else {
            if (dialog && current) {
                Write(g, std::to_string(value), x + current->x, y + current->y);
                if (number) Write(g, "/", x + (number->x + current->x) / 2, y + (number->y + current->y) / 2);
            }
            if (number) Write(g, std::to_string(target), x + number->x, y + number->y);
        }
        if (const Kivo::Rect* rect = Entry(rects, shown); rect && g->GetFont()) {
            const std::string text = GetTaskText(task.kind, task.foodCode);
            const int height = g->GetWordWrappedHeight(rect->mWidth, text);
            // On the board each row reads as a table row: icon, the text starting at one edge
            // beside it, the figures in their columns.
            g->WriteWordWrapped(Kivo::Rect(x + rect->mX, y + rect->mY + (rect->mHeight - height) / 2, rect->mWidth, rect->mHeight), text, -1,
                                dialog ? -1 : 0);
        }
        g->SetColor(Kivo::Color(255, 255, 255, alpha));
        const IntPair* icon = Entry(icons, shown);
        if (!icon) continue;
        const std::string name = IconName(task.kind, p.levelRow.deviceToBuy);
        Kivo::Image* image = name.empty() ? nullptr : Picture("data/images/gfx/tasks/" + name);
        if (image) g->DrawImage(image, x + icon->x, y + icon->y);
        if (dialog && done)
            if (const IntPair* check = Entry(p.TaskDialog_check, shown))
                if (Kivo::Image* mark = Picture("data/images/gfx/tasks/task_check")) g->DrawImage(mark, x + check->x, y + check->y);
        if (task.kind == 'f' || task.kind == 's')
            list.DrawFood(g, i, x + icon->x + 8, y + icon->y + 15, 0.77f, 0, 0, x + icon->x, y + icon->y, image ? image->mWidth : 0);
    }
}
