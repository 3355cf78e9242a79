#include "engine/platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Kivo;
using Kivo::Test::TempDir;

namespace {

std::vector<std::string> Names(const std::vector<Platform::DirEntry>& entries) {
    std::vector<std::string> names;
    for (const Platform::DirEntry& entry : entries) names.push_back(entry.name);
    return names;
}

} // namespace

TEST(FileSystemTest, ResolvesCaseAndSeparators) {
    TempDir dir;
    dir.Write("Data/Images/Logo.PNG", "x");
    dir.Write("Data/both.txt", "lower");
    dir.Write("Data/BOTH.TXT", "upper");
    const std::string root = dir.Path();
    struct Case { std::string asked, expected; };
    const Case kCases[] = {
        {root + "\\data\\images\\logo.png", root + "/Data/Images/Logo.PNG"},
        {root + "/DATA//Images/./LOGO.png", root + "/Data/Images/./Logo.PNG"},
        {root + "/data/both.txt", root + "/Data/both.txt"}, // an exact match wins
        {root + "/data/BOTH.TXT", root + "/Data/BOTH.TXT"},
        {root + "/data/Both.Txt", root + "/Data/BOTH.TXT"}, // otherwise the first by name
        {root + "/data/New/File.txt", root + "/Data/New/File.txt"}, // missing parts kept as written
        {root + "/data/images/", root + "/Data/Images/"},
        {"", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(Platform::ResolvePath(c.asked), c.expected);
    }
}

TEST(FileSystemTest, ResolvesRelativeToCurrentFolder) {
    TempDir dir;
    dir.Write("Sub/A.txt", "x");
    const std::string previous = Platform::GetCurrentDir();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    EXPECT_EQ(Platform::GetCurrentDir(), std::filesystem::current_path().string());
    EXPECT_EQ(Platform::ResolvePath("sub\\a.TXT"), "Sub/A.txt");
    EXPECT_EQ(Platform::ResolvePath("..\\sub"), "../sub");
    EXPECT_TRUE(Platform::PathExists("SUB/a.txt"));
    ASSERT_EQ(chdir(previous.c_str()), 0);
}

TEST(FileSystemTest, SeesFilesCreatedRenamedAndRemovedLater) {
    // A folder just made, and one last changed an hour before it is read: a listing
    // kept for an unchanged folder must still see every later change.
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled folder" : "new folder");
        TempDir dir;
        dir.Write("Folder/other.txt", "x");
        const std::string folder = dir.File("Folder");
        auto settle = [&] {
            if (!settled) return;
            const auto now = std::filesystem::last_write_time(folder);
            std::filesystem::last_write_time(folder, now - std::chrono::hours(1));
        };
        const std::string asked = dir.Path() + "/folder/NEW.TXT";
        settle();
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/NEW.TXT");
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/NEW.TXT");
        dir.Write("Folder/New.txt", "x");
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/New.txt");
        settle();
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/New.txt");
        std::filesystem::rename(dir.File("Folder/New.txt"), dir.File("Folder/nEw.txt"));
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/nEw.txt");
        std::filesystem::remove(dir.File("Folder/nEw.txt"));
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/NEW.TXT");
        settle();
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/NEW.TXT");
        dir.Write("Folder/new.TXT", "x");
        EXPECT_EQ(Platform::ResolvePath(asked), dir.Path() + "/Folder/new.TXT");
    }
}

TEST(FileSystemTest, ListsByWildcardIgnoringCase) {
    TempDir dir;
    dir.Write("d/b.PNG", "12345");
    dir.Write("d/a.png", "1");
    dir.Write("d/noext", "");
    dir.Write("d/[x].png", "");
    dir.Write("d/Sub/c.png", "");
    const std::string d = dir.Path() + "\\D\\";
    struct Case { std::string pattern; std::vector<std::string> names; };
    const Case kCases[] = {
        {d + "*.png", {"[x].png", "a.png", "b.PNG"}},
        {d + "*.*", {"Sub", "[x].png", "a.png", "b.PNG", "noext"}},
        {d + "?.png", {"a.png", "b.PNG"}},
        {d + "[X].PNG", {"[x].png"}},
        {d + "SUB", {"Sub"}},
        {d + "missing*", {}},
        {d, {}},
        {dir.Path() + "/nothere/*", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Names(Platform::ListDirectory(c.pattern)), c.names);
    }
    const auto entries = Platform::ListDirectory(d + "*");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_TRUE(entries[0].isDirectory);
    EXPECT_EQ(entries[3].size, 5u);
    EXPECT_FALSE(entries[3].isDirectory);
    EXPECT_GT(entries[3].modifiedUnixNanos, 0);
}

TEST(FileSystemTest, CreatesQueriesAndRemoves) {
    TempDir dir;
    const std::string folder = dir.File("Made");
    EXPECT_TRUE(Platform::MakeDirectory(folder));
    EXPECT_FALSE(Platform::MakeDirectory(dir.File("made"))); // exists, whatever the case
    EXPECT_TRUE(Platform::IsDirectory(dir.File("MADE")));
    dir.Write("Made/f.bin", "abc");
    uint64_t size = 0;
    EXPECT_TRUE(Platform::GetFileSize(dir.File("made\\F.BIN"), &size));
    EXPECT_EQ(size, 3u);
    EXPECT_FALSE(Platform::GetFileSize(folder, &size));
    EXPECT_FALSE(Platform::IsDirectory(dir.File("Made/f.bin")));
    EXPECT_FALSE(Platform::RemoveDirectory(folder)); // not empty
    EXPECT_FALSE(Platform::RemoveFile(folder));      // a folder is no file
    EXPECT_TRUE(Platform::RemoveFile(dir.File("made/f.bin")));
    EXPECT_FALSE(Platform::PathExists(dir.File("Made/f.bin")));
    EXPECT_TRUE(Platform::RemoveDirectory(dir.File("MADE")));
    EXPECT_FALSE(Platform::PathExists(folder));
    EXPECT_FALSE(Platform::RemoveFile(folder));
}

TEST(FileSystemTest, NeverFollowsSymbolicLinksWhenRemoving) {
    TempDir dir;
    const std::string target = dir.Write("keep/inside.txt", "precious");
    std::filesystem::create_directory(dir.File("tree"));
    std::filesystem::create_directory_symlink(dir.File("keep"), dir.File("tree/link"));
    std::filesystem::create_symlink(target, dir.File("tree/filelink"));

    const auto entries = Platform::ListDirectory(dir.File("tree/*"));
    ASSERT_EQ(entries.size(), 2u);
    for (const Platform::DirEntry& entry : entries) {
        EXPECT_TRUE(entry.isSymbolicLink);
        EXPECT_FALSE(entry.isDirectory) << entry.name;
    }
    EXPECT_EQ(entries[0].size, 8u); // the size of the linked file

    EXPECT_FALSE(Platform::RemoveDirectory(dir.File("tree/link")));
    EXPECT_TRUE(Platform::RemoveFile(dir.File("tree/link")));
    EXPECT_TRUE(Platform::RemoveFile(dir.File("tree/filelink")));
    EXPECT_EQ(Kivo::Test::ReadWholeFile(target), "precious");
}
