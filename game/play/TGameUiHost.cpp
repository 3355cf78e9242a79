// The level as the bottom bar and the screens over it see it.
#include "engine/app/KivoAppBase.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "game/play/LevelFactory.h"
#include "game/play/ScreenFactory.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/play/TaskList.h"
#include "game/shell/Stage.h"


void TGame::SetUpgradeHint(bool hint, bool hintAnimation) {
    upgradeHint = hint;
    upgradeHintAnimation = hintAnimation;
}

void TGame::SetUpgradePreview(bool preview) { upgradePreview = preview; }

void TGame::EndTablePreview() {
    if (auto* tables = dynamic_cast<TablePreview*>(tablesManager.get())) tables->EndPreview();
}

void TGame::StartTablePreview() {
    if (auto* tables = dynamic_cast<TablePreview*>(tablesManager.get())) tables->StartPreview();
}

void TGame::BuyInteriorUpgrade(int button) {
    if (auto* interior = dynamic_cast<InteriorUpgrades*>(interiorManager.get())) interior->BuyUpgrade(button);
}

void TGame::SetInteriorButtonHover(int button, bool hover) {
    if (auto* interior = dynamic_cast<InteriorUpgrades*>(interiorManager.get())) interior->SetButtonHover(button, hover);
}

StaffHiring* TGame::Staff() { return dynamic_cast<StaffHiring*>(staffManager.get()); }

std::string TGame::GetBestResultName() const {
    const GameManager* manager = factory.GetStage().GetGameManager();
    return manager ? manager->bestResultName : std::string();
}

int TGame::GetBestResultScore() const {
    const GameManager* manager = factory.GetStage().GetGameManager();
    return manager ? manager->bestResultScore : 0;
}

int TGame::CountOpenTasks() const { return taskList ? taskList->CountOpenTasks() : 0; }

std::string TGame::GetOpenTaskText(int n) const {
    const int index = taskList ? taskList->GetOpenTaskIndex(n) : -1;
    return index < 0 ? std::string() : GetTaskText(taskList->KindOf(index), taskList->RecordOf(index).foodCode);
}

std::vector<std::string> TGame::GetUndoneTaskLines() const {
    std::vector<std::string> lines;
    if (!taskList) return lines;
    for (int i = 0; i < taskList->Count(); ++i) {
        if (taskList->IsHidden(i) || taskList->IsDone(i)) continue;
        const TaskRecord& task = taskList->RecordOf(i);
        std::string line = GetTaskText(task.kind, task.foodCode);
        if (task.current && task.target) line += ": " + std::to_string(*task.current) + " / " + std::to_string(*task.target);
        lines.push_back(line);
    }
    return lines;
}

InGameUiHost::UpgradeOffer TGame::GetOfferedUpgrade() const { return {upgradeKind, upgradeIndex, offerCurrentPicture, offerNextPicture}; }

InGameUiHost::UpgradeHover TGame::GetHoveredUpgrade() const {
    return {upgradeHoverKind, upgradeHoverIndex, upgradeHoverLevel};
}

GameTheater::Stage& TGame::GetStage() { return factory.GetStage(); }
void TGame::SoundCall(const std::string& call) { factory.SoundCall(call); }
void TGame::PlayMusic(int slot) { factory.PlayMusic(slot); }
GamePlay::Profile& TGame::GetProfile() { return *profile; }

void TGame::FocusGame() {
    if (Kivo::gKivoApp && hostWidget) Kivo::gKivoApp->mWidgetManager->SetFocus(hostWidget);
}

Kivo::Widget* TGame::MakeScreen(const std::string& name) {
    // The pause menu opens the main menu's own options screen.
    return name == "Options" ? ScreenFactory::MakeOptions() : nullptr;
}
