#include "tools/support/LevelDemo.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Input = LevelRun::LevelDemo::Input;
using LevelRun::LevelDemo;

// A recorded run: the level asked at update 3, started at 10, ended at 40.
Kivo::DemoFile RecordedRun(const Kivo::DemoWriter& writer) {
    Kivo::DemoFile file;
    file.markers = {{LevelDemo::AskedMarker(64, "story", 7, "autoplay"), 3},
                    {LevelDemo::kStartMarker, 10},
                    {"result=i clock=110000 cash=408 smiles=120 served=102 brand=0", 40}};
    file.demoEnd = 41;
    const uint8_t* bytes = writer.stream.GetDataPtr();
    file.events.assign(bytes, bytes + writer.stream.GetDataLen());
    return file;
}

void ExpectInput(const Input& input, int update, Input::Kind kind, int x, int y, int value) {
    EXPECT_EQ(input.update, update);
    EXPECT_EQ(input.kind, kind);
    EXPECT_EQ(input.x, x);
    EXPECT_EQ(input.y, y);
    EXPECT_EQ(input.value, value);
}

TEST(LevelDemoTest, ReadsTheLevelAndItsInputByLevelUpdate) {
    Kivo::DemoWriter w;
    w.RecordDisplayInit(0, true, 60);
    const uint8_t value[3] = {1, 2, 3};
    w.RecordRegistryRead(1, true, 3, value, 3);
    w.RecordMousePosition(5, 400, 300); // before the level: the level never saw it
    w.RecordSimple(8, Kivo::DemoEvent::LoadingEnd);
    w.RecordMousePosition(12, 100, 200); // 300 away: an absolute move
    w.RecordMouseButton(12, true, 1);
    w.RecordFileRead(13, true, value, 3); // answers in between are passed over
    w.RecordMouseButton(13, false, 1);
    w.RecordMousePosition(14, 103, 198); // a compact move of +3, -2
    w.RecordRegistryWrite(15, true);
    w.RecordKey(31, true, 27); // 16 updates after the last event: a gap beyond one header's reach
    w.RecordChar(31, 'q');
    w.RecordWheel(32, -240);
    w.RecordMouseButton(33, true, -1);

    LevelDemo demo;
    std::string error;
    ASSERT_TRUE(demo.Read(RecordedRun(w), error)) << error;
    EXPECT_EQ(demo.level, 64);
    EXPECT_EQ(demo.mode, "story");
    EXPECT_EQ(demo.seed, 7u);
    EXPECT_EQ(demo.player, "autoplay");
    EXPECT_EQ(demo.startUpdate, 10);
    EXPECT_EQ(demo.Length(), 30);
    EXPECT_EQ(demo.endLine, "result=i clock=110000 cash=408 smiles=120 served=102 brand=0");
    EXPECT_EQ(demo.earlyInputs, 1);
    ASSERT_EQ(demo.inputs.size(), 8u);
    ExpectInput(demo.inputs[0], 2, Input::Move, 100, 200, 0);
    ExpectInput(demo.inputs[1], 2, Input::Down, 100, 200, 1);
    ExpectInput(demo.inputs[2], 3, Input::Up, 100, 200, 1);
    ExpectInput(demo.inputs[3], 4, Input::Move, 103, 198, 0);
    ExpectInput(demo.inputs[4], 21, Input::KeyDown, 103, 198, 27);
    ExpectInput(demo.inputs[5], 21, Input::Char, 103, 198, 'q');
    ExpectInput(demo.inputs[6], 22, Input::Wheel, 103, 198, -2);
    ExpectInput(demo.inputs[7], 23, Input::Down, 103, 198, -1);
}

TEST(LevelDemoTest, AStreamCutShortEndsTheInputWhereItIsCut) {
    Kivo::DemoWriter w;
    w.RecordMousePosition(11, 500, 20);
    w.RecordMouseButton(11, true, 1);
    w.RecordMouseButton(11, false, 1);
    Kivo::DemoFile file = RecordedRun(w);
    // An absolute move is 10 header bits and 24 of position, a compact button 6 and 4:
    // five bytes hold the move and the first button's header, not its payload.
    file.events.resize(5);
    LevelDemo demo;
    std::string error;
    ASSERT_TRUE(demo.Read(file, error)) << error;
    ASSERT_EQ(demo.inputs.size(), 1u);
    ExpectInput(demo.inputs[0], 1, Input::Move, 500, 20, 0);
}

TEST(LevelDemoTest, ARecordingThatDoesNotMarkItsLevelIsRefused) {
    struct Case {
        const char* why;
        std::vector<Kivo::DemoMarker> markers;
    };
    const Case cases[] = {
        {"no markers (a whole-run demo)", {}},
        {"no start", {{LevelDemo::AskedMarker(4, "story", 1, "autoplay"), 3}, {"result=N clock=5", 40}}},
        {"no end line", {{LevelDemo::AskedMarker(4, "story", 1, "autoplay"), 3}, {LevelDemo::kStartMarker, 10}}},
        {"no level asked", {{LevelDemo::kStartMarker, 10}, {"result=N clock=5", 40}}},
        {"an end before the start",
         {{LevelDemo::AskedMarker(4, "story", 1, "autoplay"), 3}, {LevelDemo::kStartMarker, 50}, {"result=N clock=5", 40}}},
    };
    for (const Case& c : cases) {
        Kivo::DemoFile file;
        file.markers = c.markers;
        LevelDemo demo;
        std::string error;
        EXPECT_FALSE(demo.Read(file, error)) << c.why;
        EXPECT_NE(error.find("record it again"), std::string::npos) << c.why << ": " << error;
    }
}

TEST(LevelDemoTest, LoadsWhatTheWriterSaved) {
    Kivo::DemoWriter w;
    w.RecordKey(12, true, 13);
    Kivo::DemoFile file = RecordedRun(w);
    file.productVersion = "1.2";
    const std::string path = testing::TempDir() + "level_demo_test.dmo";
    ASSERT_TRUE(file.Save(path));
    LevelDemo demo;
    std::string error;
    ASSERT_TRUE(demo.Load(path, "1.2", error)) << error;
    ASSERT_EQ(demo.inputs.size(), 1u);
    ExpectInput(demo.inputs[0], 2, Input::KeyDown, 0, 0, 13);
    LevelDemo other;
    EXPECT_FALSE(other.Load(path, "1.3", error)) << "another version's demo";
    std::remove(path.c_str());
}

} // namespace
