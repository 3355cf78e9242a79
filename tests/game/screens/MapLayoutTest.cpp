#include "game/screens/MapLayout.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using GameScreens::MapLayout;

namespace {

const char* kIngame = R"(<?xml version="1.0"?>
<Settings><Stages><GameComplete level_compl_ind="40"/></Stages></Settings>
)";

// Points out of level order, a name with letters before "Point_", and values after "Room_3".
const char* kSettings = R"(<?xml version="1.0"?>
<Settings>
 <Buttons><Big_1 pic_x="3" pic_y="4" pic_wid="150" pic_hei="40"/></Buttons>
 <Map>
  <Brand_anim_score freeze_time="30" calc_time="20"/>
  <Start x="600" y="540" pic_x="1" pic_y="2" pic_wid="90" pic_hei="30"/>
  <Comps_Story><List x="10" y="20" dy="25"/><CPU_1 Raiting="100"/><CPU_2 Raiting="90"/></Comps_Story>
  <Souvenirs cols="4" rows="2" delay="7"><S_1 img="tower" x="50" y="60"/></Souvenirs>
  <Points>
   <Point_1 x="100" y="200" arrow_c_x="11" arrow_c_y="12" level_index="2" cpu_index="1"/>
   <xPoint_2 x="300" y="400" arrow_c_x="21" arrow_c_y="22" level_index="1" cpu_index="2"/>
  </Points>
  <Point_params><Curr_point pic_x="5" pic_y="6" pic_wid="30" pic_hei="31"/></Point_params>
  <NewStage_Pyro><Big_Pyro dx="8" dy="9"/><Small_Pyro_1 dx="1" dy="2" dt="0.5"/><Small_Pyro_2 dx="3"/></NewStage_Pyro>
  <Tutorial delay_1="70"/>
  <Room_1 x="700" y="100" pic_wid="60"/>
  <Room_3 x="380" y="10"/>
  <Points><Point_3 x="1" y="1" level_index="3"/></Points>
  <MainMenu x="5" y="6"/>
 </Map>
</Settings>
)";

} // namespace

TEST(MapLayout, ReadsTheMapsElementsAndStopsAfterTheLastRoom) {
    Kivo::Test::TempDir dir;
    MapLayout layout;
    layout.Load(dir.Write("ingame.xml", kIngame), dir.Write("settings.xml", kSettings));
    EXPECT_EQ(layout.lastStoryLevel, 40);
    EXPECT_EQ(layout.big1PicRect, Kivo::Rect(3, 4, 150, 40));
    EXPECT_EQ(layout.brandFreezeTicks, 30);
    EXPECT_EQ(layout.brandCalcSteps, 20);
    EXPECT_EQ(layout.startPos.x, 600);
    EXPECT_EQ(layout.startPicRect, Kivo::Rect(1, 2, 90, 30));
    EXPECT_EQ(layout.story.listDy, 25);
    EXPECT_EQ(layout.story.rivalScores, (std::vector<int>{100, 90}));
    EXPECT_EQ(layout.souvenirCols, 4);
    ASSERT_EQ(layout.souvenirNames.size(), 1u);
    EXPECT_EQ(layout.souvenirNames[0], "tower");
    EXPECT_EQ(layout.stagePositions[0].y, 60);
    EXPECT_EQ(layout.pointHitRects[1], Kivo::Rect(5, 6, 30, 31));
    EXPECT_EQ(layout.tutorialDelay, 70);
    EXPECT_EQ(layout.roomButtonPos[0].x, 700);
    EXPECT_EQ(layout.roomPicRects[0].mWidth, 60);
    EXPECT_EQ(layout.roomButtonPos[2].x, 380);
    // "xPoint_2" is a point; the point and the main-menu place after "Room_3" are not read.
    EXPECT_EQ(layout.storyPoints.size(), 2u);
    EXPECT_EQ(layout.mainMenuPos.x, 0);
    // A half-second delay is read as it stands; a missing one is 0 (the effect fires at once).
    EXPECT_EQ(layout.smallPyroDelays, (std::vector<double>{0.5, 0.0}));
}

TEST(MapLayout, SortedStoryPointsKeepTheirOwnArrowCentres) {
    Kivo::Test::TempDir dir;
    MapLayout layout;
    layout.Load(dir.Write("ingame.xml", kIngame), dir.Write("settings.xml", kSettings));
    const auto sorted = layout.SortedStoryPoints();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].x, 300.0f);
    EXPECT_EQ(sorted[0].arrowCX, 21);
    EXPECT_EQ(sorted[0].cpuIndex, 2);
    EXPECT_EQ(sorted[1].arrowCY, 12);
}

TEST(MapLayout, MissingFilesLeaveEverythingZero) {
    MapLayout layout;
    layout.Load("/nonexistent/ingame.xml", "/nonexistent/settings.xml");
    EXPECT_EQ(layout.lastStoryLevel, 0);
    EXPECT_TRUE(layout.storyPoints.empty());
    EXPECT_EQ(layout.startPicRect, Kivo::Rect());
}

TEST(MapLayout, TheShippedLayoutHasAPointInsideTheRoomForEveryStoryLevel) {
    const std::string data = std::string(KIVO_SOURCE_DIR) + "/data/properties/";
    MapLayout layout;
    layout.Load(data + "settings_ingame.xml", data + "settings.xml");
    ASSERT_GT(layout.lastStoryLevel, 0);
    const auto points = layout.SortedStoryPoints();
    ASSERT_EQ(static_cast<int>(points.size()), layout.lastStoryLevel);
    for (int i = 0; i < layout.lastStoryLevel; ++i) {
        EXPECT_EQ(points[i].levelIndex, i + 1);
        EXPECT_TRUE(points[i].x >= 0 && points[i].x < 800 && points[i].y >= 0 && points[i].y < 600) << i;
    }
    EXPECT_EQ(layout.survRelaxPoints.size(), 8u);
    EXPECT_EQ(layout.stagePositions.size(), 8u);
    EXPECT_GT(layout.startPicRect.mWidth, 0);
    EXPECT_GT(layout.roomPicRects[2].mWidth, 0); // the last element the map reads was reached
}
