#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

class Passer;

namespace Kivo {
class ButtonWidget;
}

namespace GameScreens {

class Accounts;
class Options;
class TMainMenu_info;
class TMainMenu_sure;

// One blinking pair of eyes of the menu's scene.
struct MenuEye {
    Kivo::SharedImageRef image;
    int x = 0, y = 0;
    int delay = 1;   // frames between two blinks
    int counter = 0; // frames since the last blink
    int cel = 0;
    int direction = 1;
    int stepCounter = 0;
    int stepLength = 0; // frames per cel step
};

// One kind of street passer: its pictures, animation and spawn bounds.
struct MenuPasserKind {
    std::string images[2]; // right-going, left-going
    int cols = 0, rows = 0;
    int animDelay = 0;
    int freezeA = 0, freezeB = 0; // spawn interval bounds in ticks
    double moveSpeed = 0;
    int wheeled = 0;
    Kivo::Rect rects[2]; // hit rectangle per side, before scaling
};

// Where a new passer starts and walks to, and how it is laid out.
struct MenuPasserRoute {
    int kind = 0;
    int side = 0; // 0 right-going, 1 left-going
    bool wheeled = false;
    float scale = 0.8f;
    Kivo::Rect rect;
    int startX = 0, startY = 0;
    int endX = 0, endY = 0;
};

// An image sliding to a list of points, slowing down near each.
struct MenuDecoration {
    float x = 0, y = 0;
    std::vector<float> targetX, targetY;
    float speed = 0;
    Kivo::SharedImageRef image;
    bool moving = false;
};

// The game's home screen: a street scene behind the restaurant front with
// sliding panels, blinking eyes and a waving hand, seven buttons, and the
// welcome line with the player's name. It settles the player at start and
// writes the player back when the program ends.
class MainMenu : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    enum ButtonId { ExitButton = 0, OptionsButton, AccountsButton, StartButton, HelpButton, SurvivalButton, RelaxButton };
    enum Layout { StartLayout = 0, OptionsLayout, HelpLayout, ExitLayout, SurvivalLayout, RelaxLayout, kSheetLayouts };
    static constexpr int kButtons = 7;

    MainMenu();
    ~MainMenu() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float frame) override;
    void Draw(Kivo::Graphics* g) override;
    // The greeting's text id: none without a player, a first welcome for a player who has
    // not finished a story level yet, a welcome back for one who has.
    static std::string WelcomeTextId();
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void DrawOverlay(Kivo::Graphics* g) override;
    void KeyChar(char) override {}
    void KeyDown(int key) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    virtual void CreateButtons();

    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void ButtonMouseLeave(int) override {}

    void OnActorClosed(std::string name, int code) override;

    void LoadLayout();
    void AddEye(const std::string& file, int x, int y, int delay, int cols, int rows, int stepLength);
    void InitDecorations();
    void UpdateDecorations(float t);
    void InitPassers();
    Passer* SpawnPasser(int kind);
    void ClearPassers();
    void ShowModeInfo(char letter);
    void UpdateModeButtons();
    void LoadResourceGroup();

    // The route of a new passer of the kind on that side, with its jitters.
    MenuPasserRoute PasserRoute(int kind, int side, int jx, int jy) const;

    // The in-game screen host; none until the level-play screens exist, and
    // then the start buttons only play their click and fade the music out.
    virtual Kivo::Widget* CreateGameManager();
    // Makes a passer on its route and hands it to the street; null when
    // nothing was made.
    virtual Passer* AddPasser(const MenuPasserRoute& route);
    void WalkPassers(float frame);
    void SortPassers();

    // Layout, as read.
    int sheet[kSheetLayouts][6] = {}; // x, y, pic_x, pic_y, pic_wid, pic_hei
    int accountsX = 0, accountsY = 0;
    int welcomeX = 0, welcomeY = 0, nameX = 0, nameY = 0;
    int shownWelcomeX = 0, shownWelcomeY = 0, shownNameX = 0, shownNameY = 0;
    std::vector<MenuEye> eyes;
    int manStartX = 0, manStartY = 0, carRStartX = 0, carRStartY = 0, carLStartX = 0, carLStartY = 0;
    int manEndX = 0, manEndY = 0, carREndX = 0, carREndY = 0, carLEndX = 0, carLEndY = 0;
    std::vector<MenuPasserKind> passerKinds;
    std::vector<int> spawnInterval, spawnCounter, spawnLower, spawnUpper;
    // Every passer made since the last clear; the walking ones; the drawn ones by y.
    std::vector<std::unique_ptr<Passer>> passers;
    std::vector<Passer*> walkingPassers, drawnPassers;
    std::vector<Kivo::SharedImageRef> handImages;
    std::vector<std::pair<int, int>> handPoints;
    int handStep = 1, handCel = 0, handLastCel = 6, handFrames = 0, handFrameThreshold = 6, handPause = 0,
        handPauseThreshold = 50;
    // The frame time not yet spent on the eyes' and the hand's steps, in updates: they
    // step once per update of time, so they keep one pace whatever the display's rate.
    float blinkTime = 0;
    TMainMenu_sure* sureDialog = nullptr;
    Kivo::SharedImageRef frontImage;
    std::vector<MenuDecoration> decorations;
    static constexpr float kNearDistance = 50.0f;
    static constexpr float kMinSpeed = 0.8f;
    TMainMenu_info* infoDialog = nullptr;
    std::unique_ptr<Kivo::ButtonWidget> buttons[kButtons];
    Options* options = nullptr;
    Accounts* accounts = nullptr;
    Kivo::Widget* gameManager = nullptr; // owned; handed to the deferred delete when it closes

private:
    void PlaceButtons();
    void RideOnPanels();
    void UpdateEyes();
    void UpdateHand();
    void StartGame();
    void SetSheetButton(Kivo::ButtonWidget& button, int layout, Kivo::Image* normal, Kivo::Image* over);
};

} // namespace GameScreens
