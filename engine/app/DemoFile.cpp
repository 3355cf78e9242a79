#include "engine/app/DemoFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/foundation/Common.h"
#include "engine/platform/FileSystem.h"

namespace Kivo {

namespace {

// Little-endian reads over the file's bytes that never step past the end.
class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    size_t Left() const { return mSize - mPos; }
    bool ReadU32(uint32_t& value) {
        if (Left() < 4) return false;
        value = uint32_t(mData[mPos]) | uint32_t(mData[mPos + 1]) << 8 | uint32_t(mData[mPos + 2]) << 16 |
                uint32_t(mData[mPos + 3]) << 24;
        mPos += 4;
        return true;
    }
    bool ReadU16(uint32_t& value) {
        if (Left() < 2) return false;
        value = uint32_t(mData[mPos]) | uint32_t(mData[mPos + 1]) << 8;
        mPos += 2;
        return true;
    }
    const uint8_t* Take(size_t count) {
        if (Left() < count) return nullptr;
        const uint8_t* start = mData + mPos;
        mPos += count;
        return start;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

} // namespace

bool DemoFile::Parse(const uint8_t* data, size_t size, const std::string& expectedVersion, std::string& error) {
    ByteCursor in(data, size);
    uint32_t magic = 0;
    if (!in.ReadU32(magic) || magic != kMagic) {
        error = kInvalid;
        return false;
    }
    if (!in.ReadU32(version) || !in.ReadU32(seed)) {
        error = kInvalid;
        return false;
    }
    uint32_t textLength = 0;
    if (!in.ReadU16(textLength)) {
        error = kInvalid;
        return false;
    }
    textLength = std::min<uint32_t>(textLength, kMaxVersionText);
    const uint8_t* text = in.Take(textLength);
    if (!text) {
        error = kInvalid;
        return false;
    }
    productVersion.assign(reinterpret_cast<const char*>(text), textLength);
    if (productVersion != expectedVersion) {
        error = "This demo file appears to be for '" + productVersion + "'";
        return false;
    }

    markers.clear();
    if (version > 1) {
        uint32_t blockSize = 0;
        if (!in.ReadU32(blockSize) || blockSize >= in.Left()) {
            error = kInvalid;
            return false;
        }
        ByteCursor block(in.Take(blockSize), blockSize);
        uint32_t count = 0;
        block.ReadU32(count);
        while (markers.size() < count) {
            uint32_t nameLength = 0;
            uint32_t update = 0;
            if (!block.ReadU16(nameLength)) break;
            const uint8_t* name = block.Take(nameLength);
            if (!name || !block.ReadU32(update)) break;
            markers.push_back({std::string(reinterpret_cast<const char*>(name), nameLength), int(update)});
        }
        if (markers.size() < count) {
            error = kInvalid;
            return false;
        }
    }

    uint32_t end = 0;
    if (!in.ReadU32(end) || in.Left() == 0) {
        error = kInvalid;
        return false;
    }
    demoEnd = int(end);
    const size_t left = in.Left();
    const uint8_t* bytes = in.Take(left);
    events.assign(bytes, bytes + left);
    return true;
}

bool DemoFile::Load(const std::string& path, const std::string& expectedVersion, std::string& error) {
    const std::string resolved = Platform::ResolvePath(path);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(resolved.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "Demo file not found: " + path;
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    if (std::ferror(file.get())) {
        error = kInvalid;
        return false;
    }
    return Parse(bytes.data(), bytes.size(), expectedVersion, error);
}

std::vector<uint8_t> DemoFile::Serialize() const {
    std::vector<uint8_t> out;
    PutU32(out, kMagic);
    PutU32(out, version);
    PutU32(out, seed);
    const size_t textLength = std::min<size_t>(productVersion.size(), kMaxVersionText);
    PutU16(out, uint32_t(textLength));
    out.insert(out.end(), productVersion.begin(), productVersion.begin() + long(textLength));
    if (version > 1) {
        std::vector<uint8_t> block;
        PutU32(block, uint32_t(markers.size()));
        for (const DemoMarker& marker : markers) {
            const size_t nameLength = std::min<size_t>(marker.name.size(), 0xFFFF);
            PutU16(block, uint32_t(nameLength));
            block.insert(block.end(), marker.name.begin(), marker.name.begin() + long(nameLength));
            PutU32(block, uint32_t(marker.update));
        }
        PutU32(out, uint32_t(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    PutU32(out, uint32_t(demoEnd));
    out.insert(out.end(), events.begin(), events.end());
    return out;
}

bool DemoFile::Save(const std::string& path) const {
    // The default name lies in the data folder, which a first run may not have made yet.
    if (!GetFileDir(path).empty()) MakeDirectories(GetFileDir(path));
    const std::string resolved = Platform::ResolvePath(path);
    FILE* file = std::fopen(resolved.c_str(), "wb");
    if (!file) return false;
    const std::vector<uint8_t> bytes = Serialize();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// --- DemoWriter ---

void DemoWriter::BeginEvent(int updateCount, bool compact, int type) {
    int delta = updateCount - lastEventUpdate;
    while (delta > 15) {
        stream.WriteBits(15, 4);
        stream.WriteBits(0, 1);
        stream.WriteBits(DemoEvent::Filler, 5);
        lastEventUpdate += 15;
        delta -= 15;
    }
    // A clock that ran backwards cannot be encoded; the event counts as due now.
    stream.WriteBits(std::max(delta, 0), 4);
    lastEventUpdate = updateCount;
    stream.WriteBits(compact ? 1 : 0, 1);
    stream.WriteBits(type, compact ? 1 : 5);
}

void DemoWriter::RecordMousePosition(int updateCount, int x, int y) {
    const int dx = x - mouseX;
    const int dy = y - mouseY;
    if (dx == 0 && dy == 0) return;
    if (std::abs(dx) <= 31 && std::abs(dy) <= 31) {
        BeginEvent(updateCount, true, DemoEvent::CompactMouseMove);
        stream.WriteBits(dx, 6);
        stream.WriteBits(dy, 6);
    } else {
        BeginEvent(updateCount, false, DemoEvent::MouseMove);
        stream.WriteBits(x, 12);
        stream.WriteBits(y, 12);
    }
    mouseX = x;
    mouseY = y;
}

void DemoWriter::RecordMouseButton(int updateCount, bool down, int clickCount) {
    BeginEvent(updateCount, true, DemoEvent::CompactMouseButton);
    stream.WriteBits(down ? 1 : 0, 1);
    stream.WriteBits(clickCount, 3);
}

void DemoWriter::RecordKey(int updateCount, bool down, int keyCode) {
    BeginEvent(updateCount, false, down ? DemoEvent::KeyDown : DemoEvent::KeyUp);
    stream.WriteBits(keyCode, 8);
}

void DemoWriter::RecordChar(int updateCount, int character) {
    BeginEvent(updateCount, false, DemoEvent::Char);
    stream.WriteBits(0, 1);
    stream.WriteBits(character & 0xFF, 8);
}

void DemoWriter::RecordWheel(int updateCount, int wheelDelta) {
    BeginEvent(updateCount, false, DemoEvent::MouseWheel);
    stream.WriteBits(wheelDelta / 120, 8);
}

void DemoWriter::RecordActive(int updateCount, bool active) {
    BeginEvent(updateCount, false, DemoEvent::Active);
    stream.WriteBits(active ? 1 : 0, 1);
}

void DemoWriter::RecordMinimized(int updateCount, bool minimized) {
    BeginEvent(updateCount, false, DemoEvent::Minimized);
    stream.WriteByte(minimized ? 1 : 0);
}

void DemoWriter::RecordSimple(int updateCount, int type) { BeginEvent(updateCount, false, type); }

void DemoWriter::RecordDisplayInit(int updateCount, bool windowed, int refreshRate) {
    BeginEvent(updateCount, false, DemoEvent::DisplayInit);
    stream.WriteByte(windowed ? 1 : 0);
    stream.WriteByte(uint8_t(refreshRate));
}

void DemoWriter::RecordRegistryRead(int updateCount, bool found, uint32_t valueType, const uint8_t* data,
                                    uint32_t length) {
    BeginEvent(updateCount, false, DemoEvent::RegistryRead);
    stream.WriteBits(found ? 1 : 0, 1);
    if (!found) return;
    stream.WriteLong(int(valueType));
    stream.WriteLong(int(length));
    stream.WriteBytes(data, int(length));
}

void DemoWriter::RecordRegistryWrite(int updateCount, bool result) {
    BeginEvent(updateCount, false, DemoEvent::RegistryWrite);
    stream.WriteBits(result ? 1 : 0, 1);
}

void DemoWriter::RecordFileRead(int updateCount, bool found, const uint8_t* data, uint32_t length) {
    BeginEvent(updateCount, false, DemoEvent::FileRead);
    stream.WriteBits(found ? 1 : 0, 1);
    if (!found) return;
    stream.WriteLong(int(length));
    stream.WriteBytes(data, int(length));
}

void DemoWriter::RecordBuffer(int updateCount, const uint8_t* data, uint32_t length) {
    BeginEvent(updateCount, false, DemoEvent::SyncBuffer);
    stream.WriteLong(int(length));
    stream.WriteBytes(data, int(length));
}

void DemoWriter::RecordHTTPResult(int updateCount, int transferId, int result, const std::string& content) {
    BeginEvent(updateCount, false, DemoEvent::HTTPResult);
    stream.WriteLong(transferId);
    stream.WriteByte(uint8_t(result));
    const size_t length = std::min<size_t>(content.size(), 0xFFFF);
    stream.WriteShort(int(length));
    stream.WriteBytes(reinterpret_cast<const uint8_t*>(content.data()), int(length));
}

// --- DemoReader ---

void DemoReader::SetEvents(const std::vector<uint8_t>& bytes) {
    stream.Clear();
    stream.SetData(bytes);
    stream.SeekFront();
    headerNeeded = true;
    exhausted = bytes.empty();
    eventUpdate = 0;
}

bool DemoReader::HasBits(int64_t bits) const {
    return bits >= 0 && int64_t(stream.GetDataBitSize()) - stream.GetReadBitPos() >= bits;
}

int DemoReader::ReadBits(int bits, bool signExtend) {
    if (exhausted || !HasBits(bits)) {
        exhausted = true;
        return 0;
    }
    return stream.ReadBits(bits, signExtend);
}

bool DemoReader::PeekBits(int bits, uint32_t* value) const {
    if (exhausted || bits < 0 || bits > 32 || !HasBits(bits)) return false;
    const uint8_t* data = stream.GetDataPtr();
    const int start = stream.GetReadBitPos();
    uint32_t result = 0;
    for (int i = 0; i < bits; ++i) {
        const int position = start + i;
        if ((data[position / 8] >> (position % 8)) & 1u) result |= 1u << i;
    }
    *value = result;
    return true;
}

uint32_t DemoReader::ReadLong() { return uint32_t(ReadBits(32)); }

int DemoReader::ReadShort() { return ReadBits(16); }

bool DemoReader::ReadBytes(uint32_t length, std::vector<uint8_t>& out) {
    out.clear();
    if (exhausted || !HasBits(int64_t(length) * 8)) {
        exhausted = true;
        return false;
    }
    out.resize(length);
    stream.ReadBytes(out.data(), int(length));
    return true;
}

void DemoReader::SkipBytes(uint32_t length) {
    std::vector<uint8_t> skipped;
    ReadBytes(length, skipped);
}

bool DemoReader::ReadHeader() {
    if (exhausted) return false;
    if (!headerNeeded) return true;
    // The zero bits that fill the last byte never form a whole header.
    const int delta = ReadBits(4);
    compact = ReadBits(1) != 0;
    type = ReadBits(compact ? 1 : 5);
    if (exhausted) return false;
    eventUpdate += delta;
    headerNeeded = false;
    return true;
}

void ClampDemoMousePosition(int& x, int& y, int width, int height) {
    const int maxX = std::clamp(width - 1, 0, 4095);
    const int maxY = std::clamp(height - 1, 0, 4095);
    x = std::clamp(x, 0, maxX);
    y = std::clamp(y, 0, maxY);
}

} // namespace Kivo
