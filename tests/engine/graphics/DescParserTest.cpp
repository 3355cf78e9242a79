#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/DescParser.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

// Records every command as its parse tree, with the line it began on.
class RecordingParser : public DescParser {
public:
    std::vector<std::string> commands;
    std::vector<int> lines;
    bool HandleCommand(const ListDataElement& params) override {
        commands.push_back(DataElementToString(&params));
        lines.push_back(mCurrentLineNum);
        return true;
    }
};

TEST(DescParserTest, CommandGrammarGivesTreeOrError) {
    struct Case {
        const char* text;
        const char* tree; // null: nothing handled
        const char* error;
    };
    const Case cases[] = {
        {"a, b,,c", "(a, b, c)", ""},
        {"cmd 'a b'", "(cmd, 'a b')", ""},
        {"cmd abc'd e'", "(cmd, abc'd e')", ""},
        {"cmd \"x) (,\"", "(cmd, \"x) (,\")", ""},
        {"cmd (a (b c)) d", "(cmd, (a, (b, c)), d)", ""},
        {"cmd (a)b", "(cmd, (a), b)", ""},
        {"cmd \\( a\\ b", "(cmd, (, a b)", ""},
        {"cmd 'it\\'s'", "(cmd, 'it's')", ""},
        {" \t,\n", nullptr, ""},
        {"x(1 2)", nullptr, "Unexpected List Start"},
        {"cmd (1 2", nullptr, "Unterminated List"},
        {"cmd 1 2)", nullptr, "Unexpected List End"},
        {"(1 2) x", nullptr, "Missing Command"},
        {"cmd 'abc", nullptr, "Unterminated Single Quotes"},
        {"cmd \"a'b", nullptr, "Unterminated Double Quotes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingParser parser;
        EXPECT_EQ(parser.ParseCommand(c.text), c.error[0] == 0);
        EXPECT_EQ(parser.mError, c.error);
        if (c.tree)
            EXPECT_EQ(parser.commands, std::vector<std::string>{c.tree});
        else
            EXPECT_TRUE(parser.commands.empty());
    }
}

TEST(DescParserTest, DeepNestingIsRefused) {
    RecordingParser parser;
    const int depth = DescParser::kMaxListDepth;
    EXPECT_TRUE(parser.ParseCommand("cmd " + std::string(depth, '(') + std::string(depth, ')')));
    EXPECT_FALSE(parser.ParseCommand("cmd " + std::string(100000, '(')));
    EXPECT_EQ(parser.mError, "Lists Nested Too Deeply");
}

TEST(DescParserTest, FileIsCutIntoCommandsAtSemicolons) {
    Kivo::Test::TempDir dir;
    const std::string path = dir.Write("font.txt",
                                       "# a header comment\r\n"
                                       "# and another\n"
                                       "First a\n"
                                       "  b;;  Second 'x;y' # not a comment ;\n"
                                       "Third \"q\\\"; r\"; # a comment after the command\n"
                                       "\n"
                                       "Last (1 2)");
    RecordingParser parser;
    ASSERT_TRUE(parser.ReadDescriptorFile(path));
    EXPECT_EQ(parser.commands, (std::vector<std::string>{"(First, a, b)", "(Second, 'x;y', #, not, a, comment)",
                                                         "(Third, \"q\"; r\")", "(Last, (1, 2))"}));
    EXPECT_EQ(parser.lines, (std::vector<int>{3, 4, 5, 7}));
    EXPECT_EQ(parser.mCurrentLineNum, 0);
    EXPECT_TRUE(parser.mCurrentLine.empty());
}

TEST(DescParserTest, ReadStopsAtTheFirstFailingCommand) {
    Kivo::Test::TempDir dir;
    RecordingParser parser;
    EXPECT_FALSE(parser.ReadDescriptorFile(dir.File("missing.txt")));
    EXPECT_TRUE(parser.mError.empty());

    const std::string path = dir.Write("bad.txt", "One;\nTwo (;\nThree;");
    EXPECT_FALSE(parser.ReadDescriptorFile(path));
    EXPECT_EQ(parser.commands, std::vector<std::string>{"(One)"});
    EXPECT_EQ(parser.mError, "Unterminated List");
}

TEST(DescParserTest, UnquoteDropsTheFirstOfEachRunOfQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"'abc'", "abc"}, {"'it''s'", "it's"}, {"'a'''", "a''"}, {"\"a'b\"", "a'b"}, {"x'y'", "x'y'"}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DescParser::Unquote(in), out) << in;
}

TEST(DescParserTest, ValuesResolveDefinesOneLevel) {
    RecordingParser parser;
    parser.mDefineMap["ABC"] = std::make_unique<SingleDataElement>("'x'");
    auto list = std::make_unique<ListDataElement>();
    list->Append(new SingleDataElement("1"));
    list->Append(new SingleDataElement("2"));
    parser.mDefineMap["PAIR"] = std::move(list);
    parser.mDefineMap["-1"] = std::make_unique<SingleDataElement>("never");
    parser.mDefineMap["WORD"] = std::make_unique<SingleDataElement>("'defined'");

    EXPECT_NE(parser.FindDefine("Abc"), nullptr);
    EXPECT_NE(parser.FindDefine("abc"), nullptr);

    ListDataElement command;
    ASSERT_TRUE(parser.ParseToList("(abc -1 '-1' +2 pair (Pair))", &command, false, nullptr));
    ListDataElement values;
    ASSERT_TRUE(parser.GetValues(static_cast<ListDataElement*>(command.Get(0)), &values));
    EXPECT_EQ(DescParser::DataElementToString(&values), "('x', -1, -1, +2, (1, 2), ((1, 2)))");

    ListDataElement undefined;
    ASSERT_TRUE(parser.ParseToList("(1 NoSuch)", &undefined, false, nullptr));
    ListDataElement out;
    EXPECT_FALSE(parser.GetValues(static_cast<ListDataElement*>(undefined.Get(0)), &out));
    EXPECT_EQ(parser.mError, "Unable to Dereference \"NoSuch\"");

    std::string text;
    const SingleDataElement word("word"), quoted("'a b'"), pair("pair");
    EXPECT_TRUE(parser.DataToString(&word, &text));
    EXPECT_EQ(text, "defined"); // outside lists every text is looked up first
    EXPECT_TRUE(parser.DataToString(&quoted, &text));
    EXPECT_EQ(text, "a b");
    EXPECT_FALSE(parser.DataToString(&pair, &text));
}

TEST(DescParserTest, VectorConversions) {
    RecordingParser parser;
    auto list = std::make_unique<ListDataElement>();
    list->Append(new SingleDataElement("3"));
    parser.mDefineMap["THREE"] = std::move(list);
    parser.mDefineMap["FIVE"] = std::make_unique<SingleDataElement>("5");

    auto parse = [&](const std::string& text) {
        auto command = std::make_unique<ListDataElement>();
        EXPECT_TRUE(parser.ParseToList("x " + text, command.get(), false, nullptr));
        return command;
    };
    std::vector<int> ints;
    EXPECT_TRUE(parser.DataToIntVector(parse("(1 -2 0x10 five)")->Get(1), &ints));
    EXPECT_EQ(ints, (std::vector<int>{1, -2, 16, 5}));
    EXPECT_TRUE(parser.DataToIntVector(parse("three")->Get(1), &ints));
    EXPECT_EQ(ints, std::vector<int>{3});
    EXPECT_FALSE(parser.DataToIntVector(parse("(1 1.5)")->Get(1), &ints));
    EXPECT_FALSE(parser.DataToIntVector(parse("(1 (2))")->Get(1), &ints));
    EXPECT_FALSE(parser.DataToIntVector(parse("five")->Get(1), &ints)); // a single value, no list
    parser.mError.clear();
    EXPECT_FALSE(parser.DataToIntVector(parse("nothing")->Get(1), &ints));
    EXPECT_EQ(parser.mError, "Unable to Dereference \"nothing\"");

    std::vector<double> doubles;
    EXPECT_TRUE(parser.DataToDoubleVector(parse("(1 0.5 -2.25)")->Get(1), &doubles));
    EXPECT_EQ(doubles, (std::vector<double>{1, 0.5, -2.25}));

    std::vector<std::string> strings;
    EXPECT_TRUE(parser.DataToStringVector(parse("('a' \"b c\" 'd''e' 7)")->Get(1), &strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b c", "d'e", "7"}));
    ListDataElement copy;
    EXPECT_TRUE(parser.DataToList(parse("three")->Get(1), &copy));
    EXPECT_EQ(DescParser::DataElementToString(&copy), "(3)");
    EXPECT_FALSE(parser.DataToList(parse("five")->Get(1), &copy));
}

} // namespace
} // namespace Kivo
