#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/Levels_Manager.h"
#include "game/screens/Map.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"

namespace GameScreens {

namespace {

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

constexpr float kPi = 3.14159265f;

// A title's baseline below the award window's top: the middle of its 36 px band, 4 px down.
constexpr int kAwardTitleBaseline = 28;

// The arrow's angle toward a target: straight up or down when the target is
// level with it, none on the target itself.
float ArrowAngle(float dx, float dy) {
    if (dx == 0 && dy == 0) return 0;
    if (dx == 0) return dy > 0 ? 3 * kPi / 2 + kPi / 2 : 3 * kPi / 2 - kPi / 2;
    return std::atan(dy / dx) + (dx < 0 ? kPi / 2 : 3 * kPi / 2);
}

} // namespace

void Map::PlaceInfoAt(const char* picture) {
    infoAnim->image = App().GetSharedImage(std::string("data/images/gui/map/") + picture);
    if (InfoKindChanged() || IsInfoWindowFar()) {
        infoAnim->baseX = infoX, infoAnim->baseY = infoY;
        infoAnimating = false;
    }
}

bool Map::InfoKindChanged() {
    if (infoKind == lastInfoKind) return false;
    lastInfoKind = infoKind;
    return true;
}

bool Map::IsInfoWindowFar() const {
    const float dx = static_cast<float>(infoAnim->baseX - infoX), dy = static_cast<float>(infoAnim->baseY - infoY);
    return std::sqrt(dx * dx + dy * dy) >= static_cast<float>(layout.info.maxDistance);
}

void Map::HoverRatingZones(int x, int y) {
    const MapInfoLayout& info = layout.info;
    const int n = static_cast<int>(rowZones.size());
    for (int i = 0; i < n; ++i) {
        const Kivo::Rect& zone = rowZones[i];
        if (!zone.Contains(x, y)) continue;
        infoTimerOn = false;
        infoTimer = layout.infoGoBackDelay;
        infoKind = 'L';
        if (!uiLocked) infoShown = true;
        infoIndex = i;
        int windowY = info.movingY1;
        // In the story the window walks down with the zone; a single zone keeps the first place.
        const int span = rowZones[n - 1].mY - rowZones[0].mY;
        if (!notStory && span != 0)
            windowY = info.movingY1 + static_cast<int>(static_cast<float>(zone.mY - rowZones[0].mY) / static_cast<float>(span) *
                                                       static_cast<float>(info.movingY2 - info.movingY1));
        infoX = info.movingX, infoY = windowY;
        PlaceInfoAt("info_window");
        infoTargetX = zone.mX;
        infoTargetY = zone.mY + zone.mHeight / 2;
        infoArrowSide = 1;
    }
}

void Map::ShowAwardInfo(int index) {
    std::vector<MapAward*> shelf = ShelfAwards();
    if (index < 0 || index >= static_cast<int>(shelf.size())) return;
    const MapAward& a = *shelf[index];
    infoTimerOn = false;
    infoTimer = layout.infoGoBackDelay;
    awardInfoIndex = index;
    if (awardInfoIndex != lastAwardInfoIndex) lastAwardInfoIndex = index, infoAnimating = false;
    infoShown = true;
    infoIndex = index;
    infoShowsHint = false;
    infoAnim->image = App().GetSharedImage("data/images/gui/map/info_award"); // sized to leave the shelves in view
    infoX = a.x + a.windowDx, infoY = a.y + a.windowDy;
    infoAnim->baseX = infoX, infoAnim->baseY = infoY;
    Kivo::Image* won = AwardImage(a.wonPath);
    infoTargetX = a.x + (won ? won->GetWidth() / 2 : 0);
    infoTargetY = a.y + (won ? won->GetHeight() / 2 : 0);
    infoArrowSide = a.arrowSide;
}

void Map::ShowAwardHint(int index) {
    ShowAwardInfo(index);
    infoShowsHint = true;
}

void Map::MoveInfoWindow(float dt) {
    infoMover->Start({static_cast<float>(infoAnim->baseX), static_cast<float>(infoAnim->baseY)},
                     {static_cast<float>(infoX), static_cast<float>(infoY)});
    infoMover->Step(dt);
    infoAnim->baseX = static_cast<int>(infoMover->currentX);
    infoAnim->baseY = static_cast<int>(infoMover->currentY);
}

void Map::StepInfoWindow(float dt) {
    MoveInfoWindow(dt);
    if (infoAnimating) infoAnim->Update(dt);
    if (infoShown) {
        if (!infoAnimating) infoAnim->SetPresetDialog();
        infoAnimating = true;
    } else {
        infoAnim->StartClose();
    }
    if (infoAnim->closing && infoAnim->IsFinished()) infoAnimating = false;
}

void Map::DrawInfoWindowText(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    if (Res::FONT_ARIAL_11) g->SetFont(Res::FONT_ARIAL_11);
    g->SetColor(Kivo::Color(255, 255, 255, infoAnim->GetAlpha()));
    g->SetColorizeImages(true);
    const int ox = infoAnim->baseX, oy = infoAnim->baseY + static_cast<int>(infoAnim->Value(WindowAnimation::OffsetY));
    const MapInfoLayout& info = layout.info;
    auto centred = [&](const std::string& text, const MapPoint2& at) { g->WriteString(text, ox + at.x, oy + at.y, -1, 0); };
    auto left = [&](const std::string& text, const MapPoint2& at) { g->DrawString(text, ox + at.x, oy + at.y); };
    if (awardPageState == 2) {
        if (scrolling || awardPageMoving) return;
        // The award window's band carries its title, in the title font every window uses.
        if (Res::FONT_ARIAL_20)
            if (const Kivo::Image* window = infoAnim->image.ToImage()) {
                g->SetFont(Res::FONT_ARIAL_20);
                g->WriteString(App().GetString("IDS_MAP_AWARD_TITLE"), ox + window->GetWidth() / 2, oy + kAwardTitleBaseline, -1, 0);
                if (Res::FONT_ARIAL_11) g->SetFont(Res::FONT_ARIAL_11);
            }
        const std::string text = App().GetString(Kivo::FormatToString("IDS_BONUS_%d", infoIndex + (infoShowsHint ? 101 : 1)));
        Kivo::Rect r = layout.awardTextRect;
        r.mX += ox, r.mY += oy;
        const int bottom = r.mY + r.mHeight;
        r.mY += (r.mHeight - g->GetWordWrappedHeight(r.mWidth, text)) / 2;
        g->WriteWordWrapped(r, text, -1, 0);
        // The window goes when the pointer leaves its award: a line under the text says so.
        g->WriteString(App().GetString("IDS_MAP_AWARD_CLOSE"), r.mX + r.mWidth / 2, bottom + 14, -1, 0);
        return;
    }
    if (infoKind == 'L') {
        if (infoIndex < 0 || infoIndex >= static_cast<int>(ratingRows.size())) return;
        const RatingEntry& row = ratingRows[infoIndex];
        centred(std::to_string(infoIndex + 1), info.cafeIndex);
        centred(row.name, info.cafeName);
        centred(App().GetString("IDS_MAP_Info_window_Scores") + ":", info.cafeScoreText);
        centred(std::to_string(row.score), info.cafeScore);
        const int award = notStory ? 0 : FindAwardOfRank(infoIndex + 1);
        const std::vector<MapAward>& mode = ModeAwards();
        if (award >= 0 && award < static_cast<int>(mode.size())) {
            if (Kivo::Image* shadow = const_cast<Map*>(this)->AwardImage(mode[award].silhouettePath))
                g->DrawImage(shadow, ox + info.bonusImage.x - shadow->GetWidth() / 2, oy + info.bonusImage.y - shadow->GetHeight() / 2);
        }
        return;
    }
    if (infoKind != 'P') return;
    const bool survival = Levels_Manager::GetInstance().IsSurvivalMode();
    centred(App().GetString(notStory ? "IDS_MAP_Info_window_Title_Stage" : "IDS_MAP_Info_window_Title_Level") + " " +
                std::to_string(infoLevel),
            info.level);
    if (notStory) {
        centred(App().GetString(survival ? "IDS_MAP_Info_window_Point_Text_Survival" : "IDS_MAP_Info_window_Point_Text_Relax"),
                info.textSurvRelax);
        return;
    }
    const bool unplayed = infoLevel == currentLevel && currentLevel != lastStoryLevel;
    const int s = infoTime / 100;
    centred(App().GetString("IDS_MAP_Info_window_Point_Time") + " :", info.timeText);
    left(unplayed ? "    -" : Kivo::FormatToString("%0*d:%0*d", 2, s / 60, 2, s % 60), info.timeValue);
    centred(App().GetString("IDS_MAP_Info_window_Point_Level") + " :", info.brandText);
    if (Kivo::Image* star = starImage.GetImage()) g->DrawImage(star, ox + info.brandValue.x - 50, oy + info.brandValue.y - 21);
    centred(unplayed ? "-" : std::to_string(infoServedBrand), info.brandValue);
    centred(App().GetString("IDS_MAP_Info_window_Point_SmilesNum") + " :", info.smilesText);
    centred(unplayed ? Kivo::FormatToString("- / %d", infoMaxSmiles) : Kivo::FormatToString("%d / %d", infoSmiles, infoMaxSmiles),
            info.smilesValue);
    centred(App().GetString("IDS_MAP_Info_window_Point_BestTime") + " :", info.bestText);
    if (Kivo::Image* star = starImage.GetImage()) g->DrawImage(star, ox + info.bestValue.x - 30, oy + info.bestValue.y - 21);
    left(std::to_string(infoBestScore), info.bestValue);
    if (!infoBestName.empty()) {
        centred(App().GetString("IDS_MAP_Info_window_Point_BestTime_Name") + " :", info.bestNameText);
        centred(infoBestName, info.bestName);
    }
}

void Map::DrawInfoArrow(Kivo::Graphics* g) {
    Kivo::Image* arrow = directionImage.GetImage();
    if (!arrow) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, infoAnim->GetAlpha()));
    const MapInfoLayout& info = layout.info;
    int ax = 0, ay = 0;
    if (!notStory && infoIndex >= 0 && infoIndex < static_cast<int>(points.size()))
        ax = points[infoIndex].arrowCX, ay = points[infoIndex].arrowCY;
    if (infoKind == 'L') ax = info.arrowRight.x, ay = info.arrowRight.y;
    if (notStory && room != 1 && infoIndex >= 0 && infoIndex < static_cast<int>(points.size()))
        ax = points[infoIndex].arrowCX, ay = points[infoIndex].arrowCY;
    MapPoint2 leftAnchor = info.arrowLeft;
    if (awardsVisible) ax = info.arrowBonusRight.x, ay = info.arrowBonusRight.y, leftAnchor = info.arrowBonusLeft;
    if (infoArrowSide == -1) ax = leftAnchor.x, ay = leftAnchor.y;
    const int arrowX = infoAnim->baseX + ax;
    const int arrowY = infoAnim->baseY + static_cast<int>(infoAnim->Value(WindowAnimation::OffsetY)) + ay;
    const float angle = ArrowAngle(static_cast<float>(infoTargetX - arrowX), static_cast<float>(arrowY - infoTargetY));
    // The pivot stands on the anchor.
    const float pivotX = static_cast<float>(info.arrowPivot.x), pivotY = static_cast<float>(info.arrowPivot.y);
    g->DrawImageRotatedF(arrow, static_cast<float>(arrowX) - pivotX, static_cast<float>(arrowY) - pivotY, angle, pivotX, pivotY);
}

} // namespace GameScreens
