#include "game/play/Task_dialog.h"

#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/TGame.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"

namespace {

std::string Text(const std::string& id) { return Kivo::gKivoApp ? Kivo::gKivoApp->GetString(id) : std::string(); }

const TXML_params* Params() { return TInstances::GetInstance().parameters; }

int SmallButtonWidth() { return Res::IMAGE_BUTTON_SMALL_0 ? Res::IMAGE_BUTTON_SMALL_0->mWidth : 0; }
int SmallButtonHeight() { return Res::IMAGE_BUTTON_SMALL_0 ? Res::IMAGE_BUTTON_SMALL_0->mHeight : 0; }

} // namespace

Task_dialog::Task_dialog() : Kivo::Dialog(Res::IMAGE_DIALOG_BOX, Res::IMAGE_BUTTON_MEDIUM_0, 237, true, "Tasks", "", "OK", 0) {
    SetButtonFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    clip = false; // it dims the whole screen behind itself
    okButton = std::make_unique<Kivo::DialogButton>(Res::IMAGE_BUTTON_SMALL_0, 0, this);
    okButton->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    okButton->label = Text("IDS_GAME_TASK_TABLO_BTTN_OK");
    window = std::make_unique<WindowAnimation>();
    if (Kivo::gKivoApp) window->image = Kivo::gKivoApp->GetSharedImage("data/images/gui/ingame/menu_taskslist");
    window->baseX = 0, window->baseY = -40;
    window->SetPresetDialog();
    if (window->active.size() > WindowAnimation::OffsetY && window->active[WindowAnimation::OffsetY].HasKeys())
        finalOffsetY = window->active[WindowAnimation::OffsetY].targets.back();
}

Task_dialog::~Task_dialog() {
    if (okButton && okButton->manager && okButton->parent) okButton->parent->RemoveWidget(okButton.get());
}

void Task_dialog::AddedToManager(Kivo::WidgetManager* manager) {
    Kivo::Dialog::AddedToManager(manager);
    manager->AddWidget(okButton.get());
    manager->PutInFront(okButton.get(), this);
}

void Task_dialog::RemovedFromManager(Kivo::WidgetManager* manager) {
    Kivo::Dialog::RemovedFromManager(manager);
    manager->RemoveWidget(okButton.get());
}

void Task_dialog::Resize(int newX, int newY, int newWidth, int newHeight) {
    Kivo::Dialog::Resize(newX, newY, newWidth, newHeight);
    const TXML_params* p = Params();
    okButton->Resize(newX + (p ? p->Tablo.bttn_x : 0), newY + (p ? p->Tablo.bttn_y : 0), SmallButtonWidth(), SmallButtonHeight());
}

int Task_dialog::SlideOffset() const { return int(window->Value(WindowAnimation::OffsetY)) - int(finalOffsetY); }

void Task_dialog::Update() {
    Kivo::Dialog::Update();
    if (window->finished) result = 1000; // finished is set once the close has run out
    const int slide = SlideOffset();
    const float scale = window->Value(WindowAnimation::ScaleX);
    const int d = int(window->pivotX * (1.0f - scale)) / 3;
    const TXML_params* p = Params();
    okButton->Resize(x + (p ? p->Tablo.bttn_x : 0) + d, y + (p ? p->Tablo.bttn_y : 0) + slide, SmallButtonWidth() + 2 * std::abs(d),
                     SmallButtonHeight());
}

void Task_dialog::UpdateF(float dt) {
    window->Update(dt);
    okButton->SetVisible(window->GetAlpha() >= window->buttonThreshold);
}

void Task_dialog::Draw(Kivo::Graphics* g) {
    const int slide = SlideOffset();
    const int alpha = window->GetAlpha();
    {
        // The level behind is darkened as behind every other window of the game.
        Kivo::Graphics screen(*g);
        screen.Translate(-x, -y);
        BackgroundDimmer::DrawVeil(&screen, alpha);
    }
    window->Draw(g, -1, 0, 0);
    Kivo::GraphicsStateScope scope(*g);
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    g->SetFont(Res::FONT_ARIAL_20);
    const TXML_params* p = Params();
    if (g->GetFont() && p) g->WriteString(Text("IDS_STATISTIC_TITLE_TASKS"), p->Title_text.x, p->Title_text.y + slide, -1, 0);
    if (TGame* game = TInstances::GetInstance().game) game->DrawTaskPanel(g, 0, slide, 'T');
}

void Task_dialog::ButtonDepress(int buttonId) {
    Kivo::Dialog::ButtonDepress(buttonId);
    if (buttonId == 0) window->StartClose();
}
