#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"

namespace Kivo {
namespace {

// Every character 10 pixels wide; records what is drawn, where and in which colour.
class FixedFont : public Font {
public:
    struct Draw {
        std::string text;
        int x, y;
        Color color;
        bool operator==(const Draw&) const = default;
    };
    std::vector<Draw> draws;

    FixedFont() {
        mAscent = 8;
        mAscentPadding = 1;
        mHeight = 12;
        mLineSpacingOffset = 2;
    }
    int StringWidth(const std::string& text) override { return int(text.size()) * 10; }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color, const Rect&) override {
        draws.push_back({text, x, y, color});
    }
    Font* Duplicate() override { return new FixedFont(*this); }
};

std::ostream& operator<<(std::ostream& out, const FixedFont::Draw& d) {
    return out << "'" << d.text << "' at " << d.x << "," << d.y << " rgba(" << d.color.mRed << "," << d.color.mGreen
               << "," << d.color.mBlue << "," << d.color.mAlpha << ")";
}

// An inert destination large enough that nothing is clipped.
struct Canvas : Image {
    Canvas() { mWidth = mHeight = 1000; }
};

class GraphicsTextTest : public ::testing::Test {
protected:
    Canvas canvas;
    FixedFont font;
    Graphics g{&canvas};
    const Color grey{10, 20, 30, 200};

    GraphicsTextTest() {
        g.SetFont(&font);
        g.SetColor(grey);
    }
};

TEST_F(GraphicsTextTest, MarkupChangesColourAndIsNotDrawn) {
    const Color red{255, 0, 0, 200};
    const Color black{0, 0, 0, 200};
    struct Case {
        std::string text;
        int width;
        std::vector<FixedFont::Draw> draws;
    };
    const Case cases[] = {
        {"A^FF0000^B", 20, {{"A", 0, 5, grey}, {"B", 10, 5, red}}},
        {"A^^B", 30, {{"A^B", 0, 5, grey}}},
        {"A^FF00", 10, {{"A", 0, 5, grey}}},
        {"^zz0000^X", 10, {{"X", 0, 5, black}}},
        {"^oldclx^X", 10, {{"X", 0, 5, black}}},
        {"^ff0000^R^oldclr^G", 20, {{"R", 0, 5, red}, {"G", 10, 5, grey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        font.draws.clear();
        g.SetColor(grey);
        EXPECT_EQ(g.WriteString(c.text, 0, 5), c.width);
        EXPECT_EQ(font.draws, c.draws);
    }
    // The colour of the last tag stays; measuring changes nothing.
    g.SetColor(grey);
    g.WriteString("^ff0000^x", 0, 0);
    EXPECT_EQ(g.GetColor(), red);
    g.SetColor(grey);
    font.draws.clear();
    EXPECT_EQ(g.WriteString("^ff0000^x", 0, 0, -1, -1, false), 10);
    EXPECT_TRUE(font.draws.empty());
    EXPECT_EQ(g.GetColor(), grey);
}

TEST_F(GraphicsTextTest, MarkupOffDrawsCaretsAsText) {
    g.mWriteColoredString = false;
    EXPECT_EQ(g.WriteString("A^FF0000^B", 0, 0), 100);
    EXPECT_EQ(font.draws, (std::vector<FixedFont::Draw>{{"A^FF0000^B", 0, 0, grey}}));
}

TEST_F(GraphicsTextTest, JustificationAndRanges) {
    struct Case {
        int width, justification, x;
    };
    const Case cases[] = {{100, 0, 30}, {30, 0, -5}, {-1, 0, -20}, {100, 1, 60}, {100, -1, 0}};
    for (const Case& c : cases) {
        font.draws.clear();
        g.WriteString("abcd", 0, 0, c.width, c.justification);
        ASSERT_EQ(font.draws.size(), 1u);
        EXPECT_EQ(font.draws[0].x, c.x) << c.width << " " << c.justification;
    }
    font.draws.clear();
    EXPECT_EQ(g.WriteString("abcdef", 0, 0, -1, -1, true, 2, 3), 30);
    EXPECT_EQ(font.draws[0].text, "cde");
    EXPECT_EQ(g.WriteString("abcdef", 0, 0, -1, -1, true, 4, 99), 20);
    EXPECT_EQ(g.WriteStringClamped("abcdef", 0, 0, -1, -1, true, 1, 9, -1, 3), 20);
    EXPECT_EQ(g.WriteStringClamped("abcdef", 0, 0, -1, -1, true, 3, 2, -1, 3), -1);
}

TEST_F(GraphicsTextTest, WordWrapBreaksAtSpacesAndInsideLongWords) {
    // Line spacing 14, first baseline at ascent - padding = 7.
    struct Case {
        std::string text;
        int width;
        std::vector<std::pair<std::string, int>> lines; // text, baseline
        int maxWidth, height;
    };
    const Case cases[] = {
        {"aaa bbb", 50, {{"aaa", 7}, {"bbb", 21}}, 60, 25},
        {"abcdefg", 30, {{"abc", 7}, {"def", 21}, {"g", 35}}, 30, 39},
        {"ab", 5, {{"a", 7}, {"b", 21}}, 10, 25},
        {"a\nb", 100, {{"a", 7}, {"b", 21}}, 111, 25},
        {"a   b", 20, {{"a ", 7}, {"b", 21}}, 30, 25}, // the last space before the overflow breaks
        {"one", 100, {{"one", 7}}, 30, 11},
        {"one\n", 100, {{"one", 7}}, 111, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        font.draws.clear();
        int maxWidth = -1;
        EXPECT_EQ(g.WriteWordWrapped(Rect(0, 0, c.width, 100), c.text, -1, -1, &maxWidth), c.height);
        std::vector<std::pair<std::string, int>> lines;
        for (const auto& d : font.draws) lines.push_back({d.text, d.y});
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(maxWidth, c.maxWidth);
        EXPECT_EQ(g.GetWordWrappedHeight(c.width, c.text), c.height);
    }
}

TEST_F(GraphicsTextTest, WordWrapLimitDrawsOnlyThePrefix) {
    int maxWidth = 0;
    const int full = g.WriteWordWrapped(Rect(0, 0, 40, 100), "aaa bbb ccc", -1, -1, &maxWidth);
    font.draws.clear();
    const int limited = g.WriteWordWrapped(Rect(0, 0, 40, 100), "aaa bbb ccc", -1, -1, nullptr, 5);
    std::vector<std::string> texts;
    for (const auto& d : font.draws) texts.push_back(d.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"aaa", "b"}));
    EXPECT_EQ(limited, full - 14); // the last line, wholly beyond the limit, adds no height

    // A line of one overlong word wholly beyond the limit ends the layout.
    font.draws.clear();
    g.WriteWordWrapped(Rect(0, 0, 20, 100), "abcdef", -1, -1, nullptr, 2);
    ASSERT_EQ(font.draws.size(), 1u);
    EXPECT_EQ(font.draws[0].text, "ab");
}

TEST_F(GraphicsTextTest, WordWrapColoursAndClip) {
    const Color red{255, 0, 0, 200};
    g.WriteWordWrapped(Rect(0, 0, 40, 100), "^ff0000^aaa ^oldclr^bbb");
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].color, red);
    EXPECT_EQ(font.draws[1].color, grey); // back to the colour the text began with
    EXPECT_EQ(g.GetColor(), grey);

    // An indent continues earlier text on the first line only.
    font.draws.clear();
    int lastWidth = 20;
    g.WriteWordWrapped(Rect(0, 0, 40, 100), "a bb", -1, -1, nullptr, -1, &lastWidth);
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].x, 20);
    EXPECT_EQ(font.draws[1].x, 0);
    EXPECT_EQ(lastWidth, 20);

    // The first line is culled, so its tag never applies to the second.
    font.draws.clear();
    g.ClipRect(0, 20, 100, 100);
    g.WriteWordWrapped(Rect(0, -20, 40, 100), "^ff0000^aaa bbb");
    ASSERT_EQ(font.draws.size(), 1u);
    EXPECT_EQ(font.draws[0].text, "bbb");
    EXPECT_EQ(font.draws[0].color, grey);

}

} // namespace
} // namespace Kivo
