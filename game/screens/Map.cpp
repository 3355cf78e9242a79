#include "game/screens/Map.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/play/GameManager.h"
#include "game/screens/MenuAudio.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"

namespace GameScreens {

namespace {

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

constexpr int kEscape = 27;
constexpr int kWorldMapMusic = 10;

} // namespace

Map::Map() {
    Levels_Manager& levels = Levels_Manager::GetInstance();
    notStory = !levels.IsStoryMode();
    LoadLayout();
    points = notStory ? layout.survRelaxPoints : layout.SortedStoryPoints();
    CreateButtons();
    Resize(0, 0, App().mWidth, App().mHeight);

    static const char* const kBackgrounds[3] = {"map_bg_1", "map_bg_2", "map_bg_3"};
    for (int i = 0; i < 3; ++i) backgrounds[i] = App().GetSharedImage(std::string("data/images/gui/map/") + kBackgrounds[i]);
    static const char* const kPoints[5] = {"point_incompl", "point_curr", "point_compl", "cup_s", "cup_g"};
    for (int i = 0; i < 5; ++i) pointImages[i] = App().GetSharedImage(std::string("data/images/gui/map/") + kPoints[i]);

    pageWidth = App().mWidth;
    scrollX = static_cast<float>(pageWidth);
    // From the fifth stage on the map opens on its second room.
    if (levels.GetStageOfLevel(-1) > 4) scrollX = 0, room = 1, scrollDir = -1;

    hoveredLevel = levels.GetPlayLevel();
    currentLevel = levels.GetPlayLevelClamped();
    stageOpening = levels.IsStageFirstLevel();
}

Map::~Map() {
    RemoveAllWidgets(false, false);
}

void Map::AddedToManager(Kivo::WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->SetFocus(this);
    GetMenuAudio().PlayMusic(kWorldMapMusic);
}

void Map::RemovedFromManager(Kivo::WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    App().DeferDelete(this);
}

void Map::Update() {
    Widget::Update();
    GetMenuAudio().Update();
    for (size_t i = 0; i < souvenirImages.size(); ++i) {
        if (++souvenirTicks[i] < layout.souvenirDelay) continue;
        souvenirTicks[i] = 0;
        const int cels = layout.souvenirCols * layout.souvenirRows;
        if (++souvenirFrames[i] >= cels) souvenirFrames[i] = 0;
    }
    if (startRequested) {
        startRequested = false;
        OnStartClicked();
    }
}

void Map::UpdateF(float frame) {
    MarkDirty();
    UpdateRoomScroll(frame);
    if (stageOpening) {
        stageOpeningAlpha += stageOpeningStep;
        if (stageOpeningAlpha > 254) stageOpeningAlpha = 255, stageOpening = false;
    }
}

void Map::Draw(Kivo::Graphics* g) {
    const int y = static_cast<int>(offsetY);
    if (scrolling) {
        if (Kivo::Image* first = backgrounds[0].GetImage()) g->DrawImage(first, static_cast<int>(scrollX) - pageWidth, y);
        if (Kivo::Image* second = backgrounds[1].GetImage()) g->DrawImage(second, static_cast<int>(scrollX), y);
    } else if (Kivo::Image* shown = backgrounds[room].GetImage()) {
        g->DrawImage(shown, 0, y);
    }
    DrawStagePictures(g);
    DrawPoints(g);
}

void Map::KeyDown(int key) {
    // Enter starts a level only under debug keys, which the game never turns on.
    if (key == kEscape) ButtonDepress(MainMenuButton);
}

void Map::MouseMove(int x, int y) {
    HoverLevelPoint(x, y);
}

void Map::MouseDown(int, int, int) {
    if (App().mCustomCursorsEnabled) App().SetCursor(4);
    if (hoveredLevel != -1 && pointHovered) {
        GameTheater::Stage::GetInstance().selectedLevel = hoveredLevel;
        startRequested = true;
    }
}

void Map::MouseUp(int, int, int) {
    if (App().mCustomCursorsEnabled) App().SetCursor(0);
}

void Map::ButtonDepress(int id) {
    GetMenuAudio().PlaySound(SoundId::Button_Click);
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    switch (id) {
    case MainMenuButton:
        GetMenuAudio().FadeOutMusic();
        leaving = true;
        stage.PopTo("MainMenu", 0, GameTheater::Stage::DefaultTransition);
        break;
    case StartButton: {
        int reached = GamePlay::Profile::GetInstance().GetInteger("Level", 1);
        int level = notStory ? stage.selectedLevel : reached;
        if (lastStoryLevel < level) level = reached = lastStoryLevel;
        stage.selectedLevel = level;
        // The best result of the point before the reached level; none where that point is missing.
        const int index = reached - 1;
        const bool known = index >= 0 && index < static_cast<int>(points.size());
        infoBestScore = known ? points[index].bestScore : -1;
        infoBestName = known ? points[index].bestName : std::string();
        startRequested = true;
        break;
    }
    case RoomButton:
        scrolling = true;
        room = 1 - room;
        scrollDir = 1 - 2 * room;
        roomButton->SetVisible(false);
        break;
    default:
        break;
    }
}

void Map::ButtonMouseEnter(int) {
    GetMenuAudio().PlaySound(SoundId::Button_Over);
}

void Map::OnActorClosed(std::string name, int code) {
    if (manager) manager->SetFocus(this);
    if (code == -2 || name == "Award") return;
    if (name == "Sure" && code == 12) StartSelectedLevel();
}

void Map::OnStartClicked() {
    StartSelectedLevel();
}

void Map::StartSelectedLevel() {
    leaving = true;
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    if (GameManager* manager = stage.gameManager) {
        manager->bestResultName = infoBestName;
        manager->bestResultScore = infoBestScore;
    }
    stage.Pop(2, GameTheater::Stage::NoTransition);
}

} // namespace GameScreens
