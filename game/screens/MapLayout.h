#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Rect.h"

namespace GameScreens {

struct MapPoint2 {
    int x = 0, y = 0;
};

// One level point of the world map: a story level, or a stage in survival and relax.
struct MapPoint {
    float x = 0, y = 0; // centre of the point's picture on its room
    signed char cupKind = 0; // 0 none, 1 silver, 2 gold
    int maxSmiles = 0;
    int bestScore = -1;
    std::string bestName;
    int windX = 0, windY = 0;
    int cpuIndex = 0;   // 1-based rival row; story only
    int levelIndex = 0; // story only; the story points are shown in this order
    int look = 0;       // 0 locked, 1 current, 2 complete, 3 silver cup, 4 gold cup
    // Centre the info window's arrow turns about; kept with its point so sorting cannot part them.
    int arrowCX = 0, arrowCY = 0;
};


// One row of the map's rating: a rival or a player, sliding toward its slot.
struct RatingEntry {
    std::string name;
    int score = 0;
    int index = 0;
    float x = 0, y = 0;
    bool isPlayer = false;
};

// One award of the map: a story award, the top-of-rating or story-complete
// award, or a mode cup. Places are on the award page; the pictures are named by
// path and loaded by the map.
struct MapAward {
    bool owned = false, justWon = false;
    int rank = 0; // rating rank that wins it; 0 none
    std::string silhouettePath, wonPath, overlayPath;
    int x = 0, y = 0, pyroX = 0, pyroY = 0;
    int picX = 0, picY = 0, picWid = 0, picHei = 0;
    int anchorX = -1, anchorY = -1; // the rating zone its icon flies from
    int windowDx = 0, windowDy = 0;
    std::vector<int> effectIds;
    int arrowSide = 1;
    int silhouetteX = 0, silhouetteY = 0, silhouettePicX = 0, silhouettePicY = 0, silhouettePicWid = 0,
        silhouettePicHei = 0;
};

// The info window's places (all relative to the window unless said).
struct MapInfoLayout {
    int movingX = 0, movingY1 = 0, movingY2 = 0;
    Kivo::Rect zone;
    int zoneDy = 0;
    MapPoint2 cafeIndex, cafeName, cafeScore, cafeScoreText, bonusImage;
    MapPoint2 arrowPivot, arrowRight, arrowLeft, arrowBonusRight, arrowBonusLeft;
    int maxDistance = 0;
    MapPoint2 trophy, level, textSurvRelax;
    MapPoint2 timeText, timeValue, brandText, brandValue, smilesText, smilesValue;
    MapPoint2 bestText, bestValue, bestName, bestNameText;
};

// A rival row of a rating as the layout gives it.
struct MapRatingColumns {
    int numX = 0, scoreX = 0, listX = 0, listY = 0, listDy = 0;
    // The player's highlight stands this far from the rank column, so that it frames the widest rank
    // with room; -13 when the layout gives none.
    int selectDx = -13;
    std::vector<int> rivalScores;
};

// Every position, rectangle, rival and point the world map takes from its two
// layout files. Missing files, elements and attributes leave their values 0
// (or the lists empty).
struct MapLayout {
    int lastStoryLevel = 0;
    Kivo::Rect big0PicRect, big1PicRect;
    int shadowDx = 0, shadowDy = 0;
    int brandFreezeTicks = 0, brandCalcSteps = 0;
    MapPoint2 topTextPos, listBgPos, ui2Pos, listPos, mainMenuPos, startPos, awardsPos;
    // Centre and baseline of the line under the rating rows that says what their stars count.
    MapPoint2 listLegendPos;
    Kivo::Rect startPicRect, awardsPicRect;
    MapPoint2 roomButtonPos[3];
    Kivo::Rect roomPicRects[3];
    // Where each room button's name stands: its baseline point from the button's corner, and
    // whether the text starts there (-1), is centred on it (0) or ends there (1).
    MapPoint2 roomLabelOffset[3];
    int roomLabelJustify[3] = {-1, -1, -1};
    int souvenirCols = 0, souvenirRows = 0, souvenirDelay = 0;
    int infoGoBackDelay = 0, shadowAlpha = 255;
    Kivo::Rect awardTextRect;
    std::vector<MapAward> storyAwards; // file order
    MapInfoLayout info;
    int tutorialDelay = 0;
    MapRatingColumns story, survival, relax;
    std::vector<std::string> souvenirNames;
    std::vector<MapPoint2> stagePositions;
    std::vector<MapPoint> storyPoints;     // file order
    std::vector<MapPoint> survRelaxPoints; // file order
    Kivo::Rect pointHitRects[5];           // complete, current, locked, silver cup, gold cup
    MapPoint2 bigPyroOffset;
    std::vector<MapPoint2> smallPyroOffsets;
    std::vector<double> smallPyroDelays; // seconds

    // Reads "settings_ingame.xml" and "settings.xml" (the latter up to and
    // including the map's "Room_3", where reading stops) from the given files.
    void Load(const std::string& ingameFile, const std::string& settingsFile);
    // The story points ordered by their level index (equal indices keep file order).
    std::vector<MapPoint> SortedStoryPoints() const;
};

} // namespace GameScreens
