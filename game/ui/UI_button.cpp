#include "game/ui/UI_button.h"

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/shell/PriceTag.h"
#include "game/shell/Res.h"
#include "game/ui/InGameUiHost.h"

UI_button::UI_button(InGameUiHost& host) : host(host) {
    const auto& twink = host.Params().Twink;
    glowStep = twink.delta_alpha;
    // The twinkle steps on every period-th update; a period below one would divide by zero.
    glowPeriod = std::max(1, twink.dtime);
}

void UI_button::SetupFrom(int index, const UiButtonLayout& layout, const std::string& picturePrefix) {
    const TXML_params& params = host.Params();
    indexInManager = index;
    duration = layout.delay * 100;
    x = float(layout.x), y = float(layout.y);
    hitX = layout.pic_x, hitY = layout.pic_y, hitWidth = layout.pic_wid, hitHeight = layout.pic_hei;
    hitPriority = layout.priority;
    frames.clear();
    if (Kivo::gKivoApp) {
        for (const char* look : {"_0", "_1", "_3", "_4"})
            frames.push_back(Kivo::gKivoApp->GetSharedImage(picturePrefix + look));
        progressImage = Kivo::gKivoApp->GetSharedImage("data/images/gfx/ui/b_scale_2");
        priceCoin = Kivo::gKivoApp->GetSharedImage(kPriceCoinPicture);
    }
    progressX = progressY = 0;
    progressBarX = params.UI_bttn.scale_pic_x, progressBarY = params.UI_bttn.scale_pic_y;
    progressBarWidth = params.UI_bttn.scale_pic_wid, progressBarHeight = params.UI_bttn.scale_pic_hei;
    maxed = false;
    Update();
    UpdateAvailability();
}

void UI_button::OnClick() {
    if (host.IsClosed() || host.GetHeldObject() != -1 || maxed) return;
    host.PlaySound("Button_Click");
    // A purchase that cannot start is refused before any money moves.
    if (host.GetCash() >= GetPrice() && CanStartPurchase()) {
        Pay();
        StartPurchase();
    } else {
        host.PlayFolderButtonSoundAt(indexInManager);
    }
    highlighted = false;
}

void UI_button::Pay() {
    paid = GetPrice();
    host.SetCash(host.GetCash() - paid);
}

void UI_button::Update() {
    if (TickProcess()) CompletePurchase();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    affordable = host.GetCash() >= GetPrice() && !(levels.IsStoryMode() && levels.GetPlayLevelClamped() == 1);
    UpdateAvailability();
    if (glowActive) Pulse();
}

void UI_button::Pulse() {
    if (host.GetUpdateCount() % glowPeriod != 0) return;
    glowAlpha += glowStep * glowDirection;
    if (glowAlpha > 254) {
        glowAlpha = 255;
        glowDirection = -glowDirection;
    }
    if (glowAlpha < 1) {
        glowAlpha = 0;
        glowDirection = 1;
        if (++glowCycles >= host.Params().Twink.num) {
            glowCycles = 0;
            glowActive = false;
        }
    }
}

void UI_button::OnMouseOver() {
    if (processing || !affordable || maxed) return;
    if (!hoverSound) host.PlaySound("Button_Over");
    hoverSound = true;
    highlighted = true;
}

void UI_button::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    DrawFrame(g, highlighted ? -1 : (!affordable || maxed ? 2 : 0), 0);
    if (glowActive) {
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, glowAlpha));
        if (frames.size() > 3)
            if (Kivo::Image* glow = frames[3].GetImage()) g->DrawImage(glow, int(x), int(y));
        g->SetColorizeImages(false);
        g->SetColor(Kivo::Color(255, 255, 255, 255));
    }
    // The bar fills from the bottom as the timer runs.
    if (counter != 0 && duration > 0)
        if (Kivo::Image* bar = progressImage.GetImage()) {
            const int full = progressBarHeight;
            const int filled = int(float(counter) / float(duration) * float(full));
            g->DrawImage(bar, int(x) + progressBarX, int(y) + progressBarY + full - filled,
                         Kivo::Rect(progressBarX, progressBarY + full - filled, progressBarWidth, filled));
        }
    if (!maxed) DrawPrice(g);
}

void UI_button::DrawPrice(Kivo::Graphics* g) {
    const int price = GetPrice();
    if (price < 1 || !Res::FONT_ARIAL_11) return;
    g->SetColor(Kivo::Color(255, 255, 255, 255));
    const auto& layout = host.Params().UI_bttn;
    WritePrice(g, Res::FONT_ARIAL_11, priceCoin.ToImage(), std::to_string(price), int(x) + layout.cost_c_x,
               int(y) + layout.cost_c_y);
}

// --- the hire button ---

int Staffs_UI_button::GetPrice() {
    StaffHiring* staff = host.Staff();
    return staff ? staff->GetHirePrice() : 0;
}

void Staffs_UI_button::Setup(int index) {
    SetupFrom(index, host.Params().Staff_bttn, "data/images/gfx/UI/b_staff");
}

bool Staffs_UI_button::CanStartPurchase() {
    StaffHiring* staff = host.Staff();
    return staff && staff->CountFreeDevices() >= 1;
}

void Staffs_UI_button::StartPurchase() {
    StaffHiring* staff = host.Staff();
    processing = true;
    folderChoice = 0;
    staff->RaiseHireCounter();
    if (host.IsTutorialActive() && !tutorialClicked) tutorialClicked = true;
}

void Staffs_UI_button::CompletePurchase() {
    host.PlaySound("New_staff");
    if (StaffHiring* staff = host.Staff()) staff->CreateStaffFromCode(folderChoice + 1, "");
    if (host.IsTutorialActive()) host.AdvanceTutorial();
}

void Staffs_UI_button::UpdateAvailability() {
    StaffHiring* staff = host.Staff();
    maxed = !staff || staff->CountFreeDevices() <= 0;
}
