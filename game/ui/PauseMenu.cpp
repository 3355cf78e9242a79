#include "game/ui/PauseMenu.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/InGameUiHost.h"
#include "game/ui/SettingsLayout.h"

namespace {

constexpr int kEscape = 27;

Kivo::Image* PathImage(const std::string& path) {
    return Kivo::gKivoApp->GetSharedImage(path).ToImage();
}

int TextHeight(Kivo::Graphics* g, const Kivo::Rect& box, const std::string& text) {
    return g->GetWordWrappedHeight(box.mWidth, text);
}

} // namespace

// --- the relax question ---

TRelax_restart_sure::TRelax_restart_sure() {
    LoadWindowImage();
    MarkYesDestructive(); // yes throws the Relax restaurant away
}

void TRelax_restart_sure::LoadLayout() {
    SettingsLayout layout;
    windowX = layout.Get("Settings/PauseMenu", "RelaxSure", "x");
    windowY = layout.Get("Settings/PauseMenu", "RelaxSure", "y");
    yesX = layout.Get("Settings/PauseMenu/RelaxSure", "Ok", "but_x");
    yesY = layout.Get("Settings/PauseMenu/RelaxSure", "Ok", "but_y");
    noX = layout.Get("Settings/PauseMenu/RelaxSure", "Cancel", "but_x");
    noY = layout.Get("Settings/PauseMenu/RelaxSure", "Cancel", "but_y");
    titleX = layout.Get("Settings/PauseMenu/RelaxSure", "Texts", "title_x");
    titleY = layout.Get("Settings/PauseMenu/RelaxSure", "Texts", "title_y");
    textBox = Kivo::Rect(layout.Get("Settings/PauseMenu/RelaxSure", "Texts", "text_x"),
                         layout.Get("Settings/PauseMenu/RelaxSure", "Texts", "text_y"),
                         layout.Get("Settings/PauseMenu/RelaxSure", "Texts", "text_wid"),
                         layout.Get("Settings/PauseMenu/RelaxSure", "Texts", "text_hei"));
    Resize(x, y, width, height);
}

void TRelax_restart_sure::LoadWindowImage() {
    LoadLayout();
    windowImage = Kivo::gKivoApp->GetSharedImage("data/images/gui/mainmenu/window_quit");
}

void TRelax_restart_sure::Draw(Kivo::Graphics* g) {
    // No veil of its own: the pause menu's dimmer already darkens the level behind.
    TMyDialog::Draw(g);
    if (!animation) return;
    Kivo::GraphicsStateScope scope(*g);
    const int shift = int(animation->Value(WindowAnimation::OffsetY));
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, animation->GetAlpha()));
    if (Res::FONT_ARIAL_20) {
        g->SetFont(Res::FONT_ARIAL_20);
        g->WriteString(Kivo::gKivoApp->GetString("IDS_RELAX_RESTART_SURE_TITLE", "Quit"), windowX + titleX,
                       windowY + titleY + shift, -1, 0);
    }
    if (Res::FONT_ARIAL_12) {
        g->SetFont(Res::FONT_ARIAL_12);
        const std::string text = Kivo::gKivoApp->GetString("IDS_RELAX_RESTART_SURE_TEXT", "Are you sure?");
        Kivo::Rect box(windowX + textBox.mX, windowY + shift + textBox.mY, textBox.mWidth, textBox.mHeight);
        box.mY += (box.mHeight - TextHeight(g, box, text)) / 2;
        g->WriteWordWrapped(box, text, -1, 0);
    }
    g->SetColorizeImages(false);
}

// --- the pause menu ---

PauseMenu::PauseMenu(InGameUiHost& host) : host(host) {
    LoadLayout();
    CreateButtons();
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    window = std::make_unique<WindowAnimation>();
    window->image = Kivo::gKivoApp->GetSharedImage("data/images/gui/PauseMenu/bg");
    window->baseX = windowX;
    window->baseY = windowY;
    window->SetPresetDialog();
    const auto& offsets = window->active[WindowAnimation::OffsetY].targets;
    finalOffset = offsets.empty() ? 0 : int(offsets.back());
    dimmer = std::make_unique<BackgroundDimmer>(0, 0, 0, 0, 15);
}

PauseMenu::~PauseMenu() { RemoveAllWidgets(false, false); }

void PauseMenu::LoadLayout() {
    SettingsLayout layout;
    const auto cell = [&](const char* section, const char* element) {
        return Kivo::Rect(layout.Get(section, element, "pic_x"), layout.Get(section, element, "pic_y"),
                          layout.Get(section, element, "pic_wid"), layout.Get(section, element, "pic_hei"));
    };
    const auto place = [&](const char* element, bool withCell) {
        Place p;
        p.x = layout.Get("Settings/PauseMenu", element, "x");
        p.y = layout.Get("Settings/PauseMenu", element, "y");
        if (withCell) p.cell = cell("Settings/PauseMenu", element);
        return p;
    };
    bigCell = cell("Settings/Buttons", "Big_1");
    windowX = layout.Get("Settings", "PauseMenu", "x");
    windowY = layout.Get("Settings", "PauseMenu", "y");
    titleX = layout.Get("Settings/PauseMenu", "Title", "c_x");
    titleY = layout.Get("Settings/PauseMenu", "Title", "c_y");
    resume = place("Resume", false);
    options = place("Options", true);
    help = place("Help", true);
    restart = place("Restart", true);
    exit = place("Exit", false);
    labelDy = layout.Get("Settings/PauseMenu", "Labels", "dy");
    shadow18X = layout.Get("Settings/Shadow", "Font_18", "dx");
    shadow18Y = layout.Get("Settings/Shadow", "Font_18", "dy");
    shadow36X = layout.Get("Settings/Shadow", "Font_36", "dx");
    shadow36Y = layout.Get("Settings/Shadow", "Font_36", "dy");
}

void PauseMenu::CreateButtons() {
    static const int colours[2][3] = {{255, 255, 255}, {251, 194, 255}};
    const auto dress = [&](Kivo::ButtonWidget& button, const Kivo::Rect& cell) {
        if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) button.SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        button.SetColorsRgb(colours, 2);
        button.normalRect = button.overRect = button.downRect = cell;
        button.doFinger = true;
        button.visible = false;
        AddWidget(&button);
    };
    const auto big = [&](int id, const char* label) {
        auto button = std::make_unique<Kivo::DialogButton>(Res::IMAGE_BUTTON_BIG_1, id, this);
        button->label = Kivo::gKivoApp->GetString(label);
        button->buttonImage = Res::IMAGE_BUTTON_BIG_0;
        button->overImage = button->downImage = Res::IMAGE_BUTTON_BIG_1;
        dress(*button, bigCell);
        return button;
    };
    const auto picture = [&](int id, const std::string& name, const Kivo::Rect& cell) {
        auto button = std::make_unique<Kivo::ButtonWidget>(id, this);
        button->buttonImage = PathImage("data/images/gui/PauseMenu/b_" + name + "_pause_0");
        button->overImage = button->downImage = PathImage("data/images/gui/PauseMenu/b_" + name + "_pause_1");
        dress(*button, cell);
        return button;
    };
    resumeButton = big(ResumeButton, "IDS_TOP_PAUSE_MENU_Resume");
    optionsButton = picture(OptionsButton, "options", options.cell);
    helpButton = picture(HelpButton, "help", help.cell);
    restartButton = picture(RestartButton, "restart", restart.cell);
    mainMenuButton = big(MainMenuButton, "IDS_TOP_PAUSE_MENU_MainMenu");
}

void PauseMenu::PlaceButtons(int shiftX, int shiftY) {
    if (!resumeButton) return;
    for (auto [button, place] : {std::pair{optionsButton.get(), &options}, std::pair{helpButton.get(), &help},
                                 std::pair{restartButton.get(), &restart}})
        button->Resize(windowX + place->x + place->cell.mX, windowY + place->y + place->cell.mY + shiftY,
                       place->cell.mWidth, place->cell.mHeight);
    for (auto [button, place] : {std::pair{resumeButton.get(), &resume}, std::pair{mainMenuButton.get(), &exit}})
        button->Resize(windowX + place->x + bigCell.mX + shiftX, windowY + place->y + bigCell.mY + shiftY,
                       bigCell.mWidth + 2 * std::abs(shiftX), bigCell.mHeight);
}

void PauseMenu::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    PlaceButtons(0, 0);
}

void PauseMenu::SetButtonsDisabled(bool disabled) {
    for (Kivo::ButtonWidget* button : {static_cast<Kivo::ButtonWidget*>(resumeButton.get()), optionsButton.get(),
                                       helpButton.get(), restartButton.get(),
                                       static_cast<Kivo::ButtonWidget*>(mainMenuButton.get())})
        button->SetDisabled(disabled);
}

void PauseMenu::AddedToManager(Kivo::WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->SetFocus(this);
}

void PauseMenu::RemovedFromManager(Kivo::WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // The level may already be gone when the stage empties itself at exit.
    Kivo::gKivoApp->DeferDelete(this);
}

void PauseMenu::UpdateF(float fraction) {
    MarkDirty();
    window->Update(fraction);
    if (window->keysRunOut) resumeButton->componentImage = mainMenuButton->componentImage = nullptr;
    const bool shown = window->GetAlpha() >= window->buttonThreshold;
    for (Kivo::Widget* button : {static_cast<Kivo::Widget*>(resumeButton.get()),
                                 static_cast<Kivo::Widget*>(optionsButton.get()), static_cast<Kivo::Widget*>(helpButton.get()),
                                 static_cast<Kivo::Widget*>(restartButton.get()),
                                 static_cast<Kivo::Widget*>(mainMenuButton.get())})
        button->visible = shown;
    const int shiftY = int(window->Value(WindowAnimation::OffsetY));
    const Kivo::Image* picture = window->image.ToImage();
    const int shiftX = int((picture ? picture->GetWidth() : 0) * (1 - window->Value(WindowAnimation::ScaleX))) / 3;
    PlaceButtons(shiftX, shiftY);
}

void PauseMenu::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    dimmer->Draw(g);
    // The restart question stands in for the pause window while it is open: the
    // window fades out as the question fades in, so only one frame shows.
    const int cap = relaxQuestion && relaxQuestion->animation ? 255 - relaxQuestion->animation->GetAlpha() : -1;
    window->Draw(g, cap, 0, 0);
    if (!Res::FONT_ARIAL_20) return;
    g->SetFont(Res::FONT_ARIAL_20);
    g->SetColor(Kivo::Color(255, 255, 255, cap == -1 ? window->GetAlpha() : std::min(cap, window->GetAlpha())));
    g->SetColorizeImages(true);
    g->WriteString(Kivo::gKivoApp->GetString("IDS_TOP_PAUSE_MENU"), windowX + titleX,
                   windowY + titleY + int(window->Value(WindowAnimation::OffsetY)) - finalOffset, -1, 0);
    // The three picture buttons say what they do, under each, as the worded buttons do on theirs.
    if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) {
        g->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        const std::pair<const Place*, const char*> named[] = {
            {&options, "IDS_TOP_PAUSE_MENU_Options"}, {&help, "IDS_TOP_PAUSE_MENU_Help"}, {&restart, "IDS_TOP_PAUSE_MENU_Restart"}};
        const int slide = int(window->Value(WindowAnimation::OffsetY));
        for (const auto& [at, id] : named)
            g->WriteString(Kivo::gKivoApp->GetString(id), windowX + at->x + at->cell.mX + at->cell.mWidth / 2,
                           windowY + at->y + at->cell.mY + at->cell.mHeight + labelDy + slide, -1, 0);
    }
    g->SetColorizeImages(false);
}

void PauseMenu::StartClosing(char letter) {
    closeLetter = letter;
    resumeButton->componentImage = mainMenuButton->componentImage = Res::IMAGE_BUTTON_BIG_1;
    window->StartClose();
}

void PauseMenu::ButtonDepress(int id) {
    host.PlaySound("Button_Click");
    GameTheater::Stage& stage = host.GetStage();
    switch (id) {
    case ResumeButton:
        StartClosing('R');
        dimmer->StartFadeOut();
        break;
    case OptionsButton:
        if ((optionsScreen = host.MakeScreen("Options")))
            stage.Push("Options", optionsScreen, this, false, GameTheater::Stage::NoTransition);
        break;
    case HelpButton:
        helpScreen = new HelpWidget('h');
        stage.Push("Help", helpScreen, this, false, GameTheater::Stage::DefaultTransition);
        break;
    case RestartButton:
        if (Levels_Manager::GetInstance().IsRelaxMode()) {
            relaxQuestion = new TRelax_restart_sure();
            stage.Push("Relax_sure", relaxQuestion, this, false, GameTheater::Stage::NoTransition);
        } else {
            RequestRestart();
        }
        break;
    case MainMenuButton:
        // The veil stays: the fade to the main menu covers it.
        StartClosing('E');
        host.SoundCall("FadeOutMusic");
        break;
    default:
        break;
    }
}

void PauseMenu::ButtonMouseEnter(int) { host.PlaySound("Button_Over"); }

void PauseMenu::OnActorClosed(std::string name, int code) {
    if (name == "Relax_sure") relaxQuestion = nullptr;
    if (name == "Relax_sure" && code == 12) {
        RequestRestart();
    } else if (name == "Options" && code == 7) {
        // The screen mode changed: a fresh options screen in the new mode.
        if ((optionsScreen = host.MakeScreen("Options")))
            host.GetStage().Push("Options", optionsScreen, this, false, GameTheater::Stage::NoTransition);
    }
}

void PauseMenu::Update() {
    Widget::Update();
    dimmer->Update();
    if (window->finished && dimmer->IsNotFadingOut()) {
        OnCloseFinished();
        window->finished = false;
    }
    if (restartRequest) {
        restartRequest = false;
        host.SoundCall("FadeOutMusic");
        host.GetStage().Pop(9, GameTheater::Stage::DefaultTransition);
    }
}

void PauseMenu::OnCloseFinished() {
    if (closeLetter == 'R') host.GetStage().Pop(8, GameTheater::Stage::NoTransition);
    else if (closeLetter == 'E') host.GetStage().PopTo("MainMenu", 0, GameTheater::Stage::DefaultTransition);
}

void PauseMenu::KeyDown(int key) {
    if (key == kEscape) ButtonDepress(ResumeButton);
}

void PauseMenu::MouseDown(int, int, int) {
    if (Kivo::gKivoApp->mCustomCursorsEnabled) Kivo::gKivoApp->SetCursor(4);
}

void PauseMenu::MouseUp(int, int, int) { host.ShowSystemCursor(true); }
