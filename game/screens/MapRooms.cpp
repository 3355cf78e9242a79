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
    shadowAlpha = layout.shadowAlpha;
    storyAwards = layout.storyAwards;
    // The top-of-rating and story-complete awards serve by their flags alone.
    topAwards.assign(1, MapAward());
    storyCompleteAwards.assign(1, MapAward());
    auto cup = [](int x, int y, Kivo::Rect pic, int dx, int dy, int side, int pyroX, int pyroY, const char* won) {
        MapAward a;
        a.rank = 1, a.x = x, a.y = y, a.picX = pic.mX, a.picY = pic.mY, a.picWid = pic.mWidth, a.picHei = pic.mHeight;
        a.windowDx = dx, a.windowDy = dy, a.arrowSide = side, a.pyroX = pyroX, a.pyroY = pyroY;
        a.silhouetteX = x, a.silhouetteY = y;
        a.silhouettePicX = 12, a.silhouettePicY = 11, a.silhouettePicWid = 73, a.silhouettePicHei = 100;
        a.silhouettePath = "data/images/gui/map/bonuses/cup_surv_relax_0";
        a.wonPath = a.overlayPath = std::string("data/images/gui/map/bonuses/") + won;
        return a;
    };
    survivalCups.assign(1, cup(635, 0, Kivo::Rect(6, 17, 112, 155), -330, 130, 1, 62, 84, "cup_survival"));
    relaxCups.assign(1, cup(51, 15, Kivo::Rect(6, 3, 112, 152), 160, 130, -1, 62, 70, "cup_relax"));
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
    playImages[0] = App().GetSharedImage("data/images/gui/map/button_play");
    playImages[1] = App().GetSharedImage("data/images/gui/map/button_play_1");
    playImages[2] = App().GetSharedImage("data/images/gui/map/button_play_0");
    SetPictures(*startButton, playImages[0].GetImage(), playImages[1].GetImage(), playImages[2].GetImage());
    awardButton = make(AwardButton, "IDS_MAP_BTTN_Award");
    SetPictures(*awardButton, Res::IMAGE_BUTTON_BIG_0, Res::IMAGE_BUTTON_BIG_1, Res::IMAGE_BUTTON_BIG_2);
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
    Place(*awardButton, x + layout.awardsPos.x, y + layout.awardsPos.y, layout.big1PicRect);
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
