#pragma once

#include <string>

#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

class TGameWidget;
class TToBeContinue;

// Carries the player from the world map through the loading screen into a
// level and back, and stores each finished level's records and bests.
class GameManager : public Kivo::Widget, public GameTheater::StageListener {
public:
    explicit GameManager(char initialState);
    ~GameManager() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void OnActorAdded(std::string name) override { (void)name; }
    void OnActorClosed(std::string name, int code) override;

    void ShowStateScreen();
    void SaveLevelResult();
    void ReloadUpgrades();
    bool LoadSelectedLevel(int level);
    bool CheckGameComplete();

    char state;
    bool firstUpdateDone = false;
    Kivo::Widget* mapScreen = nullptr;
    TGameWidget* gameWidget = nullptr; // owned
    TToBeContinue* endScreen = nullptr; // owned
    Kivo::Widget* loadScreen = nullptr;
    // The best result the world map shows and the results screen reads.
    std::string bestResultName;
    int bestResultScore = 0;

private:
    void RecordFinishedLevel();
    void ShowEndScreen();
    void DisposeGameWidget();
};
