#include "engine/foundation/PakInterface.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/PakBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Kivo;
using Kivo::Test::BuildPak;
using Kivo::Test::PakEntry;
using Kivo::Test::PlainPak;
using Kivo::Test::Scramble;

namespace {

// Each test works in a fresh current folder with an interface of its own in use.
class PakInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir = Platform::GetCurrentDir();
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        previous = SetPakInterface(&pak);
    }
    void TearDown() override {
        SetPakInterface(previous);
        ASSERT_EQ(chdir(previousDir.c_str()), 0);
    }

    std::string AddPak(const std::string& name, const std::vector<PakEntry>& entries) {
        dir.Write(name, BuildPak(entries));
        EXPECT_TRUE(pak.AddPakFile(name));
        return name;
    }

    // Everything a handle delivers through PakFileGetc, then closes it.
    static std::string ReadAll(PakFileHandle* handle) {
        std::string bytes;
        if (!handle) return "<no file>";
        for (int c; (c = PakFileGetc(handle)) >= 0;) bytes += static_cast<char>(c);
        PakFileClose(handle);
        return bytes;
    }

    Kivo::Test::TempDir dir;
    PakInterface pak;
    PakInterface* previous = nullptr;
    std::string previousDir;
};

} // namespace

TEST_F(PakInterfaceTest, FindsNamesAsTheEngineWritesThem) {
    AddPak("main.pak", {{"data\\a.txt", "archive"}});
    dir.Write("data/a.txt", "disk");
    struct Case { std::string name; const char* mode; const char* expected; };
    const Case kCases[] = {
        {"data/a.txt", "r", "archive"},
        {"DATA/A.TXT", "rb", "archive"},
        {"data\\x\\..\\a.txt", "rt", "archive"},
        {"data//A.txt", "RB", "archive"},
        {dir.Path() + "/data/a.txt", "r", "archive"},
        {"data/a.txt", "r+", "disk"},
        {"Data/A.TXT", "r+", "disk"}, // the disk is searched ignoring case too
        {"data/missing.txt", "r", "<no file>"},
        {"data", "r", "<no file>"}, // a folder is no file
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name + " " + c.mode);
        EXPECT_EQ(ReadAll(PakFileOpen(c.name, c.mode)), c.expected);
    }

    PakFileHandle* written = PakFileOpen("data/a.txt", "w");
    ASSERT_NE(written, nullptr);
    PakFileClose(written);
    EXPECT_EQ(Kivo::Test::ReadWholeFile(dir.File("data/a.txt")), "");
    EXPECT_EQ(ReadAll(PakFileOpen("data/a.txt", "r")), "archive");
}

TEST_F(PakInterfaceTest, FixesFileNames) {
    struct Case { std::string name, key; };
    const Case kCases[] = {
        {"data/images\\Logo.png", "DATA\\IMAGES\\LOGO.PNG"},
        {"a\\\\b//c", "A\\B\\C"},
        {"a\\..\\..\\b", "..\\B"},  // never back past the start
        {".\\a", ".\\A"},
        {"..foo\\b", "..FOO\\B"},
        {dir.Path() + "/Data/x", "DATA\\X"},
        {"/elsewhere/x", "\\ELSEWHERE\\X"},
        {"data\\", "DATA\\"},
        {std::string(300, 'a'), std::string(300, 'A')},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pak.FixFileName(c.name), c.key);
    }
}

TEST_F(PakInterfaceTest, SeeksAndReadsWithinARecord) {
    AddPak("ten.pak", {{"ten", "0123456789"}, {"next", "XYZ"}});
    struct Case { long offset; int origin; int position; bool eof; int readCount; const char* read; };
    constexpr Case kCases[] = {
        {4, 0, 4, false, 6, "456789"},
        {-3, 2, 7, false, 3, "789"},
        {50, 0, 10, true, 0, ""},
        {-5, 0, 0, false, 10, "0123456789"},
        {2, 1, 2, false, 8, "23456789"},
        {-20, 2, 0, false, 10, "0123456789"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.offset);
        PakFileHandle* handle = PakFileOpen("ten", "rb");
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(PakFileSeek(handle, c.offset, c.origin), 0);
        EXPECT_EQ(PakFileTell(handle), c.position);
        EXPECT_EQ(PakFileEof(handle) != 0, c.eof);
        char buffer[100] = {};
        EXPECT_EQ(PakFileRead(buffer, 1, 100, handle), static_cast<size_t>(c.readCount));
        EXPECT_STREQ(buffer, c.read); // never into the next record
        EXPECT_NE(PakFileEof(handle), 0);
        PakFileClose(handle);
    }

    PakFileHandle* handle = PakFileOpen("ten", "rb");
    EXPECT_EQ(PakFileEof(handle), 0);
    char words[12] = {};
    EXPECT_EQ(PakFileRead(words, 4, 3, handle), 2u); // whole elements only
    EXPECT_EQ(PakFileTell(handle), 10);
    EXPECT_EQ(PakFileRead(words, 0, 3, handle), 0u);
    EXPECT_EQ(PakFileSeek(handle, 0, 7), -1);
    PakFileClose(handle);
}

TEST_F(PakInterfaceTest, UngetcStepsBackOneByte) {
    AddPak("u.pak", {{"u", "ab"}});
    PakFileHandle* handle = PakFileOpen("u", "rb");
    EXPECT_EQ(PakFileUngetc('x', handle), 'x');
    EXPECT_EQ(PakFileTell(handle), 0);
    EXPECT_EQ(PakFileGetc(handle), 'a');
    EXPECT_EQ(PakFileUngetc('a', handle), 'a');
    EXPECT_EQ(PakFileGetc(handle), 'a');
    EXPECT_EQ(PakFileGetc(handle), 'b');
    EXPECT_EQ(PakFileGetc(handle), -1);
    EXPECT_EQ(PakFileUngetc(-1, handle), -1); // the end mark is not a byte
    EXPECT_EQ(PakFileGetc(handle), -1);
    PakFileClose(handle);
}

TEST_F(PakInterfaceTest, TextModeDropsCarriageReturnsFromArchiveAndDisk) {
    const std::string text = "a\r\nb\r\n";
    AddPak("t.pak", {{"in.txt", text}});
    dir.Write("on/disk.txt", text);
    struct Case { const char* name; const char* mode; const char* bytes; const char* firstLine; };
    constexpr Case kCases[] = {
        {"in.txt", "r", "a\nb\n", "a\n"},
        {"in.txt", "rt", "a\nb\n", "a\n"},
        {"in.txt", "rb", "a\r\nb\r\n", "a\r\n"},
        {"on/disk.txt", "r", "a\nb\n", "a\n"},
        {"on/disk.txt", "rb", "a\r\nb\r\n", "a\r\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        EXPECT_EQ(ReadAll(PakFileOpen(c.name, c.mode)), c.bytes);
        PakFileHandle* handle = pak.FOpen(c.name, c.mode);
        ASSERT_NE(handle, nullptr);
        char line[16];
        ASSERT_NE(pak.FGetS(line, sizeof line, handle), nullptr);
        EXPECT_STREQ(line, c.firstLine);
        ASSERT_NE(pak.FGetS(line, 2, handle), nullptr); // room for one byte
        EXPECT_STREQ(line, "b");
        while (pak.FGetS(line, sizeof line, handle)) {}
        EXPECT_NE(pak.FEof(handle), 0);
        pak.FClose(handle);
    }
    // Raw reads see every byte whatever the mode.
    PakFileHandle* handle = PakFileOpen("in.txt", "r");
    char raw[6];
    EXPECT_EQ(PakFileRead(raw, 1, 6, handle), 6u);
    EXPECT_EQ(std::string(raw, 6), text);
    PakFileClose(handle);
}

TEST_F(PakInterfaceTest, LaterArchiveWins) {
    AddPak("first.pak", {{"same.txt", "first"}, {"only.txt", "only in first"}});
    AddPak("second.pak", {{"SAME.TXT", "second"}});
    EXPECT_EQ(ReadAll(PakFileOpen("same.txt", "r")), "second");
    EXPECT_EQ(ReadAll(PakFileOpen("only.txt", "r")), "only in first");
    // An archive is itself a record: its own bytes, unscrambled.
    EXPECT_EQ(ReadAll(PakFileOpen(dir.Path() + "/Second.pak", "rb")), PlainPak({{"SAME.TXT", "second"}}));
}

TEST_F(PakInterfaceTest, RejectsDamagedArchivesLeavingNoTrace) {
    const std::string good = PlainPak({{"a.txt", "archive"}, {"b.txt", "bee"}});
    const size_t endMarker = good.size() - 10 - 1; // before the 10 data bytes
    std::string badVersion = good;
    badVersion[4] = 1;
    std::string noEndMarker = good.substr(0, endMarker);
    std::string badSize = good;
    badSize[8 + 2 + 5] = 9; // a.txt claims 9 bytes: b.txt then runs past the end

    struct Case { const char* what; std::string plain; };
    const Case kCases[] = {
        {"bad signature", "\x01\x02\x03\x04" + good.substr(4)},
        {"bad version", badVersion},
        {"header cut", good.substr(0, 6)},
        {"cut in a name", good.substr(0, 12)},
        {"no end marker", noEndMarker},
        {"data cut", good.substr(0, good.size() - 1)},
        {"sizes past the end", badSize},
        {"empty file", ""},
    };
    dir.Write("a.txt", "disk");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        dir.Write("bad.pak", Scramble(c.plain));
        EXPECT_FALSE(pak.AddPakFile("bad.pak"));
        EXPECT_TRUE(pak.GetRecords().empty());
        EXPECT_EQ(ReadAll(PakFileOpen("a.txt", "r")), "disk");
        EXPECT_EQ(ReadAll(PakFileOpen("bad.pak", "rb")), Scramble(c.plain)); // from the disk
    }
    EXPECT_FALSE(pak.AddPakFile("missing.pak"));
    EXPECT_FALSE(pak.AddPakFile(dir.Path()));
    dir.Write("bad.pak", Scramble(good));
    EXPECT_TRUE(pak.AddPakFile("BAD.PAK"));
    EXPECT_EQ(ReadAll(PakFileOpen("b.txt", "r")), "bee");
}

TEST_F(PakInterfaceTest, FindListsArchiveThenDiskOnce) {
    const uint64_t time = 0x01D0000012345678;
    AddPak("f.pak", {{"data\\a.txt", "12345", time},
                     {"data\\b.png", ""},
                     {"data\\Sub\\c.txt", ""},
                     {"data\\Sub\\deep\\d.txt", ""},
                     {"data/Other/e.txt", ""}});
    dir.Write("data/A.TXT", "duplicate");
    dir.Write("data/z.txt", "");
    dir.Write("data/sub/on_disk.txt", "");
    dir.Write("data/DiskOnly/x", "");

    auto find = [&](const std::string& pattern) {
        std::vector<std::string> found;
        PakFindData data;
        PakFindHandle* handle = pak.FindFirstFile(pattern, &data);
        if (handle == kInvalidFindHandle) return found;
        do found.push_back(data.fileName + ((data.attributes & kFileAttributeDirectory) ? "/" : ""));
        while (pak.FindNextFile(handle, &data));
        EXPECT_TRUE(pak.FindClose(handle));
        return found;
    };
    struct Case { const char* pattern; std::vector<std::string> found; };
    const Case kCases[] = {
        {"data\\*.*", {"a.txt", "b.png", "Other/", "Sub/", "DiskOnly/", "z.txt"}},
        {"DATA/*", {"a.txt", "b.png", "Other/", "Sub/", "DiskOnly/", "z.txt"}},
        {"data\\*.txt", {"a.txt", "z.txt"}},
        {"data\\s*", {"Sub/"}},
        {"data\\sub\\*", {"c.txt", "deep/", "on_disk.txt"}},
        {"data\\a.txt", {"A.TXT"}}, // without '*' only the disk answers
        {"nothing\\*", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(find(c.pattern), c.found);
    }

    PakFindData data;
    PakFindHandle* handle = pak.FindFirstFile("data\\a*", &data);
    ASSERT_NE(handle, kInvalidFindHandle);
    EXPECT_EQ(data.attributes, 0u);
    EXPECT_EQ(data.sizeLow, 5u);
    EXPECT_EQ(data.lastWriteTime.Ticks(), time);
    EXPECT_EQ(data.creationTime.Ticks(), time);
    EXPECT_FALSE(pak.FindNextFile(handle, &data));
    pak.FindClose(handle);

    // A disk file's time as a FILETIME: 2020-01-01 00:00:00 UTC.
    std::filesystem::last_write_time(
        "data/z.txt", std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1577836800))));
    handle = pak.FindFirstFile("data\\z*", &data);
    ASSERT_NE(handle, kInvalidFindHandle);
    EXPECT_EQ(data.lastWriteTime.Ticks(), 132223104000000000u);
    pak.FindClose(handle);
}

TEST(PakInterfaceProgramTest, OneInterfaceIsInUseFromTheStart) {
    ASSERT_NE(GetPakInterface(), nullptr);
    Kivo::Test::TempDir dir;
    dir.Write("Plain.txt", "x\r\n");
    PakFileHandle* handle = PakFileOpen(dir.Path() + "\\plain.TXT", "rb");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(PakFileGetc(handle), 'x');
    EXPECT_EQ(PakFileGetc(handle), '\r');
    EXPECT_EQ(PakFileClose(handle), 0);

    // Without an interface the C library's streams serve directly.
    PakInterface* program = SetPakInterface(nullptr);
    handle = PakFileOpen(dir.Path() + "/Plain.txt", "rb");
    ASSERT_NE(handle, nullptr);
    char buffer[4] = {};
    EXPECT_EQ(PakFileRead(buffer, 1, 4, handle), 3u);
    EXPECT_NE(PakFileEof(handle), 0);
    EXPECT_EQ(PakFileClose(handle), 0);
    SetPakInterface(program);
}

TEST(RelativePathLeaves, OnlyAClimbAboveTheStartLeaves) {
    struct Case {
        const char* path;
        bool leaves;
    };
    const Case cases[] = {
        {"../outside/x.png", true},      {"data/../../x", true},     {"data\\..\\..\\x", true},
        {"./../x", true},                {"data/../data/x.xml", false}, {"./data/x", false},
        {"data/images/../x", false},     {"/usr/share/x", false},    {"C:\\games\\x", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RelativePathLeaves(c.path), c.leaves) << c.path;
}

TEST_F(PakInterfaceTest, ConfinedRelativePathsDoNotOpenOutsideTheCurrentFolder) {
    dir.Write("outside.txt", "out");
    ASSERT_TRUE(std::filesystem::create_directories(dir.File("game/data")));
    dir.Write("game/data/inside.txt", "in");
    ASSERT_EQ(chdir(dir.File("game").c_str()), 0);

    // Tools take such paths from their command line: unconfined, they open.
    ASSERT_FALSE(AreRelativePathsConfined());
    EXPECT_EQ(ReadAll(PakFileOpen("../outside.txt", "rb")), "out");

    struct Confined {
        Confined() { SetRelativePathsConfined(true); }
        ~Confined() { SetRelativePathsConfined(false); }
    } confined;
    EXPECT_EQ(PakFileOpen("../outside.txt", "rb"), nullptr);
    EXPECT_EQ(PakFileOpen("data/../../outside.txt", "rb"), nullptr);
    EXPECT_EQ(PakFileOpen("../outside.txt", "wb"), nullptr); // nor written
    EXPECT_EQ(ReadAll(PakFileOpen("data/../data/inside.txt", "rb")), "in");
    EXPECT_EQ(ReadAll(PakFileOpen(dir.File("outside.txt"), "rb")), "out"); // the program's own absolute paths
}
