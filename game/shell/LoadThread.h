#pragma once

#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/LoadingLayout.h"
#include "game/shell/StageListener.h"

class GameManager;

// The level loading screen: restarts the loading thread to preload the level's
// images, stays up at least the layout's minimum time and pops itself with 11.
class LoadThread : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    explicit LoadThread(GameManager* owner);

    // The loading thread's work in load mode 'L'; touches no member of the screen.
    void LoadLevelImages();
    void OnLoadingDone();
    void RestartLoadingThread();

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void Draw(Kivo::Graphics* g) override;
    void KeyDown(int) override {}

    GameManager* owner; // kept, not used
    LoadingLayout layout;
    int ticks = 0;
    bool loadingDone = false;
};
