#pragma once

// The demo file (".dmo") and its event stream: one recorded run of the
// program, packed to the bit. DemoFile is the container (header, markers,
// demo end, stream bytes); DemoWriter appends events while recording;
// DemoReader walks them during playback. None of them touches the
// application, so each can be tested and fuzzed alone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/Buffer.h"

namespace Kivo {

// Event types of the stream. The two compact events share the numbers 0 and 1
// with full events; the compact flag tells them apart.
namespace DemoEvent {
inline constexpr int CompactMouseMove = 0;
inline constexpr int CompactMouseButton = 1;
inline constexpr int MouseMove = 0;
inline constexpr int Active = 1;
inline constexpr int Minimized = 2;
inline constexpr int KeyDown = 3;
inline constexpr int KeyUp = 4;
inline constexpr int Char = 5;
inline constexpr int Close = 6;
inline constexpr int MouseEnter = 7;
inline constexpr int MouseExit = 8;
inline constexpr int LoadingEnd = 9;
inline constexpr int RegistryRead = 11;
inline constexpr int RegistryWrite = 12;
inline constexpr int FileRead = 15;
inline constexpr int HTTPResult = 17;
inline constexpr int SyncBuffer = 18;
inline constexpr int MouseWheel = 21;
inline constexpr int DisplayInit = 23;
inline constexpr int Filler = 31;
} // namespace DemoEvent

struct DemoMarker {
    std::string name;
    int update = 0;
};

class DemoFile {
public:
    static constexpr uint32_t kMagic = 0x42BEEF78;
    static constexpr uint32_t kVersion = 2;
    static constexpr int kMaxVersionText = 255;

    uint32_t version = kVersion;
    uint32_t seed = 0;
    std::string productVersion;
    std::vector<DemoMarker> markers;
    int demoEnd = 0; // update count of the recorded run
    std::vector<uint8_t> events;

    // Reads a whole file's bytes. Every length is checked against what the
    // file holds; on false, error holds the message for the player.
    // expectedVersion is the program's product version, which must match.
    bool Parse(const uint8_t* data, size_t size, const std::string& expectedVersion, std::string& error);
    // Reads the file by name through the C library (never the archive layer).
    bool Load(const std::string& path, const std::string& expectedVersion, std::string& error);

    std::vector<uint8_t> Serialize() const;
    // False when the file cannot be created or fully written.
    bool Save(const std::string& path) const;

    static constexpr const char* kInvalid = "Invalid demo file.";
};

// Records events into a bit stream. Each event's header carries the updates
// since the previous event in 4 bits; longer gaps are bridged by fillers.
class DemoWriter {
public:
    Buffer stream;
    int lastEventUpdate = 0;
    int mouseX = 0; // the position the stream has reached
    int mouseY = 0;

    void BeginEvent(int updateCount, bool compact, int type);

    // A mouse message's position: compact when within 31 of the last one on
    // both axes, absolute (12 bits each) when farther, nothing when unchanged.
    // The position becomes the stream's mouse position either way.
    void RecordMousePosition(int updateCount, int x, int y);
    // clickCount: 1 or 2 left, -1 or -2 right, 3 middle.
    void RecordMouseButton(int updateCount, bool down, int clickCount);
    void RecordKey(int updateCount, bool down, int keyCode);
    void RecordChar(int updateCount, int character); // its low 8 bits
    // The wheel delta in units of 120, truncated toward zero.
    void RecordWheel(int updateCount, int wheelDelta);
    void RecordActive(int updateCount, bool active);
    void RecordMinimized(int updateCount, bool minimized);
    void RecordSimple(int updateCount, int type); // events without payload
    void RecordDisplayInit(int updateCount, bool windowed, int refreshRate);
    void RecordRegistryRead(int updateCount, bool found, uint32_t valueType, const uint8_t* data, uint32_t length);
    void RecordRegistryWrite(int updateCount, bool result);
    void RecordFileRead(int updateCount, bool found, const uint8_t* data, uint32_t length);
    void RecordBuffer(int updateCount, const uint8_t* data, uint32_t length);
    void RecordHTTPResult(int updateCount, int transferId, int result, const std::string& content);
};

// Walks a recorded stream. Reads past the end, or lengths larger than what
// is left, mark the stream exhausted instead of inventing data, so a damaged
// file ends playback cleanly.
class DemoReader {
public:
    Buffer stream;
    bool headerNeeded = true;
    bool exhausted = false;
    int eventUpdate = 0; // the update at which the current event is due
    bool compact = false;
    int type = 0;
    int mouseX = 0;
    int mouseY = 0;

    void SetEvents(const std::vector<uint8_t>& bytes);
    // Reads the next header when one is needed; false when the stream is exhausted.
    bool ReadHeader();
    bool IsDue(int updateCount) const { return !exhausted && !headerNeeded && eventUpdate == updateCount; }
    // The current event's payload is about to be read; the next call reads a new header.
    void Consume() { headerNeeded = true; }

    bool HasBits(int64_t bits) const;
    // Each read marks the stream exhausted (and yields 0 or nothing) when its bits are missing.
    int ReadBits(int bits, bool signExtend = false);
    // The next bits without moving; false when they are missing.
    bool PeekBits(int bits, uint32_t* value) const;
    uint32_t ReadLong();
    int ReadShort();
    bool ReadBytes(uint32_t length, std::vector<uint8_t>& out);
    void SkipBytes(uint32_t length);
};

// Recorded positions are 12-bit unsigned: keep a mouse position inside the
// window (and that range) so the live run and its replay see the same point.
void ClampDemoMousePosition(int& x, int& y, int width, int height);

} // namespace Kivo
