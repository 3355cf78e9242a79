#include "game/shell/LoadingLayout.h"

#include <algorithm>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/DataRegistry.h"
#include "game/shell/Res.h"
#include "game/shell/XmlItems.h"

using XmlItems::IntAttribute;

void LoadingLayout::Read() {
    XmlItems::ReadStartElements("data/properties/settings.xml", [this](Kivo::XMLElement& element) {
        if (element.mSection != "Settings" || element.mValue != "LoadThread") return true;
        scaleX = IntAttribute(element, "scale_x");
        scaleY = IntAttribute(element, "scale_y");
        textCX = IntAttribute(element, "text_c_x");
        textY = IntAttribute(element, "text_y");
        logoX = IntAttribute(element, "logo_x");
        logoY = IntAttribute(element, "logo_y");
        bgsNum = std::max(1, IntAttribute(element, "bgs_num"));
        manualLoadTime = IntAttribute(element, "manual_load_time");
        return false; // the first one only
    });
}

void LoadingLayout::LoadImages() {
    const int number = Kivo::RandomInt(uint32_t(bgsNum)) + 1;
    Kivo::KivoAppBase* app = Kivo::gKivoApp;
    background = app->GetSharedImage(DataRegistry::kLoadingBackgrounds.folder + std::to_string(number));
    logo = app->GetSharedImage("data/images/gui/loading/logo");
    bar = app->GetSharedImage("data/images/gui/loading/scale");
    barHead = app->GetSharedImage("data/images/gui/loading/scale_forward");
}

void LoadingLayout::DrawBackgroundAndLogo(Kivo::Graphics* g) const {
    // A missing image is skipped.
    if (Kivo::Image* image = background.ToImage()) g->DrawImage(image, 0, 0);
    if (Kivo::Image* image = logo.ToImage()) g->DrawImage(image, logoX, logoY);
}

int LoadingLayout::DrawBar(Kivo::Graphics* g, double fraction) const {
    Kivo::Image* image = bar.ToImage();
    if (!image) return 0;
    const int headWidth = barHead.ToImage() ? barHead.ToImage()->GetWidth() : 0;
    const int shown = int(image->GetWidth() * fraction);
    const int c = std::min(image->GetWidth() - headWidth, shown);
    if (c > 0) g->DrawImage(image, scaleX, scaleY, Kivo::Rect(0, 0, c, image->GetHeight()));
    return c;
}

void LoadingLayout::DrawBarHead(Kivo::Graphics* g, int c) const {
    if (Kivo::Image* image = barHead.ToImage()) g->DrawImage(image, scaleX + c, scaleY);
}

void LoadingLayout::DrawText(Kivo::Graphics* g) const {
    if (!Res::FONT_ARIAL_GOLD_NUMS_SMALL) return;
    g->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    g->SetColor(Kivo::Color(255, 255, 255, 255));
    g->WriteString(Kivo::gKivoApp->GetString("IDS_Loading_thread"), textCX, textY, -1, 0);
}
