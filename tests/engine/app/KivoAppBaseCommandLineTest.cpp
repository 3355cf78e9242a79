#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/TempDir.h"

namespace Kivo {

int FindDemoNumbers(const std::string& baseName, int countToKeep, bool deleteOldest);

namespace {

using ::Kivo::Test::ReadWholeFile;
using ::Kivo::Test::TempDir;

using Option = std::pair<std::string, std::string>;

class OptionLog : public KivoAppBase {
public:
    std::vector<Option> options;
    void HandleCommandLineOption(const std::string& name, const std::string& value) override {
        options.push_back({name, value});
    }
};

TEST(CommandLineTest, SplitsIntoNamesAndValues) {
    struct Case {
        const char* line;
        std::vector<Option> expected;
    };
    const Case kCases[] = {
        {"", {}},
        {"-record", {{"-record", ""}}},
        {"-demofile=\"/tmp/my demos/a.dmo\"", {{"-demofile", "/tmp/my demos/a.dmo"}}},
        {"-a=1 -b=2", {{"-a", "1"}, {"-b", "2"}}},
        {"=v -demofile", {{"-demofile", "v"}}}, // a value without a name waits for the next option
        {"-x=a=b", {{"-x", "ab"}}},
        {"-a \"-b=c d\"", {{"-a", ""}, {"-b", "c d"}}},
        {"-a  -b ", {{"-a", ""}, {"-b", ""}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        OptionLog app;
        app.ParseCommandLine(c.line);
        EXPECT_EQ(app.options, c.expected);
    }
}

TEST(CommandLineTest, EngineOptionsInOrder) {
    KivoAppBase app;
    app.ParseCommandLine("-play -record -screensaver -changedir=/opt/game");
    EXPECT_TRUE(app.mRecordingDemo);
    EXPECT_FALSE(app.mPlayingDemo);
    EXPECT_TRUE(app.IsScreenSaver());
    EXPECT_EQ(app.mProgramFolder, "/opt/game");
    app.ParseCommandLine("-demofile=/tmp/x.dmo -play");
    EXPECT_EQ(app.mDemoFileName, "/tmp/x.dmo");
    EXPECT_TRUE(app.mPlayingDemo);
    EXPECT_FALSE(app.mRecordingDemo);
}

TEST(CommandLineDeathTest, UnknownOptionEndsWithAFailure) {
    EXPECT_EXIT(
        {
            KivoAppBase app;
            app.ParseCommandLine("-Play");
        },
        testing::ExitedWithCode(1), "Invalid command line parameter: -Play");
}

TEST(FindDemoNumbersTest, NumberedFiles) {
    TempDir dir;
    const std::string base = dir.Path() + "/kivoapp";
    EXPECT_EQ(FindDemoNumbers(base, 5, true), 0);
    for (const char* name : {"kivoapp1.dmo", "kivoapp2.dmo", "kivoapp7.dmo", "kivoappx.dmo", "other3.dmo"})
        dir.Write(name, "");
    EXPECT_EQ(FindDemoNumbers(base, 5, true), 7); // fewer than five: nothing deleted
    EXPECT_TRUE(Platform::PathExists(base + "1.dmo"));
    dir.Write("kivoapp12x.dmo", "");
    EXPECT_EQ(FindDemoNumbers(base, 4, false), 12);
    EXPECT_EQ(FindDemoNumbers(base, 4, true), 12);
    EXPECT_FALSE(Platform::PathExists(base + "1.dmo")); // only the oldest goes
    EXPECT_TRUE(Platform::PathExists(base + "2.dmo"));
}

TEST(FindDemoNumbersTest, RecordAndPlayNumbers) {
    TempDir dir;
    KivoAppBase app;
    app.mDemoPrefix = dir.Path() + "/kivoapp";
    app.ParseCommandLine("-recnum");
    EXPECT_EQ(app.mDemoFileName, app.mDemoPrefix + "1.dmo");
    app.ParseCommandLine("-playnum=1");
    EXPECT_EQ(app.mDemoFileName, app.mDemoPrefix + "0.dmo");

    for (const char* name : {"kivoapp1.dmo", "kivoapp2.dmo", "kivoapp7.dmo"}) dir.Write(name, "");
    app.ParseCommandLine("-recnum=3");
    EXPECT_TRUE(app.mRecordingDemo);
    EXPECT_EQ(app.mDemoFileName, app.mDemoPrefix + "8.dmo");
    EXPECT_FALSE(Platform::PathExists(app.mDemoPrefix + "1.dmo"));
    app.ParseCommandLine("-playnum=2");
    EXPECT_TRUE(app.mPlayingDemo);
    EXPECT_EQ(app.mDemoFileName, app.mDemoPrefix + "6.dmo");
}

} // namespace
} // namespace Kivo
