#include "engine/foundation/Common.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Kivo;
namespace fs = std::filesystem;

TEST(CommonTest, StringToIntTable) {
    struct Case { const char* text; bool ok; int value; };
    const Case kCases[] = {
        {"42", true, 42},        {"-42", true, -42},      {"0x1A", true, 26},
        {"0x1F", true, 31},      {"0X1f", true, 31},      {"-x10", true, -16},
        {"-0x10", false, 0},     {"x1A", false, 0},       {"1x2", false, 0},
        {" 5", false, 0},        {"+5", false, 0},        {"5 ", false, 0},
        {"", false, 0},          {"-", true, 0},          {"0x", true, 0},
        {"1e3", false, 0},       {"4294967297", true, 1}, {"2147483648", true, -2147483647 - 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        int value = 99;
        EXPECT_EQ(StringToInt(c.text, &value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(CommonTest, StringToDoubleTable) {
    struct Case { const char* text; bool ok; double value; };
    const Case kCases[] = {
        {"3.25", true, 3.25}, {"-0.5", true, -0.5}, {"1.2.3", false, 0}, {"1e5", false, 0},
        {"", false, 0},       {".", true, 0},       {"-", true, 0},      {"1.", true, 1},
        {".5", true, 0.5},    {"12", true, 12},     {"1 ", false, 0},    {"+1", false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        double value = 99;
        EXPECT_EQ(StringToDouble(c.text, &value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(CommonTest, CaseTrimAndSearch) {
    EXPECT_EQ(StringToUpper("abc\xe9-Z"), "ABC\xe9-Z"); // bytes above 0x7F are not letters
    EXPECT_EQ(StringToLower("ABC\xc9-z"), "abc\xc9-z");
    EXPECT_EQ(Trim(" \t\r\n\v\fa b \n"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(FindIgnoreCase("Hello World", "WORLD"), 6);
    EXPECT_EQ(FindIgnoreCase("Hello", "lox"), -1);
    EXPECT_EQ(FindIgnoreCase("abc", ""), 0);
    EXPECT_EQ(FindIgnoreCase("", ""), -1);
    EXPECT_EQ(FindIgnoreCase("aab", "ab"), 1);
}

TEST(CommonTest, WideConversionsKeepLowByteWithoutLocale) {
    const std::string narrow = "A\xe9\xff";
    const WString wide = NarrowToWide(narrow);
    EXPECT_EQ(wide, (WString{u'A', char16_t(0xE9), char16_t(0xFF)}));
    EXPECT_EQ(WideToNarrow(wide), narrow);
    // A character no 8-bit code page holds keeps its low byte instead of emptying the text.
    EXPECT_EQ(WideToText(WString{u'x', char16_t(0x20AC), u'y'}), std::string("x\xac" "y"));
    EXPECT_EQ(TextToWide(narrow), wide);
}

TEST(CommonTest, CommaSeparate) {
    struct Case { int value; const char* text; };
    constexpr Case kCases[] = {{999, "999"}, {1000, "1,000"}, {0, "0"}, {-5, ""}, {1234567, "1,234,567"}};
    for (const Case& c : kCases) EXPECT_EQ(CommaSeparate(c.value), c.text) << c.value;
}

TEST(CommonTest, FormatToStringGrowsPastFixedBuffer) {
    EXPECT_EQ(FormatToString("%d-%s", 7, "x"), "7-x");
    const std::string exact160(160, 'a');
    EXPECT_EQ(FormatToString("%s", exact160.c_str()), exact160);
    const std::string long500(500, 'b');
    EXPECT_EQ(FormatToString("%s", long500.c_str()), long500);
    EXPECT_EQ(FormatToString("%s%d", long500.c_str(), 5).size(), 501u);
    // Growth stops at 160 x 2^13 characters; longer output is cut there.
    const std::string huge(2000000, 'c');
    EXPECT_EQ(FormatToString("%s", huge.c_str()), huge.substr(0, 1310720));
}

TEST(CommonTest, DecodeXmlEntities) {
    struct Case { const char* in; const char* out; };
    const Case kCases[] = {
        {"&lt;x&gt;&foo;", "<x>&"},
        {"&amp;&quot;&apos;&nbsp;&cr;", "&\"' \n"},
        {"Fish & Chips; x", "Fish & Chips; x"}, // a bare ampersand is no reference
        {"a&b", "a&b"},
        {"&;", "&;"},
        {"&lt", "&lt"},
        {"&l t;", "&l t;"},
        {"&&lt;", "&<"},
        {"&#60;", "&#60;"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(DecodeXmlEntities(std::string(c.in)), c.out);
        EXPECT_EQ(DecodeXmlEntities(NarrowToWide(c.in)), NarrowToWide(c.out));
    }
}

TEST(CommonTest, EncodeXmlEntitiesRoundTrips) {
    EXPECT_EQ(EncodeXmlEntities("a  b"), "a &nbsp;b");
    EXPECT_EQ(EncodeXmlEntities("<\"&'>\n\r"), "&lt;&quot;&amp;&apos;&gt;&cr;\r");
    const std::string text = "Fish & Chips;  \"quoted\"\n<tag>";
    EXPECT_EQ(DecodeXmlEntities(EncodeXmlEntities(text)), text);
}

TEST(CommonTest, FileNameAndDir) {
    EXPECT_EQ(GetFileName("data\\images/a.b.png", true), "a.b");
    EXPECT_EQ(GetFileName("data\\images/a.b.png"), "a.b.png");
    EXPECT_EQ(GetFileName("a.dir/file", true), "file"); // the dot is in the folder
    EXPECT_EQ(GetFileName("plain"), "plain");
    EXPECT_EQ(GetFileDir("file.txt"), "");
    EXPECT_EQ(GetFileDir("a/b\\c.txt"), "a/b");
    EXPECT_EQ(GetFileDir("a/b\\c.txt", true), "a/b\\");
    EXPECT_EQ(RemoveTrailingSlash("a/"), "a");
    EXPECT_EQ(RemoveTrailingSlash("a"), "a");
    EXPECT_EQ(AddTrailingSlash("", true), "");
    EXPECT_EQ(AddTrailingSlash("a", true), "a\\");
    EXPECT_EQ(AddTrailingSlash("a"), "a/");
    EXPECT_EQ(AddTrailingSlash("a/", true), "a/");
}

TEST(CommonTest, GetPathFromTable) {
    struct Case { const char* relative; const char* base; const char* result; };
    const Case kCases[] = {
        {"../fonts/x.png", "data\\images", "data\\fonts\\x.png"},
        {"C:\\x", "data", "C:\\x"},
        {"x.png", "data/images/", "data/images/x.png"},
        {"./x.png", "data/images", "data/images/x.png"},
        {"../../x.png", "data/images", "x.png"},
        {"../../x.png", "a/b/c", "a/x.png"},
        {"../x.png", "../", "../../x.png"},
        {"/abs/x.png", "data", "/abs/x.png"},
        {"sub/../x.png", "data", "data/sub/../x.png"}, // the walk stops at the first plain name
        {"x.png", "", "x.png"},
        {"../x.png", "C:\\games", "C:\\x.png"},
        {"../x.png", "/", "/x.png"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.relative) + " from " + c.base);
        EXPECT_EQ(GetPathFrom(c.relative, c.base), c.result);
    }
}

TEST(CommonTest, MakeDirectoriesAndDeleteTree) {
    Kivo::Test::TempDir temp;
    MakeDirectories(temp.Path() + "\\one/two\\three");
    EXPECT_TRUE(fs::is_directory(temp.File("one/two/three")));
    MakeDirectories(temp.Path() + "/one/two"); // already there: nothing happens
    temp.Write("one/file.txt", "x");
    temp.Write("one/two/three/deep.txt", "y");
    EXPECT_TRUE(FileExists(temp.File("one/file.txt")));
    EXPECT_TRUE(FileExists(temp.File("one\\two")));
    EXPECT_FALSE(FileExists(temp.File("one/*.txt"))); // no wildcards

    EXPECT_TRUE(DeleteDirectoryTree(temp.File("one")));
    EXPECT_FALSE(fs::exists(temp.File("one")));
    EXPECT_FALSE(DeleteDirectoryTree(temp.File("one")));
    EXPECT_FALSE(DeleteDirectoryTree("a"));
}

TEST(CommonTest, DeleteTreeNeverFollowsLinks) {
    Kivo::Test::TempDir temp;
    const std::string keep = temp.Write("keep/precious.txt", "data");
    fs::create_directories(temp.File("tree/sub"));
    fs::create_directory_symlink(temp.File("keep"), temp.File("tree/sub/link"));
    fs::create_directory_symlink(temp.File("keep"), temp.File("toplink"));

    EXPECT_TRUE(DeleteDirectoryTree(temp.File("tree")));
    EXPECT_FALSE(fs::exists(temp.File("tree")));
    EXPECT_TRUE(DeleteDirectoryTree(temp.File("toplink")));
    EXPECT_FALSE(fs::is_symlink(temp.File("toplink")));
    EXPECT_TRUE(fs::exists(keep));
}

TEST(CommonTest, AppDataFolderAndVersions) {
    EXPECT_TRUE(IsWindowsVistaOrLater());
    EXPECT_FALSE(IsWindows9x());
    SetAppDataFolder("/home/u/.local/share/Co/Game");
    EXPECT_EQ(GetAppDataFolder(), "/home/u/.local/share/Co/Game/");
    SetAppDataFolder("/ends/with/");
    EXPECT_EQ(GetAppDataFolder(), "/ends/with/");
    SetAppDataFolder("");
    EXPECT_EQ(GetAppDataFolder(), "");
}
