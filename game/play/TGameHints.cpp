// Interface zone hints: a small window explains a part of the interface once
// the mouse has rested on it.

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "game/data/TXML_params.h"
#include "game/data/Ticks.h"
#include "game/play/TGame.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"

void TGame::SetupZoneHint() {
    hintAnimation = std::make_unique<WindowAnimation>();
    if (Kivo::gKivoApp) hintAnimation->image = Kivo::gKivoApp->GetSharedImage("data/images/gui/map/stat_infowindow");
    hintAnimation->baseX = -1, hintAnimation->baseY = -1;
    hintAnimation->SetPresetDialog();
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
    hintAnimation->Draw(g, -1, 0, 0);
    if (zone == -1 || !params) return;
    const InterUiZone& place = params->Zones.At(zone - 1);
    Kivo::GraphicsStateScope scope(*g);
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, hintAnimation->GetAlpha()));
    g->SetFont(Res::FONT_ARIAL_11);
    if (!g->GetFont()) return;
    const std::string text = Text("IDS_INTER_UI_TEXT_" + std::to_string(zone));
    const int height = g->GetWordWrappedHeight(250, text);
    const int top = 23 + place.wind_y + int(hintAnimation->Value(WindowAnimation::OffsetY)) + (73 - height) / 2;
    g->WriteWordWrapped(Kivo::Rect(31 + place.wind_x, top, 250, 73), text);
}
