#include "engine/foundation/XMLWriter.h"

#include "engine/foundation/XMLParser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace Kivo {
namespace {

using Kivo::Test::ReadWholeFile;
using Kivo::Test::TempDir;

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(XMLWriterTest, WritesIndentedElementsWithEncodedAttributes) {
    TempDir dir;
    const std::string path = dir.File("profile.xml");
    XMLWriter writer;
    ASSERT_TRUE(writer.OpenFile(path));
    EXPECT_TRUE(writer.StartElement("Profile"));
    EXPECT_TRUE(writer.StartElement("Integer"));
    EXPECT_TRUE(writer.WriteAttribute("id", "money"));
    EXPECT_TRUE(writer.WriteAttribute("value", 1250));
    EXPECT_TRUE(writer.StopElement());
    EXPECT_TRUE(writer.StartElement("Float"));
    EXPECT_TRUE(writer.WriteAttribute("value", 1.5f));
    EXPECT_TRUE(writer.WriteAttribute("text", "<a & \"b\"\n'c'>  d"));
    EXPECT_TRUE(writer.StartElement("my-node"));
    EXPECT_TRUE(writer.WriteAttribute("bad name", 1));
    EXPECT_TRUE(writer.StartElement("Inner"));
    EXPECT_TRUE(writer.CloseFile()); // ends Inner, my-node, Float and Profile
    EXPECT_FALSE(writer.HasFailed());
    EXPECT_EQ(ReadWholeFile(path),
              "<Profile>\n"
              "\t<Integer id=\"money\" value=\"1250\"/>\n"
              "\t<Float value=\"1.500000\" text=\"&lt;a &amp; &quot;b&quot;&cr;&apos;c&apos;&gt; &nbsp;d\">\n"
              "<!--  WARNING: my-node is an Invalid Node Name. -->\n"
              "\t\t<my-node bad name=\"1\">\n"
              "<!--  WARNING: bad name is an invalid Attribute Name. -->\n"
              "\t\t\t<Inner/>\n"
              "\t\t</my-node>\n"
              "\t</Float>\n"
              "</Profile>\n");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"profile.xml"});
}

TEST(XMLWriterTest, RootWithoutChildrenIsOneSelfClosedTag) {
    TempDir dir;
    XMLWriter writer;
    ASSERT_TRUE(writer.OpenFile(dir.File("p.xml")));
    writer.StartElement("Profile");
    EXPECT_TRUE(writer.CloseFile());
    EXPECT_EQ(ReadWholeFile(dir.File("p.xml")), "<Profile/>\n");
}

TEST(XMLWriterTest, ReportsMisuse) {
    TempDir dir;
    {
        XMLWriter writer;
        EXPECT_FALSE(writer.StartElement("a"));
        EXPECT_EQ(writer.GetErrorText(), "No File Opened for writing");
        EXPECT_FALSE(writer.CloseFile());
        EXPECT_EQ(writer.GetErrorText(), "File not Open");
    }
    const struct {
        const char* name;
        void (*calls)(XMLWriter&);
        const char* error;
    } cases[] = {
        {"attribute after stop", [](XMLWriter& w) { w.StartElement("Profile"); w.StartElement("Item"); w.StopElement(); w.WriteAttribute("x", 1); },
         "Attributes Section already closed for Profile"},
        {"attribute without element", [](XMLWriter& w) { w.WriteAttribute("x", 1); }, "No Element Nodes Open for Writing Attributes."},
        {"stop without start", [](XMLWriter& w) { w.StopElement(); }, "Stop Element Calls do not match StartElement Calls."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XMLWriter writer;
        ASSERT_TRUE(writer.OpenFile(dir.File("m.xml")));
        c.calls(writer);
        EXPECT_TRUE(writer.HasFailed());
        EXPECT_EQ(writer.GetErrorText(), c.error);
        EXPECT_FALSE(writer.StartElement("later")); // a failed writer does nothing more
        EXPECT_FALSE(writer.CloseFile());
        EXPECT_FALSE(std::filesystem::exists(dir.File("m.xml")));
    }
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

TEST(XMLWriterTest, RoundTripsThroughTheReader) {
    TempDir dir;
    const std::string name = "Jo=\"Big\" & <Co>\xE9\nline 2  end";
    XMLWriter writer;
    ASSERT_TRUE(writer.OpenFile(dir.File("r.xml")));
    writer.StartElement("Profile");
    writer.WriteAttribute("name", name);
    writer.StartElement("Level");
    writer.WriteAttribute("score", -7);
    ASSERT_TRUE(writer.CloseFile());

    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(dir.File("r.xml")));
    XMLElement element;
    ASSERT_TRUE(parser.ReadElement(element));
    EXPECT_EQ(element.mValue, "Profile");
    EXPECT_EQ(element.mAttributes, (std::map<std::string, std::string>{{"name", name}}));
    ASSERT_TRUE(parser.ReadElement(element));
    EXPECT_EQ(element.mSection, "Profile");
    EXPECT_EQ(element.mAttributes["score"], "-7");
    int endTags = 0;
    while (parser.ReadElement(element)) endTags += element.mType == XMLElementType::EndTag;
    EXPECT_FALSE(parser.HasFailed()) << parser.GetErrorText();
    EXPECT_EQ(endTags, 2);
}

// Replaces a file only once the new one is complete; writes fail here through
// the file-size limit, which holds even for root.
TEST(XMLWriterTest, FailedWriteLeavesTheOldFileIntact) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no file-size limit through which a write can be made to fail";
#else
    TempDir dir;
    const std::string path = dir.Write("profile.xml", "<Profile old=\"1\"/>\n");

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    XMLWriter writer;
    const bool opened = writer.OpenFile(path);
    if (opened) {
        writer.StartElement("Profile");
        for (int i = 0; i < 50; ++i) writer.WriteAttribute("value" + std::to_string(i), i);
    }
    const bool closed = writer.CloseFile();

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(opened);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_EQ(writer.GetErrorText(), "Unable to write file " + path);
    EXPECT_EQ(ReadWholeFile(path), "<Profile old=\"1\"/>\n");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"profile.xml"});
#endif
}

TEST(XMLWriterTest, UnopenableFileFails) {
    TempDir dir;
    XMLWriter writer;
    const std::string path = dir.File("missing/profile.xml");
    EXPECT_FALSE(writer.OpenFile(path));
    EXPECT_EQ(writer.GetErrorText(), "Unable to open file " + path);
    EXPECT_FALSE(writer.StartElement("Profile"));
}

TEST(XMLWriterTest, UnfinishedWriterReplacesNothing) {
    TempDir dir;
    const std::string path = dir.Write("profile.xml", "old");
    {
        XMLWriter writer;
        ASSERT_TRUE(writer.OpenFile(path));
        writer.StartElement("Profile");
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"profile.xml"});
}

} // namespace
} // namespace Kivo
