#include "game/play/Task_UI_tablo.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "game/data/TXML_params.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/shell/Res.h"

void Task_UI_tablo::Init() {
    if (parameters) {
        x = float(parameters->Task_ui.x), y = float(parameters->Task_ui.y);
        hitX = parameters->Task_ui.pic_x, hitY = parameters->Task_ui.pic_y;
        hitWidth = parameters->Task_ui.pic_wid, hitHeight = parameters->Task_ui.pic_hei;
    }
    hitPriority = 101;
    frames.clear();
    if (Kivo::gKivoApp) {
        frames.push_back(Kivo::gKivoApp->GetSharedImage("data/images/gui/ingame/task_ui"));
        frames.push_back(Kivo::gKivoApp->GetSharedImage("data/images/gui/ingame/task_ui_2"));
    }
}

void Task_UI_tablo::Draw(Kivo::Graphics* g) {
    DrawFrame(g, 0, 0);
    Kivo::GraphicsStateScope scope(*g);
    g->SetFont(Res::FONT_ARIAL_11); // fits inside the board's title tab
    g->SetColor(Kivo::Color(255, 255, 255));
    if (g->GetFont() && parameters && Kivo::gKivoApp)
        g->WriteString(Kivo::gKivoApp->GetString("IDS_Ui_Task"), parameters->Texts.Task_x, parameters->Texts.Task_y, -1, 0);
}

void Task_UI_tablo::OnClick() {
    TGame* level = GameOf(this->level);
    if (!level) return;
    // A level already won or lost keeps its result.
    if (level->resultLetter == 'c' || level->resultLetter == 'l') return;
    level->ShowSystemCursor(true);
    level->resultLetter = 'p';
    level->halted = true;
    if (level->hostWidget) level->hostWidget->ShowTaskDialog();
}
