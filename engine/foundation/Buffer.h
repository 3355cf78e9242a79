#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kivo {

// A growable byte array written and read as a bit stream. Bit p lies in byte
// p / 8 at bit p % 8; values are stored least significant bit first and
// multi-byte integers little endian. Demo files store this packing as it is.
class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    // The contents become a copy of the bytes; the read and write positions stay.
    void SetData(const uint8_t* bytes, int count);
    void SetData(const std::vector<uint8_t>& bytes) { SetData(bytes.data(), int(bytes.size())); }
    void Clear();
    void SeekFront() { mReadBitPos = 0; }

    const uint8_t* GetDataPtr() const { return mData.empty() ? nullptr : mData.data(); }
    int GetDataLen() const { return (mDataBitSize + 7) / 8; }
    bool AtEnd() const { return mReadBitPos >= mDataBitSize; }

    void WriteByte(uint8_t byte);
    void WriteBits(int value, int numBits);
    void WriteBoolean(bool value);
    void WriteShort(int value); // the low 16 bits
    void WriteLong(int value);
    // A 16-bit length, then the bytes. The reader takes the length as signed,
    // so at most 32767 bytes are written; the stream stays readable either way.
    void WriteString(const std::string& text);
    void WriteBytes(const uint8_t* bytes, int count);

    // 0 without moving when the bytes under the position are missing.
    uint8_t ReadByte();
    int ReadBits(int numBits, bool signExtend);
    bool ReadBoolean();
    int16_t ReadShort();
    int ReadLong();
    std::string ReadString(); // no longer than the whole bytes left
    void ReadBytes(uint8_t* destination, int count);

    int GetReadBitPos() const { return mReadBitPos; }
    int GetWriteBitPos() const { return mWriteBitPos; }
    int GetDataBitSize() const { return mDataBitSize; }

    static constexpr int kMaxStringLength = 0x7FFF;

private:
    void PutBit(int position, bool bit);

    std::vector<uint8_t> mData;
    int mDataBitSize = 0;
    int mReadBitPos = 0;
    int mWriteBitPos = 0;
};

} // namespace Kivo
