#include "engine/platform/TempFiles.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace Kivo::Platform;

TEST(TempFilesTest, TheOneTemporaryFormNamesItsWriter) {
    const std::string mine = TempSiblingName("/p/Ann.xml");
    EXPECT_EQ(mine.rfind("/p/Ann.xml.tmp" + std::to_string(::getpid()) + "-", 0), 0u) << mine;
    EXPECT_NE(TempSiblingName("/p/Ann.xml"), mine) << "each save has a name of its own";
    const struct {
        const char* name;
        long writer;
    } cases[] = {
        {"Ann.xml.tmp4711-3", 4711},       {"registry.txt.tmp2147483646-0", 2147483646},
        {"Ann.xml.tmp-notes", 0},          {"Ann.xml.tmp4711", 0},
        {"Ann.xml.tmp4711-", 0},           {"Ann.xml.tmp-3", 0},
        {"Ann.xml.tmp47a1-3", 0},          {"Ann.xml.tmp4711-3-2", 0},
        {"Ann.xml.new4711-3", 0},          {"registry.txt.tmp-AbC123", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TempSiblingWriter(c.name), c.writer) << c.name;
}

TEST(TempFilesTest, OnlyTheFilesOfWritersThatAreGoneAreSwept) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no parent process id to stand for a writer that still runs";
#else
    Kivo::Test::TempDir folder;
    const std::string own = "b.txt.tmp" + std::to_string(::getpid()) + "-1";
    const std::string parent = "c.txt.tmp" + std::to_string(::getppid()) + "-1"; // a process that runs
    for (const std::string& name : {std::string("a.xml.tmp2147483646-7"), own, parent, std::string("a.xml"),
                                    std::string("a.xml.tmp-notes")})
        folder.Write(name, "x");
    EXPECT_EQ(RemoveDeadTempFiles(folder.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("a.xml.tmp2147483646-7")));
    for (const std::string& kept : {own, parent, std::string("a.xml"), std::string("a.xml.tmp-notes")})
        EXPECT_TRUE(std::filesystem::exists(folder.File(kept))) << kept;
#endif
}

} // namespace
