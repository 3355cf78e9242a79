#include "game/shell/MainMenu.h"

#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/GameApp.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"

namespace GameScreens {

MainMenu::MainMenu() {
    auto* app = static_cast<Kivo::GameApp*>(Kivo::gKivoApp);
    ShellData::LoadInGameSettings(app->parameters.get());
    Resize(0, 0, app->mWidth, app->mHeight);
    quitButton = std::make_unique<Kivo::ButtonWidget>(0, this);
    quitButton->label = "Quit";
    if (Res::FONT_ARIAL_18) quitButton->SetFont(Res::FONT_ARIAL_18);
    quitButton->Resize(width / 2 - 60, height / 2 - 20, 120, 40);
    AddWidget(quitButton.get());
}

MainMenu::~MainMenu() { RemoveAllWidgets(false, false); }

void MainMenu::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    GameTheater::Stage::GetInstance().selectedLevel = -10;
    theManager->SetFocus(this);
}

void MainMenu::RemovedFromManager(Kivo::WidgetManager* theManager) { Widget::RemovedFromManager(theManager); }

void MainMenu::Draw(Kivo::Graphics* g) {
    g->SetColor(Kivo::Color(40, 30, 20, 255));
    g->FillRect(0, 0, width, height);
    if (!Res::FONT_ARIAL_20) return;
    g->SetFont(Res::FONT_ARIAL_20);
    g->SetColor(Kivo::Color(255, 255, 255, 255));
    g->WriteString(Kivo::gKivoApp->GetString("IDS_GAME_TITLE"), width / 2, height / 3, -1, 0);
}

void MainMenu::KeyDown(int key) {
    if (key == 27) ButtonDepress(0);
}

void MainMenu::ButtonDepress(int id) {
    if (id == 0) GameTheater::Stage::GetInstance().Pop(0, 0);
}

} // namespace GameScreens
