#include "game/shell/TMyDialog.h"

#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/TInstances.h"
#include "game/shell/GameConsole.h"
#include "game/shell/GameSound.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"
#include "game/shell/XmlItems.h"

namespace {
void PlayButtonSound(int sound) {
    if (GameSound* player = TInstances::GetInstance().sound) player->PlaySound(SoundId::Id(sound), false);
}
} // namespace

TMyDialog::TMyDialog() {
    ReadLayout();
    CreateButtons();
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
}

TMyDialog::~TMyDialog() {
    RemoveAllWidgets(false, false);
    yesButton.reset();
    noButton.reset();
    if (Kivo::gKivoApp) Kivo::gKivoApp->CleanSharedImages();
    animation.reset();
    windowImage.Release();
    warnImage.Release();
    warnOverImage.Release();
}

void TMyDialog::ReadLayout() {
    // The last "Medium_1" wins; without one the face stays empty.
    XmlItems::ReadStartElements("data/properties/settings.xml", [this](Kivo::XMLElement& element) {
        if (element.mSection == "Settings/Buttons" && element.mValue == "Medium_1")
            face = Kivo::Rect(XmlItems::IntAttribute(element, "pic_x"), XmlItems::IntAttribute(element, "pic_y"),
                              XmlItems::IntAttribute(element, "pic_wid"), XmlItems::IntAttribute(element, "pic_hei"));
        return true;
    });
}

void TMyDialog::CreateButtons() {
    yesButton = std::make_unique<Kivo::DialogButton>(Res::IMAGE_BUTTON_MEDIUM_0, YesButton, this);
    if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) yesButton->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    AddWidget(yesButton.get());
    noButton = std::make_unique<Kivo::DialogButton>(Res::IMAGE_BUTTON_MEDIUM_0, NoButton, this);
    if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) noButton->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    AddWidget(noButton.get());
    for (Kivo::DialogButton* button : {yesButton.get(), noButton.get()}) {
        button->label = Kivo::gKivoApp->GetString(button == yesButton.get() ? "IDS_YES" : "IDS_NO");
        button->buttonImage = Res::IMAGE_BUTTON_MEDIUM_0;
        button->overImage = Res::IMAGE_BUTTON_MEDIUM_1;
        button->downImage = Res::IMAGE_BUTTON_MEDIUM_1;
        button->normalRect = button->overRect = button->downRect = face;
        button->doFinger = true;
    }
}

void TMyDialog::MarkYesDestructive() {
    warnImage = Kivo::gKivoApp->GetSharedImage("data/images/gui/buttons/medium_warn_0");
    warnOverImage = Kivo::gKivoApp->GetSharedImage("data/images/gui/buttons/medium_warn_1");
    Kivo::Image* normal = warnImage.ToImage();
    Kivo::Image* over = warnOverImage.ToImage();
    if (!normal || !over) return; // without the pictures the button stays green
    if (yesButton->componentImage) yesButton->componentImage = normal;
    yesButton->buttonImage = normal;
    yesButton->overImage = yesButton->downImage = over;
}

void TMyDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    if (yesButton) yesButton->Resize(windowX + yesX, windowY + yesY, face.mWidth, face.mHeight);
    if (noButton) noButton->Resize(windowX + noX, windowY + noY, face.mWidth, face.mHeight);
}

void TMyDialog::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    theManager->SetFocus(this);
    animation = std::make_unique<WindowAnimation>();
    animation->image = windowImage;
    animation->baseX = windowX;
    animation->baseY = windowY;
    animation->SetPresetDialog();
    if (closeOnAdd) ButtonDepress(NoButton);
}

void TMyDialog::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    Kivo::gKivoApp->DeferDelete(this);
}

void TMyDialog::UpdateF(float fraction) {
    MarkDirty();
    if (!animation) return;
    if (animating || closeOnAdd) {
        // Traced while the animation advances only: an open dialog updates every frame.
        if (animation->HasKeysLeft()) GameConsole::WriteConsole(" MyDialog Update ");
        animation->Update(fraction);
    }
    if (!animation->HasKeysLeft()) {
        // The opening has run out: the buttons draw from their own images from now on.
        yesButton->componentImage = nullptr;
        noButton->componentImage = nullptr;
    }
    const float scale = animation->Value(WindowAnimation::ScaleX);
    const int alpha = int(animation->Value(WindowAnimation::Alpha));
    const int shiftY = int(animation->Value(WindowAnimation::OffsetY));
    const int imageWidth = windowImage.ToImage() ? windowImage.ToImage()->GetWidth() : 0;
    const int dx = int(imageWidth * (1 - scale)) / 3;
    const bool shown = alpha >= animation->buttonThreshold;
    yesButton->visible = noButton->visible = shown;
    yesButton->Resize(windowX + yesX + dx, windowY + yesY + shiftY, face.mWidth + 2 * std::abs(dx), face.mHeight);
    noButton->Resize(windowX + noX + dx, windowY + noY + shiftY, face.mWidth + 2 * std::abs(dx), face.mHeight);
    UpdateFHook(fraction);
}

void TMyDialog::Update() {
    Widget::Update();
    if (animation && animation->finished) {
        animation->finished = false;
        OnCloseFinished();
    }
}

void TMyDialog::Draw(Kivo::Graphics* g) {
    if (!animation) return;
    Kivo::GraphicsStateScope scope(*g);
    animation->Draw(g, -1, 0, 0);
}

void TMyDialog::ButtonDepress(int id) {
    GameConsole::WriteConsole("MyDialog button pressed \n");
    if (silentPress) silentPress = false;
    else if (!closeOnAdd) PlayButtonSound(SoundId::Button_Click);
    if (id == YesButton || id == NoButton) {
        result = id == YesButton ? 1 : 2;
        // The closing draws each button from its own face, as a window with buttons of its own set it.
        yesButton->componentImage = yesButton->buttonImage;
        noButton->componentImage = noButton->buttonImage;
        if (animation) animation->StartClose();
    }
    if (Kivo::gKivoApp->mCustomCursorsEnabled) GameConsole::ShowSystemCursor(true);
}

void TMyDialog::ButtonMouseEnter(int) { PlayButtonSound(SoundId::Button_Over); }

void TMyDialog::OnCloseFinished() {
    GameConsole::WriteConsole("MyDialog close \n");
    if (result == 1) GameTheater::Stage::GetInstance().Pop(12, 0);
    else if (result == 2) GameTheater::Stage::GetInstance().Pop(-1, 0);
}

void TMyDialog::KeyDown(int key) {
    if (key == 27) ButtonDepress(NoButton);
}

void TMyDialog::MouseDown(int, int, int) {
    if (Kivo::gKivoApp->mCustomCursorsEnabled) Kivo::gKivoApp->SetCursor(4);
}

void TMyDialog::MouseUp(int, int, int) { GameConsole::ShowSystemCursor(true); }
