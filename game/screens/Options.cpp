#include "game/screens/Options.h"

#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Profile.h"
#include "game/screens/MenuAudio.h"
#include "game/screens/MenuButton.h"
#include "game/screens/MenuSettings.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/GameApp.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"
#include "game/shell/WindowAnimation.h"

namespace GameScreens {

namespace {

constexpr int kControls = 7;

// Takes a message away once its button is released; it lives for the whole
// program, so a message may outlast the screen that showed it.
class MessageCloser : public Kivo::DialogListener {
public:
    void DialogButtonReleased(int dialogId, int) override {
        if (Kivo::gKivoApp) Kivo::gKivoApp->KillDialog(dialogId);
    }
};
MessageCloser gMessageCloser;

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

std::string Text(const std::string& id) { return App().GetString(id); }

} // namespace

Options::Options() {
    LoadLayout();
    CreateControls();
    Resize(0, 0, App().mWidth, App().mHeight);
    window = std::make_unique<WindowAnimation>();
    window->image = App().GetSharedImage("data/images/gui/options/bg", "");
    window->baseX = wX, window->baseY = wY;
    window->SetPresetDialog();
    dimmer = std::make_unique<BackgroundDimmer>(0, 0, 0, 0, 15);
}

Options::~Options() {
    RemoveAllWidgets(false, false);
    App().CleanSharedImages();
    window.reset();
    dimmer.reset();
}

void Options::LoadLayout() {
    ReadMenuSettings(kSettingsFile, [this](const MenuElement& e) {
        const auto point = [&](int& x, int& y, const std::string& prefix) {
            x = e.Int(prefix + "_x"), y = e.Int(prefix + "_y");
        };
        if (e.Is("Settings/Buttons", "Medium_1")) {
            face = Kivo::Rect(e.Int("pic_x"), e.Int("pic_y"), e.Int("pic_wid"), e.Int("pic_hei"));
        } else if (e.Is("Settings/MainMenu", "Options")) {
            wX = e.Int("theX"), wY = e.Int("theY");
        } else if (e.Is("Settings/MainMenu/Options", "Texts")) {
            point(titleX, titleY, "options");
            point(musicLabelX, musicLabelY, "music");
            point(soundLabelX, soundLabelY, "sound");
            point(label3DX, label3DY, "h_mode");
            point(fullLabelX, fullLabelY, "f_scr");
            point(cursorLabelX, cursorLabelY, "custom");
        } else if (e.Is("Settings/MainMenu/Options", "Sliders")) {
            musicRect = Kivo::Rect(e.Int("music_x"), e.Int("music_y"), e.Int("music_wid"), e.Int("music_hei"));
            soundRect = Kivo::Rect(e.Int("sound_x"), e.Int("sound_y"), e.Int("sound_wid"), e.Int("sound_hei"));
        } else if (e.Is("Settings/MainMenu/Options", "CheckBoxes")) {
            point(box3DX, box3DY, "h_mode");
            point(fullBoxX, fullBoxY, "f_scr");
            point(cursorBoxX, cursorBoxY, "custom_cursor");
            boxFace = Kivo::Rect(e.Int("pic_x"), e.Int("pic_y"), e.Int("pic_wid"), e.Int("pic_hei"));
        } else if (e.Is("Settings/MainMenu/Options", "Button")) {
            okX = e.Int("but_x"), okY = e.Int("but_y");
            creditsX = e.Int("credits_but_x"), creditsY = e.Int("credits_but_y");
        }
    });
}

void Options::CreateControls() {
    const auto makeSlider = [this](int id, double value) {
        auto slider = std::make_unique<Kivo::Slider>(Res::IMAGE_OPTIONS_SCROLL, Res::IMAGE_OPTIONS_SLIDER, id, this);
        slider->SetValue(value);
        return slider;
    };
    musicSlider = makeSlider(MusicSlider, App().GetMusicVolume());
    soundSlider = makeSlider(SoundSlider, App().GetSfxVolume());
    const int half = Res::IMAGE_OPTIONS_CH_BOX ? int(Res::IMAGE_OPTIONS_CH_BOX->GetWidth() / 2.0) : 0;
    const auto makeBox = [&](int id, bool checked) {
        auto box = std::make_unique<Kivo::Checkbox>(Res::IMAGE_OPTIONS_CH_BOX, Res::IMAGE_OPTIONS_CH_BOX, id, this);
        box->checked = checked;
        box->uncheckedRect = boxFace;
        box->checkedRect = Kivo::Rect(boxFace.mX + half, boxFace.mY, boxFace.mWidth, boxFace.mHeight);
        return box;
    };
    box3D = makeBox(Box3D, App().Is3DAccelerated());
    fullScreenBox = makeBox(FullScreenBox, !App().mIsWindowed);
    cursorBox = makeBox(CursorBox, App().mCustomCursorsEnabled);
    const auto makeButton = [this](int id, const char* text) {
        return MakeMenuButton(Res::IMAGE_BUTTON_MEDIUM_0, id, this, Text(text), face);
    };
    okButton = makeButton(OkButton, "IDS_OK");
    creditsButton = makeButton(CreditsButton, "IDS_OPTIONS_CREDITS");
    for (int i = 0; i < kControls; ++i) AddWidget(Control(i));
}

Kivo::Widget* Options::Control(int index) const {
    Kivo::Widget* const controls[kControls] = {musicSlider.get(),   soundSlider.get(), box3D.get(),        fullScreenBox.get(),
                                               cursorBox.get(),     okButton.get(),    creditsButton.get()};
    return controls[index];
}

void Options::Resize(int x, int y, int w, int h) {
    Widget::Resize(x, y, w, h);
    if (!okButton) return;
    musicSlider->Resize(wX + musicRect.mX, wY + musicRect.mY, musicRect.mWidth, musicRect.mHeight);
    soundSlider->Resize(wX + soundRect.mX, wY + soundRect.mY, soundRect.mWidth, soundRect.mHeight);
    const Kivo::Image* image = Res::IMAGE_OPTIONS_CH_BOX;
    const int boxWidth = image ? int(image->GetWidth() / 2.0) : 0, boxHeight = image ? image->GetHeight() : 0;
    box3D->Resize(wX + box3DX, wY + box3DY, boxWidth, boxHeight);
    fullScreenBox->Resize(wX + fullBoxX, wY + fullBoxY, boxWidth, boxHeight);
    cursorBox->Resize(wX + cursorBoxX, wY + cursorBoxY, boxWidth, boxHeight);
    okButton->Resize(wX + okX, wY + okY, face.mWidth, face.mHeight);
    creditsButton->Resize(wX + creditsX, wY + creditsY, face.mWidth, face.mHeight);
}

void Options::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    theManager->SetFocus(this);
}

void Options::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    App().DeferDelete(this);
}

void Options::Update() {
    Widget::Update();
    dimmer->Update();
    // The box follows a mode change made elsewhere; the change closes the screen.
    if (App().mIsWindowed && fullScreenBox->checked) fullScreenBox->SetChecked(false, true);
    else if (!App().mIsWindowed && !fullScreenBox->checked) fullScreenBox->SetChecked(true, true);
    if (window->finished && dimmer->IsNotFadingOut()) {
        window->finished = false;
        SaveAndClose();
    }
}

void Options::UpdateF(float frame) {
    MarkDirty();
    window->Update(frame);
    if (window->IsFinished()) okButton->componentImage = creditsButton->componentImage = nullptr;
    const float scale = window->Value(WindowAnimation::ScaleX);
    const int shiftY = int(window->Value(WindowAnimation::OffsetY));
    const Kivo::Image* image = window->image.ToImage();
    const int h = int(float(image ? image->GetWidth() : 0) * (1 - scale)) / 3;
    const int grow = 2 * std::abs(h);
    musicSlider->Resize(wX + musicRect.mX + h, wY + musicRect.mY + shiftY, musicRect.mWidth + grow, musicRect.mHeight);
    soundSlider->Resize(wX + soundRect.mX + h, wY + soundRect.mY + shiftY, soundRect.mWidth + grow, soundRect.mHeight);
    const bool shown = int(window->Value(WindowAnimation::Alpha)) >= window->buttonThreshold;
    for (int i = 0; i < kControls; ++i) Control(i)->SetVisible(shown);
    okButton->Resize(wX + okX + h, wY + okY + shiftY, face.mWidth + grow, face.mHeight);
    creditsButton->Resize(wX + creditsX + h, wY + creditsY + shiftY, face.mWidth + grow, face.mHeight);
    const Kivo::Image* boxImage = Res::IMAGE_OPTIONS_CH_BOX;
    const int boxWidth = (boxImage ? boxImage->GetWidth() : 0) + grow, boxHeight = boxImage ? boxImage->GetHeight() : 0;
    // The boxes slide with the window, as their labels do.
    box3D->Resize(wX + box3DX + h, wY + box3DY + shiftY, boxWidth, boxHeight);
    fullScreenBox->Resize(wX + fullBoxX + h, wY + fullBoxY + shiftY, boxWidth, boxHeight);
    cursorBox->Resize(wX + cursorBoxX + h, wY + cursorBoxY + shiftY, boxWidth, boxHeight);
}

void Options::Draw(Kivo::Graphics* g) {
    dimmer->Draw(g);
    Kivo::GraphicsStateScope scope(*g);
    window->Draw(g, -1, 0, 0);
    const int alpha = int(window->Value(WindowAnimation::Alpha));
    const int shiftY = int(window->Value(WindowAnimation::OffsetY));
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    if (Res::FONT_ARIAL_20) {
        g->SetFont(Res::FONT_ARIAL_20);
        g->WriteString(App().GetString("IDS_OPTIONS_TOP", "Options"), wX + titleX, wY + titleY + shiftY, -1, 0);
    }
    if (!Res::FONT_ARIAL_12) return;
    g->SetFont(Res::FONT_ARIAL_12);
    struct Label {
        const char *id, *fallback;
        int x, y;
    };
    const Label labels[] = {{"IDS_OPTIONS_MUSIC", "Music", musicLabelX, musicLabelY},
                            {"IDS_OPTIONS_SOUND", "Sound", soundLabelX, soundLabelY},
                            {"IDS_OPTIONS_FS", "Full Screen", fullLabelX, fullLabelY},
                            {"IDS_OPTIONS_3D", "3D acceleration", label3DX, label3DY},
                            {"IDS_OPTIONS_CC", "Custom cursor", cursorLabelX, cursorLabelY}};
    for (const Label& label : labels)
        g->DrawString(App().GetString(label.id, label.fallback), wX + label.x, wY + label.y + shiftY);
}

void Options::SliderValueChanged(int id, double value) {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    if (id == MusicSlider) {
        GetMenuAudio().SetMusicVolume(value);
        profile.SetInteger("MUSIC_VOLUME", int(value * 100));
    } else if (id == SoundSlider) {
        App().SetSfxVolume(value);
        profile.SetInteger("SOUND_VOLUME", int(value * 100));
        // The click is heard at the new volume once the thumb is let go.
        if (!soundSlider->dragging) GetMenuAudio().PlaySound(SoundId::Button_Click);
    }
}

void Options::ShowMessage(const char* header) {
    Kivo::Dialog* dialog =
        App().DoDialog(0, true, Text(header), Text(std::string(header) + "_MESSAGE"), Text("IDS_OK"), 3);
    if (dialog) dialog->dialogListener = &gMessageCloser;
}

bool Options::OnTop() const {
    const GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    return stage.GetActorCount() > 0 && stage.GetActor(stage.GetActorCount() - 1).GetWidget() == this;
}

void Options::CheckboxToggled(int id, bool checked) {
    GetMenuAudio().PlaySound(SoundId::Button_Click);
    closeAfterChange = false;
    if (id == Box3D && checked) {
        if (!App().Is3DAccelerationSupported()) {
            box3D->SetChecked(false, true);
            ShowMessage("IDS_3D_NOT_SUPPORTED");
        } else if (!App().Is3DAccelerationRecommended()) {
            ShowMessage("IDS_3D_NOT_RECOMMENDED");
        }
    }
    if (id == FullScreenBox) {
        if (!checked && App().mForceFullscreen) {
            Kivo::Dialog* dialog = App().DoDialog(0, true, Text("IDS_3D_NOT_SUPPORTED_WINDOW_MODE"),
                                                  Text("IDS_3D_NOT_SUPPORTED_WINDOW_MODE_MESSAGE"), Text("IDS_OK"), 3);
            fullScreenBox->SetChecked(true, true);
            if (dialog) dialog->WaitForResult(true);
        }
        closeAfterChange = true;
    }
    if (id == CursorBox) {
        App().EnableCustomCursors(checked);
        auto* game = dynamic_cast<Kivo::GameApp*>(&App());
        if (game && game->fullScreenCursorVeto && !App().mIsWindowed && App().mCustomCursorsEnabled)
            App().EnableCustomCursors(false);
    }
    App().SwitchScreenMode(!fullScreenBox->checked, box3D->checked, false);
    // The re-entrant change of a refused window has closed this screen already
    // and its owner has opened a fresh one, which must stay.
    if (closeAfterChange && OnTop()) GameTheater::Stage::GetInstance().Pop(7, 0);
}

void Options::ButtonPress(int) {
    if (App().mCustomCursorsEnabled) App().SetCursor(4);
}

void Options::ButtonDepress(int id) {
    GetMenuAudio().PlaySound(SoundId::Button_Click);
    if (id == OkButton) {
        okButton->componentImage = creditsButton->componentImage = Res::IMAGE_BUTTON_MEDIUM_1;
        window->StartClose();
        dimmer->StartFadeOut();
    } else if (id == CreditsButton) {
        GameTheater::Stage::GetInstance().Push("Help", new HelpWidget('c'), this, false, -1);
    }
    if (App().mCustomCursorsEnabled) App().SetCursor(0);
}

void Options::ButtonMouseEnter(int) { GetMenuAudio().PlaySound(SoundId::Button_Over); }

void Options::KeyDown(int key) {
    if (key == 27) ButtonDepress(OkButton);
}

void Options::MouseDown(int, int, int) {
    if (App().mCustomCursorsEnabled) App().SetCursor(4);
}

void Options::MouseUp(int, int, int) { App().SetCursor(0); }

void Options::OnActorClosed(std::string, int) {
    if (manager) manager->SetFocus(this);
}

void Options::SaveAndClose() {
    GamePlay::Profile::GetInstance().SaveUser();
    GameTheater::Stage::GetInstance().Pop(0, 0);
}

} // namespace GameScreens
