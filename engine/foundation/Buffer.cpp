#include "engine/foundation/Buffer.h"

#include <algorithm>

namespace Kivo {

void Buffer::SetData(const uint8_t* bytes, int count) {
    if (!bytes || count <= 0) {
        mData.clear();
        mDataBitSize = 0;
        return;
    }
    mData.assign(bytes, bytes + count);
    mDataBitSize = count * 8;
}

void Buffer::Clear() {
    mData.clear();
    mDataBitSize = 0;
    mReadBitPos = 0;
    mWriteBitPos = 0;
}

// Writes go bit by bit at the write position, appending zero bytes as the
// position crosses into them; on a buffer built by appending this is exactly
// "fill the upper bits of the last byte, spill the rest into a new one".
void Buffer::PutBit(int position, bool bit) {
    const size_t index = size_t(position) / 8;
    if (index >= mData.size()) mData.resize(index + 1, 0);
    const uint8_t mask = uint8_t(1u << (position % 8));
    if (bit) mData[index] |= mask;
    else mData[index] &= uint8_t(~mask);
}

void Buffer::WriteBits(int value, int numBits) {
    numBits = std::clamp(numBits, 0, 32);
    const uint32_t bits = uint32_t(value);
    for (int i = 0; i < numBits; ++i) PutBit(mWriteBitPos + i, (bits >> i) & 1u);
    mWriteBitPos += numBits;
    mDataBitSize = std::max(mDataBitSize, mWriteBitPos);
}

void Buffer::WriteByte(uint8_t byte) { WriteBits(byte, 8); }

void Buffer::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

void Buffer::WriteShort(int value) {
    WriteByte(uint8_t(value & 0xFF));
    WriteByte(uint8_t((value >> 8) & 0xFF));
}

void Buffer::WriteLong(int value) {
    const uint32_t bits = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8) WriteByte(uint8_t((bits >> shift) & 0xFF));
}

void Buffer::WriteString(const std::string& text) {
    const int length = int(std::min<size_t>(text.size(), kMaxStringLength));
    WriteShort(length);
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), length);
}

void Buffer::WriteBytes(const uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) WriteByte(bytes[i]);
}

uint8_t Buffer::ReadByte() {
    if (mReadBitPos < 0) return 0;
    const size_t index = size_t(mReadBitPos) / 8;
    const int offset = mReadBitPos % 8;
    if (index >= mData.size() || (offset != 0 && index + 1 >= mData.size())) return 0;
    uint8_t byte = uint8_t(mData[index] >> offset);
    if (offset != 0) byte |= uint8_t(mData[index + 1] << (8 - offset));
    mReadBitPos += 8;
    return byte;
}

int Buffer::ReadBits(int numBits, bool signExtend) {
    numBits = std::clamp(numBits, 0, 32);
    uint32_t result = 0;
    bool lastBit = false;
    for (int i = 0; i < numBits; ++i) {
        if (mReadBitPos < 0) break;
        const size_t index = size_t(mReadBitPos) / 8;
        if (index >= mData.size()) break;
        lastBit = (mData[index] >> (mReadBitPos % 8)) & 1u;
        if (lastBit) result |= 1u << i;
        ++mReadBitPos;
    }
    if (signExtend && lastBit && numBits < 32) result |= ~0u << numBits;
    return int(result);
}

bool Buffer::ReadBoolean() { return ReadByte() != 0; }

int16_t Buffer::ReadShort() {
    const uint16_t low = ReadByte();
    const uint16_t high = ReadByte();
    return int16_t(uint16_t(low | (high << 8)));
}

int Buffer::ReadLong() {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) result |= uint32_t(ReadByte()) << shift;
    return int(result);
}

std::string Buffer::ReadString() {
    const int length = ReadShort();
    if (length < 0) return std::string();
    // A length beyond the bytes left (a cut demo) gives what is there, not zeros after it.
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int before = mReadBitPos;
        const char c = char(ReadByte());
        if (mReadBitPos == before) break;
        text += c;
    }
    return text;
}

void Buffer::ReadBytes(uint8_t* destination, int count) {
    for (int i = 0; i < count; ++i) destination[i] = ReadByte();
}

} // namespace Kivo
