// What the level draws and in which order: the standing and walking objects
// merged back to front, the managers' layers, the status panel, the closed
// sign, the banner, and the overlay above every widget.

#include <cmath>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/MemoryImage.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/TDevice.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/play/TaskList.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"

namespace {

float FootY(const Object* object) {
    float x = 0, y = 0;
    object->GetFootPoint(x, y);
    return y;
}

float PositionY(const Object* object) { return object->y; }

// Swaps i and j whenever j's key is strictly smaller: equal keys stay put in a
// single comparison, though the whole is not stable.
// Each object's key is taken once and moves with it: the sort compares every pair.
template <class Key>
void ExchangeSort(std::vector<Object*>& list, Key key) {
    std::vector<float> keys(list.size());
    for (size_t i = 0; i < list.size(); ++i) keys[i] = key(list[i]);
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (keys[j] < keys[i]) {
                std::swap(list[i], list[j]);
                std::swap(keys[i], keys[j]);
            }
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", 2, value);
    return text;
}

std::string MinutesSeconds(int seconds) { return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60); }

// The area less a rectangle: up to four pieces around it.
void Subtract(std::vector<Kivo::Rect>& pieces, const Kivo::Rect& cut) {
    std::vector<Kivo::Rect> rest;
    for (const Kivo::Rect& r : pieces) {
        const Kivo::Rect in = r.Intersection(cut);
        if (in.mWidth <= 0 || in.mHeight <= 0) {
            rest.push_back(r);
            continue;
        }
        auto keep = [&rest](int x, int y, int w, int h) {
            if (w > 0 && h > 0) rest.emplace_back(x, y, w, h);
        };
        keep(r.mX, r.mY, r.mWidth, in.mY - r.mY);                                  // above
        keep(r.mX, in.mY + in.mHeight, r.mWidth, r.mY + r.mHeight - in.mY - in.mHeight); // below
        keep(r.mX, in.mY, in.mX - r.mX, in.mHeight);                               // left
        keep(in.mX + in.mWidth, in.mY, r.mX + r.mWidth - in.mX - in.mWidth, in.mHeight); // right
    }
    pieces.swap(rest);
}

// The parts of the area that no opaque picture of the list hides: painting the
// rest first would be lost work. Only a graphics that draws pictures as they
// are, at whole pixels, lets them hide anything.
// The status panel, drawn over the objects under the same graphics state,
// hides what lies under it as well when its picture is opaque.
std::vector<Kivo::Rect> UnhiddenParts(const Kivo::Graphics& g, const std::vector<Object*>& list, const Kivo::Rect& area,
                                      Kivo::Image* panel, int panelX, int panelY) {
    std::vector<Kivo::Rect> uncovered{area};
    if (g.GetColorizeImages() || g.GetDrawMode() != Kivo::kDrawModeNormal || g.mScaleX != 1 || g.mScaleY != 1 ||
        g.mTransX != std::floor(g.mTransX) || g.mTransY != std::floor(g.mTransY))
        return uncovered;
    if (auto* picture = dynamic_cast<Kivo::MemoryImage*>(panel); picture && picture->DrawsOpaque())
        Subtract(uncovered, Kivo::Rect(panelX, panelY, picture->mWidth, picture->mHeight));
    for (Object* object : list) {
        if (uncovered.empty()) break;
        Kivo::Rect opaque;
        if (object->OpaqueArea(opaque)) Subtract(uncovered, opaque);
    }
    return uncovered;
}

Kivo::Image* Picture(const std::string& path) {
    if (!Kivo::gKivoApp) return nullptr;
    return Kivo::gKivoApp->GetSharedImage(path).GetImage();
}

} // namespace

void TGame::CollectStaticDrawables(std::vector<Object*>& list, bool includeStaff) {
    // Side-dish staff stay out of a list made without staff while something is carried.
    if (auto* sideDishes = dynamic_cast<SingleFoodMaker_Manager*>(sideDishManager.get())) sideDishes->includeStaff = includeStaff;
    for (LevelPart* part : {static_cast<LevelPart*>(uiFolders.get()), interiorManager.get(), clientPlaceManager.get(),
                            tablesManager.get(), recycler.get(), foodUpgradeManager.get(), stoveManager.get(),
                            interiorTables.get(), sideDishManager.get(), centerTable.get()})
        if (part) part->CollectDrawables(list);
    if (includeCarried)
        for (const std::unique_ptr<Object>& thing : handObjects) list.push_back(thing.get());
    includeCarried = true;
    if (staffManager) staffManager->CollectDrawables(list);
    if (bonusesManager) bonusesManager->CollectDrawables(list);
}

void TGame::CollectMovingDrawables(std::vector<Object*>& list) {
    if (clientsManager) clientsManager->CollectDrawables(list);
    if (interiorManager) interiorManager->CollectMovingDrawables(list);
    if (passerSpawner) passerSpawner->CollectDrawables(list);
}

void TGame::CollectAllDrawables(std::vector<Object*>& list) {
    CollectStaticDrawables(list, false);
    CollectMovingDrawables(list);
}

void TGame::SortBodiesByDepth() {
    staticDrawList.clear();
    CollectStaticDrawables(staticDrawList, true);
    ExchangeSort(staticDrawList, FootY);
}

void TGame::ResortDrawLists() {
    movingDrawList.clear();
    CollectMovingDrawables(movingDrawList);
    SortMovingByY(true);
}

void TGame::SortMovingByY(bool sort) {
    if (sort) ExchangeSort(movingDrawList, PositionY);
}

void TGame::MergeDrawLists() {
    const bool movingLonger = movingDrawList.size() >= staticDrawList.size();
    const std::vector<Object*>& p = movingLonger ? movingDrawList : staticDrawList;
    const std::vector<Object*>& q = movingLonger ? staticDrawList : movingDrawList;
    auto keyP = movingLonger ? PositionY : FootY;
    auto keyQ = movingLonger ? FootY : PositionY;
    backDrawList.clear();
    frontDrawList.clear();
    auto emit = [this](Object* object) { (object->overlay ? frontDrawList : backDrawList).push_back(object); };
    size_t s = 0;
    for (Object* element : p) {
        while (s < q.size() && keyP(element) > keyQ(q[s])) emit(q[s++]);
        emit(element);
    }
    for (; s < q.size(); ++s) emit(q[s]);
}

void TGame::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    const int width = hostWidget ? hostWidget->width : 800, height = hostWidget ? hostWidget->height : 600;
    MergeDrawLists();
    // The restaurant's floors and walls and the status panel cover most of the screen: the fill goes only
    // where they leave it showing.
    Kivo::Image* panel = hudZone->frames.empty() ? nullptr : hudZone->frames[0].GetImage();
    for (const Kivo::Rect& part :
         UnhiddenParts(*g, backDrawList, Kivo::Rect(0, 0, width, height), panel, int(hudZone->x), int(hudZone->y)))
        g->FillRect(part);
    g->SetColor(Kivo::Color(0, 0, 0));
    {
        // The objects leave the state as they found it, so the panel is drawn as the fill assumed.
        Kivo::GraphicsStateScope objects(*g);
        for (Object* object : backDrawList) object->Draw(g);
        for (Object* object : frontDrawList) object->Draw(g);
        // Order balloons float above the heads, so nothing of the restaurant (walls, door) covers one.
        if (Client_Article_Manager* places = GetClientPlaces()) places->DrawBalloons(g);
    }
    DrawStatusPanel(g);
    for (LevelPart* part : {foodUpgradeManager.get(), clientPlaceManager.get(), stoveManager.get(),
                            static_cast<LevelPart*>(uiFolders.get()), interiorManager.get(), clientPlaceManager.get(),
                            sideDishManager.get(), interiorTables.get(), bonusesManager.get(), tablesManager.get()})
        part->Draw(g);
    taskList->Draw(g);
    if (closedSignShown)
        if (Kivo::Image* sign = closedSignImage.GetImage()) g->DrawImageF(sign, closedSignX, closedSignY);
    // A panel lower than the tallest keeps its top, so its band stays put from step to step.
    if (tutorialPointer) tutorialPointer->Draw(g, -1, 0, 0);
    // While the buy window stands over the level, what flies (a leaving guest's smile, a coin)
    // stays with the scene, under the window.
    if (halted || finishing || buyWindowOpen) particles->Draw(g);
    if (Levels_Manager::GetInstance().IsStoryMode() && (finishing || startBannerShown)) endBanner->Draw(g, -1, 0, 0);
}

void TGame::DrawOverlay(Kivo::Graphics* g) {
    if (halted || finishing) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetFont(Res::FONT_ARIAL_12);
    g->SetColor(Kivo::Color(255, 255, 255));
    // The zone hint and the particles give way to a carried staff member or plate.
    if (!DrawCarriedThings(g) || buyWindowOpen) return;
    DrawZoneHint(g, hoveredZone);
    devices->DrawStaffParticles(g);
    particles->Draw(g);
}

void TGame::DrawStatusPanel(Kivo::Graphics* g) {
    if (Kivo::Image* panel = hudZone->frames.empty() ? nullptr : hudZone->frames[0].GetImage())
        g->DrawImage(panel, int(hudZone->x), int(hudZone->y));
    DrawSmilesCounter(g);
    if (payPopupShown) {
        Kivo::GraphicsStateScope scope(*g);
        g->SetFont(Res::FONT_ARIAL_GOLD_NUMS);
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, payPopupAlpha));
        g->TranslateF(payPopupX, payPopupY);
        if (g->GetFont()) g->DrawString("+$" + std::to_string(payPopupAmount), 0, 0);
    }
    trophyAnim->Draw(g, -1, 0, 0);
    DrawClock(g, clock);
    g->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    g->SetColor(Kivo::Color(255, 255, 255));
    if (g->GetFont() && params) g->WriteString(std::to_string(cash), params->Money.value_x, params->Money.value_y, -1, 0);
    g->SetFont(Res::FONT_ARIAL_12);
}

void TGame::DrawSmilesCounter(Kivo::Graphics* g) {
    g->SetFont(Res::FONT_ARIAL_18);
    g->SetColor(Kivo::Color(255, 255, 255));
    if (!g->GetFont() || !params) return;
    const auto& a = params->Attract_smile;
    // The smiles collected beside the smile; under them, in the bar's label look, the cap they
    // cannot pass, worded as one ("max 40") so that it is not read as the smiles task's target.
    g->WriteString(std::to_string(smiles), a.smiles_num_x, a.smiles_num_y, -1, 0);
    std::string cap = Text("IDS_Ui_Smiles_Max");
    if (const size_t at = cap.find("%d"); at != std::string::npos) cap.replace(at, 2, std::to_string(smilesMax));
    else cap += " " + std::to_string(smilesMax);
    if (Res::FONT_ARIAL_11) g->SetFont(Res::FONT_ARIAL_11);
    g->WriteString(cap, a.smiles_num_limit_x, a.smiles_num_limit_y, -1, 0);
}

std::string TGame::ClockText(int ticks) const {
    const int s = ticks / 100;
    if (Levels_Manager::GetInstance().IsSurvivalMode())
        return TwoDigits(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
    return MinutesSeconds(s);
}

std::string TGame::LimitText(int ticks) const {
    const int expert = params ? params->levelRow.expertTime : 0, master = params ? params->levelRow.masterTime : 0;
    return MinutesSeconds((expert < ticks - 100 ? master : expert) / 100);
}

void TGame::DrawClock(Kivo::Graphics* g, int ticks) {
    if (!params) return;
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const std::string label = Text("IDS_Ui_Time");
    auto write = [g](Kivo::Font* font, const std::string& text, int x, int y) {
        if (font) g->SetFont(font);
        if (g->GetFont()) g->WriteString(text, x, y, -1, 0);
    };
    // The label in the bar's own label look (the white rimmed text of the task board). The
    // story's stands at the clock's own place, left of its two times and between them, below the
    // corner of the intro and result windows, so their edge never cuts the word in two.
    if (levels.IsStoryMode()) {
        write(Res::FONT_ARIAL_11, label, params->Timer.x, params->Timer.y);
        g->SetColor(Kivo::Color(255, 255, 255));
        write(Res::FONT_ARIAL_18, ClockText(ticks), params->Timer.curr_time_x, params->Timer.curr_time_y);
        g->SetColor(Kivo::Color(params->Timer.time_color.At(0), params->Timer.time_color.At(1), params->Timer.time_color.At(2)));
        write(Res::FONT_ARIAL_18, LimitText(ticks), params->Timer.limit_time_x, params->Timer.limit_time_y);
        return;
    }
    write(Res::FONT_ARIAL_11, label, params->Texts.Time_x, params->Texts.Time_y);
    Kivo::Image* background = survRelaxImage.GetImage();
    if (background) g->DrawImage(background, survRelaxX, survRelaxY);
    write(nullptr, label, params->Texts.Time_x, params->Texts.Time_y);
    g->SetColor(Kivo::Color(255, 255, 255));
    // Relax has no clock to show: its word stands where the survival time does, as the well's value.
    write(Res::FONT_ARIAL_18, levels.IsSurvivalMode() ? ClockText(ticks) : Text("IDS_Ui_Time_Relax_Text"),
          params->Surv_Relax.curr_time_c_x, params->Surv_Relax.curr_time_c_y);
}

void TGame::DrawBurgerPicture(Kivo::Graphics* g, int x, int y, std::vector<int> values) {
    values.resize(4, 0);
    const int dy = params ? params->Food_dY : 0;
    int offset = dy;
    auto draw = [g](const std::string& path, int px, int py) {
        if (Kivo::Image* image = Picture(path)) g->DrawImage(image, px, py);
    };
    draw("data/images/gfx/objects/foods/bottom", x, y);
    draw("data/images/gfx/objects/foods/foods_" + std::to_string(values[0]) + "_1", x, y - offset);
    for (int n = 1; n <= 3; ++n) {
        if (values[size_t(n)] != 1) continue;
        offset += dy;
        draw("data/images/gfx/objects/foods/foods_upg_" + std::to_string(n), x, y - offset);
    }
    offset += dy;
    draw("data/images/gfx/objects/foods/top", x, y - offset);
}

Kivo::Image* TGame::SideDishPicture(std::vector<int> values) {
    values.resize(2, 0);
    const int number = values[0] * 3 + values[1] - 3;
    return Picture("data/images/gfx/objects/SingleFoodMaker/foods/sfood_" + std::to_string(number));
}

void TGame::DrawSideDishPicture(Kivo::Graphics* g, int x, int y, std::vector<int> values) {
    if (Kivo::Image* image = SideDishPicture(std::move(values))) g->DrawImage(image, x, y);
}

void TGame::ResetPayPopup() {
    payPopupShown = false;
    payPopupX = 76.0f, payPopupY = 146.0f, payPopupSpeed = 0.9f;
    payPopupStartX = 76, payPopupEndX = 220, payPopupAlpha = 255, payPopupAmount = -1;
}

void TGame::StepPayPopup(float dt) {
    if (!payPopupShown) return;
    payPopupX += payPopupSpeed * dt;
    const int alpha = int((float(payPopupEndX) - payPopupX) * 255.0f / (float(payPopupEndX - payPopupStartX) * 0.4f));
    payPopupAlpha = alpha > 255 ? 255 : alpha;
    if (payPopupX >= float(payPopupEndX)) ResetPayPopup();
}

void TGame::StepClosedSign(float dt) {
    const float dx = closedSignTargetX - closedSignX, dy = closedSignTargetY - closedSignY;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float dirX = length > 0 ? dx / length : dx, dirY = length > 0 ? dy / length : dy;
    glideRate = glideRange / (glideTopSpeed - glideMinSpeed);
    const float dist = length > glideRange ? glideRange : length;
    const float speed = dist / glideRate + glideMinSpeed;
    closedSignX += dirX * speed * dt;
    closedSignY += dirY * speed * dt;
    if (dist <= glideMinSpeed) {
        closedSignSliding = false;
        closedSignX = closedSignTargetX, closedSignY = closedSignTargetY;
    }
}

void TGame::SetupLevelBanner() {
    endBannerDone = false;
    endBanner = std::make_unique<WindowAnimation>();
    if (Kivo::gKivoApp) endBanner->image = Kivo::gKivoApp->GetSharedImage("data/images/gfx/level_complete");
    Kivo::Image* image = endBanner->image.GetImage();
    bannerImageWidth = image ? image->mWidth : 0;
    const int width = hostWidget ? hostWidget->width : 800;
    endBanner->baseX = width / 2 - bannerImageWidth / 2;
    endBanner->baseY = params ? params->Win_process.Start_Y : 0;
    endBanner->pivotX = 158.0f, endBanner->pivotY = 8.0f;
    endBanner->ClearChannels();
    firstBurstStarted = secondBurstStarted = false;
}

void TGame::StartFirstBannerBurst() {
    if (firstBurstStarted) return;
    firstBurstStarted = true;
    const float cx = float(endBanner->baseX + bannerImageWidth / 2);
    const float startY = float(params ? params->Win_process.Start_Y : 0);
    particles->StartMovingEffect(4, cx, startY + float(endBanner->baseY) + 185.0f, cx,
                                 float(endBanner->baseY) + 300.0f + 150.0f, 2.0f, 'f');
}

void TGame::StartSecondBannerBurst() {
    if (secondBurstStarted) return;
    secondBurstStarted = true;
    const float cx = float(endBanner->baseX + bannerImageWidth / 2);
    particles->StartEffect(5, cx, float(endBanner->baseY) + 300.0f + 150.0f, 75);
}
