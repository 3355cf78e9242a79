#include <gtest/gtest.h>

#include "engine/app/DemoFile.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using ::Kivo::Test::TempDir;

std::vector<uint8_t> Bytes(const Buffer& buffer) {
    return std::vector<uint8_t>(buffer.GetDataPtr(), buffer.GetDataPtr() + buffer.GetDataLen());
}

DemoReader ReaderOf(const DemoWriter& writer) {
    DemoReader reader;
    reader.SetEvents(Bytes(writer.stream));
    return reader;
}

TEST(DemoWriterTest, LongGapsAreBridgedByFillers) {
    DemoWriter writer;
    writer.RecordSimple(40, DemoEvent::Close);
    EXPECT_EQ(writer.stream.GetWriteBitPos(), 30); // three 10-bit headers

    DemoReader reader = ReaderOf(writer);
    std::vector<std::pair<int, int>> events; // {due update, type}
    while (reader.ReadHeader()) {
        events.push_back({reader.eventUpdate, reader.type});
        reader.Consume();
    }
    const std::vector<std::pair<int, int>> expected = {
        {15, DemoEvent::Filler}, {30, DemoEvent::Filler}, {40, DemoEvent::Close}};
    EXPECT_EQ(events, expected);
}

TEST(DemoWriterTest, MouseMovesAreCompactWithin31) {
    struct Case {
        int x, y;
        bool compact;
        int bits; // 0: nothing recorded
    };
    constexpr Case kCases[] = {{31, -31, true, 18}, {32, 0, false, 34}, {-31, 0, true, 18}, {0, 0, false, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        DemoWriter writer;
        writer.mouseX = writer.mouseY = 100;
        writer.RecordMousePosition(0, 100 + c.x, 100 + c.y);
        EXPECT_EQ(writer.stream.GetWriteBitPos(), c.bits);
        EXPECT_EQ(writer.mouseX, 100 + c.x);
        if (c.bits == 0) continue;
        DemoReader reader = ReaderOf(writer);
        ASSERT_TRUE(reader.ReadHeader());
        EXPECT_EQ(reader.compact, c.compact);
        EXPECT_EQ(reader.type, 0);
        if (c.compact) {
            EXPECT_EQ(reader.ReadBits(6, true), c.x);
            EXPECT_EQ(reader.ReadBits(6, true), c.y);
        } else {
            EXPECT_EQ(reader.ReadBits(12), 100 + c.x);
            EXPECT_EQ(reader.ReadBits(12), 100 + c.y);
        }
    }
}

TEST(DemoWriterTest, PayloadsReadBack) {
    DemoWriter writer;
    writer.RecordWheel(0, -240);
    writer.RecordChar(1, 0x1E9);
    writer.RecordMouseButton(2, true, -2);
    writer.RecordKey(3, false, 65);
    writer.RecordHTTPResult(4, 7, 0, "body");

    DemoReader reader = ReaderOf(writer);
    ASSERT_TRUE(reader.ReadHeader());
    EXPECT_EQ(reader.type, DemoEvent::MouseWheel);
    EXPECT_EQ(reader.ReadBits(8, true), -2);
    reader.Consume();
    ASSERT_TRUE(reader.ReadHeader());
    EXPECT_EQ(reader.type, DemoEvent::Char);
    EXPECT_EQ(reader.ReadBits(1), 0);
    EXPECT_EQ(reader.ReadBits(8), 0xE9); // the low 8 bits
    reader.Consume();
    ASSERT_TRUE(reader.ReadHeader());
    EXPECT_TRUE(reader.compact);
    EXPECT_EQ(reader.type, DemoEvent::CompactMouseButton);
    EXPECT_EQ(reader.ReadBits(1), 1);
    EXPECT_EQ(reader.ReadBits(3, true), -2);
    reader.Consume();
    ASSERT_TRUE(reader.ReadHeader());
    EXPECT_EQ(reader.eventUpdate, 3);
    EXPECT_EQ(reader.type, DemoEvent::KeyUp);
    EXPECT_EQ(reader.ReadBits(8), 65);
    reader.Consume();
    ASSERT_TRUE(reader.ReadHeader());
    EXPECT_EQ(reader.type, DemoEvent::HTTPResult);
    EXPECT_EQ(reader.ReadLong(), 7u);
    EXPECT_EQ(reader.ReadBits(8), 0);
    std::vector<uint8_t> content;
    ASSERT_TRUE(reader.ReadBytes(uint32_t(reader.ReadShort()), content));
    EXPECT_EQ(std::string(content.begin(), content.end()), "body");
    reader.Consume();
    EXPECT_FALSE(reader.ReadHeader()); // the zero bits of the last byte are no event
}

TEST(DemoReaderTest, LengthsBeyondTheStreamEndIt) {
    DemoWriter writer;
    writer.BeginEvent(0, false, DemoEvent::SyncBuffer);
    writer.stream.WriteLong(1000000); // far more than follows
    writer.stream.WriteByte(1);
    DemoReader reader = ReaderOf(writer);
    ASSERT_TRUE(reader.ReadHeader());
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(reader.ReadBytes(reader.ReadLong(), bytes));
    EXPECT_TRUE(reader.exhausted);
    EXPECT_TRUE(bytes.empty());
    reader.Consume();
    EXPECT_FALSE(reader.ReadHeader());
}

TEST(DemoMousePositionTest, ClampedIntoTheWindow) {
    int x = -5, y = 700;
    ClampDemoMousePosition(x, y, 800, 600);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 599);
    x = 5000, y = 10;
    ClampDemoMousePosition(x, y, 8000, 600);
    EXPECT_EQ(x, 4095); // what 12 bits hold
}

DemoFile SampleFile() {
    DemoFile file;
    file.seed = 0x12345678;
    file.productVersion = "1.1.0";
    file.markers = {{"start", 5}, {"boss", 900}};
    file.demoEnd = 1234;
    file.events = {0xAB, 0xCD};
    return file;
}

TEST(DemoFileTest, RoundTripsEveryField) {
    const std::vector<uint8_t> bytes = SampleFile().Serialize();
    DemoFile read;
    std::string error;
    ASSERT_TRUE(read.Parse(bytes.data(), bytes.size(), "1.1.0", error)) << error;
    EXPECT_EQ(read.version, 2u);
    EXPECT_EQ(read.seed, 0x12345678u);
    ASSERT_EQ(read.markers.size(), 2u);
    EXPECT_EQ(read.markers[1].name, "boss");
    EXPECT_EQ(read.markers[1].update, 900);
    EXPECT_EQ(read.demoEnd, 1234);
    EXPECT_EQ(read.events, (std::vector<uint8_t>{0xAB, 0xCD}));
}

TEST(DemoFileTest, VersionOneHasNoMarkerBlock) {
    DemoFile file = SampleFile();
    file.version = 1;
    file.markers.clear();
    const std::vector<uint8_t> bytes = file.Serialize();
    EXPECT_EQ(bytes.size(), 4 + 4 + 4 + 2 + 5 + 4 + 2u);
    DemoFile read;
    std::string error;
    ASSERT_TRUE(read.Parse(bytes.data(), bytes.size(), "1.1.0", error)) << error;
    EXPECT_EQ(read.demoEnd, 1234);
}

TEST(DemoFileTest, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = SampleFile().Serialize();
    const size_t markerSizeAt = 4 + 4 + 4 + 2 + 5;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "Invalid demo file."});
    cases.push_back({"bad magic", {0x78, 0xEF, 0xBE, 0x43, 2, 0, 0, 0}, "Invalid demo file."});
    cases.push_back({"cut in the version text", std::vector<uint8_t>(good.begin(), good.begin() + 16),
                     "Invalid demo file."});
    std::vector<uint8_t> bigBlock = good;
    bigBlock[markerSizeAt] = 0xFF;
    bigBlock[markerSizeAt + 1] = 0xFF;
    cases.push_back({"marker block larger than the rest", bigBlock, "Invalid demo file."});
    std::vector<uint8_t> moreMarkers = good;
    moreMarkers[markerSizeAt + 4] = 3; // three counted, two present
    cases.push_back({"fewer markers than counted", moreMarkers, "Invalid demo file."});
    cases.push_back({"no event bytes", std::vector<uint8_t>(good.begin(), good.end() - 2), "Invalid demo file."});
    DemoFile other = SampleFile();
    other.productVersion = "0.9";
    cases.push_back({"other version", other.Serialize(), "This demo file appears to be for '0.9'"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoFile read;
        std::string error;
        EXPECT_FALSE(read.Parse(c.bytes.data(), c.bytes.size(), "1.1.0", error));
        EXPECT_EQ(error, c.expected);
    }
}

TEST(DemoFileTest, SavedIntoAFolderNotYetMade) {
    TempDir dir;
    const std::string path = dir.Path() + "/data/Company/run.dmo";
    ASSERT_TRUE(SampleFile().Save(path));
    DemoFile read;
    std::string error;
    EXPECT_TRUE(read.Load(path, "1.1.0", error)) << error;
    EXPECT_EQ(read.demoEnd, 1234);
}

TEST(DemoFileTest, MissingFileIsNamed) {
    DemoFile read;
    std::string error;
    EXPECT_FALSE(read.Load("/nonexistent/demo.dmo", "", error));
    EXPECT_EQ(error, "Demo file not found: /nonexistent/demo.dmo");
}

} // namespace
} // namespace Kivo
