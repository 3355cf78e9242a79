#include "engine/foundation/XMLParser.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace Kivo {
namespace {

// One line per element: "type|section|value", then "|instruction" for an
// instruction and "|name=value" per attribute of a start tag; last comes
// "end" or "error@line: text".
std::vector<std::string> Dump(XMLParser& parser) {
    std::vector<std::string> lines;
    XMLElement element;
    while (parser.ReadElement(element)) {
        std::string line = std::to_string(static_cast<int>(element.mType)) + "|" + element.mSection + "|" + element.mValue;
        if (element.mType == XMLElementType::Instruction) line += "|" + element.mInstruction;
        for (const auto& [name, value] : element.mAttributes) line += "|" + name + "=" + value;
        lines.push_back(line);
    }
    if (parser.HasFailed())
        lines.push_back("error@" + std::to_string(parser.GetCurrentLineNum()) + ": " + parser.GetErrorText());
    else
        lines.push_back("end");
    return lines;
}

std::vector<std::string> DumpString(const std::string& text) {
    XMLParser parser;
    parser.ParseFromString(text);
    return Dump(parser);
}

using Lines = std::vector<std::string>;
using Kivo::Test::TempDir;

std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct Case {
    const char* input;
    Lines expected;
};

TEST(XMLParserTest, ReadsTheDialect) {
    const Case cases[] = {
        // A bare name directly before "/>" keeps the '/', and the tag stays open.
        {"<a x=\"1\" y=2 z/>", {"1||a|x=1|y=2|z/=", "end"}},
        // Self-closing forms give a start and an end tag; the section closes again.
        {"<a x=\"1\"/><b/>", {"1||a|x=1", "2|a|a", "1||b", "2|b|b", "end"}},
        {"<a x=\"1\" /><br/>", {"1||a|x=1", "2|a|a", "1||br", "2|br|br", "end"}},
        {"<a>  one   two  </a>", {"1||a", "3|a|one two", "2|a|a", "end"}},
        {"<a><b>t</b></a>", {"1||a", "1|a|b", "3|a/b|t", "2|a/b|b", "2|a|a", "end"}},
        // '=' inside quotes belongs to the value; a quoted '/' does not close the tag.
        {"<a b=\"p=q\"/>", {"1||a|b=p=q", "2|a|a", "end"}},
        {"<a b=\"x/\">", {"1||a|b=x/", "end"}},
        {"<a b=x/>", {"1||a|b=x", "2|a|a", "end"}},
        // Values are decoded once, also on a self-closing tag.
        {"<a b=\"&amp;lt;\"/>", {"1||a|b=&lt;", "2|a|a", "end"}},
        {"<a x = \"1\" y z=''>", {"1||a|x=1|y=|z=''", "end"}},
        {"<a x=\"1\" x=\"2\">", {"1||a|x=2", "end"}},
        {"<a x=\"\" y=\"a  b\">", {"1||a|x=|y=a  b", "end"}},
        {"<a\tx=\"1\"\r\n/>", {"1||a|x=1", "2|a|a", "end"}},
        {"<a>&lt;x&gt;&nbsp;&cr;&foo;</a>", {"1||a", "3|a|<x> \n&", "2|a|a", "end"}},
        {"<a>say \"hi  <there>\" x</a>", {"1||a", "3|a|say \"hi  <there>\" x", "2|a|a", "end"}},
        {"<?xml version=\"1.0\"?>\n<r/>", {"4||xml| version=\"1.0\"", "1||r", "2|r|r", "end"}},
        {"<?xml?>", {"4||xml|", "end"}},
        {"<!-- note --><a/>", {"1||a", "2|a|a", "end"}},
        {"<!--x-->", {"1||!--x--", "end"}},
        {"<!DOCTYPE html><a/>", {"1||!DOCTYPE|html=", "1|!DOCTYPE|a", "2|!DOCTYPE/a|a", "end"}},
        {"  \n\t ", {"end"}},
        // Failures, with the line where they were found.
        {"</a>", {"error@1: Unexpected End"}},
        {"<a>\n\n</b>", {"1||a", "error@3: End 'b' Doesn't Match Start 'a'"}},
        {"<a>x>y</a>", {"1||a", "error@1: Unexpected '>'"}},
        {"<a <b>", {"error@1: Unexpected '<'"}},
        {"<a>\x01</a>", {"1||a", "error@1: Illegal Character"}},
        {"<a", {"error@1: Unexpected End of File"}},
        {"<a>text", {"1||a", "error@1: Unexpected End of File"}},
        {"<a>\n\"open\n", {"1||a", "error@3: Unexpected End of File"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(DumpString(c.input), c.expected);
    }
}

TEST(XMLParserTest, AttributeCharactersKeepTheirLowByte) {
    XMLParser parser;
    parser.ParseFromString(WString(u"<a n\u0178=\"\u0141\u00E9\">\u0178</a>"));
    EXPECT_EQ(Dump(parser), (Lines{"1||a|nx=A\xE9", "3|a|x", "2|a|a", "end"}));
}

TEST(XMLParserTest, ByteOrderMarksPickTheReader) {
    TempDir dir;
    const std::string utf16le = Utf16(u"<a v=\"\u00E9\">t</a>", false);
    const std::string utf16be = Utf16(u"<a v=\"\u00E9\">t</a>", true);
    const Lines document = {"1||a|v=\xE9", "3|a|t", "2|a|a", "end"};
    const struct {
        const char* name;
        std::string bytes;
        Lines expected;
    } cases[] = {
        {"latin1", "<a v=\"\xE9\">t</a>", document},
        {"utf8-bom", "\xEF\xBB\xBF<a v=\"\xC3\xA9\">t</a>", document},
        {"utf16le", "\xFF\xFE" + utf16le, document},
        {"utf16be", "\xFE\xFF" + utf16be, document},
        // Without a mark a file is read one byte a character, UTF-8 or not.
        {"utf8-no-bom", "<a v=\"\xC3\xA9\">t</a>", {"1||a|v=\xC3\xA9", "3|a|t", "2|a|a", "end"}},
        // In 8-bit files CR LF reads as LF, as in text mode; a lone CR stays.
        {"crlf", "<a v=\"1\r\n2\r3\">\r\n</a>", {"1||a|v=1\n2\r3", "2|a|a", "end"}},
        {"utf8-crlf", "\xEF\xBB\xBF<a v=\"1\r\n2\">\r\n</a>\r", {"1||a|v=1\n2", "2|a|a", "end"}},
        // Only the first U+FEFF is skipped.
        {"utf8-second-mark", "\xEF\xBB\xBF<a>\xEF\xBB\xBFt</a>", {"1||a", "3|a|\xFFt", "2|a|a", "end"}},
        {"utf8-overlong", "\xEF\xBB\xBF<a>\xC0\xAF</a>", {"1||a", "error@1: Illegal Character"}},
        {"utf8-stray-continuation", "\xEF\xBB\xBF<a>\x80</a>", {"1||a", "error@1: Illegal Character"}},
        {"utf8-cut", "\xEF\xBB\xBF<a>\xE2\x82", {"1||a", "error@1: Illegal Character"}},
        // Inside an element the end of the file is what gets reported.
        {"utf8-cut-in-text", "\xEF\xBB\xBF<a>t\xE2\x82", {"1||a", "error@1: Unexpected End of File"}},
        {"utf16-lone-high-surrogate", "\xFF\xFE" + Utf16(u"<a>\xD800x", false), {"1||a", "error@1: Illegal Character"}},
        {"utf16-pair", "\xFF\xFE" + Utf16(u"<a>\xD83D\xDE00</a>", false), {"1||a", std::string("3|a|\0", 5), "2|a|a", "end"}},
        {"utf16-odd-last-byte", "\xFF\xFE" + Utf16(u"<a/>", false) + "<", {"1||a", "2|a|a", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XMLParser parser;
        ASSERT_TRUE(parser.OpenFile(dir.Write(c.name, c.bytes)));
        EXPECT_EQ(Dump(parser), c.expected);
    }
}

TEST(XMLParserTest, ReadsFilesLargerThanOneBlock) {
    TempDir dir;
    std::string text = "<list>\n";
    for (int i = 0; i < 20000; ++i) text += "\t<item id=\"" + std::to_string(i) + "\">value " + std::to_string(i) + "</item>\n";
    text += "</list>\n";
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(dir.Write("big.xml", text)));
    XMLElement element;
    int items = 0;
    std::string lastText;
    while (parser.ReadElement(element)) {
        if (element.mType == XMLElementType::StartTag && element.mValue == "item") {
            EXPECT_EQ(element.mAttributes["id"], std::to_string(items));
            ++items;
        }
        if (element.mType == XMLElementType::Text) lastText = element.mValue;
    }
    EXPECT_FALSE(parser.HasFailed()) << parser.GetErrorText();
    EXPECT_EQ(items, 20000);
    EXPECT_EQ(lastText, "value 19999");
    EXPECT_EQ(parser.GetCurrentLineNum(), 20003);
}

TEST(XMLParserTest, MissingFileFailsWithLineZero) {
    XMLParser parser;
    EXPECT_FALSE(parser.OpenFile("no/such/file.xml"));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), "Unable to open file no/such/file.xml");
    EXPECT_EQ(parser.GetCurrentLineNum(), 0);
    XMLElement element;
    EXPECT_FALSE(parser.ReadElement(element));
}

TEST(XMLParserTest, ReopeningStartsAfresh) {
    TempDir dir;
    XMLParser parser;
    parser.ParseFromString(std::string("<a><b/>"));
    XMLElement element;
    ASSERT_TRUE(parser.ReadElement(element));
    ASSERT_TRUE(parser.ReadElement(element)); // <b>; its pushed-back end tag is pending
    ASSERT_TRUE(parser.OpenFile(dir.Write("c.xml", "<c/>")));
    EXPECT_EQ(parser.GetFileName(), dir.File("c.xml"));
    EXPECT_EQ(Dump(parser), (Lines{"1||c", "2|c|c", "end"}));
}
} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    text += "x";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

TEST(XMLParserTest, NestingStopsAt4096) {
    XMLParser parser;
    parser.ParseFromString(Nested(4096));
    XMLElement element;
    int elements = 0;
    std::string deepest;
    while (parser.ReadElement(element)) {
        ++elements;
        if (element.mType == XMLElementType::Text) deepest = element.mSection;
    }
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(elements, 2 * 4096 + 1);
    EXPECT_EQ(deepest.size(), 4096u * 2 - 1); // "e/e/.../e"
    EXPECT_EQ(element.mSection, "");

    parser.ParseFromString(Nested(4097));
    while (parser.ReadElement(element)) {}
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), "Elements Nested Deeper Than 4096");
}

TEST(XMLParserTest, SectionPathFollowsEachElementInTurn) {
    // One element object read by two parsers in turn: each hands over its own path.
    XMLParser first, second;
    first.ParseFromString(std::string("<a><b>t</b></a>"));
    second.ParseFromString(std::string("<c><d/></c>"));
    XMLElement element;
    std::vector<std::string> sections;
    for (int i = 0; i < 5; ++i) {
        if (first.ReadElement(element)) sections.push_back("1:" + element.mSection);
        if (second.ReadElement(element)) sections.push_back("2:" + element.mSection);
    }
    EXPECT_EQ(sections, (Lines{"1:", "2:", "1:a", "2:c", "1:a/b", "2:c/d", "1:a/b", "2:c", "1:a"}));
}

// A file is read through whole runs of plain bytes where it can; the string
// input goes a character at a time. Documents built at random (fixed seed) from
// the pieces of the dialect, mistakes included, read the same both ways.
TEST(XMLParserTest, FilesReadLikeTheSameBytesGivenAsAString) {
    const char* pieces[] = {"<a", "<bee", " x=\"1\"", " y = \"a/b c\"", " z=v/", " w=\"\"", "=", "/", "/>", ">",
                            "</a>", "</bee>", "text", "two words", " ", "  ", "\t", "\n", "\"q\"", "\"<in>\"", "'",
                            "<?xml version=\"1.0\"?>", "<!-- note -->", "&amp;", "&lt;x&gt;", "?", "!", "\xE9t\xE9",
                            "\x01", "<", "<a/>", "<c k=\"v\"/>", "<c k=\"v\" />", "</c>", "a=b", "\"open",
                            "<c k=\"1\"j=\"2\">", "<c\n\tk=\"v\"\n/>", "<c k=\"v\"/ >", "</c >", "<a/b/>",
                            "<n&amp;m/>", "<c &amp;k=\"&lt;\"/>", "<!--", "-->", "<c k=\"a\nb\"/>", "\t\n  \n"};
    std::mt19937 random(31);
    TempDir dir;
    for (int round = 0; round < 400; ++round) {
        std::string text = round % 3 ? "<root>" : "";
        const int count = 1 + int(random() % 40);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        if (round % 3) text += "</root>";
        XMLParser parser;
        ASSERT_TRUE(parser.OpenFile(dir.Write("doc.xml", text)));
        XMLParser stringParser;
        stringParser.ParseFromString(text);
        ASSERT_EQ(Dump(parser), Dump(stringParser)) << text;
        ASSERT_EQ(parser.GetCurrentLineNum(), stringParser.GetCurrentLineNum()) << text;
    }
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

// Every delivery as the reader sees it: the element, the line, and the state after
// the end (read twice more, as a reader's second loop would).
std::vector<std::string> Deliveries(XMLParser& parser) {
    std::vector<std::string> lines;
    XMLElement element;
    for (int past = 0; past < 3;) {
        const bool delivered = parser.ReadElement(element);
        std::string line = std::to_string(delivered) + "|" + std::to_string(static_cast<int>(element.mType)) + "|" +
                           element.mSection + "|" + element.mValue + "|" + element.mInstruction + "@" +
                           std::to_string(parser.GetCurrentLineNum()) + "|" + std::to_string(parser.HasFailed()) +
                           parser.GetErrorText();
        for (const auto& [name, value] : element.mAttributes) line += "|" + name + "=" + value;
        lines.push_back(line);
        if (!delivered || parser.HasFailed()) ++past;
    }
    return lines;
}

void SetAnHourBack(const std::string& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// A file left unchanged is parsed once and its elements delivered again on the next opens;
// the documents built at random (fixed seed), mistakes included, read the same each time
// as they read while the file was new (then it is parsed every time).
TEST(XMLParserTest, AnUnchangedFileReadsAgainAsItReadFirst) {
    const char* pieces[] = {"<a", " x=\"1\"", " y = \"a/b c\"", "/>", ">", "</a>", "text", "two words", "\n", "\r\n",
                            "<?xml version=\"1.0\"?>", "<!-- note -->", "&amp;", "\xE9t\xE9", "\x01", "<", "<c k=\"v\"/>",
                            "</c>", "\"open", "<c\n\tk=\"v\"\n/>", "\t\n  \n"};
    std::mt19937 random(7);
    TempDir dir;
    for (int round = 0; round < 200; ++round) {
        std::string text = round % 4 ? "<root>" : "";
        const int count = 1 + int(random() % 30);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        if (round % 4) text += "</root>";
        if (round % 10 == 1) text = "\xEF\xBB\xBF" + text;
        if (round % 10 == 2) text = "\xFF\xFE" + Utf16(std::u16string(text.begin(), text.end()), false);
        const std::string path = dir.Write("doc" + std::to_string(round) + ".xml", text);
        XMLParser parser;
        ASSERT_TRUE(parser.OpenFile(path));
        const std::vector<std::string> fresh = Deliveries(parser);
        SetAnHourBack(path);
        for (int open = 0; open < 2; ++open) {
            ASSERT_TRUE(parser.OpenFile(path));
            ASSERT_EQ(Deliveries(parser), fresh) << text;
        }
    }
}

// A file rewritten with bytes of the same length and its old time, or another file of
// the same name and time in another folder, reads as what it now holds.
TEST(XMLParserTest, AChangedFileIsReadAgain) {
    TempDir dir;
    const auto first = [](const std::string& path) {
        XMLParser parser;
        XMLElement element;
        return parser.OpenFile(path) && parser.ReadElement(element) ? element.mAttributes["x"] : std::string("?");
    };
    const std::string path = dir.Write("a.xml", "<a x=\"1\"/>");
    SetAnHourBack(path);
    const auto time = std::filesystem::last_write_time(path);
    EXPECT_EQ(first(path), "1");
    EXPECT_EQ(first(path), "1");
    dir.Write("a.xml", "<a x=\"2\"/>");
    std::filesystem::last_write_time(path, time);
    EXPECT_EQ(first(path), "2");

    const std::filesystem::path cwd = std::filesystem::current_path();
    for (const char* value : {"3", "4"}) {
        TempDir other;
        std::filesystem::last_write_time(other.Write("a.xml", std::string("<a x=\"") + value + "\"/>"), time);
        std::filesystem::current_path(other.Path());
        EXPECT_EQ(first("a.xml"), value);
        std::filesystem::current_path(cwd);
    }
}

} // namespace
} // namespace Kivo
