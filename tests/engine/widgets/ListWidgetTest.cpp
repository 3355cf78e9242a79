#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/engine/widgets/PixelPicture.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

class RecordingListListener : public ListListener {
public:
    std::vector<std::string> calls;
    void ListItemClicked(int id, int index, int clickCount) override {
        calls.push_back("clicked " + std::to_string(id) + " " + std::to_string(index) + " " +
                        std::to_string(clickCount));
    }
    void ListRemovedFromManager(int id) override { calls.push_back("removed " + std::to_string(id)); }
    void ListHiliteChanged(int id, int oldIndex, int newIndex) override {
        calls.push_back("hilite " + std::to_string(id) + " " + std::to_string(oldIndex) + " " +
                        std::to_string(newIndex));
    }
};

class ListWidgetTest : public ::testing::Test {
protected:
    TestUtil::TestApp testApp;
    WidgetManager& manager = *testApp.app.mWidgetManager;
    TestUtil::FakeFont font{8, 10, 5};
    RecordingListListener listener;
    ListWidget list{5, &font, &listener};

    void SetUp() override { list.Resize(0, 0, 100, 48); } // four rows of 10 between 4-pixel margins
    void TearDown() override { manager.RemoveAllWidgets(); }
};

TEST_F(ListWidgetTest, SortedInsertion) {
    EXPECT_EQ(list.AddLine("b", true), 0);
    EXPECT_EQ(list.AddLine("a", true), 0);
    EXPECT_EQ(list.AddLine("c", true), 2);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.AddLine("0", false), 3);
    EXPECT_EQ(list.GetLineIndex("c"), 2);
    EXPECT_EQ(list.GetLineIndex("zz"), -1);
}

TEST_F(ListWidgetTest, ColumnsShareRows) {
    ListWidget second(6, &font, nullptr);
    list.nextColumn = &second;
    second.prevColumn = &list;
    second.AddLine("x", false);
    EXPECT_EQ(list.lines, std::vector<std::string>{"-"});
    EXPECT_EQ(second.lines, std::vector<std::string>{"x"});
    list.AddLine("y", false);
    second.RemoveLine(0);
    EXPECT_EQ(list.lines, std::vector<std::string>{"y"});
    EXPECT_EQ(second.lines, std::vector<std::string>{"-"});
    list.SetSelect(0);
    EXPECT_EQ(second.selectIndex, 0);
    second.RemoveAll();
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(list.selectIndex, -1);
}

TEST_F(ListWidgetTest, IndexesOutOfRangeAreIgnored) {
    list.AddLine("a", false);
    list.SetLine(1, "x");
    list.SetLine(-1, "x");
    list.RemoveLine(5);
    list.RemoveLine(-2);
    list.SetLineColor(3, Color(1, 2, 3));
    EXPECT_EQ(list.lines, std::vector<std::string>{"a"});
    EXPECT_EQ(list.lineColors.size(), 1u);
    EXPECT_EQ(list.GetLine(1), "");
    EXPECT_EQ(list.GetLine(-1), "");
    list.SetLine(0, "b");
    EXPECT_EQ(list.GetLine(0), "b");
}

TEST_F(ListWidgetTest, HiliteFollowsTheMouseAndClicksReportIt) {
    list.AddLine("a", false);
    list.AddLine("b", false);
    manager.AddWidget(&list);
    manager.MouseMove(10, 16); // row 1
    manager.MouseDown(10, 16, 2);
    manager.MouseUp(10, 16, 2);
    manager.MouseMove(10, 30); // below the last line
    manager.MouseDown(10, 30, 1); // an empty area reports nothing
    manager.MouseUp(10, 30, 1);
    manager.MouseDown(10, 5, -1);
    manager.MouseUp(10, 5, -1);
    manager.RemoveWidget(&list);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"hilite 5 -1 1", "clicked 5 1 2", "hilite 5 1 -1",
                                                        "hilite 5 -1 0", "clicked 5 0 1", "hilite 5 0 -1",
                                                        "removed 5"}));
    EXPECT_EQ(list.selectIndex, -1); // the list does not select by itself
}

TEST_F(ListWidgetTest, SortDescendingByPaddedKeys) {
    list.sortKeyWidth = 2;
    list.AddLine("10", false);
    list.AddLine("9", false);
    list.Sort(false);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"10", "9"}));
    list.Sort(true);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"9", "10"}));
}

TEST_F(ListWidgetTest, SortKeysChainColumns) {
    ListWidget second(6, &font, nullptr);
    list.nextColumn = &second;
    second.prevColumn = &list;
    list.AddLine("a", false);
    list.AddLine("a", false);
    second.SetLine(0, "2");
    second.SetLine(1, "1");
    list.SetLineColor(1, Color(9, 9, 9));
    list.Sort(true); // keys "a2" and "a1"
    EXPECT_EQ(second.lines, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(list.lineColors[0], Color(9, 9, 9));
    list.sortNextColumnFirst = true;
    EXPECT_EQ(list.GetSortKey(0), "1a");
}

TEST_F(ListWidgetTest, MeasuresAndPages) {
    list.AddLine("abc", false);
    list.AddLine("abcdef", false);
    EXPECT_EQ(list.GetOptimalWidth(), 46);
    EXPECT_EQ(list.GetOptimalHeight(), 28);
    EXPECT_EQ(list.pageSize, 4.0);
}

TEST_F(ListWidgetTest, TallRowsCentreTheirText) {
    // Font blocks 1 x 2 on a 2-pixel pitch, rows 6 high: the text sits 2 pixels lower in its row.
    TestUtil::FakeFont small(2, 2, 2);
    ListWidget tall(1, &small, nullptr);
    tall.itemHeight = 6;
    tall.drawOutline = false;
    tall.Resize(0, 0, 12, 20);
    tall.AddLine("a", false);
    tall.AddLine("b", false);
    tall.SetSelect(1);
    auto target = TestUtil::MakeFilled(testApp.app, 12, 20, 0xFF000000);
    Graphics g(target.get());
    tall.Draw(&g);
    // 'w' background and selected text, 't' text, 'B' selection bar. Rows start at y 4 and 10.
    std::vector<std::string> expected(20, "wwwwwwwwwwww");
    expected[6] = expected[7] = "wwwwtwwwwwww";
    for (int row = 10; row < 16; ++row) expected[size_t(row)] = "BBBBBBBBBBBB";
    expected[12] = expected[13] = "BBBBwBBBBBBB";
    EXPECT_EQ(TestUtil::Picture(*target, {{0xFFFFFFFF, 'w'}, {0xFF000000, 't'}, {0xFF000080, 'B'}}), expected);
}

} // namespace
} // namespace Kivo
