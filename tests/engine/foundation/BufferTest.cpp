#include "engine/foundation/Buffer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kivo;

namespace {
std::vector<uint8_t> Bytes(const Buffer& buffer) {
    const uint8_t* data = buffer.GetDataPtr();
    return data ? std::vector<uint8_t>(data, data + buffer.GetDataLen()) : std::vector<uint8_t>();
}
} // namespace

TEST(BufferTest, UnalignedBytePacksAcrossTwoBytes) {
    Buffer buffer;
    buffer.WriteBits(6, 3);
    buffer.WriteByte(0xA5);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0x2E, 0x05}));
    EXPECT_EQ(buffer.GetDataBitSize(), 11);
    EXPECT_EQ(buffer.ReadBits(3, false), 6);
    EXPECT_EQ(buffer.ReadByte(), 0xA5);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(BufferTest, IntegerAndStringLayouts) {
    struct Case { const char* name; void (*write)(Buffer&); std::vector<uint8_t> bytes; };
    const Case kCases[] = {
        {"short", [](Buffer& b) { b.WriteShort(0x1234); }, {0x34, 0x12}},
        {"short keeps low 16 bits", [](Buffer& b) { b.WriteShort(0x7ABCD); }, {0xCD, 0xAB}},
        {"long", [](Buffer& b) { b.WriteLong(int(0x89ABCDEF)); }, {0xEF, 0xCD, 0xAB, 0x89}},
        {"string", [](Buffer& b) { b.WriteString("abc"); }, {0x03, 0x00, 'a', 'b', 'c'}},
        {"booleans", [](Buffer& b) { b.WriteBoolean(true); b.WriteBoolean(false); }, {0x01, 0x00}},
        {"bits", [](Buffer& b) { b.WriteBits(1, 1); b.WriteBits(0, 1); b.WriteBits(0x3F, 6); }, {0xFD}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Buffer buffer;
        c.write(buffer);
        EXPECT_EQ(Bytes(buffer), c.bytes);
    }
}

TEST(BufferTest, RoundTripAtOddBitOffset) {
    Buffer buffer;
    buffer.WriteBits(5, 3);
    buffer.WriteShort(-2);
    buffer.WriteLong(-123456789);
    buffer.WriteString("Kivo");
    buffer.WriteBoolean(true);
    const uint8_t raw[3] = {1, 0xFF, 7};
    buffer.WriteBytes(raw, 3);
    buffer.WriteBits(-3, 5);

    EXPECT_EQ(buffer.ReadBits(3, false), 5);
    EXPECT_EQ(buffer.ReadShort(), -2);
    EXPECT_EQ(buffer.ReadLong(), -123456789);
    EXPECT_EQ(buffer.ReadString(), "Kivo");
    EXPECT_TRUE(buffer.ReadBoolean());
    uint8_t back[3] = {};
    buffer.ReadBytes(back, 3);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(raw, raw + 3));
    EXPECT_EQ(buffer.ReadBits(5, true), -3);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(BufferTest, SignExtension) {
    Buffer buffer;
    buffer.WriteBits(0b1101, 4); // read order 1, 0, 1, 1
    EXPECT_EQ(uint32_t(buffer.ReadBits(4, true)), 0xFFFFFFFDu);
    buffer.SeekFront();
    EXPECT_EQ(buffer.ReadBits(4, false), 0xD);
    buffer.SeekFront();
    EXPECT_EQ(buffer.ReadBits(2, true), 1); // last bit read is 0
    EXPECT_EQ(buffer.ReadBits(2, true), -1);
}

TEST(BufferTest, ReadingPastTheEnd) {
    Buffer empty;
    EXPECT_EQ(empty.ReadByte(), 0);
    EXPECT_EQ(empty.GetReadBitPos(), 0);
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.GetDataPtr(), nullptr);

    Buffer oneByte;
    oneByte.WriteByte(0xFF);
    oneByte.ReadBits(1, false);
    EXPECT_EQ(oneByte.ReadByte(), 0); // the next byte is missing
    EXPECT_EQ(oneByte.GetReadBitPos(), 1);
    EXPECT_EQ(oneByte.ReadBits(16, false), 0x7F); // stops at the end of the bytes
    EXPECT_EQ(oneByte.GetReadBitPos(), 8);
}

TEST(BufferTest, NegativeStringLengthReadsEmpty) {
    const uint8_t stored[] = {0x00, 0x80, 'x', 'y'};
    Buffer buffer;
    buffer.SetData(stored, 4);
    EXPECT_EQ(buffer.GetDataBitSize(), 32);
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.GetReadBitPos(), 16); // the bytes stay unread
    EXPECT_EQ(buffer.ReadByte(), 'x');
}

TEST(BufferTest, StringLongerThanTheBytesLeftReadsWhatIsThere) {
    const uint8_t stored[] = {0x05, 0x00, 'a', 'b'}; // claims 5 bytes, holds 2
    Buffer buffer;
    buffer.SetData(stored, 4);
    EXPECT_EQ(buffer.ReadString(), "ab");
    EXPECT_EQ(buffer.GetReadBitPos(), 32);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(BufferTest, OverlongStringKeepsStreamInStep) {
    Buffer buffer;
    buffer.WriteString(std::string(40000, 's'));
    buffer.WriteShort(77);
    EXPECT_EQ(buffer.ReadString().size(), size_t(Buffer::kMaxStringLength));
    EXPECT_EQ(buffer.ReadShort(), 77);
}

TEST(BufferTest, SetDataAndClear) {
    Buffer buffer;
    buffer.WriteByte(9);
    buffer.ReadByte();
    const uint8_t stored[] = {1, 2, 3};
    buffer.SetData(stored, 3);
    EXPECT_EQ(buffer.GetDataLen(), 3);
    EXPECT_EQ(buffer.GetReadBitPos(), 8); // positions are left as they were
    EXPECT_EQ(buffer.ReadByte(), 2);
    buffer.Clear();
    EXPECT_EQ(buffer.GetDataLen(), 0);
    EXPECT_EQ(buffer.GetReadBitPos(), 0);
    EXPECT_EQ(buffer.GetWriteBitPos(), 0);
    EXPECT_TRUE(buffer.AtEnd());
}
