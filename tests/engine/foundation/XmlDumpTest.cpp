// Runs the xmldump tool, which the full build places in bin/ beside tests/.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace Kivo {
namespace {

struct RunResult {
    std::string output;
    int exitCode = -1;
};

RunResult RunXmlDump(const std::string& file) {
    const std::filesystem::path tool =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "xmldump";
    RunResult result;
    if (!std::filesystem::exists(tool)) {
        ADD_FAILURE() << tool << " is missing: build the xmldump target";
        return result;
    }
    FILE* pipe = popen(("'" + tool.string() + "' '" + file + "'").c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

TEST(XmlDumpTest, PrintsOneLinePerElement) {
    Kivo::Test::TempDir dir;
    const RunResult run = RunXmlDump(dir.Write("a.xml", "<?xml version=\"1.0\"?>\n<r b=\"2\" a=\"1\"><i/>t</r>"));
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
    const RunResult bad = RunXmlDump(dir.Write("bad.xml", "<r>\n</x>"));
    EXPECT_EQ(bad.output, "1\t\tr\nerror\t2\tEnd 'x' Doesn't Match Start 'r'\n");
    EXPECT_EQ(bad.exitCode, 1);
    const RunResult missing = RunXmlDump(dir.File("none.xml"));
    EXPECT_EQ(missing.output, "error\t0\tUnable to open file " + dir.File("none.xml") + "\n");
    EXPECT_EQ(missing.exitCode, 1);
    const RunResult empty = RunXmlDump(dir.Write("empty.xml", ""));
    EXPECT_EQ(empty.output, "error\t1\tNo Root Element\n");
    EXPECT_EQ(empty.exitCode, 1);
    const RunResult onlyText = RunXmlDump(dir.Write("text.xml", "<?xml version=\"1.0\"?>\n"));
    EXPECT_EQ(onlyText.exitCode, 1);
}

} // namespace
} // namespace Kivo
