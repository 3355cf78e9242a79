#include "game/shell/LoadingLayout.h"

#include <algorithm>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/shell/Res.h"

namespace {
int IntOf(Kivo::XMLElement& element, const char* name) {
    int value = 0;
    Kivo::StringToInt(element.mAttributes[name], &value);
    return value;
}
} // namespace

void LoadingLayout::Read() {
    Kivo::XMLParser parser;
    if (!parser.OpenFile("data/properties/settings.xml") || parser.HasFailed()) return;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != "Settings" ||
            element.mValue != "LoadThread")
            continue;
        scaleX = IntOf(element, "scale_x");
        scaleY = IntOf(element, "scale_y");
        textCX = IntOf(element, "text_c_x");
        textY = IntOf(element, "text_y");
        logoX = IntOf(element, "logo_x");
        logoY = IntOf(element, "logo_y");
        bgsNum = std::max(1, IntOf(element, "bgs_num"));
        manualLoadTime = IntOf(element, "manual_load_time");
        break;
    }
}

void LoadingLayout::LoadImages() {
    const int number = Kivo::RandomInt(uint32_t(bgsNum)) + 1;
    Kivo::KivoAppBase* app = Kivo::gKivoApp;
    background = app->GetSharedImage("data/images/gui/loading/load_bg_" + std::to_string(number));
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
