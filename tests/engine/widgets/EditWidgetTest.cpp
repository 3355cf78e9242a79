#include <gtest/gtest.h>

#include <sstream>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/engine/widgets/PixelPicture.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

class ScriptedEditListener : public EditListener {
public:
    size_t maxTextLength = 1000; // longer results are refused
    std::vector<std::string> entered;
    void EditTextEntered(int, const std::string& text) override { entered.push_back(text); }
    bool AllowText(int, const std::string& text) override { return text.size() <= maxTextLength; }
};

class EditWidgetTest : public ::testing::Test {
protected:
    TestUtil::TestApp testApp;
    WidgetManager& manager = *testApp.app.mWidgetManager;
    ScriptedEditListener listener;
    TestUtil::FakeFont font; // 5 pixels a character
    EditWidget edit{1, &listener};

    void SetUp() override {
        edit.SetFont(&font);
        edit.Resize(0, 0, 200, 14);
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
    }
    void TearDown() override { manager.RemoveAllWidgets(); }

    // A press and release at x on the field's middle line.
    void Press(int x, int clickCount = 1) {
        manager.MouseDown(x, 5, clickCount);
        manager.MouseUp(x, 5, clickCount);
    }

    // Words of a script: "text" types its characters; "^C" "^V" "^X" "^Z" send the control
    // characters; "Left" "Right" "Home" "End" "Back" "Del" "Enter" press those keys;
    // "Shift+" "Ctrl+" hold a modifier and "Shift-" "Ctrl-" release it.
    void Run(const std::string& script) {
        static const std::map<std::string, int> keys{{"Left", 37}, {"Right", 39}, {"Home", 36}, {"End", 35},
                                                     {"Back", 8},  {"Del", 46},   {"Enter", 13}};
        static const std::map<std::string, char> controls{{"^C", 3}, {"^V", 22}, {"^X", 24}, {"^Z", 26}};
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            if (word == "Shift+" || word == "Ctrl+") {
                manager.KeyDown(word == "Shift+" ? 16 : 17);
            } else if (word == "Shift-" || word == "Ctrl-") {
                manager.KeyUp(word == "Shift-" ? 16 : 17);
            } else if (keys.count(word)) {
                manager.KeyDown(keys.at(word));
                manager.KeyUp(keys.at(word));
            } else if (controls.count(word)) {
                manager.KeyChar(controls.at(word));
            } else {
                for (char c : word) manager.KeyChar(c == '_' ? ' ' : c);
            }
        }
    }
};

TEST_F(EditWidgetTest, KeySequences) {
    struct Case {
        const char* what;
        const char* start; // text before the script, cursor at its end
        const char* script;
        const char* text;
        int cursor;
        int hilite;
        const char* clipboard;
    };
    const Case cases[] = {
        {"typing", "", "abc", "abc", 3, -1, ""},
        {"undo groups a run of typing, redo by undo", "", "abc ^Z", "", 0, -1, ""},
        {"undo twice redoes", "", "abc ^Z ^Z", "abc", 3, -1, ""},
        {"typing replaces a selection", "abcd", "Home Right Shift+ Right Right Shift- x", "axd", 2, -1, ""},
        {"copy of a selection", "abcdef", "Home Right Right Shift+ Right Right Shift- ^C", "abcdef", 4, 2, "cd"},
        {"cut", "abcdef", "Home Right Right Shift+ Right Right Shift- ^X", "abef", 2, -1, "cd"},
        {"cut then undo", "abcdef", "Home Right Right Shift+ Right Right Shift- ^X ^Z", "abcdef", 4, 2, "cd"},
        {"backspace run is one undo step", "abcd", "Back Back ^Z", "abcd", 4, -1, ""},
        {"delete at the cursor", "abcd", "Home Del Del", "cd", 0, -1, ""},
        {"delete at the end does nothing", "ab", "Del", "ab", 2, -1, ""},
        {"backspace at the start does nothing", "ab", "Home Back", "ab", 0, -1, ""},
        {"left collapses a selection to its start", "abcd", "Shift+ Left Left Shift- Left", "abcd", 2, -1, ""},
        {"right collapses a selection to its end", "abcd", "Home Shift+ Right Right Shift- Right", "abcd", 2, -1,
         ""},
        {"ctrl+left jumps over a word", "ab cd", "Ctrl+ Left Ctrl-", "ab cd", 3, -1, ""},
        {"ctrl+left twice", "ab cd", "Ctrl+ Left Left Ctrl-", "ab cd", 0, -1, ""},
        {"ctrl+right to the next word", "ab cd", "Home Ctrl+ Right Ctrl-", "ab cd", 3, -1, ""},
        {"end and home", "abc", "Home x End y", "xabcy", 5, -1, ""},
        {"control characters are not typed", "", "a \x01 b", "ab", 2, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testApp.app.CopyToClipboard("");
        edit.SetText(c.start);
        edit.hilitePos = -1;
        edit.undoText.clear();
        edit.undoCursor = edit.undoHilite = 0;
        edit.lastModifyIndex = 0;
        Run(c.script);
        EXPECT_EQ(edit.text, c.text);
        EXPECT_EQ(edit.cursorPos, c.cursor);
        EXPECT_EQ(edit.hilitePos, c.hilite);
        EXPECT_EQ(testApp.app.GetClipboardText(), c.clipboard);
    }
}

TEST_F(EditWidgetTest, PasteTakesTheFirstLineAndReplacesTheSelection) {
    testApp.app.CopyToClipboard("xy\nzz");
    edit.SetText("abc"); // everything selected
    Run("^V");
    EXPECT_EQ(edit.text, "xy");
    EXPECT_EQ(edit.cursorPos, 2);
    Run("Home ^V");
    EXPECT_EQ(edit.text, "xyxy");
    EXPECT_EQ(edit.cursorPos, 2);
}

TEST_F(EditWidgetTest, LimitsTruncate) {
    edit.maxChars = 12;
    Run("abcdefghijklm");
    EXPECT_EQ(edit.text, "abcdefghijkl");
    EXPECT_EQ(edit.cursorPos, 12);
    edit.maxChars = -1;
    edit.SetText("");
    edit.maxPixels = 20; // four characters
    Run("abcdef");
    EXPECT_EQ(edit.text, "abcd");
    TestUtil::FakeFont wide(8, 10, 10);
    edit.AddWidthCheckFont(&wide, 30); // three wide characters
    Run("Back x y");
    EXPECT_EQ(edit.text, "abc");
}

TEST_F(EditWidgetTest, PasswordMaskIsShownAndCopied) {
    edit.passwordChar = '*';
    Run("abc");
    EXPECT_EQ(edit.GetDisplayString(), "***");
    Run("Shift+ Home Shift- ^C");
    EXPECT_EQ(testApp.app.GetClipboardText(), "***");
}

TEST_F(EditWidgetTest, RefusedTextChangesNothing) {
    listener.maxTextLength = 0;
    Run("abc Back");
    EXPECT_EQ(edit.text, "");
    EXPECT_EQ(edit.cursorPos, 0);
}

TEST_F(EditWidgetTest, RefusedPasteRestoresTheScrollPosition) {
    edit.Resize(0, 0, 40, 14); // 32 pixels of text: six characters
    listener.maxTextLength = 3;
    testApp.app.CopyToClipboard(std::string(20, 'p'));
    Run("ab ^V");
    EXPECT_EQ(edit.text, "ab");
    EXPECT_EQ(edit.leftPos, 0);
    auto target = TestUtil::MakeFilled(testApp.app, 40, 14, 0xFF000000);
    Graphics g(target.get());
    edit.Draw(&g); // reads the text from leftPos on
    // The picture is that of a field that only ever held "ab", its cursor after the b.
    EditWidget plain{2, &listener};
    plain.SetFont(&font);
    plain.Resize(0, 0, 40, 14);
    plain.SetText("ab");
    plain.cursorPos = edit.cursorPos;
    plain.hilitePos = -1; // no selection left either
    plain.hasFocus = edit.hasFocus;
    plain.showingCursor = edit.showingCursor;
    auto expected = TestUtil::MakeFilled(testApp.app, 40, 14, 0xFF000000);
    Graphics pg(expected.get());
    plain.Draw(&pg);
    EXPECT_EQ(edit.hilitePos, -1);
    EXPECT_EQ(TestUtil::Pixels(*target), TestUtil::Pixels(*expected));
    EXPECT_NE(TestUtil::Pixels(*target), std::vector<uint32_t>(40 * 14, 0xFF000000u)); // something was drawn
}

TEST_F(EditWidgetTest, ScrollsByOneWhileTypingAndBackByTen) {
    struct Case {
        int fieldWidth;
        int typed;
        int leftAfterTyping; // the last (fieldWidth - 8) / 5 characters show
        int leftAfterStepping;
    };
    const Case cases[] = {
        {80, 30, 16, 6},
        // Ten characters back leave the cursor out of a six-character view: the view stops at the cursor.
        {40, 20, 14, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldWidth);
        edit.SetText("");
        edit.Resize(0, 0, c.fieldWidth, 14);
        Run(std::string(size_t(c.typed), 'a'));
        EXPECT_EQ(edit.leftPos, c.leftAfterTyping);
        while (edit.cursorPos > edit.leftPos) Run("Left");
        EXPECT_EQ(edit.leftPos, c.leftAfterTyping);
        Run("Left");
        EXPECT_EQ(edit.cursorPos, c.leftAfterTyping - 1);
        EXPECT_EQ(edit.leftPos, c.leftAfterStepping);
    }
}

TEST_F(EditWidgetTest, LongPasteScrollsInOneJumpAndKeepsToTheLimits) {
    testApp.app.CopyToClipboard(std::string(100, 'a'));
    edit.Resize(0, 0, 40, 14); // 32 pixels inside: six characters
    Run("^V");
    // The paste scrolls by tens: from 90 ten characters (50 pixels) are too wide, and the
    // next jump stops at the last character.
    EXPECT_EQ(edit.cursorPos, 100);
    EXPECT_EQ(edit.leftPos, 99);
    Run("Home");
    EXPECT_EQ(edit.leftPos, 0);
    // Thresholds at 5i + 7: x = 39 passes the seventh character's (37). Seven characters
    // are 35 pixels, so the view moves one on.
    Press(39);
    EXPECT_EQ(edit.cursorPos, 7);
    EXPECT_EQ(edit.leftPos, 1);
    // Counted from the first shown character: x = 12 is the second one's threshold.
    Press(12);
    EXPECT_EQ(edit.cursorPos, 3);

    edit.SetText("");
    edit.maxPixels = 20; // four characters
    Run("^V");
    EXPECT_EQ(edit.text, "aaaa");
}

// The fixed-width font, counting the widths asked of it.
class CountingFont : public TestUtil::FakeFont {
public:
    int measured = 0;
    int StringWidth(const std::string& text) override {
        ++measured;
        return FakeFont::StringWidth(text);
    }
};

// A click on a long text and a paste cut to the field's width measure a few prefixes
// each (halving), not one or two per character, which made a drag over a long text
// and a long paste slow.
TEST_F(EditWidgetTest, ALongTextIsMeasuredByHalving) {
    CountingFont counting;
    edit.SetFont(&counting);
    edit.Resize(0, 0, 4000, 14);
    edit.SetText(std::string(900, 'a'));
    counting.measured = 0;
    manager.MouseDown(2503, 5, 1); // thresholds at 5i + 7: 500 characters lie left of it
    const int clickMeasures = counting.measured;
    manager.MouseUp(2503, 5, 1);
    EXPECT_EQ(edit.cursorPos, 500);
    EXPECT_LE(clickMeasures, 30); // two widths for each of about log2(900) = 10 halvings, one measure per character would be 1800

    edit.SetText("");
    edit.maxPixels = 20; // four characters
    testApp.app.CopyToClipboard(std::string(900, 'b'));
    counting.measured = 0;
    Run("^V");
    EXPECT_EQ(edit.text, "bbbb");
    EXPECT_LE(counting.measured, 40);
    edit.SetFont(&font);
}

TEST_F(EditWidgetTest, EnterTellsTheListener) {
    Run("hi Enter");
    EXPECT_EQ(listener.entered, std::vector<std::string>{"hi"});
}

TEST_F(EditWidgetTest, MouseSelection) {
    edit.SetText("ab cd");
    edit.hilitePos = -1;
    // A press lands after character i from x = 5i + 7 on (its middle plus 5).
    manager.MouseDown(16, 5, 1);
    EXPECT_EQ(edit.cursorPos, 2);
    manager.MouseMove(26, 5);
    manager.MouseUp(26, 5, 1);
    EXPECT_EQ(edit.hilitePos, 2);
    EXPECT_EQ(edit.cursorPos, 4);
    // A double click on the second word selects it, the cursor at its end.
    Press(23);
    Press(23, 2);
    EXPECT_EQ(edit.hilitePos, 3);
    EXPECT_EQ(edit.cursorPos, 5);
    // Left of the first threshold is position 0.
    Press(2);
    EXPECT_EQ(edit.cursorPos, 0);
    EXPECT_EQ(edit.hilitePos, -1);
}

TEST_F(EditWidgetTest, CursorBlinksEveryFortyOneUpdates) {
    EXPECT_TRUE(edit.showingCursor);
    for (int i = 0; i < 40; ++i) manager.UpdateFrame();
    EXPECT_TRUE(edit.showingCursor);
    manager.UpdateFrame();
    EXPECT_FALSE(edit.showingCursor);
    manager.SetFocus(nullptr);
    EXPECT_FALSE(edit.showingCursor);
}

TEST_F(EditWidgetTest, DrawsTextSelectionAndOutline) {
    TestUtil::FakeFont small(2, 2, 2); // blocks 1 x 2 on a 2-pixel pitch
    edit.SetFont(&small);
    edit.Resize(0, 0, 12, 4);
    edit.SetText("abc");
    edit.hilitePos = 1; // characters 1 and 2 selected, cursor at the end
    auto target = TestUtil::MakeFilled(testApp.app, 12, 4, 0xFF000000);
    Graphics g(target.get());
    edit.Draw(&g);
    // Black 'o': outline, text (x 4) and selection (x 6-7); white 'w': background and the selected text (x 6).
    EXPECT_EQ(TestUtil::Picture(*target, {{0xFF000000, 'o'}, {0xFFFFFFFF, 'w'}}),
              (std::vector<std::string>{"oooooooooooo", "owwwowwowwwo", "owwwowwowwwo", "oooooooooooo"}));
}

// The line and its cursor stand in the field's middle, or at the given top (a tall field
// read as a sheet to write on, whose line starts at its top).
TEST_F(EditWidgetTest, TheLineStandsInTheMiddleOrAtTheGivenTop) {
    TestUtil::FakeFont small(2, 2, 2); // blocks 1 x 2 on a 2-pixel pitch
    edit.SetFont(&small);
    edit.Resize(0, 0, 12, 10);
    const std::string edge = "oooooooooooo", empty = "owwwwwwwwwwo", line = "owwwowoowwwo"; // 'a' at x 4, cursor at 6-7
    for (int top : {-1, 2}) {
        edit.lineTop = top;
        edit.SetText("a");
        edit.hilitePos = -1, edit.cursorPos = 1;
        ASSERT_TRUE(edit.showingCursor);
        auto target = TestUtil::MakeFilled(testApp.app, 12, 10, 0xFF000000);
        Graphics g(target.get());
        edit.Draw(&g);
        const int row = top >= 0 ? top : (10 - 2) / 2;
        std::vector<std::string> expected(10, empty);
        expected[0] = expected[9] = edge;
        expected[size_t(row)] = expected[size_t(row) + 1] = line;
        EXPECT_EQ(TestUtil::Picture(*target, {{0xFF000000, 'o'}, {0xFFFFFFFF, 'w'}}), expected) << top;
    }
}

} // namespace
} // namespace Kivo
