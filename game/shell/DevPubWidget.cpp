#include "game/shell/DevPubWidget.h"

#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/GameApp.h"
#include "game/shell/Stage.h"

namespace GameScreens {

void DevPubWidget::AddLogo(Kivo::SharedImageRef image) { logos.push_back(image); }

void DevPubWidget::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    theManager->SetFocus(this);
}

void DevPubWidget::RemovedFromManager(Kivo::WidgetManager* theManager) {
    logos.clear();
    Widget::RemovedFromManager(theManager);
    Kivo::gKivoApp->DeferDelete(this);
}

void DevPubWidget::Update() {
    Widget::Update();
    if (updateCount % 5 == 0) {
        ++stepCounter;
        switch (phase) {
        case FadingIn:
            alpha += 15;
            if (alpha >= 255) {
                alpha = 255;
                phase = Holding;
                stepCounter = 0;
            }
            break;
        case Holding:
            if (stepCounter > 19) phase = FadingOut;
            break;
        case FadingOut:
            alpha -= 15;
            if (alpha <= 0) {
                alpha = 0;
                if (!logos.empty()) logos.pop_front();
                if (!logos.empty()) {
                    phase = FadingIn;
                } else {
                    phase = Done;
                    GameTheater::Stage::GetInstance().Pop(0, 0);
                }
            }
            break;
        default:
            break;
        }
        MarkDirty();
    }
    CheckFullScreenCursor();
}

void DevPubWidget::CheckFullScreenCursor() {
    Kivo::KivoAppBase* app = Kivo::gKivoApp;
    Kivo::DDInterface* display = app->mDDInterface.get();
    if (!app->mCustomCursorsEnabled || app->mIsWindowed || !display) return;
    if (display->mSoftwareCursorActive && !display->mCursorAreaSaved) {
        app->EnableCustomCursors(false);
        if (auto* game = dynamic_cast<Kivo::GameApp*>(app)) game->fullScreenCursorVeto = true;
    }
}

void DevPubWidget::Draw(Kivo::Graphics* g) {
    g->SetColor(Kivo::Color(0, 0, 0, 255));
    g->FillRect(0, 0, width, height);
    if (logos.empty()) return;
    Kivo::Image* logo = logos.front().ToImage();
    if (!logo) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    g->SetColorizeImages(true);
    g->DrawImage(logo, (width - logo->GetWidth()) / 2, (height - logo->GetHeight()) / 2);
}

void DevPubWidget::KeyDown(int) { MouseUpAt(0, 0); }

void DevPubWidget::MouseDown(int, int, int) {
    if (Kivo::gKivoApp->mCustomCursorsEnabled) Kivo::gKivoApp->SetCursor(4);
}

void DevPubWidget::MouseUpAt(int, int) {
    alpha = 0;
    if (!logos.empty()) logos.pop_front();
    if (!logos.empty()) {
        phase = FadingIn;
    } else if (phase != FadingOut && phase != Done) {
        // While fading out the next step finds the list empty and pops.
        GameTheater::Stage::GetInstance().Pop(0, 0);
        phase = Done;
    }
    Kivo::gKivoApp->SetCursor(0);
}

} // namespace GameScreens
