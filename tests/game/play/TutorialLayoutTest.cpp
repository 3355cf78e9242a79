#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/play/TutorialLayout.h"

namespace {

class TutorialLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests run side by side: each its own fixture file.
        path = std::string("tutorial_layout_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
        std::ofstream out(path);
        out << "<Game><Tutorial>\n"
               "<Text rect_x=\"10\" rect_y=\"20\" rect_wid=\"200\" rect_hei=\"60\"/>\n"
               "<Ok but_x=\"90\" but_y=\"100\"/><Arrow rotate_c_x=\"7\" rotate_c_y=\"30\"/>\n"
               "<Skip x=\"5\" y=\"6\" pic_x=\"1\" pic_y=\"2\" pic_wid=\"20\" pic_hei=\"21\" text_x=\"30\" text_y=\"8\"/>\n"
               "<BonusWindow_3 x=\"300\" y=\"200\" arrow_0_x=\"4\" arrow_0_y=\"5\" arrow_x=\"600\" arrow_y=\"500\" ok=\"1\"/>\n"
               "<BonusWindow_60 x=\"60\" y=\"61\" ok=\"1\"/>\n"
               "<Level_1>\n"
               "  <Step_0 x=\"100\" y=\"110\" arrow_0_x=\"1\" arrow_0_y=\"2\" arrow_x=\"400\" arrow_y=\"300\" ok=\"1\"/>\n"
               "  <Step_1 x=\"120\" y=\"130\" mouse_move=\"1\"/>\n"
               "  <Step_2 x=\"abc\" ok=\"2\"/>\n"
               "  <AnimImage x=\"40\" y=\"41\"/><Cover x=\"50\" y=\"51\"/>\n"
               "</Level_1>\n"
               "<Level_2><Step_0 x=\"9\" y=\"9\"/></Level_2>\n"
               "</Tutorial></Game>\n";
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::string path;
};

TEST_F(TutorialLayoutTest, ReadsTheGeneralElementsAndTheStepsOfOneLevel) {
    const TutorialLayout layout = TutorialLayout::Load(path, 1, -1);
    EXPECT_EQ(layout.textX, 10);
    EXPECT_EQ(layout.textHeight, 60);
    EXPECT_EQ(layout.okX, 90);
    EXPECT_EQ(layout.okY, 100);
    EXPECT_EQ(layout.rotateY, 30);
    EXPECT_EQ(layout.skipPicHeight, 21);
    EXPECT_EQ(layout.skipTextX, 30);
    EXPECT_EQ(layout.animY, 41);
    EXPECT_EQ(layout.coverX, 50);
    ASSERT_EQ(layout.steps.size(), 3u);
    EXPECT_EQ(layout.steps[0].x, 100);
    EXPECT_EQ(layout.steps[0].arrowStartY, 2);
    EXPECT_EQ(layout.steps[0].arrowX, 400);
    EXPECT_TRUE(layout.steps[0].ok);
    EXPECT_FALSE(layout.steps[0].mouseMove);
    EXPECT_TRUE(layout.steps[1].mouseMove);
    // A value that is no number reads as 0; only 1 means true.
    EXPECT_EQ(layout.steps[2].x, 0);
    EXPECT_FALSE(layout.steps[2].ok);
}

TEST_F(TutorialLayoutTest, ABonusKeepsOnlyItsOwnRecord) {
    struct Case {
        int bonus;
        size_t steps;
        int x;
    } cases[] = {{3, 1, 300}, {60, 1, 60}, {4, 0, 0}};
    for (const Case& c : cases) {
        const TutorialLayout layout = TutorialLayout::Load(path, -1, c.bonus);
        ASSERT_EQ(layout.steps.size(), c.steps) << c.bonus;
        if (c.steps) {
            EXPECT_EQ(layout.steps[0].x, c.x);
        }
        EXPECT_EQ(layout.okX, 90);
    }
}

TEST_F(TutorialLayoutTest, AMissingFileOrLevelGivesNoSteps) {
    EXPECT_TRUE(TutorialLayout::Load("no_such_tutorial.xml", 1, -1).steps.empty());
    EXPECT_TRUE(TutorialLayout::Load(path, 5, -1).steps.empty());
}

} // namespace
