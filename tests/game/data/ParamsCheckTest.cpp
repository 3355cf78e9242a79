#include "game/data/ParamsCheck.h"

#include "tests/game/data/ParamFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const std::string kFullGame = std::string(KIVO_SOURCE_DIR) + "/tests/game/data/fixtures/full/";

void LoadFull(TXML_params& params) {
    params.dataRoot = kFullGame;
    ASSERT_TRUE(params.LoadInGameSettings());
}

TEST(ParamsCheckTest, FullSettingsPass) {
    TXML_params params;
    LoadFull(params);
    EXPECT_EQ(CheckParams(params), std::vector<std::string>{});
}

TEST(ParamsCheckTest, EachBrokenValueIsNamed) {
    struct Case {
        std::function<void(TXML_params&)> breakIt;
        std::string problem;
    };
    const Case cases[] = {
        {[](TXML_params& p) { p.Stove_Zone.Append({}); },
         "Settings/InGame/Stoves: 2 stoves, 3 needed"},
        {[](TXML_params& p) { p.Twink.dtime = 0; }, "Settings/InGame/Provisions: Twink dtime is 0, at least 1 needed"},
        {[](TXML_params& p) { p.Settings.Clients.rand = 0; }, "Settings: Clients rand is 0, -1, -10 or 1 to 10 needed"},
        {[](TXML_params& p) { p.Clients.Num = 11; }, "Settings/InGame/Clients: Num is 11, 1 to 10 needed"},
        {[](TXML_params& p) {
             PasserKind kind;
             kind.rows = 1;
             p.Passers.Append(kind);
         },
         "Settings/InGame/Passers: kind 11 cols is 0, at least 1 needed"},
        {[](TXML_params& p) { p.FoodCost_meat_cost.Append(5); },
         "Settings/InGame/Foods: 4 FoodCost_ elements, exactly 3 needed"},
        {[](TXML_params& p) { p.Personnel.Cursor.Append({}); },
         "Settings/InGame/Personnel: Personnel.Cursor has 4 entries, 3 looks needed"},
        {[](TXML_params& p) { p.Personnel.InOut_stove.out_2.Append({2, 0}); },
         "Settings/InGame/Personnel: Personnel.InOut_stove.out_2[3] columns is 0, at least 1 needed"},
        {[](TXML_params& p) {
             ParamList<std::string> stages = p.Stages.At(0);
             stages.Set(4, "");
             p.Stages.Set(0, stages);
         },
         "Settings/Clients/Type_: type 1 stage 5 is \"\", one character needed"},
        {[](TXML_params& p) { p.Music.row = 0; }, "Settings/InGame/Bonus: Music row is 0, at least 1 needed"},
        {[](TXML_params& p) { p.SimpleFoodMaker_buttons_pos.Append(ParamList<IntPair>()); },
         "Settings/InGame/SimpleFoodMakers: button group 6 has 0 buttons, 3 needed"},
        // Counter 1 stands a blonde waiter at (2 + 13, 3 + 14); client place 1 one pixel lower.
        {[](TXML_params& p) {
             DevicePlacement place = p.Client_Articles.Client_Article.At(0);
             place.personal_Blonde_y = -51;
             p.Client_Articles.Client_Article.Set(0, place);
         },
         "Settings/InGame/Articles: counter 1 stands the Blonde waiter at (15, 17), client place 1 at (15, 18)"},
        // Slot 1 at (337, 338) past the item point (588, 589), shifted (14, -7), its box's centre
        // (2000 + 14, 14): (2953, 934), right of the 2380 x 2390 machine.
        {[](TXML_params& p) { p.Food_1_.Set(0, Kivo::Rect(2000, 0, 28, 28)); },
         "Settings/InGame/SimpleFoodMakers: side dish 1 of kind 1 waits at (2953, 934), off its 2380x2390 machine"},
    };
    for (const Case& c : cases) {
        TXML_params params;
        LoadFull(params);
        c.breakIt(params);
        EXPECT_EQ(CheckParams(params), std::vector<std::string>{c.problem});
    }
}

TEST(ParamsCheckTest, TypeLackingAnElementIsReported) {
    std::string text = Kivo::Test::ReadWholeFile(kFullGame + TXML_params::kSettingsPath);
    const size_t move = text.find("<Move ");
    ASSERT_NE(move, std::string::npos);
    text.erase(move, text.find('\n', move) - move);
    ParamFixture f;
    f.folder.Write(TXML_params::kSettingsPath, text);
    ASSERT_TRUE(f.params.LoadInGameSettings());
    EXPECT_EQ(CheckParams(f.params),
              std::vector<std::string>{"Settings/Clients/Type_: Move.Speed has 9 entries, 10 types"});
}

TEST(ParamsCheckTest, CelGridsAndHeartIntervalsOfZero) {
    TXML_params params;
    LoadFull(params);
    ParamList<int> deltas;
    for (int i = 0; i < 4; ++i) deltas.Append(i == 2 ? 0 : 5);
    params.Heart.Delta.Append(deltas);
    params.walk_S.row.Append(0);
    const std::vector<std::string> problems = CheckParams(params);
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "Settings/Clients/Type_: Heart.Delta[10][2] is 0, at least 1 needed"),
              problems.end());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Settings/Clients/Type_: walk_S.row[10] is 0, at least 1 needed"),
              problems.end());
}

} // namespace
