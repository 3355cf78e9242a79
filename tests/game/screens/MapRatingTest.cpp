#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/foundation/Common.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "game/screens/Map.h"
#include "game/data/PlayerList.h"
#include "game/screens/TMap_tutorial.h"
#include "engine/widgets/ButtonWidget.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"
#include "game/shell/WindowAnimation.h"
#include "tests/game/screens/MenuTestApp.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/game/shell/ShellLog.h"
#include "tests/support/FontTestUtil.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using GameScreens::Map;
using MenuTest::MenuFixture;

// Rivals at 100 and 90 in the story, three survival rivals; no freeze, one
// count-up step unless a test says otherwise; awards of ranks 3 and 0.
std::string Layout(const std::string& extra = "") {
    return "<Map><Brand_anim_score freeze_time=\"0\" calc_time=\"1\"/>"
           "<Comps_Story><List x=\"10\" y=\"100\" dy=\"20\"/><CPU_1 Raiting=\"100\"/><CPU_2 Raiting=\"90\"/></Comps_Story>"
           "<Comps_Survival><List x=\"10\" y=\"100\" dy=\"20\"/><CPU_1 Raiting=\"500\"/><CPU_2 Raiting=\"400\"/>"
           "<CPU_3 Raiting=\"300\"/></Comps_Survival>"
           "<InfoWindow><Zones x=\"0\" y=\"0\" wid=\"100\" hei=\"20\" dy=\"20\"/></InfoWindow>" +
           extra + "<Points><Point_1 x=\"100\" y=\"100\" level_index=\"1\" cpu_index=\"1\"/></Points>"
           "<Points_Surv_Relax><Point_1 x=\"100\" y=\"300\"/></Points_Surv_Relax><Room_3/></Map>";
}

struct RatingFixture {
    explicit RatingFixture(const std::string& layout = Layout()) : f(layout), listener("owner", log) {
        f.root.Write("data/properties/settings_ingame.xml",
                     "<Settings><Stages><GameComplete level_compl_ind=\"10\"/></Stages></Settings>");
        params = std::make_unique<TXML_params>();
        params->StageRanges.Append({1, 10});
        params->GameComplete.level_compl_ind = 10;
        f.stage().selectedLevel = -10;
        f.stage().gameManager = &manager;
    }
    ~RatingFixture() {
        MenuFixture::stage().RemoveAllActors();
        f.app.ProcessDeferredDeletes();
        MenuFixture::stage().gameManager = nullptr;
    }
    // A saved player with the given integers, listed in "Users".
    void AddPlayer(const std::string& name, const std::vector<std::pair<std::string, int>>& values) {
        GamePlay::Profile other(f.profile().GetProfileFolder(), nullptr, std::string());
        other.CreateUser(name);
        for (const auto& [id, value] : values) other.SetInteger(id, value);
        other.SaveUser();
        GamePlay::PlayerList(f.profile()).Add(name);
    }
    Map* Open(int mode, int level) {
        Levels_Manager& levels = Levels_Manager::GetInstance();
        levels.SetMode(mode);
        levels.currentLevel = level;
        f.stage().Push("MainMenu", &mainMenu, &listener, true, 0);
        map = new Map();
        f.stage().Push("Map", map, &listener, true, 0);
        return map;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& row : map->ratingRows) names.push_back(row.name + ":" + std::to_string(row.score));
        return names;
    }

    MenuFixture f;
    GameManager manager{'x'};
    std::unique_ptr<TXML_params> params;
    ShellTest::CallLog log;
    ShellTest::LoggingListener listener;
    Kivo::Widget mainMenu;
    Map* map = nullptr;
};

// The story player "Ann" back from a level: 120 brand in all, 40 of them just earned.
void BackFromLevel(RatingFixture& r, int total, int served) {
    r.f.profile().CreateUser("Ann");
    r.f.profile().SetInteger("Level", 2); // snapshots of level 1 end in "_01"
    r.f.profile().SetPendingValue("Brand", total);
    r.f.profile().SetPendingValue("ServedBran", served);
    Levels_Manager::GetInstance().returnedFromLevel = 1;
}

TEST(MapRatingTest, ThePlayerClimbsPastEveryRowItReachesAndWinsTheTopOnce) {
    RatingFixture r;
    BackFromLevel(r, 120, 40);
    Map* map = r.Open(Levels_Manager::kStory, 2);
    // Named rows: the string table of the fixture has no rival names.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{":100", ":90", "Ann:80"}));
    r.f.Run(3);
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"Ann:120", ":100", ":90"}));
    EXPECT_EQ(map->reachedRank, 1);
    EXPECT_FALSE(map->brandCountActive);
    EXPECT_EQ(r.f.profile().GetInteger("Bonus_TOP1_01_01", -1), 1);
    r.f.profile().SetInteger("Bonus_TOP1_01_01", 7); // a second write would put 1 back
    r.f.Run(3);
    EXPECT_EQ(r.f.profile().GetInteger("Bonus_TOP1_01_01", -1), 7);
}

TEST(MapRatingTest, AnEqualScorePassesTheRowAbove) {
    RatingFixture r;
    BackFromLevel(r, 90, 10);
    Map* map = r.Open(Levels_Manager::kStory, 2);
    r.f.Run(2);
    EXPECT_EQ(r.Names(), (std::vector<std::string>{":100", "Ann:90", ":90"}));
    EXPECT_EQ(map->reachedRank, 2);
}

TEST(MapRatingTest, TheCountUpStepsByItsShareAndStartHurriesIt) {
    struct Case {
        int calc, steps;
    };
    // calc_time 0 counts as one step.
    for (const Case c : {Case{20, 20}, Case{0, 1}}) {
        RatingFixture r;
        BackFromLevel(r, 1010, 10);
        Map* map = r.Open(Levels_Manager::kStory, 2);
        map->brandCalcSteps = c.calc;
        map->brandStart = 1000, map->brandShownF = 1000;
        int n = 0;
        while (map->brandCountActive && n < 100) map->UpdateBrandCount(), ++n;
        EXPECT_EQ(n, c.steps) << c.calc;
        EXPECT_EQ(map->brandShown, 1010);
    }
    RatingFixture r;
    BackFromLevel(r, 5000, 4000);
    Map* map = r.Open(Levels_Manager::kStory, 2);
    map->brandCalcSteps = 1000, map->brandFreezeTicks = 1000;
    // The closed map is deleted later in the update that closes it: read the count as it closes.
    int shown = -1;
    r.listener.onClosed = [&](const std::string& name, int) {
        if (name == "Map") shown = map->brandShown;
    };
    map->ButtonDepress(Map::StartButton);
    r.f.Run(21);
    EXPECT_TRUE(std::find(r.log.begin(), r.log.end(), "owner:Closed Map 2") != r.log.end());
    EXPECT_EQ(shown, 5000);
}

TEST(MapRatingTest, OpenedFromTheMenuOrAfterAReplayTheCountStartsWhereItShould) {
    RatingFixture fresh;
    BackFromLevel(fresh, 120, 40);
    Levels_Manager::GetInstance().returnedFromLevel = 0;
    EXPECT_EQ(fresh.Open(Levels_Manager::kStory, 2)->brandShown, 120);
    RatingFixture replay;
    BackFromLevel(replay, 120, 40);
    replay.f.profile().SetInteger("LastTotalBran", 30);
    replay.f.stage().selectedLevel = 1; // played level 1 again while level 2 is current
    Map* map = replay.Open(Levels_Manager::kStory, 2);
    EXPECT_EQ(map->brandShown, 30);
    EXPECT_EQ(replay.f.stage().selectedLevel, -10);
}

TEST(MapRatingTest, SurvivalListsEveryPlayerAndALaterPlayerTakesATie) {
    RatingFixture r;
    r.AddPlayer("Bo", {{"SMoney", 450}, {"ServedBran_01", 500}});
    r.AddPlayer("Cy", {{"SMoney", 200}, {"ServedBran_01", 500}});
    r.AddPlayer("Dee", {{"SMoney", 10}}); // listed but its file is damaged below
    {
        std::ofstream damaged(r.f.profile().GetProfilePath("Dee"));
        damaged << "not xml";
    }
    r.f.profile().LoadUser("Cy");
    r.f.profile().SetInteger("SReachedMoney", 100);
    Map* map = r.Open(Levels_Manager::kSurvival, 2);
    EXPECT_EQ(map->playerNames, (std::vector<std::string>{"Bo", "Cy", "Dee"}));
    EXPECT_EQ(map->playerSurvivalMoney, (std::vector<int>{450, 200, 0}));
    EXPECT_EQ(map->bestPlayerIndex[0], 1);
    EXPECT_EQ(map->points[0].bestName, "Cy");
    // Rivals in slots 0-2, the players added at slots 4, 6 and 8, then ordered by score.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{":500", "Bo:450", ":400", ":300", "Cy:100", "Dee:0"}));
    EXPECT_EQ(map->ratingRows[4].y, 100 + 20 * 6);
    EXPECT_EQ(map->brandTotal, 200);
}

TEST(MapRatingTest, RowsSlideToTheirSlotsEasingOverTheLast25Pixels) {
    RatingFixture r;
    Map* map = r.Open(Levels_Manager::kStory, 2);
    GameScreens::RatingEntry& row = map->ratingRows[2];
    row.y = 140 + 100; // its slot is 140
    map->SlideRatingRows(1.0f);
    EXPECT_FLOAT_EQ(row.y, 238.0f);
    EXPECT_TRUE(map->rowsMoving);
    row.y = 150;
    map->SlideRatingRows(1.0f);
    EXPECT_FLOAT_EQ(row.y, 150 - (10 / (25 / 1.98f) + 0.02f));
    row.y = 140.01f;
    map->SlideRatingRows(1.0f);
    EXPECT_EQ(row.y, 140.0f);
    EXPECT_EQ(std::count(r.f.log.begin(), r.f.log.end(), std::string("sound ") + SoundId::GetName(SoundId::Map_Line_up)), 1);
}

// The player's highlight stands beside the rank column where the layout puts it (13 px to its left
// when the layout says nothing), so that it can frame a two-digit rank with room.
TEST(MapRatingTest, ThePlayersHighlightStandsWhereTheLayoutPutsIt) {
    struct Case {
        const char* num;
        int left;
    };
    const Case cases[] = {
        {"<Num x=\"50\"/>", 37},
        {"<Num x=\"50\" select_dx=\"-20\"/>", 30},
    };
    for (const Case& c : cases) {
        RatingFixture r(Layout(std::string("<Comps_Story>") + c.num + "</Comps_Story>"));
        std::filesystem::create_directories("data/images/gui/map");
        Kivo::TestUtil::WritePng("data/images/gui/map/select.png", 10, 4, std::vector<uint32_t>(40, 0xFFFF0000));
        Map* map = r.Open(Levels_Manager::kStory, 2);
        // The player's row is the third (y 140): the highlight's top is 16 px above it.
        auto screen = Kivo::TestUtil::MakeFilled(r.f.app, 200, 200, 0xFF000000);
        Kivo::Graphics g(screen.get());
        map->Draw(&g);
        const uint32_t* bits = screen->GetBits();
        EXPECT_EQ(Kivo::TestUtil::Hex{bits[125 * 200 + c.left]}, Kivo::TestUtil::Hex{0xFFFF0000}) << c.num;
        EXPECT_EQ(Kivo::TestUtil::Hex{bits[125 * 200 + c.left - 1]}, Kivo::TestUtil::Hex{0xFF000000}) << c.num;
        EXPECT_EQ(Kivo::TestUtil::Hex{bits[125 * 200 + c.left + 9]}, Kivo::TestUtil::Hex{0xFFFF0000}) << c.num;
    }
}

// On the player's highlight the star still shows, and a name too wide for its field stops 6 px
// short of the star: star at 100 - 60 = 40, name from 14, so 20 px of room: "M" and the dots.
TEST(MapRatingTest, ThePlayersRowShowsItsStarAndKeepsItsNameClearOfIt) {
    RatingFixture r(Layout("<Comps_Story><Num x=\"20\"/><List x=\"14\" y=\"100\" dy=\"20\"/><Score x=\"100\"/></Comps_Story>"));
    r.f.profile().CreateUser("Maxim");
    std::filesystem::create_directories("data/images/gui/map");
    Kivo::TestUtil::WritePng("data/images/gui/map/select.png", 100, 20, std::vector<uint32_t>(2000, 0xFFFF0000));
    Kivo::TestUtil::WritePng("data/images/gui/map/star_map.png", 4, 6, std::vector<uint32_t>(24, 0xFF0000FF));
    Kivo::TestUtil::FakeFont font; // 8 px high blocks above the baseline, 5 a character
    Res::FONT_ARIAL_11 = &font;
    Map* map = r.Open(Levels_Manager::kStory, 2);
    auto screen = Kivo::TestUtil::MakeFilled(r.f.app, 200, 200, 0xFF000000);
    Kivo::Graphics g(screen.get());
    map->Draw(&g);
    Res::FONT_ARIAL_11 = nullptr;
    const auto at = [&](int x, int y) { return Kivo::TestUtil::Hex{screen->GetBits()[y * 200 + x]}; };
    // The third row, baseline 140: the highlight from 124, the star from 119 to 125.
    EXPECT_EQ(at(41, 124), Kivo::TestUtil::Hex{0xFF0000FF});
    EXPECT_NE(at(14, 139), Kivo::TestUtil::Hex{0xFFFF0000}); // the name's first letter
    EXPECT_NE(at(29, 139), Kivo::TestUtil::Hex{0xFFFF0000}); // its last dot ends at 33
    for (int x = 34; x < 40; ++x) EXPECT_EQ(at(x, 139), Kivo::TestUtil::Hex{0xFFFF0000}) << x;
}

// Story rivals 100, 90 and 80 (four rows, three zones) and two awards.
std::string AwardLayout(int firstRank, int secondRank) {
    return "<Map><Brand_anim_score freeze_time=\"0\" calc_time=\"1\"/>"
           "<Comps_Story><List x=\"10\" y=\"100\" dy=\"20\"/><CPU_1 Raiting=\"100\"/><CPU_2 Raiting=\"90\"/>"
           "<CPU_3 Raiting=\"80\"/></Comps_Story>"
           "<Comps_Survival><List x=\"10\" y=\"100\" dy=\"20\"/><CPU_1 Raiting=\"500\"/></Comps_Survival>"
           "<Comps_Relax><List x=\"10\" y=\"100\" dy=\"20\"/><CPU_1 Raiting=\"500\"/></Comps_Relax>"
           "<InfoWindow><Zones x=\"0\" y=\"0\" wid=\"100\" hei=\"20\" dy=\"20\"/></InfoWindow>"
           "<Bonuses><Bonus_1 top=\"" + std::to_string(firstRank) + "\"/><Bonus_2 top=\"" + std::to_string(secondRank) +
           "\"/></Bonuses><Points><Point_1 x=\"100\" y=\"100\" level_index=\"1\"/></Points><Room_3/></Map>";
}

// Under the rows the panel says what their scores count and the player's own figure: the story's
// star (red here) or survival's coin (blue here), 4 px, then the mode's words and the figure as the
// player's row shows it, centred together on the legend's point, their baseline on its y.
TEST(MapRatingTest, TheLegendUnderTheRowsNamesWhatTheScoresCountAndThePlayersFigure) {
    struct Case {
        int mode;
        int updates; // the player's count runs this long before the map is drawn
        int width;   // the picture's 4, the gap's 4 and 5 a character
        uint32_t shade; // the picture's colour as the map draws it, tinted by its white
    } cases[] = {
        {Levels_Manager::kStory, 0, 4 + 4 + 5 * 9, 0xFFFE0000u},          // "Brand: 80", before the count
        {Levels_Manager::kStory, 3, 4 + 4 + 5 * 10, 0xFFFE0000u},         // "Brand: 120", counted up
        {Levels_Manager::kSurvival, 0, 4 + 4 + 5 * 15, 0xFF0000FEu},      // "Money earned: 0"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.updates);
        std::string layout = Layout();
        layout.insert(layout.find("<Comps_Story>"), "<List legend_c_x=\"300\" legend_y=\"560\"/>");
        RatingFixture r(layout);
        if (c.mode == Levels_Manager::kStory) BackFromLevel(r, 120, 40);
        std::filesystem::create_directories("data/images/gui/map");
        Kivo::TestUtil::WritePng("data/images/gui/map/star_map.png", 4, 6, std::vector<uint32_t>(24, 0xFFFF0000));
        Kivo::TestUtil::WritePng("data/images/gui/map/coin_map.png", 4, 6, std::vector<uint32_t>(24, 0xFF0000FF));
        r.f.app.SetString("IDS_MAP_RATING_STARS", "Brand");
        r.f.app.SetString("IDS_MAP_RATING_STARS_MONEY", "Money earned");
        Kivo::TestUtil::FakeFont font; // 8 px high blocks above the baseline, 5 a character
        Res::FONT_ARIAL_11 = &font;
        Map* map = r.Open(c.mode, 2);
        r.f.Run(c.updates);
        Kivo::MemoryImage picture;
        picture.Create(800, 600);
        Kivo::Graphics g(&picture);
        map->Draw(&g);
        Res::FONT_ARIAL_11 = nullptr;
        const auto at = [&](int x, int y) { return picture.GetBits()[y * 800 + x]; };
        // The picture's colour, as the map draws its pictures (tinted by its white, one step short of full).
        const auto icon = [&](int x, int y) { return ((at(x, y) ^ c.shade) & 0xFFF8F8F8u) == 0; };
        const int left = 300 - c.width / 2;
        EXPECT_TRUE(icon(left, 560 - 21));                  // the picture's corner, 21 above the baseline
        EXPECT_TRUE(icon(left + 3, 560 - 16));              // and its far one
        EXPECT_EQ(at(left + 4, 560 - 21) >> 24, 0u);       // nothing right of it at its top
        EXPECT_EQ(at(left + 8, 560 - 1), 0xFFFFFFFFu);     // the first letter's block on the baseline
        EXPECT_EQ(at(left + c.width - 2, 560 - 8), 0xFFFFFFFFu); // the last letter's, at the block's top
        EXPECT_EQ(at(left + c.width, 560 - 1) >> 24, 0u);  // and nothing past it
    }
}

TEST(MapRatingTest, ANameTooWideForItsRowIsCutBeforeThreeDots) {
    Kivo::TestUtil::FakeFont font; // 5 pixels a character, "..." 15
    struct Case {
        const char* name;
        int room;
        const char* shown;
    };
    const Case cases[] = {
        {"Maximilian", 50, "Maximilian"},
        {"Maximilian", 49, "Maximi..."},     // six characters and the dots: 45
        {"Ann Lee Smith", 37, "Ann..."},     // the space before the dots goes too
        {"Maximilian", 10, "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(Map::FitName(font, c.name, c.room), c.shown) << c.name << " " << c.room;
}

TEST(MapAwardsTest, AnAwardIsWonWhenThePlayerReachesItsRank) {
    struct Case {
        int total, firstRank, secondRank;
        bool firstWon, secondWon, ahead;
    };
    const Case cases[] = {
        {85, 3, 0, true, false, true},   // third row reached; rank 0 is never won by the rating
        {75, 3, 0, false, false, false}, // still fourth
        {0, 4, 3, true, false, false},   // rank 4 = the row count: won before any climb, which no look-ahead sees
    };
    for (const Case& c : cases) {
        RatingFixture r(AwardLayout(c.firstRank, c.secondRank));
        BackFromLevel(r, c.total, c.total);
        Map* map = r.Open(Levels_Manager::kStory, 2);
        EXPECT_EQ(map->uiLocked, c.ahead) << c.total;
        r.f.Run(3);
        EXPECT_EQ(map->storyAwards[0].owned, c.firstWon) << c.total;
        EXPECT_EQ(map->storyAwards[1].owned, c.secondWon) << c.total;
        EXPECT_EQ(r.f.profile().GetInteger("Bonus_01_01", -1), c.firstWon ? 1 : -1) << c.total;
    }
}

TEST(MapAwardsTest, AModeCupClearsThatCupOnlyFromEveryOtherPlayer) {
    for (int mode : {Levels_Manager::kSurvival, Levels_Manager::kRelax}) {
        RatingFixture r(AwardLayout(0, 0));
        const std::vector<std::pair<std::string, int>> cups = {
            {"Bonus_Survival_01_03", 1}, {"Bonus_Relax_01_03", 1}, {"Bonus_05_03", 1}};
        r.AddPlayer("Bo", cups);
        r.AddPlayer("Cy", {{"SMoney", 600}, {"RMoney", 600}, {"Level", 2}});
        r.f.profile().LoadUser("Cy");
        Map* map = r.Open(mode, 2);
        EXPECT_TRUE(map->uiLocked);
        r.f.Run(3);
        EXPECT_TRUE(map->ModeAwards()[0].owned);
        GamePlay::Profile bo(r.f.profile().GetProfileFolder(), nullptr, std::string());
        ASSERT_TRUE(bo.LoadUser("Bo"));
        const bool survival = mode == Levels_Manager::kSurvival;
        EXPECT_EQ(bo.GetInteger("Bonus_Survival_01_03", -1), survival ? -1 : 1) << mode;
        EXPECT_EQ(bo.GetInteger("Bonus_Relax_01_03", -1), survival ? 1 : -1) << mode;
        EXPECT_EQ(bo.GetInteger("Bonus_05_03", -1), 1) << mode;
        GamePlay::Profile cy(r.f.profile().GetProfileFolder(), nullptr, std::string());
        ASSERT_TRUE(cy.LoadUser("Cy"));
        EXPECT_EQ(cy.GetInteger(survival ? "Bonus_Survival_01_01" : "Bonus_Relax_01_01", -1), 1) << mode;
    }
}

TEST(MapAwardsTest, TheAwardPageWaitsForTheCountUpAndHidesANewAwardUntilItsPhase) {
    RatingFixture r(AwardLayout(3, 0));
    BackFromLevel(r, 85, 85);
    Map* map = r.Open(Levels_Manager::kStory, 2);
    map->brandFreezeTicks = 5;
    map->ButtonDepress(Map::AwardButton);
    EXPECT_TRUE(map->awardPageDeferred);
    EXPECT_EQ(map->awardPageState, -1);
    r.f.Run(8);
    EXPECT_TRUE(map->brandCountActive); // hurried to 20 steps, not yet done
    EXPECT_EQ(map->awardPageState, -1);
    r.f.Run(20);
    EXPECT_FALSE(map->brandCountActive);
    EXPECT_TRUE(map->storyAwards[0].justWon);
    int frames = 0;
    while (map->celebratePhase < 10 && frames < 3000) r.f.Run(1), ++frames;
    EXPECT_EQ(map->celebratePhase, 10);
    EXPECT_EQ(map->room, 2);
    EXPECT_FALSE(map->uiLocked);
    EXPECT_EQ(map->offsetY, map->awardPageHeight);
}

// The celebration's wreath stays lit on the award page; an award's window opened by the pointer
// shows whole, the wreath beneath it as its halo, centred on it and glowing out past its edges.
TEST(MapAwardsTest, TheAwardWindowStandsOverTheWreath) {
    std::string layout = AwardLayout(3, 0);
    layout.insert(layout.find("<Bonus_1 ") + 9, "x=\"140\" y=\"300\" pic_wid=\"5\" pic_hei=\"5\" window_dy=\"-29\" ");
    RatingFixture r(layout);
    std::filesystem::create_directories("data/images/gui/map");
    // A red wreath of 30 x 10 (its own place 144, 311); a green window of 20 x 20 that opens 34 px
    // below its place, at (140, 305): the wreath centred on it spans 135-164 x 310-319.
    Kivo::TestUtil::WritePng("data/images/gui/map/wreath.png", 30, 10, std::vector<uint32_t>(300, 0xFFFF0000));
    Kivo::TestUtil::WritePng("data/images/gui/map/info_award.png", 20, 20, std::vector<uint32_t>(400, 0xFF00FF00));
    BackFromLevel(r, 85, 85);
    Map* map = r.Open(Levels_Manager::kStory, 2);
    map->ButtonDepress(Map::AwardButton);
    r.f.Run(3000, [&] { return map->celebratePhase == 10; });
    ASSERT_EQ(map->celebratePhase, 10);
    // Lit, as it still is when the frames come slower than the celebration's steps.
    map->wreathAlpha = 255;
    map->MouseMove(141, 301);
    r.f.Run(400, [&] { return map->infoAnimating && map->infoAnim->GetAlpha() == 255 && !map->infoAnim->HasKeysLeft(); });
    ASSERT_EQ(map->infoAnim->GetAlpha(), 255);
    auto screen = Kivo::TestUtil::MakeFilled(r.f.app, 800, 600, 0xFF000000);
    Kivo::Graphics g(screen.get());
    map->Draw(&g);
    map->DrawOverlay(&g);
    const int windowY = map->infoAnim->baseY + int(map->infoAnim->Value(WindowAnimation::OffsetY));
    ASSERT_EQ(map->infoAnim->baseX, 140);
    ASSERT_LE(windowY, 311);
    // The window's green (its colourised draw may round 255 to 254), no wreath red in it.
    const uint32_t over = screen->GetBits()[312 * 800 + 146];
    EXPECT_EQ(over >> 16 & 0xFF, 0u) << Kivo::TestUtil::Hex{over};
    EXPECT_GE(over >> 8 & 0xFF, 0xFEu) << Kivo::TestUtil::Hex{over};
    // Where the window leaves it free, on both sides, the wreath shows; past its ends it does not.
    EXPECT_EQ(Kivo::TestUtil::Hex{screen->GetBits()[312 * 800 + 137]}, Kivo::TestUtil::Hex{0xFFFF0000});
    EXPECT_EQ(Kivo::TestUtil::Hex{screen->GetBits()[312 * 800 + 162]}, Kivo::TestUtil::Hex{0xFFFF0000});
    EXPECT_NE(Kivo::TestUtil::Hex{screen->GetBits()[312 * 800 + 166]}, Kivo::TestUtil::Hex{0xFFFF0000});
}

// Two steps with OK and a last one waiting for a point; the current point is
// hit in the 20 x 20 square from (100, 100).
std::string TutorialLayout() {
    return Layout("<Tutorial delay_1=\"5\"><Step_1 x=\"300\" y=\"300\" ok=\"1\"/>"
                  "<Step_2 x=\"300\" y=\"300\" ok=\"1\"/><Step_3 x=\"300\" y=\"300\"/></Tutorial>"
                  "<Point_params><Curr_point pic_wid=\"20\" pic_hei=\"20\"/></Point_params>"
                  "<MainMenu x=\"20\" y=\"536\"/>");
}

GameScreens::TMap_tutorial* Tutorial(RatingFixture& r) { return dynamic_cast<GameScreens::TMap_tutorial*>(r.f.Top()); }

TEST(MapTutorialTest, AFinishedTutorialNeverShows) {
    RatingFixture r(TutorialLayout());
    r.f.profile().SetInteger("MAP_Tutor_enabled", 1);
    r.Open(Levels_Manager::kStory, 1);
    r.f.Run(20);
    EXPECT_EQ(r.f.Screens(), "MainMenu Map");
}

TEST(MapTutorialTest, OkStepsFollowAfterTheDelayAndAPointClickEndsItAndStarts) {
    RatingFixture r(TutorialLayout());
    r.f.profile().CreateUser("Ann");
    Map* map = r.Open(Levels_Manager::kStory, 1);
    r.f.Run(5);
    EXPECT_EQ(r.f.Screens(), "MainMenu Map");
    r.f.Run(2);
    ASSERT_EQ(r.f.Screens(), "MainMenu Map Tutorial");
    EXPECT_EQ(Tutorial(r)->step, 0);
    Tutorial(r)->MouseDown(105, 105, 1); // a step with OK takes no point clicks
    Tutorial(r)->ButtonDepress(TMyDialog::YesButton);
    r.f.Run(100, [&] { return r.f.Screens() == "MainMenu Map"; });
    EXPECT_EQ(map->tutorialStep, 1);
    r.f.Run(100, [&] { return r.f.Screens() == "MainMenu Map Tutorial"; });
    EXPECT_EQ(Tutorial(r)->step, 1);
    Tutorial(r)->ButtonDepress(TMyDialog::YesButton);
    r.f.Run(100, [&] { return r.f.Screens() == "MainMenu Map"; });
    r.f.Run(100, [&] { return r.f.Screens() == "MainMenu Map Tutorial"; });
    ASSERT_EQ(Tutorial(r)->step, 2);
    Tutorial(r)->MouseDown(300, 200, 1); // beside every point
    Tutorial(r)->KeyDown(27);
    r.f.Run(60);
    EXPECT_EQ(r.f.Screens(), "MainMenu Map Tutorial");
    Tutorial(r)->MouseDown(105, 105, 1);
    EXPECT_TRUE(map->levelPointHit);
    EXPECT_FALSE(Tutorial(r)->waitForPoint);
    r.f.Run(200, [&] { return std::find(r.log.begin(), r.log.end(), "owner:Closed Map 2") != r.log.end(); });
    EXPECT_EQ(r.f.stage().selectedLevel, 1);
    GamePlay::Profile saved(r.f.profile().GetProfileFolder(), nullptr, std::string());
    ASSERT_TRUE(saved.LoadUser("Ann"));
    EXPECT_EQ(saved.GetInteger("MAP_Tutor_enabled", 0), 1);
}

TEST(MapTutorialTest, TheMainMenuButtonWorksThroughTheWindow) {
    RatingFixture r(TutorialLayout());
    Map* map = r.Open(Levels_Manager::kStory, 1);
    r.f.Run(7);
    ASSERT_EQ(r.f.Screens(), "MainMenu Map Tutorial");
    map->mainMenuButton->Resize(20, 536, 100, 40);
    const Kivo::ButtonWidget& b = *map->mainMenuButton;
    Tutorial(r)->MouseDown(b.x + 2, b.y + 2, 1);
    r.f.Run(100, [&] { return r.f.Screens() == "MainMenu"; });
    EXPECT_EQ(r.f.Screens(), "MainMenu");
    EXPECT_EQ(r.f.profile().GetInteger("MAP_Tutor_enabled", 0), 0);
}

// A step may name a lower window picture: the window is that picture, and its text stays
// centred in the room the tallest gives it, less the drop (147 - 60 = 87 on the 115 px window).
TEST(MapTutorialTest, AStepOfALowerWindowKeepsItsTextInIt) {
    std::string layout = TutorialLayout();
    layout.insert(layout.find("<Step_3 ") + 8, "hei=\"115\" ");
    layout.insert(layout.find("</Tutorial>"), "<Text rect_x=\"36\" rect_y=\"14\" rect_wid=\"228\" rect_hei=\"84\" rect_hei_alone=\"147\"/>");
    RatingFixture r(layout);
    std::filesystem::create_directories("data/images/gui/map");
    Kivo::TestUtil::WritePng("data/images/gui/map/tut_window.png", 300, 175, std::vector<uint32_t>(300 * 175, 0xFF404040));
    Kivo::TestUtil::WritePng("data/images/gui/map/tut_window_115.png", 300, 115, std::vector<uint32_t>(300 * 115, 0xFF404040));
    r.f.app.SetString("IDS_MAP_TUTOR_STEP_3", "Go");
    r.f.profile().CreateUser("Ann");
    r.Open(Levels_Manager::kStory, 1);
    for (int step = 0; step < 2; ++step) { // the two OK steps, pressed
        r.f.Run(100, [&] { return r.f.Screens() == "MainMenu Map Tutorial"; });
        Tutorial(r)->ButtonDepress(TMyDialog::YesButton);
        r.f.Run(100, [&] { return r.f.Screens() == "MainMenu Map"; });
    }
    r.f.Run(100, [&] { return r.f.Screens() == "MainMenu Map Tutorial"; });
    GameScreens::TMap_tutorial* window = Tutorial(r);
    ASSERT_EQ(window->step, 2);
    ASSERT_NE(window->windowImage.GetImage(), nullptr);
    EXPECT_EQ(window->windowImage.GetImage()->GetHeight(), 115);
    r.f.Run(400, [&] { return window->animation && !window->animation->HasKeysLeft(); });
    Kivo::TestUtil::FakeFont font; // 8 px blocks above the baseline, 10 a line, 5 a character
    Res::FONT_ARIAL_11 = &font;
    Kivo::MemoryImage screen;
    screen.Create(800, 600);
    {
        Kivo::Graphics g(&screen);
        window->Draw(&g);
    }
    Res::FONT_ARIAL_11 = nullptr;
    // The window rests 34 px below its place; "Go" is centred on 300 + 36 + 114, its line's top
    // 14 + (87 - 10) / 2 = 52 below the window's top: rows 386 on.
    std::vector<int> lit;
    for (int y = 300; y < 500; ++y)
        if (screen.GetBits()[y * 800 + 446] == 0xFFFFFFFFu) lit.push_back(y);
    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit.front(), 386);
    EXPECT_LT(lit.back(), 300 + 34 + 115);
}

TEST(MapStageTest, ASmallFireworkOfHalfASecondFiresOnTheFiftiethTickAndAStageWithoutPictureHasNone) {
    for (const bool picture : {true, false}) {
        RatingFixture r(Layout(std::string(picture ? "<Souvenirs><S_1 img=\"a\" x=\"10\" y=\"10\"/></Souvenirs>" : "") +
                               "<NewStage_Pyro><Small_Pyro_1 dx=\"1\" dy=\"1\" dt=\"0.5\"/></NewStage_Pyro>"));
        Map* map = r.Open(Levels_Manager::kStory, 1);
        for (int tick = 1; tick < 50; ++tick) map->UpdateNewStageFireworks();
        EXPECT_EQ(map->pyroDelays[0], 0.5);
        map->UpdateNewStageFireworks();
        EXPECT_EQ(map->pyroDelays[0], picture ? -1 : 0.5) << picture;
    }
}

TEST(MapPointResultsTest, CupsFollowTheStoredTimeAndAnUnplayedLevelShowsTheRivalsScore) {
    struct Case {
        int time, cup;
    };
    // Level 1: expert time 90 s, master time 120 s, 8 brand a smile, 9 base brand, 11 smiles at most.
    const std::string row = "<Row><Cell><Data>1</Data></Cell><Cell><Data>0</Data></Cell><Cell><Data>0</Data></Cell>"
                            "<Cell><Data>90</Data></Cell><Cell><Data>120</Data></Cell><Cell><Data>0</Data></Cell>"
                            "<Cell><Data>0</Data></Cell><Cell><Data>8</Data></Cell><Cell><Data>9</Data></Cell>"
                            "<Cell><Data>0</Data></Cell><Cell><Data>11</Data></Cell></Row>";
    for (const Case c : {Case{9100, 2}, Case{9101, 1}, Case{12101, 0}, Case{-1, 0}}) {
        RatingFixture r;
        r.f.root.Write("data/properties/levels.xml",
                       "<Workbook><ss:Worksheet><Table><Row><Cell><Data>L</Data></Cell></Row>" + row +
                           "</Table></ss:Worksheet></Workbook>");
        if (c.time != -1) r.f.profile().SetInteger("Time_01", c.time);
        Map* map = r.Open(Levels_Manager::kStory, 2);
        EXPECT_EQ(map->points[0].cupKind, c.cup) << c.time;
        EXPECT_EQ(map->points[0].maxSmiles, 11);
        EXPECT_EQ(map->points[0].bestScore, 11 / 2 * 8 + 9); // nobody has played it
    }
}

TEST(MapRatingTest, SixPlayersOnEveryStoryPointRankTheBestOfThem) {
    std::string points, rows;
    for (int level = 1; level <= 64; ++level) {
        points += "<Point_" + std::to_string(level) + " x=\"10\" y=\"10\" level_index=\"" + std::to_string(level) + "\"/>";
        rows += "<Row><Cell><Data>" + std::to_string(level) + "</Data></Cell>";
        for (int cell = 2; cell <= 23; ++cell) rows += "<Cell><Data>" + std::to_string(cell) + "</Data></Cell>";
        rows += "</Row>";
    }
    RatingFixture r("<Map><Points>" + points + "</Points><Room_3/></Map>");
    r.f.root.Write("data/properties/levels.xml", "<Workbook><ss:Worksheet><Table><Row><Cell><Data>L</Data></Cell></Row>" +
                                                     rows + "</Table></ss:Worksheet></Workbook>");
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        std::vector<std::pair<std::string, int>> served;
        for (int level = 1; level <= 64; ++level) served.push_back({Kivo::FormatToString("ServedBran_%02d", level), level});
        r.AddPlayer(name, served);
    }
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    Levels_Manager::GetInstance().currentLevel = 64;
    std::unique_ptr<Map> map(new Map());
    EXPECT_EQ(map->points[63].bestName, "F");
}

} // namespace

namespace {

// A "Level" edited to the int's top once sized the rating's lists by billions.
TEST(MapRatingTest, AHandEditedLevelIsBoundedByTheMap) {
    RatingFixture r("<Map><Points><Point_1 x=\"10\" y=\"10\" level_index=\"1\"/></Points><Room_3/></Map>");
    r.AddPlayer("A", {{"ServedBran_01", 5}});
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    Levels_Manager::GetInstance().currentLevel = 2147483647;
    std::unique_ptr<Map> map(new Map());
    EXPECT_EQ(map->points[0].bestName, "A");
}

} // namespace
