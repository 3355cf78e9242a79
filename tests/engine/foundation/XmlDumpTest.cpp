// Runs the xmldump tool, which the full build places in bin/ beside tests/.

#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace Kivo {
namespace {

Kivo::Test::ToolRun RunXmlDump(const std::string& file) { return Kivo::Test::RunTool("xmldump", {file}); }

TEST(XmlDumpTest, PrintsOneLinePerElement) {
    Kivo::Test::TempDir dir;
    const Kivo::Test::ToolRun run = RunXmlDump(dir.Write("a.xml", "<?xml version=\"1.0\"?>\n<r b=\"2\" a=\"1\"><i/>t</r>"));
    EXPECT_EQ(run.output,
              "4\t\txml\t version=\"1.0\"\n"
              "1\t\tr\ta=1\tb=2\n"
              "1\tr\ti\n"
              "2\tr/i\ti\n"
              "3\tr\tt\n"
              "2\tr\tr\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(XmlDumpTest, FailureEndsWithTheErrorLine) {
    Kivo::Test::TempDir dir;
    const Kivo::Test::ToolRun bad = RunXmlDump(dir.Write("bad.xml", "<r>\n</x>"));
    EXPECT_EQ(bad.output, "1\t\tr\nerror\t2\tEnd 'x' Doesn't Match Start 'r'\n");
    EXPECT_EQ(bad.exitCode, 1);
    const Kivo::Test::ToolRun missing = RunXmlDump(dir.File("none.xml"));
    EXPECT_EQ(missing.output, "error\t0\tUnable to open file " + dir.File("none.xml") + "\n");
    EXPECT_EQ(missing.exitCode, 1);
    const Kivo::Test::ToolRun empty = RunXmlDump(dir.Write("empty.xml", ""));
    EXPECT_EQ(empty.output, "error\t1\tNo Root Element\n");
    EXPECT_EQ(empty.exitCode, 1);
    const Kivo::Test::ToolRun onlyText = RunXmlDump(dir.Write("text.xml", "<?xml version=\"1.0\"?>\n"));
    EXPECT_EQ(onlyText.exitCode, 1);
}

} // namespace
} // namespace Kivo
