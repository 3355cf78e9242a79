#include "tools/autoplay/Campaign.h"

#include <gtest/gtest.h>

namespace {

using Campaign::Row;

Row Story(int level, const char* skill, char result, int clock, int gold) {
    Row row;
    row.level = level, row.stage = (level - 1) / 8 + 1, row.skill = skill;
    row.result = result, row.clock = clock, row.expert = gold, row.master = gold * 14 / 10;
    return row;
}

const Campaign::Goal* Find(const std::vector<Campaign::Goal>& goals, const std::string& start) {
    for (const Campaign::Goal& goal : goals)
        if (goal.text.rfind(start, 0) == 0) return &goal;
    return nullptr;
}

TEST(CampaignTest, TheMedianTryIsTheMiddleClockAndAnUnfinishedTryIsTheSlowest) {
    struct Case {
        std::vector<std::pair<char, int>> tries;
        size_t median;
    } cases[] = {
        {{{'G', 9000}}, 0},
        {{{'G', 9000}, {'G', 7000}, {'S', 12000}}, 0},
        {{{'G', 7000}, {'i', 3000}, {'S', 12000}}, 2}, // the unfinished one sorts last
        {{{'G', 7000}, {'G', 8000}}, 1},               // of two, the slower
        {{{'G', 11000}, {'G', 9000}, {'G', 10000}, {'p', 500}, {'G', 8000}}, 2},
    };
    for (const Case& c : cases) {
        std::vector<Row> tries;
        for (auto [result, clock] : c.tries) tries.push_back(Story(3, "expert", result, clock, 10000));
        EXPECT_EQ(Campaign::MedianTry(tries), c.median) << c.tries.size() << " tries";
    }
}

TEST(CampaignTest, TheGoalsNameTheLevelsThatMissThem) {
    // Expert margins (clock / gold): 0.60, 0.74 (a rise of 23 %), 0.95 (28 %: a cliff), then
    // level 9 opens stage 2 at 0.95, no easier than level 8's 0.80.
    std::vector<Row> rows = {Story(1, "expert", 'G', 6000, 10000), Story(2, "expert", 'G', 7380, 10000),
                             Story(3, "expert", 'G', 9500, 10000), Story(8, "expert", 'S', 12000, 15000),
                             Story(9, "expert", 'G', 9500, 10000), Story(1, "idle", 'i', 20000, 10000)};
    const auto goals = Campaign::CheckGoals(rows);
    const auto* gold = Find(goals, "expert wins the gold cup");
    ASSERT_NE(gold, nullptr);
    EXPECT_FALSE(gold->pass);
    EXPECT_EQ(gold->detail, "4/5 8");
    const auto* cliffs = Find(goals, "no level is over 25% harder");
    ASSERT_NE(cliffs, nullptr);
    EXPECT_EQ(cliffs->detail, "3");
    const auto* starts = Find(goals, "each stage starts easier");
    ASSERT_NE(starts, nullptr);
    EXPECT_EQ(starts->detail, "9");
    const auto* idle = Find(goals, "idle completes no level");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->pass);
    EXPECT_EQ(Find(goals, "average completes"), nullptr); // no average rows: left out
}

TEST(CampaignTest, ASurvivalRunGivesARowADayWithItsOwnTarget) {
    const std::string output = "limits expert=36000 master=36000 target=200\n"
                               "result=U clock=18904 cash=21 smiles=72 served=14 brand=0\n"
                               "limits expert=38000 master=38000 target=350\n"
                               "result=U clock=30231 cash=131 smiles=96 served=22 brand=0\n"
                               "limits expert=42000 master=42000 target=490\n"
                               "result=l clock=9000 cash=40 smiles=0 served=5 brand=0\n";
    Row first;
    first.skill = "expert", first.mode = "survival";
    const std::vector<Row> days = Campaign::ParseDays(output, first);
    ASSERT_EQ(days.size(), 3u);
    const struct {
        int level, target, clock;
        char result;
    } want[] = {{1, 200, 18904, 'U'}, {2, 350, 30231, 'U'}, {3, 490, 9000, 'l'}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(days[i].level, want[i].level);
        EXPECT_EQ(days[i].target, want[i].target);
        EXPECT_EQ(days[i].clock, want[i].clock);
        EXPECT_EQ(days[i].result, want[i].result);
        EXPECT_EQ(days[i].mode, "survival");
    }
    const auto goals = Campaign::CheckGoals(days);
    const auto* survival = Find(goals, "survival: expert wins at least three rows");
    ASSERT_NE(survival, nullptr);
    EXPECT_FALSE(survival->pass); // two days won, the third lost
    EXPECT_EQ(survival->detail, "2 rows");
}

} // namespace
