// The engine's programs refuse bad input with an exit code and say what failed.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using Kivo::Test::RunTool;
using Kivo::Test::TempDir;

struct Case {
    const char* name;
    const char* tool;
    std::vector<std::string> arguments; // "@" starts a path in the temporary folder
    int exitCode;
    std::string message;
};

TEST(ProgramMessagesTest, BadInputFailsAndSaysWhy) {
    TempDir dir;
    dir.Write("empty.xml", "");
    std::filesystem::create_directory(dir.File("folder.xml"));
    std::filesystem::create_directory(dir.File("folder.wav"));
    dir.Write("bad.wav", "RIFFjunk");
    const std::string fixtures = std::string(KIVO_SOURCE_DIR) + "/tests/fixtures/resources/resources.xml";
    const Case cases[] = {
        {"empty manifest", "resdump", {"@empty.xml", "Init"}, 1, "Expecting ResourceManifest tag on Line 1"},
        {"manifest is a folder", "resdump", {"@folder.xml", "Init"}, 1, "(a folder)"},
        {"group the manifest lacks", "resdump", {fixtures, "Nope"}, 1, "no group \"Nope\" in "},
        {"volume NaN", "mixdown", {"@out.wav", "--volume", "nan", "@bad.wav"}, 2, "usage: mixdown"},
        {"pan far outside", "mixdown", {"@out.wav", "--pan", "1e300", "@bad.wav"}, 2, "usage: mixdown"},
        {"pitch absurd", "mixdown", {"@out.wav", "--pitch", "1e9", "@bad.wav"}, 2, "usage: mixdown"},
        {"sound missing", "mixdown", {"@out.wav", "@none.wav"}, 1, "none.wav: missing"},
        {"sound is a folder", "mixdown", {"@out.wav", "@folder.wav"}, 1, "folder.wav: a folder"},
        {"sound damaged", "mixdown", {"@out.wav", "@bad.wav"}, 1, "bad.wav: damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments)
            arguments.push_back(argument[0] == '@' ? dir.File(argument.substr(1)) : argument);
        const Kivo::Test::ToolRun run = RunTool(c.tool, arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// A grid of 100000 x 100000 cels and a frame delay whose total passes the
// largest int: the counts are printed whole, nothing overflows.
TEST(ProgramMessagesTest, HugeGridsAndDelaysAreReportedWhole) {
    TempDir dir;
    const std::string images = std::string(KIVO_SOURCE_DIR) + "/tests/fixtures/resources/images";
    dir.Write("huge.xml", "<ResourceManifest><Resources id=\"Init\"><SetDefaults path=\"" + images +
                              "\" idprefix=\"IMAGE_\"/><Image path=\"sheet.png\" cols=\"100000\" rows=\"100000\""
                              " anim=\"loop\" framedelay=\"1119733532\"/></Resources></ResourceManifest>");
    const Kivo::Test::ToolRun run = RunTool("resdump", {dir.File("huge.xml"), "Init"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("image IMAGE_sheet 96x32 cels 10000000000"), std::string::npos) << run.output;
}

TEST(ProgramMessagesTest, PackNamesAnUnreadableInput) {
    if (geteuid() == 0) GTEST_SKIP() << "the owner of every file can read it";
    TempDir dir;
    const std::string locked = dir.Write("locked.txt", "abc");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const Kivo::Test::ToolRun run = RunTool("pak", {"pack", "out.pak", "locked.txt"}, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot read locked.txt: unreadable (Permission denied)"), std::string::npos)
        << run.output;
}

} // namespace
} // namespace Kivo
