#include "game/screens/TMap_tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/DialogButton.h"
#include "game/data/DataRegistry.h"
#include "game/screens/Map.h"
#include "game/screens/MenuSettings.h"
#include "game/shell/Res.h"

namespace GameScreens {

namespace {

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

constexpr float kPi = 3.14159265f;

} // namespace

std::vector<TMap_tutorial::Step> TMap_tutorial::LoadSteps(Kivo::Rect* textRect, int* okX, int* okY, int* pivotX,
                                                          int* pivotY, int* textAloneHeight) {
    std::vector<Step> steps;
    Kivo::XMLParser parser;
    if (!parser.OpenFile("data/properties/settings.xml")) return steps;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag) continue;
        const MenuElement e(element.mSection, element.mValue, element.mAttributes);
        if (e.section == "Settings/Map/Tutorial") {
            if (e.name.find("Step_") != std::string::npos) {
                Step s;
                s.x = e.Int("x"), s.y = e.Int("y"), s.arrowX = e.Int("arrow_x"), s.arrowY = e.Int("arrow_y");
                s.arrowOriginX = e.Int("arrow_0_x"), s.arrowOriginY = e.Int("arrow_0_y"), s.ok = e.Int("ok") == 1;
                s.height = e.Int("hei");
                steps.push_back(s);
            } else if (e.name == "Ok") {
                if (okX) *okX = e.Int("but_x");
                if (okY) *okY = e.Int("but_y");
            } else if (e.name == "Text") {
                if (textRect) *textRect = Kivo::Rect(e.Int("rect_x"), e.Int("rect_y"), e.Int("rect_wid"), e.Int("rect_hei"));
                if (textAloneHeight) *textAloneHeight = e.Int("rect_hei_alone");
            }
        } else if (e.section == "Settings/Map/InfoWindow" && e.name == "Arrow") {
            if (pivotX) *pivotX = e.Int("rotate_c_x");
            if (pivotY) *pivotY = e.Int("rotate_c_y");
        }
    }
    return steps;
}

TMap_tutorial::TMap_tutorial(int shownStep, Map* owner) : step(shownStep), map(owner) {
    steps = LoadSteps(&textRect, &okX, &okY, &pivotX, &pivotY, &textAloneHeight);
    // A step may take one of the lower window pictures, so that it stands between the restaurants.
    const std::vector<int>& heights = DataRegistry::BonusWindowHeights();
    int height = heights.back();
    if (step >= 0 && step < static_cast<int>(steps.size())) {
        const Step& s = steps[step];
        windowX = s.x, windowY = s.y;
        if (std::find(heights.begin(), heights.end(), s.height) != heights.end()) height = s.height;
        windowDrop = heights.back() - height;
        if (s.ok) yesX = okX, yesY = okY - windowDrop;
    }
    windowImage = App().GetSharedImage(DataRegistry::BonusWindowImage(height));
    buttonImages[0] = App().GetSharedImage("data/images/gui/map/buttons/button_0");
    buttonImages[1] = App().GetSharedImage("data/images/gui/map/buttons/button_1");
    yesButton->label = App().GetString("IDS_MAP_TUTOR_BUTTON_OK");
    yesButton->componentImage = buttonImages[0].GetImage();
    yesButton->buttonImage = buttonImages[0].GetImage();
    yesButton->overImage = yesButton->downImage = buttonImages[1].GetImage();
    face = Kivo::Rect(11, 12, 73, 39);
    yesButton->normalRect = yesButton->overRect = yesButton->downRect = face;
    arrowImage = App().GetSharedImage("data/images/gui/map/direction");
    glowImages[0] = App().GetSharedImage("data/images/gui/map/tut_glow");
    glowImages[1] = App().GetSharedImage("data/images/gui/map/tut_select_glow");
    noX = -500, noY = -500;
    Resize(0, 0, App().mWidth, App().mHeight);
}

void TMap_tutorial::Draw(Kivo::Graphics* g) {
    TMyDialog::Draw(g);
    if (!animation || step < 0 || step >= static_cast<int>(steps.size())) return;
    Kivo::GraphicsStateScope scope(*g);
    const Step& s = steps[step];
    const int alpha = animation->GetAlpha();
    const int shiftY = static_cast<int>(animation->Value(WindowAnimation::OffsetY));
    if (Kivo::Image* arrow = arrowImage.GetImage()) {
        const float ox = static_cast<float>(animation->baseX + s.arrowOriginX);
        const float oy = static_cast<float>(animation->baseY + shiftY + s.arrowOriginY);
        const float dx = static_cast<float>(s.arrowX) - ox, dy = oy - static_cast<float>(s.arrowY);
        // Level with the target the arrow points straight up or down; on it, not at all.
        float angle = 0;
        if (dx != 0) angle = std::atan(dy / dx) + (dx < 0 ? kPi / 2 : 3 * kPi / 2);
        else if (dy != 0) angle = dy > 0 ? 0 : kPi;
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, alpha));
        g->DrawImageRotatedF(arrow, ox - static_cast<float>(pivotX), oy - static_cast<float>(pivotY), angle,
                             static_cast<float>(pivotX), static_cast<float>(pivotY));
    }
    if (Res::FONT_ARIAL_11) g->SetFont(Res::FONT_ARIAL_11);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    const std::string text = App().GetString(Kivo::FormatToString("IDS_MAP_TUTOR_STEP_%d", step + 1));
    const int h = g->GetWordWrappedHeight(textRect.mWidth, text);
    const int room = (!s.ok && textAloneHeight > 0 ? textAloneHeight : textRect.mHeight) - windowDrop;
    g->WriteWordWrapped(Kivo::Rect(animation->baseX + textRect.mX, animation->baseY + shiftY + textRect.mY +
                                       (room - h) / 2, textRect.mWidth, room),
                        text, -1, 0);
    if (step <= 1) {
        const int glow = step == 0 ? 1 : 0;
        if (Kivo::Image* image = glowImages[glow].GetImage()) {
            g->SetColorizeImages(true);
            g->SetColor(Kivo::Color(255, 255, 255, glowAlpha));
            g->DrawImage(image, glowX[glow], glowY[glow]);
        }
    }
}

void TMap_tutorial::UpdateFHook(float) {
    if (++glowTicks >= glowDelay) {
        glowTicks = 0;
        glowAlpha += glowStep;
        if (glowAlpha > 254 || glowAlpha < 1) glowStep = -glowStep;
        glowAlpha = glowAlpha < 0 ? 0 : glowAlpha > 255 ? 255 : glowAlpha;
    }
}

void TMap_tutorial::MouseDown(int x, int y, int clickCount) {
    // The way to the main menu stays open through every step.
    if (map && map->mainMenuButton) {
        const Kivo::ButtonWidget& b = *map->mainMenuButton;
        if (Kivo::Rect(b.x, b.y, b.width, b.height).Contains(x, y)) {
            map->ButtonDepress(Map::MainMenuButton);
            return;
        }
    }
    TMyDialog::MouseDown(x, y, clickCount);
    if (step < 0 || step >= static_cast<int>(steps.size()) || steps[step].ok || !map) return;
    map->tutorialClickX = x, map->tutorialClickY = y;
    if (waitForPoint) {
        map->HoverLevelPoint(x, y);
        map->infoShown = false;
        if (map->levelPointHit) waitForPoint = false;
    }
    if (!waitForPoint) ButtonDepress(NoButton);
}

void TMap_tutorial::KeyDown(int) {}

} // namespace GameScreens
