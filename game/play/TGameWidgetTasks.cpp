// The host's side of the task dialog.

#include <memory>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/WidgetManager.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/play/Task_dialog.h"
#include "game/play/TaskList.h"
#include "game/shell/Res.h"

void TaskList::ResumeAfterDialog() {
    if (!game.pauseMenu) game.halted = false;
    if (game.hostWidget) game.hostWidget->taskDialog = nullptr;
}

void TGameWidget::ShowTaskDialog() {
    Kivo::Graphics measure;
    measure.SetFont(Res::FONT_ARIAL_12);
    const int boxWidth = Res::IMAGE_DIALOG_BOX ? Res::IMAGE_DIALOG_BOX->mWidth : 0;
    const int boxHeight = Res::IMAGE_DIALOG_BOX ? Res::IMAGE_DIALOG_BOX->mHeight : 0;
    const int line = measure.GetFont() ? measure.GetWordWrappedHeight(boxWidth, "") : 0;
    auto owned = std::make_unique<Task_dialog>();
    Task_dialog* dialog = owned.get();
    dialog->SetColor(3, Kivo::Color(255, 255, 255));
    for (int index : {4, 0, 2, 1}) dialog->SetColor(index, Kivo::Color(0, 0, 0));
    dialog->SetHeaderFont(Res::FONT_ARIAL_12);
    dialog->SetButtonFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    dialog->SetLinesFont(Res::FONT_ARIAL_12);
    dialog->Resize(width / 2 - boxWidth / 2, height / 2 - boxHeight / 2 - line / 2, boxWidth, boxHeight + line);
    if (!Kivo::gKivoApp) return;
    taskDialog = dialog;
    Kivo::gKivoApp->AddDialog(dialog->id, std::move(owned));
    if (dialog->WaitForResult(false) != 1000) return;
    Kivo::gKivoApp->KillDialog(dialog);
    if (game && game->taskList) game->taskList->ResumeAfterDialog();
    if (manager) manager->SetFocus(this);
}
