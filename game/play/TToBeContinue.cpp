#include "game/play/TToBeContinue.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"

TToBeContinue::TToBeContinue() {
    Kivo::KivoAppBase* app = Kivo::gKivoApp;
    Resize(0, 0, app ? app->mWidth : 800, app ? app->mHeight : 600);
    Kivo::XMLParser parser;
    const TXML_params* params = TInstances::GetInstance().parameters;
    if (parser.OpenFile((params ? params->dataRoot : std::string()) + "data/properties/settings.xml")) {
        Kivo::XMLElement element;
        auto number = [&element](const char* name) {
            auto found = element.mAttributes.find(name);
            return found == element.mAttributes.end() ? 0 : std::atoi(found->second.c_str());
        };
        while (parser.ReadElement(element)) {
            if (element.mType != Kivo::XMLElementType::StartTag) continue;
            if (element.mSection == "Settings/Buttons" && element.mValue == "Big_1")
                buttonCell = Kivo::Rect(number("pic_x"), number("pic_y"), number("pic_wid"), number("pic_hei"));
            if (element.mSection != "Settings" || element.mValue != "Continue") continue;
            exitX = number("exit_x"), exitY = number("exit_y"), menuX = number("menu_x"), menuY = number("menu_y");
            titleX = number("title_x"), titleY = number("title_y");
            textBox = Kivo::Rect(number("text_x"), number("text_y"), number("text_wid"), number("text_hei"));
        }
    }
    if (app) {
        picture = app->GetSharedImage("data/images/gui/ingame/continue");
        title = app->GetString("IDS_GAME_CONTINUE_TITLE");
        text = app->GetString("IDS_GAME_CONTINUE_TEXT");
    }
    auto make = [this, app](int id, const char* text, int px, int py) {
        auto* button = new Kivo::ButtonWidget(id, this);
        button->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        if (app) button->label = app->GetString(text);
        const int colours[2][3] = {{255, 255, 255}, {251, 194, 255}};
        button->SetColorsRgb(colours, 2);
        button->buttonImage = Res::IMAGE_BUTTON_BIG_0;
        button->overImage = button->downImage = Res::IMAGE_BUTTON_BIG_1;
        button->normalRect = button->overRect = button->downRect = buttonCell;
        button->Resize(px + buttonCell.mX, py + buttonCell.mY, buttonCell.mWidth, buttonCell.mHeight);
        button->ShowFinger(true);
        AddWidget(button);
        return button;
    };
    menuButton = make(0, "IDS_GAME_CONTINUE_BTTN_MAINMENU", menuX, menuY);
    quitButton = make(1, "IDS_GAME_CONTINUE_BTTN_QUIT", exitX, exitY);
}

TToBeContinue::~TToBeContinue() { RemoveAllWidgets(true, false); }

void TToBeContinue::AddedToManager(Kivo::WidgetManager* widgetManager) {
    Widget::AddedToManager(widgetManager);
    if (manager) manager->SetFocus(this);
}

void TToBeContinue::UpdateF(float dt) {
    (void)dt;
    MarkDirty();
}

void TToBeContinue::Draw(Kivo::Graphics* g) {
    DeferOverlay(0);
    g->SetColor(Kivo::Color(0, 0, 0));
    g->FillRect(0, 0, width, height);
    if (Kivo::Image* image = picture.GetImage()) g->DrawImage(image, width / 2 - image->mWidth / 2, height / 2 - image->mHeight / 2);
    // The heading, in the title font of every window, on the picture's title band; its lines on the
    // sky, in the body font of every window.
    Kivo::GraphicsStateScope scope(*g);
    g->SetColor(Kivo::Color(255, 255, 255));
    g->SetColorizeImages(true);
    if (Res::FONT_ARIAL_20) {
        g->SetFont(Res::FONT_ARIAL_20);
        g->WriteString(title, titleX, titleY, -1, 0);
    }
    if (Res::FONT_ARIAL_12) {
        g->SetFont(Res::FONT_ARIAL_12);
        const int h = g->GetWordWrappedHeight(textBox.mWidth, text);
        g->WriteWordWrapped(Kivo::Rect(textBox.mX, textBox.mY + (textBox.mHeight - h) / 2, textBox.mWidth, textBox.mHeight),
                            text, -1, 0);
    }
    g->SetColorizeImages(false);
}

void TToBeContinue::ButtonDepress(int id) {
    LevelFactory& factory = LevelFactory::Current();
    if (id == 0) {
        factory.SoundCall("FadeOutMusic");
        factory.GetStage().PopTo("MainMenu", 0, 0);
    } else if (id == 1) {
        factory.Shutdown();
    }
}
