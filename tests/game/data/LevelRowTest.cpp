#include "tests/game/data/ParamFixture.h"

#include <gtest/gtest.h>

namespace {

using Row = std::vector<std::string>;

// A full row of 23 cells for a level; cells 4 and 5 in seconds.
Row FullRow(int level, const std::string& expert, const std::string& stoves = "101010") {
    return {std::to_string(level), "2", "3", expert, "60", "40", "50", "60", "70", "80", "11", "MW", stoves, "202020",
            "303030", "1111111111", "500", "20", "30", "4", "F1", "F2", "7", "ignored"};
}

const Row kHeader = {"Level", "A", "B", "Expert", "Master"};

TEST(LevelRowTest, SelectedRowFillsEveryField) {
    ParamFixture f;
    f.WriteLevels({kHeader, FullRow(1, "10"), FullRow(2, "95"), FullRow(3, "30")});
    ASSERT_TRUE(f.params.LoadLevelRow(2));
    const LevelRow& r = f.params.levelRow;
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.startValueA, 2);
    EXPECT_EQ(r.startValueB, 3);
    EXPECT_EQ(r.expertTime, 9500);
    EXPECT_EQ(r.masterTime, 6000);
    EXPECT_EQ(r.expertBonus, 40);
    EXPECT_EQ(r.masterBonus, 50);
    EXPECT_EQ(r.brandPerSmile, 60);
    EXPECT_EQ(r.baseBrand, 70);
    EXPECT_EQ(r.startCash, 80);
    EXPECT_EQ(r.valueC, 11);
    EXPECT_EQ(r.staffCode, "MW");
    EXPECT_EQ(r.deviceCells.At(3), "1111111111");
    EXPECT_EQ(r.moneyTarget, 500);
    EXPECT_EQ(r.smilesTarget, 20);
    EXPECT_EQ(r.clientsTarget, 30);
    EXPECT_EQ(r.staffTarget, 4);
    EXPECT_EQ(r.cookFoods, (std::map<std::string, int>{{"F1", 0}}));
    EXPECT_EQ(r.sellFoods, (std::map<std::string, int>{{"F2", 0}}));
    EXPECT_EQ(r.deviceToBuy, 7);
    EXPECT_EQ(r.devicesA.At(0), 111);
    EXPECT_EQ(r.devicesA.At(2), 333);
    EXPECT_EQ(r.devicesB.At(3), 11111);
}

TEST(LevelRowTest, ReadingStopsAtTheFirstCellOfTheNextRow) {
    ParamFixture f;
    // Were reading to go on, level 3's cells would land in level 2's fields.
    f.folder.Write(TXML_params::kLevelsPath,
                   "<Workbook><ss:Worksheet><Table>"
                   "<Row><Cell><Data>Level</Data></Cell></Row>"
                   "<Row><Cell><Data>1</Data></Cell></Row>"
                   "<Row><Cell><Data>2</Data></Cell><Cell><Data>5</Data></Cell></Row>"
                   "<Row><Cell><Data>3</Data></Cell><Cell><Data>6</Data></Cell></Row>"
                   "</Table></ss:Worksheet></Workbook>");
    EXPECT_TRUE(f.params.LoadLevelRow(2));
    EXPECT_EQ(f.params.levelRow.startValueA, 5);
}

TEST(LevelRowTest, HeaderRowIsNeverALevel) {
    ParamFixture f;
    f.WriteLevels({FullRow(1, "10"), FullRow(2, "20")});
    EXPECT_FALSE(f.params.LoadLevelRow(1));
    EXPECT_TRUE(f.params.LoadLevelRow(2));
}

TEST(LevelRowTest, MissingLevelKeepsThePreviousTimes) {
    ParamFixture f;
    f.WriteLevels({kHeader, FullRow(1, "10"), FullRow(2, "95")});
    ASSERT_TRUE(f.params.LoadLevelRow(2));
    EXPECT_FALSE(f.params.LoadLevelRow(9));
    EXPECT_EQ(f.params.levelRow.level, -1);
    EXPECT_EQ(f.params.levelRow.expertTime, 9500);
    EXPECT_EQ(f.params.levelRow.devicesA.At(0), 111); // still level 2's
    EXPECT_EQ(f.params.levelRow.deviceCells.At(0), "");
    EXPECT_TRUE(f.params.levelRow.cookFoods.empty());
}

TEST(LevelRowTest, ShortRowKeepsThePreviousRowsLaterCells) {
    ParamFixture f;
    f.WriteLevels({kHeader, FullRow(1, "10"), {"2", "9", "9", "20"}});
    ASSERT_TRUE(f.params.LoadLevelRow(1));
    ASSERT_TRUE(f.params.LoadLevelRow(2));
    EXPECT_EQ(f.params.levelRow.expertTime, 2000);
    EXPECT_EQ(f.params.levelRow.masterTime, 6000);
    EXPECT_EQ(f.params.levelRow.deviceToBuy, 7);
}

TEST(LevelRowTest, MissingFileAnswersFalse) {
    ParamFixture f;
    EXPECT_FALSE(f.params.LoadLevelRow(1));
    EXPECT_FALSE(f.params.LevelFileFound());
    EXPECT_EQ(f.params.levelRow.level, -1);
    EXPECT_EQ(f.params.levelRow.deviceCells.Size(), 4);
}

TEST(LevelRowTest, DeviceCellsDecodeByColumn) {
    struct Case {
        int column; // 13 to 16
        std::string text;
        int a;
        int b;
    };
    const Case cases[] = {
        {13, "101010", 111, 0},
        {13, "313131", 333, 111},
        {13, "102030", 123, 0},
        {16, "1121314151", 12345, 11111},
        {16, "1234567", 13570, 24600},     // seven characters: the missing ones are 0
        {16, "123456789", 13579, 24680},   // nine characters
        {14, "", 0, 0},
        {13, "2010301234567", 213, 0},     // start-food groups after the devices are not devices
        {15, "12", 100, 200},
    };
    for (const Case& c : cases) {
        TXML_params params;
        params.levelRow.deviceCells.Clear();
        for (int i = 0; i < 4; ++i) params.levelRow.deviceCells.Append(i == c.column - 13 ? c.text : "");
        params.DecodeTaskCells();
        EXPECT_EQ(params.levelRow.devicesA.At(c.column - 13), c.a) << c.text;
        EXPECT_EQ(params.levelRow.devicesB.At(c.column - 13), c.b) << c.text;
    }
}

} // namespace
