#include "game/screens/Map.h"

#include <gtest/gtest.h>

#include "engine/widgets/ButtonWidget.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "engine/graphics/Graphics.h"
#include "game/shell/Res.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/game/screens/MenuTestApp.h"
#include "tests/support/ImageTestUtil.h"
#include "tests/game/shell/ShellLog.h"

namespace {

using GameScreens::Map;
using MenuTest::MenuFixture;

// Ten story levels in two stages of five; point i at (100 + 50 i, 100), four
// stage points; the current look's hit rectangle is the 20 x 20 at the centre
// (the point pictures are missing, so they measure 0 x 0).
std::string Layout() {
    std::string points;
    for (int i = 0; i < 10; ++i)
        points += "<Point_" + std::to_string(i + 1) + " x=\"" + std::to_string(100 + 50 * i) +
                  "\" y=\"100\" level_index=\"" + std::to_string(i + 1) + "\"/>";
    return "<Map><Start x=\"600\" y=\"540\"/><Points>" + points +
           "</Points><Points_Surv_Relax><Point_1 x=\"100\" y=\"300\"/><Point_2 x=\"200\" y=\"300\"/>"
           "<Point_3 x=\"300\" y=\"300\"/><Point_4 x=\"400\" y=\"300\"/></Points_Surv_Relax>"
           "<Point_params><Complete_point pic_wid=\"20\" pic_hei=\"20\"/><Curr_point pic_wid=\"20\" pic_hei=\"20\"/>"
           "</Point_params><Room_3/></Map>";
}

struct MapFixture {
    MapFixture() : listener("owner", log) {
        f.root.Write("data/properties/settings_ingame.xml",
                     "<Settings><Stages><GameComplete level_compl_ind=\"10\"/></Stages></Settings>");
        params = std::make_unique<TXML_params>();
        params->StageRanges.Append({1, 5});
        params->StageRanges.Append({6, 10});
        params->GameComplete.level_compl_ind = 10;
        f.stage().selectedLevel = -10;
        f.stage().gameManager = &manager;
        f.profile().SetUserName("Ann");
    }
    ~MapFixture() {
        MenuFixture::stage().RemoveAllActors();
        f.app.ProcessDeferredDeletes();
        MenuFixture::stage().gameManager = nullptr;
    }
    // Opens the map above a main menu stand-in, in the given mode, with the player's reached level.
    Map* Open(int mode, int reached) {
        Levels_Manager& levels = Levels_Manager::GetInstance();
        levels.SetMode(mode);
        levels.currentLevel = reached;
        f.profile().SetInteger("Level", reached);
        f.stage().Push("MainMenu", &mainMenu, &listener, true, 0);
        map = new Map();
        f.stage().Push("Map", map, &listener, true, 0);
        return map;
    }
    std::vector<int> Looks() const {
        std::vector<int> looks;
        for (int i = 0; i < static_cast<int>(map->points.size()); ++i) looks.push_back(map->LookOf(i));
        return looks;
    }
    bool Closed(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    MenuFixture f{Layout()};
    GameManager manager{'x'};
    std::unique_ptr<TXML_params> params;
    ShellTest::CallLog log;
    ShellTest::LoggingListener listener;
    Kivo::Widget mainMenu; // stands in for the screen the map returns to
    Map* map = nullptr;
};

TEST(MapTest, PointLooksFollowTheModeAndTheReachedLevel) {
    constexpr int L = Map::Locked, C = Map::Current, D = Map::Complete, S = Map::SilverCup, G = Map::GoldCup;
    struct Case {
        int mode, reached;
        bool complete;
        std::vector<int> looks;
    };
    // Survival and relax mark the stage Start plays as current: with none chosen, the last selectable.
    const Case cases[] = {
        {Levels_Manager::kStory, 1, false, {C, L, L, L, L, L, L, L, L, L}},
        {Levels_Manager::kStory, 4, false, {S, D, G, C, L, L, L, L, L, L}},
        {Levels_Manager::kStory, 10, true, {S, D, G, D, D, D, D, D, D, G}},
        {Levels_Manager::kSurvival, 6, false, {D, C, L, L}}, // the story is in stage 2
        {Levels_Manager::kRelax, 1, false, {D, D, D, C}},
    };
    for (const Case& c : cases) {
        MapFixture m;
        Map* map = m.Open(c.mode, c.reached);
        map->storyComplete = c.complete;
        if (c.mode == Levels_Manager::kStory) map->points[0].cupKind = 1, map->points[2].cupKind = 2, map->points[9].cupKind = 2;
        EXPECT_EQ(m.Looks(), c.looks) << "mode " << c.mode << " level " << c.reached;
    }
}

TEST(MapTest, TheStoryDrawsTheReachedStagesPointsOnly) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 2);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(map->IsPointDrawn(i), i < 5) << i;
}

TEST(MapTest, ClickingTheCurrentPointStartsIt) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 3);
    m.f.Run(2);
    map->MouseMove(205, 105); // point 2, the current one, spans 200..219
    map->MouseDown(205, 105, 1);
    m.f.Run(2);
    EXPECT_TRUE(m.Closed("owner:Closed Map 2"));
    EXPECT_EQ(m.f.stage().selectedLevel, 3);
    EXPECT_EQ(m.f.Screens(), "MainMenu");
}

TEST(MapTest, AClickBesideThePointsOrOnALockedOneStartsNothing) {
    MapFixture beside;
    Map* other = beside.Open(Levels_Manager::kStory, 3);
    other->MouseMove(225, 105);
    other->MouseMove(255, 105); // a locked point is not selectable
    other->MouseDown(255, 105, 1);
    beside.f.Run(3);
    EXPECT_EQ(beside.f.Screens(), "MainMenu Map");
}

TEST(MapTest, StartIsCappedAtTheLastStoryLevelAndHandsOverItsBestResult) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 12);
    map->points[9].bestScore = 740, map->points[9].bestName = "Bo";
    map->ButtonDepress(Map::StartButton);
    m.f.Run(2);
    EXPECT_TRUE(m.Closed("owner:Closed Map 2"));
    EXPECT_EQ(m.f.stage().selectedLevel, 10);
    EXPECT_EQ(m.manager.bestResultScore, 740);
    EXPECT_EQ(m.manager.bestResultName, "Bo");
}

TEST(MapTest, SurvivalStartWithoutAPointHandsOverNoBestResult) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kSurvival, 9); // four stage points: point 8 does not exist
    m.f.stage().selectedLevel = 2;
    map->ButtonDepress(Map::StartButton);
    m.f.Run(2);
    EXPECT_EQ(m.f.stage().selectedLevel, 2);
    EXPECT_EQ(m.manager.bestResultScore, -1);
    EXPECT_EQ(m.manager.bestResultName, "");
}

TEST(MapTest, WithNoStageChosenStartPlaysTheCurrentPoint) {
    // Reached level 9 lies in stage 2: survival offers stages 1 and 2, relax all four.
    const struct {
        int mode, stage;
    } cases[] = {{Levels_Manager::kSurvival, 2}, {Levels_Manager::kRelax, 4}};
    for (const auto& c : cases) {
        MapFixture m;
        Map* map = m.Open(c.mode, 9);
        map->ButtonDepress(Map::StartButton);
        m.f.Run(2);
        EXPECT_TRUE(m.Closed("owner:Closed Map 2")) << c.mode;
        EXPECT_EQ(m.f.stage().selectedLevel, c.stage) << c.mode;
    }
}

TEST(MapTest, EscapeLeavesForTheMainMenuAndEnterDoesNothing) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 1);
    map->KeyDown(13);
    m.f.Run(3);
    EXPECT_EQ(m.f.Screens(), "MainMenu Map");
    map->KeyDown(27);
    m.f.Run(80);
    EXPECT_EQ(m.f.Screens(), "MainMenu");
    EXPECT_TRUE(m.Closed("owner:Closed Map 0"));
    EXPECT_EQ(std::count(m.f.log.begin(), m.f.log.end(), "fade out"), 1);
}

TEST(MapTest, PageOffsets) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 1);
    map->pageWidth = 800, map->scrollX = 800;
    EXPECT_EQ(map->PointPageOffsetX(40), 800);
    map->notStory = true;
    EXPECT_EQ(map->PointPageOffsetX(2), 0);
}

TEST(MapTest, FromTheFifthStageTheMapOpensOnItsSecondRoom) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 1);
    EXPECT_EQ(map->room, 0);
    MapFixture later;
    // Stage 2 of two is not yet the fifth: a nine-stage table puts level 9 there.
    later.params->StageRanges = ParamList<IntPair>("StageRanges");
    for (int s = 0; s < 8; ++s) later.params->StageRanges.Append({s + 1, s + 1});
    Map* second = later.Open(Levels_Manager::kStory, 5);
    EXPECT_EQ(second->room, 1);
    EXPECT_EQ(second->scrollX, 0.0f);
}

} // namespace

namespace {

TEST(MapTest, TheRoomButtonScrollsToTheOtherRoomAndMovesWithIt) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 1);
    map->layout.roomButtonPos[1] = {8, 276};
    map->layout.roomPicRects[1] = Kivo::Rect(0, 0, 48, 48);
    map->ButtonDepress(Map::RoomButton);
    EXPECT_TRUE(map->scrolling);
    EXPECT_EQ(map->room, 1);
    EXPECT_FALSE(map->roomButton->visible);
    int frames = 0;
    while (map->scrolling && frames < 1000) map->UpdateF(1.0f), ++frames;
    EXPECT_EQ(frames, 134); // 800 px at 6 px a frame
    EXPECT_EQ(map->scrollX, 0.0f);
    EXPECT_TRUE(map->roomButton->visible);
    EXPECT_EQ(map->roomButton->x, 8);
    EXPECT_EQ(map->roomButton->width, 48);
}

// The room button carries its name where the layout puts it, in the buttons' label font; a click on
// the button scrolls, the name goes while the rooms move and the other room's button brings its own.
TEST(MapTest, TheRoomButtonsNameStandsBesideItAndFollowsTheRoom) {
    Kivo::TestUtil::FakeFont font; // blocks 4 px wide on a 5 px pitch, 8 px above the baseline
    Kivo::Font* const before = Res::FONT_ARIAL_GOLD_NUMS_SMALL;
    Res::FONT_ARIAL_GOLD_NUMS_SMALL = &font;
    MapFixture m;
    m.f.app.SetString("IDS_MAP_BTTN_Room_1", "Go");
    m.f.app.SetString("IDS_MAP_BTTN_Room_2", "Back");
    Map* map = m.Open(Levels_Manager::kStory, 1);
    // Room 0's name ends 4 px left of its button at (300, 200), on the baseline 30 px below its top;
    // room 1's starts 52 px right of its button at (8, 200).
    map->layout.roomButtonPos[0] = {300, 200}, map->layout.roomButtonPos[1] = {8, 200};
    map->layout.roomPicRects[0] = map->layout.roomPicRects[1] = Kivo::Rect(0, 0, 48, 48);
    map->layout.roomLabelOffset[0] = {-4, 30}, map->layout.roomLabelJustify[0] = 1;
    map->layout.roomLabelOffset[1] = {52, 30}, map->layout.roomLabelJustify[1] = -1;
    m.f.Run(2);
    auto ink = [&](int x, int y) {
        auto screen = Kivo::TestUtil::MakeFilled(m.f.app, 400, 300, 0xFF000000);
        Kivo::Graphics g(screen.get());
        map->Draw(&g);
        return screen->GetBits()[y * 400 + x] == 0xFFFFFFFFu;
    };
    // "Go" spans 286-295: its blocks at 286-289 and 291-294, from y 222 to 229.
    EXPECT_TRUE(ink(286, 225));
    EXPECT_TRUE(ink(294, 225));
    EXPECT_FALSE(ink(285, 225));
    EXPECT_FALSE(ink(295, 225));
    m.f.app.mWidgetManager->MouseMove(320, 220);
    m.f.app.mWidgetManager->MouseDown(320, 220, 1);
    m.f.app.mWidgetManager->MouseUp(320, 220, 1);
    EXPECT_TRUE(map->scrolling);
    EXPECT_FALSE(ink(286, 225));
    m.f.Run(300, [&] { return !map->scrolling; });
    m.f.Run(1);
    EXPECT_EQ(map->room, 1);
    // "Back" starts at 60: blocks at 60-63 ... 75-78.
    EXPECT_TRUE(ink(60, 225));
    EXPECT_TRUE(ink(78, 225));
    EXPECT_FALSE(ink(59, 225));
    EXPECT_FALSE(ink(286, 225));
    Res::FONT_ARIAL_GOLD_NUMS_SMALL = before;
}

} // namespace

namespace {

TEST(MapTest, OfTwoOverlappingPointsTheLaterIsHovered) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 3);
    map->points[1].x = map->points[0].x + 10;
    map->MouseMove(map->points[0].x + 15, 105);
    EXPECT_TRUE(map->pointHovered);
    EXPECT_EQ(map->hoveredLevel, 2);
    map->MouseMove(map->points[0].x + 5, 105);
    EXPECT_EQ(map->hoveredLevel, 1);
}

} // namespace

namespace {

TEST(MapTest, AConfirmedQuestionStartsTheLevelAndOtherClosesDoNothing) {
    MapFixture m;
    Map* map = m.Open(Levels_Manager::kStory, 1);
    for (const auto& [name, code] : std::vector<std::pair<std::string, int>>{{"Sure", -1}, {"Sure", -2}, {"Award", 12}}) {
        map->OnActorClosed(name, code);
        m.f.Run(2);
        EXPECT_EQ(m.f.Screens(), "MainMenu Map") << name << " " << code;
    }
    map->OnActorClosed("Sure", 12);
    m.f.Run(2);
    EXPECT_TRUE(m.Closed("owner:Closed Map 2"));
}

} // namespace
