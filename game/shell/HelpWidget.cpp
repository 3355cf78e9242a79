#include "game/shell/HelpWidget.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/DataRegistry.h"
#include "game/data/TInstances.h"
#include "game/shell/GameSound.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"
#include "game/shell/XmlItems.h"

namespace {
using XmlItems::IntAttribute;
void PlayButtonSound(int sound) {
    if (GameSound* player = TInstances::GetInstance().sound) player->PlaySound(SoundId::Id(sound), false);
}
} // namespace

HelpWidget::HelpWidget(char helpMode) : mode(helpMode) {
    Kivo::KivoAppBase* app = Kivo::gKivoApp;
    Resize(0, 0, app->mWidth, app->mHeight);
    coverTop = app->GetSharedImage("data/images/gui/help/cover_top");
    coverBottom = app->GetSharedImage("data/images/gui/help/cover_bottom");
    LoadLayout();
    ResetCredits();
    CreateButtons();
    if (mode == 'c') {
        pages.push_back(app->GetSharedImage("data/images/gui/help/help_6"));
    } else {
        for (int page = 1; page <= pageCount; ++page)
            pages.push_back(app->GetSharedImage(DataRegistry::kHelpPages.folder + std::to_string(page)));
    }
    currentPage = 0;
}

HelpWidget::~HelpWidget() { RemoveAllWidgets(false, false); }

void HelpWidget::LoadLayout() {
    XmlItems::ReadStartElements("data/properties/settings.xml", [this](Kivo::XMLElement& element) {
        const std::string& section = element.mSection;
        const std::string& name = element.mValue;
        if (section == "Settings/Buttons" && name == "Medium_0") {
            picX = IntAttribute(element, "pic_x");
            picY = IntAttribute(element, "pic_y");
            picWidth = IntAttribute(element, "pic_wid");
            picHeight = IntAttribute(element, "pic_hei");
        } else if (section == "Settings/MainMenu/Help") {
            if (name == "Frames") pageCount = IntAttribute(element, "num");
            else if (name == "Next_btn") nextX = IntAttribute(element, "x"), nextY = IntAttribute(element, "y");
            else if (name == "Prev_btn") prevX = IntAttribute(element, "x"), prevY = IntAttribute(element, "y");
            else if (name == "Exit_btn") exitX = IntAttribute(element, "x"), exitY = IntAttribute(element, "y");
            else if (name == "Credits") {
                scrollStep = XmlItems::DoubleAttribute(element, "dY");
                freezeTime = IntAttribute(element, "freeze_time");
                startY = IntAttribute(element, "start_Y");
                lastLineLimit = IntAttribute(element, "last_Text_limit_Y");
                coverTopX = IntAttribute(element, "cover_top_x");
                coverTopY = IntAttribute(element, "cover_top_y");
                coverBottomX = IntAttribute(element, "cover_bottom_x");
                coverBottomY = IntAttribute(element, "cover_bottom_y");
            }
        } else if (section == "Settings/MainMenu/Help/Credits" && name.find("Text_") != std::string::npos) {
            CreditLine line;
            line.text = Kivo::gKivoApp->GetString("IDS_GAME_CREDITS_" + std::to_string(IntAttribute(element, "text_id")));
            // Font 1 is the black credits font; any other number the white one.
            line.font = IntAttribute(element, "font") == 1 ? Res::FONT_CREDITS_BLACK : Res::FONT_CREDITS_WHITE;
            line.x = float(IntAttribute(element, "x"));
            line.y = float(IntAttribute(element, "y"));
            line.dX = IntAttribute(element, "dX");
            line.dY = IntAttribute(element, "dY");
            credits.push_back(line);
        }
        return true;
    });
}

void HelpWidget::CreateButtons() {
    struct Spec {
        std::unique_ptr<Kivo::ButtonWidget>& button;
        int id, x, y;
        const char* label;
    };
    const Spec specs[] = {{exitButton, ExitButton, exitX, exitY, "IDS_HELP_BTTN_BACK"},
                          {nextButton, NextButton, nextX, nextY, "IDS_HELP_BTTN_NEXT"},
                          {prevButton, PrevButton, prevX, prevY, "IDS_HELP_BTTN_PREV"}};
    static const int kColors[2][3] = {{255, 255, 255}, {251, 194, 255}};
    for (const Spec& spec : specs) {
        spec.button = std::make_unique<Kivo::ButtonWidget>(spec.id, this);
        Kivo::ButtonWidget& button = *spec.button;
        button.Resize(spec.x + picX, spec.y + picY, picWidth, picHeight);
        button.label = Kivo::gKivoApp->GetString(spec.label);
        if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) button.SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        button.buttonImage = Res::IMAGE_BUTTON_MEDIUM_0;
        button.overImage = Res::IMAGE_BUTTON_MEDIUM_1;
        button.normalRect = button.overRect = Kivo::Rect(picX, picY, picWidth, picHeight);
        button.SetColorsRgb(kColors, 2);
        AddWidget(&button);
    }
}

void HelpWidget::ButtonDepress(int id) {
    PlayButtonSound(SoundId::Button_Click);
    const int lastPage = int(pages.size()) - 1;
    if (id == ExitButton) GameTheater::Stage::GetInstance().Pop(0, -1);
    else if (id == NextButton) currentPage = std::max(0, std::min(currentPage + 1, lastPage));
    else if (id == PrevButton) currentPage = std::max(currentPage - 1, 0);
}

void HelpWidget::ButtonMouseEnter(int) { PlayButtonSound(SoundId::Button_Over); }

void HelpWidget::KeyDown(int key) {
    if (key == 27) ButtonDepress(ExitButton);
    else if (key == 37) ButtonDepress(PrevButton);
    else if (key == 39) ButtonDepress(NextButton);
}

void HelpWidget::Update() {
    Widget::Update();
    exitButton->visible = nextButton->visible = prevButton->visible = true;
    if (currentPage == 0) prevButton->visible = false;
    else if (currentPage >= pageCount - 1) nextButton->visible = false;
    // Credits, and help without pages, have nothing to page through.
    if (mode == 'c' || pages.empty()) nextButton->visible = prevButton->visible = false;
}

void HelpWidget::UpdateF(float fraction) {
    MarkDirty();
    ScrollCredits(fraction);
}

void HelpWidget::ResetCredits() {
    freezeCounter = 0;
    scrollOffset = 0.0;
}

// Both the freeze and the scroll advance by the fraction of an update, so that
// "freeze_time" counts seconds and "dY" pixels per 10 ms update at any frame rate.
void HelpWidget::ScrollCredits(float fraction) {
    if (mode != 'c') {
        ResetCredits();
        return;
    }
    freezeCounter += fraction;
    if (freezeCounter >= freezeTime * 100.0) scrollOffset += scrollStep * fraction;
    // Once the last line has passed the limit the text starts over (here, not in Draw, which changes nothing).
    int sum = 0;
    for (const CreditLine& line : credits) sum += line.dY;
    if (int(scrollOffset) + startY + sum < lastLineLimit) ResetCredits();
}

void HelpWidget::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    if (currentPage < int(pages.size()) && pages[size_t(currentPage)].ToImage()) {
        g->DrawImage(pages[size_t(currentPage)].ToImage(), 0, 0);
    } else {
        g->SetColor(Kivo::Color(0, 0, 0, 255));
        g->FillRect(0, 0, width, height);
    }
    DrawCredits(g);
}

void HelpWidget::DrawCredits(Kivo::Graphics* g) {
    if (mode != 'c') return;
    g->SetColor(Kivo::Color(255, 255, 255, 255));
    int sum = 0;
    for (const CreditLine& line : credits) {
        sum += line.dY;
        if (!line.font) continue;
        g->SetFont(line.font);
        g->WriteString(line.text, line.dX, int(scrollOffset) + startY + sum, -1, 0);
    }
    if (Kivo::Image* image = coverTop.ToImage()) g->DrawImage(image, coverTopX, coverTopY);
    if (Kivo::Image* image = coverBottom.ToImage()) g->DrawImage(image, coverBottomX, coverBottomY);
}

void HelpWidget::AddedToManager(Kivo::WidgetManager* theManager) { Widget::AddedToManager(theManager); }

void HelpWidget::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    Kivo::gKivoApp->DeferDelete(this);
}
