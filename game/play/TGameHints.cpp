// Interface zone hints: a small window explains a part of the interface once
// the mouse has rested on it.

#include <algorithm>
#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "game/data/TXML_params.h"
#include "game/data/Ticks.h"
#include "game/play/TGame.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/SettingsLayout.h"

namespace {
// The hint's text box, below the title band (4 to 34 px from the window's top), and the title's
// base line in the band's middle.
constexpr int kHintTextTop = 38, kHintTextHeight = 62, kHintTitleBaseline = 25;
} // namespace

void TGame::SetupZoneHint() {
    hintAnimation = std::make_unique<WindowAnimation>();
    if (Kivo::gKivoApp) hintAnimation->image = Kivo::gKivoApp->GetSharedImage("data/images/gui/ingame/hint_window");
    hintAnimation->baseX = -1, hintAnimation->baseY = -1;
    hintAnimation->SetPresetDialog();
    if (Kivo::gKivoApp) hintArrow = Kivo::gKivoApp->GetSharedImage("data/images/gui/map/direction");
    const SettingsLayout layout(SettingsLayout::kSettingsPath, {"Settings/Map/InfoWindow"});
    hintArrowPivotX = layout.Get("Settings/Map/InfoWindow", "Arrow", "rotate_c_x");
    hintArrowPivotY = layout.Get("Settings/Map/InfoWindow", "Arrow", "rotate_c_y");
    hintRequested = hintShown = zoneHoverActive = false;
    hoveredZone = lastZone = -1;
    zoneHoverCounter = 0;
}

void TGame::HoverZoneHint(int x, int y) {
    if (IsTutorialActive() || !params || !hintAnimation) return;
    bool inside = false;
    for (int i = 0; i < params->Zones.Size(); ++i) {
        const InterUiZone& zone = params->Zones.At(i);
        if (x < zone.x || y < zone.y || x >= zone.x + zone.wid || y >= zone.y + zone.hei) continue;
        inside = true;
        hoveredZone = i + 1;
        if (hoveredZone != lastZone) {
            lastZone = hoveredZone;
            hintShown = false;
        }
        hintAnimation->baseX = zone.wind_x, hintAnimation->baseY = zone.wind_y;
        zoneHoverActive = true;
    }
    if (!inside) {
        hintRequested = false;
        zoneHoverActive = false;
        zoneHoverCounter = 0;
    }
}

void TGame::TickZoneHint() {
    if (!zoneHoverActive || zoneHoverCounter == -1) return;
    const int delay = params ? SecondsToTicks(params->Inter_UI.delta_time) : 0;
    if (++zoneHoverCounter >= delay) {
        zoneHoverCounter = -1;
        hintRequested = true;
    }
}

void TGame::UpdateZoneHint(float dt) {
    if (!hintAnimation) return;
    if (hintShown) hintAnimation->Update(dt);
    if (hintRequested) {
        if (!hintShown) hintAnimation->SetPresetDialog();
        hintShown = true;
    } else {
        hintAnimation->StartClose();
    }
    if (hintAnimation->finished) { // set once a close has run out
        if (hintShown) hoveredZone = -1;
        hintShown = false;
    }
}

void TGame::DrawZoneHint(Kivo::Graphics* g, int zone) {
    if (!hintShown || !hintAnimation) return;
    const int alpha = hintAnimation->GetAlpha();
    const int oy = int(hintAnimation->Value(WindowAnimation::OffsetY));
    // The arrow first, so that the window hides its tail: it leaves the window's bottom edge
    // above the zone and ends on the zone's top.
    const Kivo::Image* window = hintAnimation->image.ToImage();
    Kivo::Image* arrow = hintArrow.ToImage();
    if (zone != -1 && params && window && arrow) {
        const InterUiZone& place = params->Zones.At(zone - 1);
        const float toX = float(place.x + place.wid / 2), toY = float(place.y + 4);
        const float fromX = float(std::clamp(place.x + place.wid / 2, place.wind_x + 40, place.wind_x + window->GetWidth() - 40));
        const float fromY = float(place.wind_y + oy + window->GetHeight() - 12);
        Kivo::GraphicsStateScope scope(*g);
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, alpha));
        // The picture points up; turned by the angle of the line from its pivot to the zone.
        const float angle = std::atan2(toX - fromX, fromY - toY);
        g->DrawImageRotatedF(arrow, fromX - float(hintArrowPivotX), fromY - float(hintArrowPivotY), -angle,
                             float(hintArrowPivotX), float(hintArrowPivotY));
    }
    hintAnimation->Draw(g, -1, 0, 0);
    if (zone == -1 || !params) return;
    const InterUiZone& place = params->Zones.At(zone - 1);
    Kivo::GraphicsStateScope scope(*g);
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    // The title names the zone in the window's band, in the title style of every window; the
    // text stands below it.
    if (Res::FONT_ARIAL_20) {
        g->SetFont(Res::FONT_ARIAL_20);
        const int width = window ? window->GetWidth() : 312;
        g->WriteString(Text("IDS_INTER_UI_TITLE_" + std::to_string(zone)), place.wind_x + width / 2,
                       place.wind_y + oy + kHintTitleBaseline, -1, 0);
    }
    g->SetFont(Res::FONT_ARIAL_11);
    if (!g->GetFont()) return;
    const std::string text = Text("IDS_INTER_UI_TEXT_" + std::to_string(zone));
    const int height = g->GetWordWrappedHeight(250, text);
    const int top = kHintTextTop + place.wind_y + oy + (kHintTextHeight - height) / 2;
    g->WriteWordWrapped(Kivo::Rect(31 + place.wind_x, top, 250, kHintTextHeight), text);
}
