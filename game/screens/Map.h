#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/screens/MapLayout.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class ButtonWidget;
class Image;
} // namespace Kivo

namespace GameScreens {

// The world map between levels: two rooms of stage pictures and level points.
// A click on a reachable point or the start button chooses the level and pops
// the map with 2 (the game manager then loads it); the main-menu button and
// Escape pop back to "MainMenu" with 0.
class Map : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    enum ButtonId { MainMenuButton = 0, StartButton = 1, RoomButton = 2 };
    enum Look { Locked = 0, Current = 1, Complete = 2, SilverCup = 3, GoldCup = 4 };

    Map();
    ~Map() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float frame) override;
    void Draw(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void OnActorClosed(std::string name, int code) override;

    // Layout and rooms.
    void LoadLayout();
    void CreateButtons();
    void UpdateRoomScroll(float dt);
    int PointPageOffsetX(int index) const;
    // Points and stage pictures.
    int LookOf(int index) const;
    bool IsPointDrawn(int index) const;
    int SelectableCount() const;
    void HoverLevelPoint(int x, int y);
    void DrawPoints(Kivo::Graphics* g);
    void DrawStagePictures(Kivo::Graphics* g);
    void DrawCel(Kivo::Graphics* g, Kivo::Image* image, int x, int y, int cel) const;
    int ReachedStageIndex() const;
    // Starting a level.
    void OnStartClicked();
    void StartSelectedLevel();

    MapLayout layout;
    bool notStory = false;
    bool storyComplete = false;
    int lastStoryLevel = 0;
    int currentLevel = 1;
    std::vector<MapPoint> points;

    std::unique_ptr<Kivo::ButtonWidget> mainMenuButton, startButton, roomButton;
    Kivo::SharedImageRef backgrounds[3];
    Kivo::SharedImageRef pointImages[5]; // by look
    std::vector<Kivo::SharedImageRef> souvenirImages, souvenirLockedImages;
    std::vector<int> souvenirFrames, souvenirTicks;

    // Rooms: scrollX runs between 0 (room 1) and pageWidth (room 0).
    float scrollX = 0, scrollSpeed = 6.0f, offsetY = 0;
    int pageWidth = 0, room = 0, scrollDir = 1;
    bool scrolling = false;

    // Stage opening fade of a stage just reached.
    bool stageOpening = false;
    int stageOpeningAlpha = 0, stageOpeningStep = 2;

    int hoveredLevel = -1;
    bool pointHovered = false;
    bool startRequested = false;
    bool leaving = false;
    std::string infoBestName;
    int infoBestScore = -1;
};

} // namespace GameScreens
