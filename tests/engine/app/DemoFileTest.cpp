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

namespace Kivo {
namespace {

// Bit fields least significant bit first, packed into bytes from bit 0 up: the
// stream's layout, written here field by field from the format's tables.
class Bits {
public:
    void Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bits.push_back((value >> i) & 1);
    }
    void Header(int delta, bool compact, int type) {
        Put(uint32_t(delta), 4);
        Put(compact ? 1 : 0, 1);
        Put(uint32_t(type), compact ? 1 : 5);
    }
    void Text(const std::string& text) {
        for (char c : text) Put(uint8_t(c), 8);
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i]) bytes[i / 8] |= uint8_t(1 << (i % 8));
        return bytes;
    }

private:
    std::vector<bool> bits;
};

TEST(DemoFileTest, GoldenBytesOfEveryEventKind) {
    Bits expected;
    DemoWriter writer;
    // Update 0: an absolute move from (0, 0), a compact one, a compact double click.
    writer.RecordMousePosition(0, 100, 200);
    expected.Header(0, false, 0), expected.Put(100, 12), expected.Put(200, 12);
    writer.RecordMousePosition(0, 103, 198);
    expected.Header(0, true, 0), expected.Put(3, 6), expected.Put(uint32_t(-2) & 63, 6);
    writer.RecordMouseButton(0, true, 2);
    expected.Header(0, true, 1), expected.Put(1, 1), expected.Put(2, 3);
    // Update 1: window and keyboard events, and those without payload.
    writer.RecordActive(1, true);
    expected.Header(1, false, 1), expected.Put(1, 1);
    writer.RecordMinimized(1, false);
    expected.Header(0, false, 2), expected.Put(0, 8);
    writer.RecordKey(1, true, 65);
    expected.Header(0, false, 3), expected.Put(65, 8);
    writer.RecordKey(1, false, 65);
    expected.Header(0, false, 4), expected.Put(65, 8);
    writer.RecordChar(1, 'z');
    expected.Header(0, false, 5), expected.Put(0, 1), expected.Put('z', 8);
    for (int type : {6, 7, 8, 9}) {
        writer.RecordSimple(1, type);
        expected.Header(0, false, type);
    }
    // Update 2: outside answers, with their multi-byte fields at odd bit positions.
    const uint8_t ab[] = {'a', 'b'}, xy[] = {'x', 'y'}, q[] = {'q'};
    writer.RecordRegistryRead(2, true, 3, ab, 2);
    expected.Header(1, false, 11), expected.Put(1, 1), expected.Put(3, 32), expected.Put(2, 32), expected.Text("ab");
    writer.RecordRegistryWrite(2, true);
    expected.Header(0, false, 12), expected.Put(1, 1);
    writer.RecordFileRead(2, true, xy, 2);
    expected.Header(0, false, 15), expected.Put(1, 1), expected.Put(2, 32), expected.Text("xy");
    writer.RecordHTTPResult(2, 7, 0, "ok");
    expected.Header(0, false, 17), expected.Put(7, 32), expected.Put(0, 8), expected.Put(2, 16), expected.Text("ok");
    writer.RecordBuffer(2, q, 1);
    expected.Header(0, false, 18), expected.Put(1, 32), expected.Text("q");
    writer.RecordWheel(2, -240);
    expected.Header(0, false, 21), expected.Put(uint32_t(-2) & 255, 8);
    writer.RecordDisplayInit(2, true, 60);
    expected.Header(0, false, 23), expected.Put(1, 8), expected.Put(60, 8);
    // A gap of 18 updates: a filler after 15, the event 3 later.
    writer.RecordSimple(20, 6);
    expected.Header(15, false, 31), expected.Header(3, false, 6);
    EXPECT_EQ(Bytes(writer.stream), expected.Bytes());

    // The file around it: magic, version 2, seed, version text, one marker, demo end.
    DemoFile file;
    file.seed = 0x12345678;
    file.productVersion = "1.1.0";
    file.markers = {{"a", 5}};
    file.demoEnd = 1234;
    file.events = expected.Bytes();
    std::vector<uint8_t> golden = {0x78, 0xEF, 0xBE, 0x42, 2, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 5, 0,
                                   '1',  '.',  '1',  '.',  '0', 11, 0, 0, 0, 1, 0, 0, 0, 1, 0, 'a', 5, 0, 0, 0,
                                   0xD2, 0x04, 0, 0};
    golden.insert(golden.end(), file.events.begin(), file.events.end());
    EXPECT_EQ(file.Serialize(), golden);
    DemoFile read;
    std::string error;
    ASSERT_TRUE(read.Parse(golden.data(), golden.size(), "1.1.0", error)) << error;
    EXPECT_EQ(read.markers.size(), 1u);
    EXPECT_EQ(read.demoEnd, 1234);
    EXPECT_EQ(read.events, file.events);
}

} // namespace
} // namespace Kivo
