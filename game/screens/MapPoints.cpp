#include <algorithm>

#include "engine/foundation/Common.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/screens/Map.h"
#include "game/shell/Stage.h"

namespace GameScreens {

namespace {

// Index of a look's rectangle among the layout's hit rectangles (complete, current, locked, silver, gold).
int HitRectOf(int look) {
    static const int kRects[5] = {2, 1, 0, 3, 4};
    return kRects[look];
}

int CupLook(signed char cupKind) {
    return cupKind == 1 ? Map::SilverCup : cupKind == 2 ? Map::GoldCup : Map::Complete;
}

int StoryLevel() { return Levels_Manager::GetInstance().ClampReachedLevel(GamePlay::Profile::GetInstance().GetInteger("Level", 1)); }

} // namespace

int Map::LookOf(int index) const {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const MapPoint& point = points[index];
    // The stage Start plays is marked as the story marks its current level, so the player sees
    // where a day will be played.
    if (notStory && index == ModeStartLevel() - 1) return Current;
    if (levels.IsRelaxMode()) return Complete;
    const int cur = notStory ? levels.GetStageOfLevel(-1) : currentLevel - 1;
    if (index > cur) return Locked;
    if (levels.IsSurvivalMode()) {
        if (index < cur) return Complete;
        return storyComplete ? CupLook(point.cupKind) : Locked;
    }
    if (index < cur || storyComplete) return CupLook(point.cupKind);
    return Current;
}

bool Map::IsPointDrawn(int index) const {
    if (notStory || index <= currentLevel - 1) return true;
    // Later points show while they stay in the reached stage; none once the story is over.
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const int reached = StoryLevel();
    if (lastStoryLevel < reached) return false;
    for (int i = currentLevel; i <= index; ++i)
        if (levels.GetStageOfLevel(i + 1) != levels.GetStageOfLevel(reached)) return false;
    return true;
}

int Map::SelectableCount() const {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const int count = static_cast<int>(points.size());
    if (levels.IsRelaxMode()) return count;
    if (levels.IsSurvivalMode()) return std::min(count, levels.GetStageOfLevel(-1));
    return std::min(count, currentLevel);
}

int Map::ModeStartLevel() const {
    const int chosen = GameTheater::Stage::GetInstance().selectedLevel;
    // The main menu leaves no stage chosen: Start then plays the last selectable point, where a
    // chosen -10 would find no level and end the game.
    return chosen == -10 ? SelectableCount() : chosen;
}

int Map::ReachedStageIndex() const {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (levels.IsRelaxMode()) return static_cast<int>(souvenirImages.size());
    if (levels.IsSurvivalMode()) return levels.GetStageOfLevel(-1) - 1;
    return levels.GetStageOfLevel(StoryLevel()) - 1;
}

void Map::DrawPoints(Kivo::Graphics* g) {
    const int count = static_cast<int>(points.size());
    int drawn = 0;
    while (drawn < count && IsPointDrawn(drawn)) ++drawn;
    for (int i = 0; i < drawn; ++i) points[i].look = LookOf(i);
    // Within each group of a room's points the lower ones cover the higher ones.
    const int group = notStory ? 4 : 8;
    for (int start = 0; start < drawn; start += group) {
        std::vector<int> order;
        for (int i = start; i < std::min(drawn, start + group); ++i) order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return points[a].y < points[b].y; });
        for (int i : order) {
            Kivo::Image* image = pointImages[points[i].look].GetImage();
            if (!image) continue;
            g->DrawImage(image, static_cast<int>(points[i].x) - image->GetWidth() / 2 + PointPageOffsetX(i),
                         static_cast<int>(points[i].y) - image->GetHeight() / 2 + static_cast<int>(offsetY));
        }
    }
}

void Map::DrawCel(Kivo::Graphics* g, Kivo::Image* image, int x, int y, int cel) const {
    if (!image) return;
    const int columns = image->GetCelColumns(), rows = image->GetCelRows();
    if (cel < 0 || cel >= columns * rows) return;
    const int w = image->GetCelWidth(), h = image->GetCelHeight();
    g->DrawImage(image, x, y, Kivo::Rect((cel % columns) * w, (cel / columns) * h, w, h));
}

void Map::DrawStagePictures(Kivo::Graphics* g) {
    const int n = static_cast<int>(std::min(souvenirImages.size(), layout.stagePositions.size()));
    int first = 0, last = n;
    if (!scrolling && !awardPageMoving) {
        const bool secondRoom = scrollX - static_cast<float>(pageWidth) < 0;
        first = secondRoom ? n / 2 : 0;
        last = secondRoom ? n : n / 2;
    }
    const int reached = ReachedStageIndex();
    for (int i = first; i < last; ++i) {
        const int x = layout.stagePositions[i].x + static_cast<int>(scrollX - static_cast<float>(pageWidth)) +
                      (i / 4) * pageWidth;
        const int y = layout.stagePositions[i].y + static_cast<int>(offsetY);
        if (i > reached) {
            DrawCel(g, souvenirLockedImages[i].GetImage(), x, y, 0);
            continue;
        }
        if (i == reached && stageOpening) {
            DrawCel(g, souvenirLockedImages[i].GetImage(), x, y, 0);
            const Kivo::Color before = g->GetColor();
            g->SetColorizeImages(true);
            g->SetColor(Kivo::Color(255, 255, 255, stageOpeningAlpha));
            DrawCel(g, souvenirImages[i].GetImage(), x, y, souvenirFrames[i]);
            g->SetColorizeImages(false);
            g->SetColor(Kivo::Color(255, 255, 255, before.mAlpha));
            continue;
        }
        DrawCel(g, souvenirImages[i].GetImage(), x, y, souvenirFrames[i]);
    }
}

void Map::HoverLevelPoint(int x, int y) {
    if (uiLocked) return;
    infoTimerOn = true;
    const int n = SelectableCount();
    hoveredLevel = n;
    pointHovered = false;
    levelPointHit = false;
    for (int i = 0; i < n; ++i) {
        int look = Complete;
        if (i == n - 1) look = Current;
        else if (points[i].cupKind == 1 || points[i].cupKind == 2) look = CupLook(points[i].cupKind);
        Kivo::Image* image = pointImages[look].GetImage();
        const int w = image ? image->GetWidth() : 0, h = image ? image->GetHeight() : 0;
        const Kivo::Rect& r = layout.pointHitRects[HitRectOf(look)];
        const Kivo::Rect hit(static_cast<int>(points[i].x) - w / 2 + r.mX + PointPageOffsetX(i),
                             static_cast<int>(points[i].y) - h / 2 + r.mY + static_cast<int>(offsetY), r.mWidth,
                             r.mHeight);
        if (!hit.Contains(x, y)) continue;
        const MapPoint& point = points[i];
        pointHovered = true;
        hoveredLevel = i + 1;
        infoTimerOn = false;
        infoTimer = layout.infoGoBackDelay;
        infoKind = 'P';
        infoIndex = i;
        if (!startRequested) infoShown = true;
        infoX = static_cast<int>(point.x) + point.windX, infoY = static_cast<int>(point.y) + point.windY;
        PlaceInfoAt("info_lvl");
        infoTargetX = static_cast<int>(point.x), infoTargetY = static_cast<int>(point.y);
        infoArrowSide = 1;
        levelPointHit = true;
        infoLevel = i + 1;
        infoServedBrand = -1;
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        const Levels_Manager& levels = Levels_Manager::GetInstance();
        const std::string number = Kivo::FormatToString("%0*d", 2, i + 1);
        if (!notStory) {
            infoTime = profile.GetInteger("Time_" + number, -1);
            infoServedBrand = profile.GetInteger("ServedBran_" + number, -1);
            infoSmiles = profile.GetInteger("SmilesNum_" + number, 0);
        } else {
            infoTime = profile.GetInteger((levels.IsSurvivalMode() ? "STime_" : "RTime_") + number, -1);
        }
        infoBestScore = point.bestScore;
        infoBestName = point.bestName;
        infoMaxSmiles = point.maxSmiles;
        infoCupKind = point.cupKind;
    }
}

} // namespace GameScreens
