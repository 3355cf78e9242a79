#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/widgets/ButtonWidget.h"
#include "game/screens/Map.h"
#include "game/shell/Res.h"

namespace GameScreens {

namespace {

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

void SetPictures(Kivo::ButtonWidget& button, Kivo::Image* up, Kivo::Image* over, Kivo::Image* disabled) {
    button.buttonImage = up;
    button.overImage = over;
    button.downImage = over;
    button.disabledImage = disabled;
}

void Place(Kivo::ButtonWidget& button, int x, int y, const Kivo::Rect& pic) {
    button.Resize(x + pic.mX, y + pic.mY, pic.mWidth, pic.mHeight);
    button.normalRect = button.overRect = button.downRect = button.disabledRect = pic;
}

} // namespace

void Map::LoadLayout() {
    layout = MapLayout();
    layout.Load("data/properties/settings_ingame.xml", "data/properties/settings.xml");
    lastStoryLevel = layout.lastStoryLevel;
}

void Map::CreateButtons() {
    auto make = [this](int id, const char* label) {
        auto button = std::make_unique<Kivo::ButtonWidget>(id, this);
        if (label) button->label = App().GetString(label);
        if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) button->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        button->SetColor(0, Kivo::Color(255, 255, 255));
        button->SetColor(1, Kivo::Color(251, 194, 255));
        button->doFinger = true;
        AddWidget(button.get());
        return button;
    };
    mainMenuButton = make(MainMenuButton, "IDS_MAP_BTTN_MainMenu");
    SetPictures(*mainMenuButton, Res::IMAGE_BUTTON_BIG_0, Res::IMAGE_BUTTON_BIG_1, Res::IMAGE_BUTTON_BIG_2);
    startButton = make(StartButton, "IDS_MAP_BTTN_StartPlay");
    SetPictures(*startButton, App().GetSharedImage("data/images/gui/map/button_play").GetImage(),
                App().GetSharedImage("data/images/gui/map/button_play_1").GetImage(),
                App().GetSharedImage("data/images/gui/map/button_play_0").GetImage());
    roomButton = make(RoomButton, nullptr);
    SetPictures(*roomButton, Res::IMAGE_MAP_BUTTON_LEFT_0, Res::IMAGE_MAP_BUTTON_LEFT_1, Res::IMAGE_MAP_BUTTON_LEFT_2);

    for (const std::string& name : layout.souvenirNames) {
        const std::string path = "data/images/gui/Map/Souvenirs/" + name;
        souvenirImages.push_back(App().GetSharedImage(path));
        if (Kivo::Image* image = souvenirImages.back().GetImage()) image->mNumCols = layout.souvenirCols, image->mNumRows = layout.souvenirRows;
        souvenirLockedImages.push_back(App().GetSharedImage(path + "_2"));
        souvenirTicks.push_back(0);
        souvenirFrames.push_back(0);
    }
}

void Map::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    if (!mainMenuButton) return;
    Place(*mainMenuButton, x + layout.mainMenuPos.x, y + layout.mainMenuPos.y, layout.big1PicRect);
    Place(*startButton, x + layout.startPos.x, y + layout.startPos.y, layout.startPicRect);
    Place(*roomButton, x + layout.roomButtonPos[0].x, y + layout.roomButtonPos[0].y, layout.roomPicRects[0]);
}

void Map::UpdateRoomScroll(float dt) {
    if (scrolling) {
        scrollX += static_cast<float>(scrollDir) * scrollSpeed * dt;
        if (scrollX < 0) scrollX = 0, scrolling = false;
        else if (scrollX >= static_cast<float>(pageWidth)) scrollX = static_cast<float>(pageWidth), scrolling = false;
        if (scrolling) return;
    }
    roomButton->SetVisible(true);
    switch (room) {
    case 0:
        SetPictures(*roomButton, Res::IMAGE_MAP_BUTTON_LEFT_0, Res::IMAGE_MAP_BUTTON_LEFT_1, Res::IMAGE_MAP_BUTTON_LEFT_2);
        break;
    case 1:
        SetPictures(*roomButton, Res::IMAGE_MAP_BUTTON_RIGHT_0, Res::IMAGE_MAP_BUTTON_RIGHT_1, Res::IMAGE_MAP_BUTTON_RIGHT_2);
        break;
    default:
        SetPictures(*roomButton, Res::IMAGE_MAP_BUTTON_DOWN_0, Res::IMAGE_MAP_BUTTON_DOWN_1, Res::IMAGE_MAP_BUTTON_DOWN_2);
        break;
    }
    const int shown = room < 0 || room > 2 ? 0 : room;
    Place(*roomButton, layout.roomButtonPos[shown].x, layout.roomButtonPos[shown].y, layout.roomPicRects[shown]);
}

int Map::PointPageOffsetX(int index) const {
    const int perPage = notStory ? 4 : 32;
    return static_cast<int>(std::trunc(scrollX - static_cast<float>(pageWidth))) + pageWidth * (index / perPage);
}

} // namespace GameScreens
