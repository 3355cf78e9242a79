#include "game/ui/TUpgrade_buy_window.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/TXML_params.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/InGameUiHost.h"
#include "game/ui/SettingsLayout.h"

namespace {

constexpr int kEscape = 27;

// The effect format with its one integer filled in; the format comes from the data.
std::string Fill(const std::string& format, int value) {
    const size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + std::to_string(value) + format.substr(at + 2);
}

} // namespace

TUpgrade_buy_window::TUpgrade_buy_window(InGameUiHost& host) : host(host) {
    LoadLayout();
    const auto& layout = host.Params().Buy_window;
    okX = layout.ok_x, okY = layout.ok_y, cancelX = layout.cancel_x, cancelY = layout.cancel_y;
    windowX = layout.x, windowY = layout.y;
    windowX0 = windowX, windowY0 = windowY;
    CreateButtons();
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    window = std::make_unique<WindowAnimation>();
    window->image = Kivo::gKivoApp->GetSharedImage("data/images/gfx/Upgrade/buy_window");
    window->baseX = windowX, window->baseY = windowY;
    window->SetPresetDialog();
    const auto& offsets = window->active[WindowAnimation::OffsetY].targets;
    finalOffset = offsets.empty() ? 0 : int(offsets.back());
    arrow = Kivo::gKivoApp->GetSharedImage("data/images/gfx/Upgrade/upg_direction");
}

TUpgrade_buy_window::~TUpgrade_buy_window() {
    RemoveAllWidgets(false, false);
    okButton.reset();
    cancelButton.reset();
    if (Kivo::gKivoApp) Kivo::gKivoApp->CleanSharedImages();
}

void TUpgrade_buy_window::LoadLayout() {
    const SettingsLayout layout(SettingsLayout::kSettingsPath, {"Settings/Buttons"});
    const auto cell = [&](const char* name) {
        return Kivo::Rect(layout.Get("Settings/Buttons", name, "pic_x"), layout.Get("Settings/Buttons", name, "pic_y"),
                          layout.Get("Settings/Buttons", name, "pic_wid"), layout.Get("Settings/Buttons", name, "pic_hei"));
    };
    mediumCell = cell("Medium_0");
    buttonCell = cell("Medium_1");
}

void TUpgrade_buy_window::CreateButtons() {
    affordable = true;
    const InGameUiHost::UpgradeOffer offer = host.GetOfferedUpgrade();
    const auto make = [&](int id, const char* label) {
        auto button = std::make_unique<Kivo::DialogButton>(Res::IMAGE_BUTTON_MEDIUM_0, id, this);
        if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) button->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        button->label = Kivo::gKivoApp->GetString(label);
        AddWidget(button.get());
        return button;
    };
    okButton = make(0, "IDS_BUY_WINDOW_OK_BTTN");
    if (host.GetUpgradePrice(offer.kind, offer.index) > host.GetCash()) affordable = false;
    cancelButton = make(1, "IDS_CANCEL");
    for (Kivo::DialogButton* button : {okButton.get(), cancelButton.get()}) {
        button->buttonImage = Res::IMAGE_BUTTON_MEDIUM_0;
        button->overImage = button->downImage = Res::IMAGE_BUTTON_MEDIUM_1;
        button->normalRect = button->overRect = button->downRect = buttonCell;
        button->doFinger = true;
    }
    // Alone, Cancel takes the middle.
    if (!affordable) cancelX -= 90;
}

void TUpgrade_buy_window::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    if (!okButton) return;
    okButton->Resize(windowX + okX, windowY + okY, buttonCell.mWidth, buttonCell.mHeight);
    cancelButton->Resize(windowX + cancelX, windowY + cancelY, buttonCell.mWidth, buttonCell.mHeight);
}

void TUpgrade_buy_window::AddedToManager(Kivo::WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->SetFocus(this);
}

void TUpgrade_buy_window::RemovedFromManager(Kivo::WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // The level may already be gone when the stage empties itself at exit.
    Kivo::gKivoApp->DeferDelete(this);
}

void TUpgrade_buy_window::UpdateF(float fraction) {
    MarkDirty();
    window->Update(fraction);
    if (window->keysRunOut) okButton->componentImage = cancelButton->componentImage = nullptr;
    windowY = window->baseY;
    okButton->visible = cancelButton->visible = false;
    if (int(window->Value(WindowAnimation::Alpha)) >= window->buttonThreshold) {
        okButton->visible = affordable;
        cancelButton->visible = true;
    }
    const Kivo::Image* picture = window->image.ToImage();
    const int sx = int(float(picture ? picture->GetWidth() : 0) * (1 - window->Value(WindowAnimation::ScaleX))) / 3;
    const int oy = int(window->Value(WindowAnimation::OffsetY));
    const int w = buttonCell.mWidth + 2 * std::abs(sx);
    okButton->Resize(windowX + okX + sx, windowY + okY + oy, w, buttonCell.mHeight);
    cancelButton->Resize(windowX + cancelX + sx, windowY + cancelY + oy, w, buttonCell.mHeight);
}

void TUpgrade_buy_window::ButtonDepress(int id) {
    host.PlaySound("Button_Click");
    if (id != 0 && id != 1) return;
    result = id == 0 ? 1 : 2;
    okButton->componentImage = cancelButton->componentImage = Res::IMAGE_BUTTON_MEDIUM_1;
    window->StartClose();
    if (Kivo::gKivoApp->mCustomCursorsEnabled) Kivo::gKivoApp->SetCursor(0);
}

void TUpgrade_buy_window::Update() {
    Widget::Update();
    if (window->finished) {
        Close();
        window->finished = false;
    }
}

void TUpgrade_buy_window::Close() {
    host.SetUpgradeHintAnimation(false);
    if (result == 1) host.GetStage().Pop(13, GameTheater::Stage::NoTransition);
    else if (result == 2) host.GetStage().Pop(0, GameTheater::Stage::NoTransition);
}

void TUpgrade_buy_window::KeyDown(int key) {
    if (key == kEscape) ButtonDepress(1);
}

void TUpgrade_buy_window::MouseDown(int, int, int) {
    if (Kivo::gKivoApp->mCustomCursorsEnabled) Kivo::gKivoApp->SetCursor(4);
}

void TUpgrade_buy_window::MouseUp(int, int, int) { Kivo::gKivoApp->SetCursor(0); }

void TUpgrade_buy_window::DisableButtons() {
    okButton->SetDisabled(true);
    cancelButton->SetDisabled(true);
}

void TUpgrade_buy_window::EnableButtons() {
    okButton->SetDisabled(false);
    cancelButton->SetDisabled(false);
}

void TUpgrade_buy_window::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    const int alpha = int(window->Value(WindowAnimation::Alpha));
    // The level behind is darkened as behind every other window of the game.
    BackgroundDimmer::DrawVeil(g, alpha);
    window->Draw(g, -1, 0, 0);
    const TXML_params& p = host.Params();
    const int drift = int(window->Value(WindowAnimation::OffsetY)) - finalOffset;
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    if (Res::FONT_ARIAL_12) g->SetFont(Res::FONT_ARIAL_12);
    const InGameUiHost::UpgradeOffer offer = host.GetOfferedUpgrade();
    const int level = host.GetUpgradeLevel(offer.kind, offer.index);
    const int variant = level > 0 ? 2 : 1;
    const int originX = windowX0, originY = windowY0;
    const int cx = originX + kCentreX, cy = originY + kCentreY;
    if (Kivo::Image* current = offer.current.ToImage()) {
        int left = cx - current->GetWidth() / 2, top = cy - current->GetHeight() / 2;
        if (level > 0) left -= 100;
        g->DrawImage(current, left, top + drift);
        if (level > 0) {
            if (Kivo::Image* arrowImage = arrow.ToImage()) g->DrawImage(arrowImage, cx - 23, cy + drift);
            if (Kivo::Image* next = offer.next.ToImage()) g->DrawImage(next, left + 220, top + drift);
        }
    }
    const IntPair& icon = p.Money_ico.At(variant - 1);
    if (Kivo::Image* money = host.GetMoneyIcon().ToImage()) g->DrawImage(money, originX + icon.x, originY + icon.y + drift);
    // The title and the description are the offered upgrade's: the hover that opened the
    // window may have left its tab by now, and the window tells what it sells.
    std::string title = host.GetUpgradeTexts(offer.kind, offer.index, level + 1, true);
    if (title.empty()) title = Kivo::gKivoApp->GetString("IDS_BUY_WINDOW_TITLE"); // an upgrade without a name of its own
    const std::string text = host.GetUpgradeTexts(offer.kind, offer.index, level + 1, false);
    if (!g->GetFont()) {
        g->SetColorizeImages(false);
        return;
    }
    if (Res::FONT_ARIAL_20 && !title.empty()) {
        g->SetFont(Res::FONT_ARIAL_20);
        g->WriteString(title, originX + kCentreX, originY + kTitleY + drift, -1, 0);
        g->SetFont(Res::FONT_ARIAL_12);
    }
    const IntPair& cost = p.Upg_cost.At(variant - 1);
    g->WriteString(std::to_string(host.GetUpgradePrice(offer.kind, offer.index)), originX + cost.x, originY + cost.y + drift,
                   -1, 0);
    if (!affordable) {
        // Without it the window shows the offer and a lone Cancel, and the player cannot tell why.
        g->SetColor(Kivo::Color(255, 205, 140, alpha));
        g->WriteString(Kivo::gKivoApp->GetString("IDS_BUY_WINDOW_NO_MONEY", "Not enough money"), originX + kCentreX,
                       originY + kShortOfMoneyY + drift, -1, 0);
        g->SetColor(Kivo::Color(255, 255, 255, alpha));
    }
    const std::string format = host.GetUpgradeEffectText(offer.kind, offer.index);
    const int next = host.GetUpgradeEffect(offer.kind, offer.index, level + 1);
    if (next != -1) {
        if (variant == 2) {
            const IntPair& before = p.Text_Effects.At(1);
            const IntPair& after = p.Text_Effects.At(2);
            g->WriteString(Fill(format, host.GetUpgradeEffect(offer.kind, offer.index, level)), originX + before.x,
                           originY + before.y + drift, -1, 0);
            g->WriteString(Fill(format, next), originX + after.x, originY + after.y + drift, -1, 0);
        } else {
            const IntPair& only = p.Text_Effects.At(0);
            g->WriteString(Fill(format, next), originX + only.x, originY + only.y + drift, -1, 0);
        }
    }
    const Kivo::Rect& r = p.Text_Rect.At(variant - 1);
    if (!text.empty()) {
        const int height = g->GetWordWrappedHeight(r.mWidth, text);
        g->WriteWordWrapped(Kivo::Rect(originX + r.mX, originY + r.mY + int(window->Value(WindowAnimation::OffsetY)) +
                                                           (r.mHeight - height) / 2,
                                       r.mWidth, r.mHeight),
                            text, -1, 0);
    }
    g->SetColorizeImages(false);
}
