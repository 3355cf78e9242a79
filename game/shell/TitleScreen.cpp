#include "game/shell/TitleScreen.h"

#include <algorithm>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/GameApp.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"

TitleScreen::TitleScreen(Kivo::GameApp* application) : app(application) { layout.Read(); }

TitleScreen::~TitleScreen() = default;

void TitleScreen::Init() {
    continueButton = std::make_unique<Kivo::HyperlinkWidget>(1, this);
    if (Res::FONT_ARIAL_18) continueButton->SetFont(Res::FONT_ARIAL_18);
    continueButton->label = "CLICK TO CONTINUE";
    continueButton->linkColor = Kivo::Color(255, 255, 255);
    continueButton->overColor = Kivo::Color(0, 255, 0);
    layout.LoadImages();
}

void TitleScreen::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    if (!continueButton) return;
    continueButton->SetVisible(false);
    continueButton->SetDisabled(true);
    const int labelWidth = Res::FONT_ARIAL_18 ? Res::FONT_ARIAL_18->StringWidth(continueButton->label) : 0;
    const int fontHeight = Res::FONT_ARIAL_18 ? Res::FONT_ARIAL_18->GetHeight() : 0;
    continueButton->Resize(width / 2 - labelWidth / 2, height - fontHeight - 40, labelWidth, fontHeight + 4);
    continueButton->doFinger = true;
    theManager->AddWidget(continueButton.get());
}

void TitleScreen::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    if (continueButton) theManager->RemoveWidget(continueButton.get());
}

void TitleScreen::Update() {
    Widget::Update();
    // Drawing changes no state, so the pointer is hidden from here rather than from Draw.
    if (app->mCursorNum != 11) app->SetCursor(11);
    // The loading thread touches no widget: the bar is redrawn from here while it runs.
    if (!loadingDone) MarkDirty();
    // Loading may end before the fade has put this screen on the stage.
    if (loadingDone && !closeAsked) ButtonDepress(1);
}

void TitleScreen::Draw(Kivo::Graphics* g) {
    g->SetColor(Kivo::Color(0, 0, 0, 255));
    g->FillRect(0, 0, width, height);
    layout.DrawBackgroundAndLogo(g);
    int c = 0;
    const int total = app->loadingWorkTotal;
    if (total != 0) c = layout.DrawBar(g, std::min(double(app->loadingWorkDone) / total, 1.0));
    layout.DrawText(g);
    layout.DrawBarHead(g, c);
}

void TitleScreen::OnLoadingDone() {
    loadingDone = true;
    if (manager) ButtonDepress(1);
}

void TitleScreen::ButtonDepress(int id) {
    if (id != 1 || closeAsked) return;
    closeAsked = true;
    GameTheater::Stage::GetInstance().Pop(0, -1);
}
