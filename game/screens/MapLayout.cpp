#include "game/screens/MapLayout.h"

#include <algorithm>

#include "engine/foundation/XMLParser.h"
#include "game/screens/MenuSettings.h"

namespace GameScreens {

namespace {

Kivo::Rect PicRect(const MenuElement& e) {
    return Kivo::Rect(e.Int("pic_x"), e.Int("pic_y"), e.Int("pic_wid"), e.Int("pic_hei"));
}

MapPoint2 At(const MenuElement& e, const char* x, const char* y) { return {e.Int(x), e.Int(y)}; }

bool Contains(const std::string& name, const char* text) { return name.find(text) != std::string::npos; }

void ReadColumns(const MenuElement& e, MapRatingColumns& columns) {
    if (e.name == "Num") {
        columns.numX = e.Int("x");
        if (!e.Text("select_dx").empty()) columns.selectDx = e.Int("select_dx");
    }
    else if (e.name == "Score") columns.scoreX = e.Int("x");
    else if (e.name == "List") columns.listX = e.Int("x"), columns.listY = e.Int("y"), columns.listDy = e.Int("dy");
    else if (Contains(e.name, "CPU_")) columns.rivalScores.push_back(e.Int("Raiting"));
}

MapPoint ReadPoint(const MenuElement& e, bool story) {
    MapPoint point;
    point.x = static_cast<float>(e.Int("x"));
    point.y = static_cast<float>(e.Int("y"));
    point.windX = e.Int("wind_x"), point.windY = e.Int("wind_y");
    point.arrowCX = e.Int("arrow_c_x"), point.arrowCY = e.Int("arrow_c_y");
    if (story) point.cpuIndex = e.Int("cpu_index"), point.levelIndex = e.Int("level_index");
    return point;
}

} // namespace

void MapLayout::Load(const std::string& ingameFile, const std::string& settingsFile) {
    ReadMenuSettings(ingameFile, [&](const MenuElement& e) {
        if (e.Is("Settings/Stages", "GameComplete")) lastStoryLevel = e.Int("level_compl_ind");
    });

    Kivo::XMLParser parser;
    if (!parser.OpenFile(settingsFile)) return;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag) continue;
        const MenuElement e(element.mSection, element.mValue, element.mAttributes);
        const std::string& s = e.section;
        if (s == "Settings/Buttons") {
            if (e.name == "Big_0") big0PicRect = PicRect(e);
            else if (e.name == "Big_1") big1PicRect = PicRect(e);
        } else if (s == "Settings/Shadow") {
            if (e.name == "Font_18") shadowDx = e.Int("dx"), shadowDy = e.Int("dy");
        } else if (s == "Settings/Map") {
            if (e.name == "Brand_anim_score") brandFreezeTicks = e.Int("freeze_time"), brandCalcSteps = e.Int("calc_time");
            else if (e.name == "Top_text") topTextPos = At(e, "c_x", "c_y");
            else if (e.name == "List") {
                listBgPos = At(e, "bg_x", "bg_y"), ui2Pos = At(e, "ui_2_x", "ui_2_y"), listPos = At(e, "list_x", "list_y");
                listLegendPos = At(e, "legend_c_x", "legend_y");
            } else if (e.name == "MainMenu") mainMenuPos = At(e, "x", "y");
            else if (e.name == "Start") startPos = At(e, "x", "y"), startPicRect = PicRect(e);
            else if (e.name == "Awards") awardsPos = At(e, "x", "y"), awardsPicRect = PicRect(e);
            else if (e.name == "Souvenirs") {
                souvenirCols = e.Int("cols"), souvenirRows = e.Int("rows"), souvenirDelay = e.Int("delay");
            } else if (e.name == "Bonuses") {
                awardTextRect = Kivo::Rect(e.Int("wind_pic_x"), e.Int("wind_pic_y"), e.Int("wind_pic_wid"),
                                           e.Int("wind_pic_hei"));
                infoGoBackDelay = e.Int("window_go_back_delay"), shadowAlpha = e.Int("shadow_alpha");
            } else if (e.name == "Tutorial") tutorialDelay = e.Int("delay_1");
            else {
                static const char* const kRooms[3] = {"Room_1", "Room_2", "Room_3"};
                for (int room = 0; room < 3; ++room) {
                    if (e.name != kRooms[room]) continue;
                    roomButtonPos[room] = At(e, "x", "y");
                    roomPicRects[room] = PicRect(e);
                    roomLabelOffset[room] = At(e, "label_dx", "label_dy");
                    roomLabelJustify[room] = e.Int("label_just");
                }
                // The settings file keeps the map's last element here; nothing after it is the map's.
                if (e.name == "Room_3") return;
            }
        } else if (s == "Settings/Map/Comps_Story") ReadColumns(e, story);
        else if (s == "Settings/Map/Comps_Survival") ReadColumns(e, survival);
        else if (s == "Settings/Map/Comps_Relax") ReadColumns(e, relax);
        else if (s == "Settings/Map/Souvenirs") {
            if (Contains(e.name, "S_")) souvenirNames.push_back(e.Text("img")), stagePositions.push_back(At(e, "x", "y"));
        } else if (s == "Settings/Map/Points") {
            if (Contains(e.name, "Point_")) storyPoints.push_back(ReadPoint(e, true));
        } else if (s == "Settings/Map/Points_Surv_Relax") {
            if (Contains(e.name, "Point_")) survRelaxPoints.push_back(ReadPoint(e, false));
        } else if (s == "Settings/Map/Point_params") {
            static const char* const kLooks[5] = {"Complete_point", "Curr_point", "Incomplete_point", "Trophy_silver",
                                                  "Trophy_gold"};
            for (int look = 0; look < 5; ++look)
                if (e.name == kLooks[look]) pointHitRects[look] = PicRect(e);
        } else if (s == "Settings/Map/InfoWindow") {
            MapInfoLayout& i = info;
            if (e.name == "Moving") i.movingX = e.Int("x"), i.movingY1 = e.Int("y_1"), i.movingY2 = e.Int("y_2");
            else if (e.name == "Zones") {
                i.zone = Kivo::Rect(e.Int("x"), e.Int("y"), e.Int("wid"), e.Int("hei"));
                i.zoneDy = e.Int("dy");
            } else if (e.name == "Cafe_index") i.cafeIndex = At(e, "x_c", "y_c");
            else if (e.name == "Cafe_name") i.cafeName = At(e, "x_c", "y_c");
            else if (e.name == "Cafe_score") i.cafeScore = At(e, "x_c", "y_c"), i.cafeScoreText = At(e, "text_x_c", "text_y_c");
            else if (e.name == "Bonus_image") i.bonusImage = At(e, "x_c", "y_c");
            else if (e.name == "Arrow") {
                i.arrowPivot = At(e, "rotate_c_x", "rotate_c_y"), i.arrowRight = At(e, "r_x", "r_y");
                i.arrowLeft = At(e, "l_x", "l_y"), i.arrowBonusRight = At(e, "bonus_r_x", "bonus_r_y");
                i.arrowBonusLeft = At(e, "bonus_l_x", "bonus_l_y");
            } else if (e.name == "MaxLen") i.maxDistance = e.Int("value");
        } else if (s == "Settings/Map/InfoWindow/Point_window") {
            MapInfoLayout& i = info;
            if (e.name == "Trophy") i.trophy = At(e, "x", "y");
            else if (e.name == "Level") i.level = At(e, "c_x", "c_y");
            else if (e.name == "Time") i.timeText = At(e, "text_c_x", "text_c_y"), i.timeValue = At(e, "value_x", "value_y");
            else if (e.name == "Brand") i.brandText = At(e, "text_c_x", "text_c_y"), i.brandValue = At(e, "value_x", "value_y");
            else if (e.name == "SmilesNum") {
                i.smilesText = At(e, "text_c_x", "text_c_y"), i.smilesValue = At(e, "value_x", "value_y");
            } else if (e.name == "BestTime") {
                i.bestText = At(e, "text_c_x", "text_c_y"), i.bestValue = At(e, "value_x", "value_y");
                i.bestName = At(e, "name_x", "name_y"), i.bestNameText = At(e, "text_name_c_x", "text_name_c_y");
            } else if (e.name == "Text_Surv_Relax") i.textSurvRelax = At(e, "text_c_x", "text_c_y");
        } else if (s == "Settings/Map/Bonuses") {
            if (Contains(e.name, "Bonus_")) {
                MapAward a;
                const std::string n = std::to_string(storyAwards.size() + 1);
                a.silhouettePath = "data/images/gui/map/bonuses/bonus_" + n + "_0";
                a.wonPath = "data/images/gui/map/bonuses/bonus_" + n + "_2";
                a.overlayPath = "data/images/gui/map/bonuses/bonus_" + n + "_1";
                a.rank = e.Int("top"), a.x = e.Int("x"), a.y = e.Int("y");
                a.picX = e.Int("pic_x"), a.picY = e.Int("pic_y"), a.picWid = e.Int("pic_wid"), a.picHei = e.Int("pic_hei");
                a.windowDx = e.Int("window_dx"), a.windowDy = e.Int("window_dy"), a.arrowSide = e.Int("arrow_pos");
                a.pyroX = e.Int("pyro_x"), a.pyroY = e.Int("pyro_y");
                a.silhouetteX = e.Int("shadow_x"), a.silhouetteY = e.Int("shadow_y");
                a.silhouettePicX = e.Int("shadow_pic_x"), a.silhouettePicY = e.Int("shadow_pic_y");
                a.silhouettePicWid = e.Int("shadow_pic_wid"), a.silhouettePicHei = e.Int("shadow_pic_hei");
                storyAwards.push_back(a);
            }
        } else if (s == "Settings/Map/NewStage_Pyro") {
            if (e.name == "Big_Pyro") bigPyroOffset = At(e, "dx", "dy");
            else if (Contains(e.name, "Small_Pyro_")) {
                smallPyroOffsets.push_back(At(e, "dx", "dy"));
                smallPyroDelays.push_back(e.Double("dt"));
            }
        }
    }
}

std::vector<MapPoint> MapLayout::SortedStoryPoints() const {
    std::vector<MapPoint> sorted = storyPoints;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MapPoint& a, const MapPoint& b) { return a.levelIndex < b.levelIndex; });
    return sorted;
}

} // namespace GameScreens
