#include "game/ui/Inter_upg_Window.h"

#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/InGameUiHost.h"

namespace {

// The interior manager's upgrade button behind each tab, and each tab's picture.
constexpr int kTabButton[3] = {2, 1, 3};

const char* const kTabPictures[3] = {"data/images/gfx/upgrade/tab_floor", "data/images/gfx/upgrade/tab_walls",
                                     "data/images/gfx/upgrade/tab_tables"};

// Each tab's label names what it offers.
const char* const kTabNames[3] = {"IDS_INTERIER_UPG_WINDOW_FLOOR", "IDS_INTERIER_UPG_WINDOW_WALLS",
                                  "IDS_INTERIER_UPG_WINDOW_TABLES"};

constexpr int kLabelGap = 18;     // from a tab's foot to its label's baseline
constexpr int kPlateTop = 8;      // from a tab's plate's top down to its icon

const char* const kPlatePictures[2] = {"data/images/gfx/upgrade/offer_0", "data/images/gfx/upgrade/offer_1"};
constexpr int kTitleBaseline = 28; // the middle of the window's 36 px band, 4 px below its top

} // namespace

void Inter_upg_Window::ReadLevels(InGameUiHost& host, int (&levels)[3]) {
    static const char* const kinds[3] = {"Floor", "Wall", "Tables"};
    const Levels_Manager& modes = Levels_Manager::GetInstance();
    GamePlay::Profile& profile = host.GetProfile();
    // Each mode keeps its own restaurant; the purchase writes the keys of the mode.
    for (int i = 0; i < 3; ++i) {
        const std::string kind = std::string(kinds[i]) + "_Upg_Lvl";
        if (modes.IsSurvivalMode()) levels[i] = profile.GetInteger("SurvBg_" + kind, 0);
        else if (modes.IsRelaxMode()) levels[i] = profile.GetInteger("RelaxBg_" + kind, 0);
        else levels[i] = profile.GetLevelValue("StoryBg_" + kind, false);
    }
}

Inter_upg_Window::Inter_upg_Window(InGameUiHost& host)
    : Dialog(Res::IMAGE_DIALOG_BOX, Res::IMAGE_BUTTON_MEDIUM_0, kDialogId, true, "", "", "", 0), host(host) {
    if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) SetButtonFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    for (int k = 0; k < 2; ++k) plates[k] = Kivo::gKivoApp->GetSharedImage(kPlatePictures[k]);
    for (int i = 0; i < 3; ++i) {
        tabPictures[i] = Kivo::gKivoApp->GetSharedImage(kTabPictures[i]);
        tabs[i] = std::make_unique<Kivo::DialogButton>(HasPlates() ? nullptr : tabPictures[i].ToImage(), i, this);
        tabs[i]->visible = false;
        // On its plate the offer reads as a button, lighter under the pointer, and its name is part of it.
        if (HasPlates()) {
            tabs[i]->buttonImage = plates[0].ToImage();
            tabs[i]->overImage = plates[1].ToImage();
        }
    }
    const auto& layout = host.Params().Interier.UpgradeWindow;
    window = std::make_unique<WindowAnimation>();
    window->image = Kivo::gKivoApp->GetSharedImage("data/images/gfx/upgrade/offer_window");
    window->baseX = layout.window.x, window->baseY = layout.window.y;
    window->SetPresetDialog();
    const auto& offsets = window->active[WindowAnimation::OffsetY].targets;
    finalOffset = offsets.empty() ? 0 : int(offsets.back());
    for (int i = 0; i < 3; ++i) {
        auto arrow = std::make_unique<WindowAnimation>();
        arrow->SetPresetDrop();
        arrow->StartClose();
        arrow->image = Kivo::gKivoApp->GetSharedImage("data/images/gfx/upgrade/arrow");
        arrows.push_back(std::move(arrow));
    }
    int levels[3] = {};
    ReadLevels(host, levels);
    // A kind is offered until it has its first upgrade; with none left the window closes at once.
    allDone = true;
    for (int i = 0; i < 3; ++i) {
        offered[i] = levels[i] == 0;
        if (offered[i]) allDone = false;
    }
}

Inter_upg_Window::~Inter_upg_Window() {
    for (auto& tab : tabs)
        if (tab && tab->parent) tab->parent->RemoveWidget(tab.get());
}

bool Inter_upg_Window::HasPlates() const { return plates[0].ToImage() && plates[1].ToImage(); }

Kivo::Rect Inter_upg_Window::TabRect(int i, int e) const {
    const IntPair& point = host.Params().Interier.UpgradeWindow.upg.At(i);
    const Kivo::Image* icon = tabPictures[i].ToImage();
    const int iconW = icon ? icon->GetWidth() : 0, iconH = icon ? icon->GetHeight() : 0;
    if (!HasPlates()) return Kivo::Rect(point.x + x, point.y + y + e, iconW, iconH);
    const Kivo::Image* plate = plates[0].ToImage();
    return Kivo::Rect(point.x + x + iconW / 2 - plate->GetWidth() / 2, point.y + y + e - kPlateTop, plate->GetWidth(),
                      plate->GetHeight());
}

void Inter_upg_Window::Resize(int newX, int newY, int newWidth, int newHeight) {
    Dialog::Resize(newX, newY, newWidth, newHeight);
    const auto& points = host.Params().Interier.UpgradeWindow.upg;
    for (int i = 0; i < 3; ++i) {
        if (tabs[i]) {
            const Kivo::Rect r = TabRect(i, 0);
            tabs[i]->Resize(r.mX, r.mY, r.mWidth, r.mHeight);
        }
        arrows[size_t(i)]->baseX = points.At(i).x, arrows[size_t(i)]->baseY = points.At(i).y;
    }
}

void Inter_upg_Window::AddedToManager(Kivo::WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    for (auto& tab : tabs) {
        manager->AddWidget(tab.get());
        manager->PutInFront(tab.get(), this);
    }
    if (allDone) ButtonDepress(kFinished);
}

void Inter_upg_Window::RemovedFromManager(Kivo::WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    for (auto& tab : tabs) manager->RemoveWidget(tab.get());
}

void Inter_upg_Window::UpdateF(float fraction) {
    window->Update(fraction);
    for (auto& arrow : arrows) arrow->Update(fraction);
    const bool shown = window->GetAlpha() >= window->buttonThreshold;
    for (int i = 0; i < 3; ++i) tabs[i]->visible = shown && offered[i];
}

void Inter_upg_Window::Update() {
    Dialog::Update();
    if (window->finished) Finish();
    // Each arrow keeps bobbing until the window closes.
    for (auto& arrow : arrows) {
        if (arrow->IsFinished()) arrow->StartClose();
        if (arrow->finished && !window->closing) {
            arrow->SetPresetDrop();
            arrow->StartClose();
        }
    }
    const auto& points = host.Params().Interier.UpgradeWindow.upg;
    const Kivo::Image* picture = window->image.ToImage();
    const int d = int(float(picture ? picture->GetWidth() : 0) * (1 - window->Value(WindowAnimation::ScaleX))) / 3;
    const int e = int(window->Value(WindowAnimation::OffsetY)) - finalOffset;
    (void)points;
    for (int i = 0; i < 3; ++i) {
        const Kivo::Rect r = TabRect(i, e);
        tabs[i]->Resize(r.mX + d, r.mY, r.mWidth + 2 * std::abs(d), r.mHeight);
    }
}

void Inter_upg_Window::Draw(Kivo::Graphics* g) {
    DeferOverlay(0);
    Kivo::GraphicsStateScope scope(*g);
    const int alpha = window->GetAlpha();
    // The level behind is darkened as behind every other window of the game.
    BackgroundDimmer::DrawVeil(g, alpha);
    window->Draw(g, -1, 0, 0);
    // On plates the arrows point from over them (the overlay), else from here under the tabs.
    if (!HasPlates())
        for (int i = 0; i < 3; ++i)
            if (offered[i]) arrows[size_t(i)]->Draw(g, alpha, 0, 0);
    if (Res::FONT_ARIAL_20) {
        const Kivo::Image* picture = window->image.ToImage();
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, alpha));
        g->SetFont(Res::FONT_ARIAL_20);
        g->WriteString(Kivo::gKivoApp->GetString("IDS_INTERIER_UPG_WINDOW_TITLE"),
                       window->baseX + (picture ? picture->GetWidth() / 2 : 0),
                       window->baseY + int(window->Value(WindowAnimation::OffsetY)) + kTitleBaseline, -1, 0);
        g->SetColorizeImages(false);
    }
    if (!Res::FONT_ARIAL_11) return;
    const Kivo::Rect& box = host.Params().Interier.Upgrade.text_pic;
    const int e = int(window->Value(WindowAnimation::OffsetY)) - finalOffset;
    const std::string text = Kivo::gKivoApp->GetString("IDS_INTERIER_UPG_WINDOW_TEXT");
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    g->SetFont(Res::FONT_ARIAL_11);
    const int height = g->GetWordWrappedHeight(box.mWidth, text);
    g->WriteWordWrapped(Kivo::Rect(window->baseX + box.mX, window->baseY + box.mY + e + (box.mHeight - height) / 2, box.mWidth,
                                   box.mHeight),
                        text, -1, 0);
    g->SetColorizeImages(false);
}

void Inter_upg_Window::DrawOverlay(Kivo::Graphics* g) {
    const int e = int(window->Value(WindowAnimation::OffsetY)) - finalOffset;
    // Each plate's icon and arrow over it, pressed down with it.
    if (HasPlates())
        for (int i = 0; i < 3; ++i) {
            if (!offered[i] || !tabs[i]->visible) continue;
            const int down = tabs[i]->IsButtonDown() ? 1 : 0;
            const IntPair& point = host.Params().Interier.UpgradeWindow.upg.At(i);
            g->SetColorizeImages(true);
            g->SetColor(Kivo::Color(255, 255, 255, window->GetAlpha()));
            if (Kivo::Image* icon = tabPictures[i].ToImage()) g->DrawImage(icon, point.x + x + down, point.y + y + e + down);
            g->SetColorizeImages(false);
            arrows[size_t(i)]->Draw(g, window->GetAlpha(), down, down);
        }
    if (!Res::FONT_ARIAL_GOLD_NUMS_SMALL) return;
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, window->GetAlpha()));
    g->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    // Each label names its tab's offer, centred under the tab on one line with the others:
    // one word for the three beside the tabs ran into the next tab and onto the frame.
    for (int i = 0; i < 3; ++i) {
        if (!offered[i]) continue;
        const Kivo::Image* tab = tabPictures[i].ToImage();
        const int width = tab ? tab->GetWidth() : 0, height = tab ? tab->GetHeight() : 0;
        const int down = HasPlates() && tabs[i] && tabs[i]->IsButtonDown() ? 1 : 0;
        g->WriteString(Kivo::gKivoApp->GetString(kTabNames[i]), arrows[size_t(i)]->baseX + width / 2 + down,
                       arrows[size_t(i)]->baseY + e + height + kLabelGap + down, -1, 0);
    }
    g->SetColorizeImages(false);
}

void Inter_upg_Window::ButtonDepress(int id) {
    Dialog::ButtonDepress(id);
    if (id >= FloorTab && id <= TablesTab) {
        // One purchase per visit: a tab pressed while the window slides out buys nothing.
        if (window->closing || window->finished) return;
        host.BuyInteriorUpgrade(kTabButton[id]);
    }
    window->StartClose();
}

void Inter_upg_Window::ButtonMouseEnter(int id) {
    if (id == FloorTab) host.SetInteriorButtonHover(2, true);
    else if (id == WallsTab) host.SetInteriorButtonHover(1, true);
    else if (id == TablesTab) host.StartTablePreview();
}

void Inter_upg_Window::ButtonMouseLeave(int) {
    host.SetInteriorButtonHover(1, false);
    host.SetInteriorButtonHover(2, false);
    host.EndTablePreview();
}
