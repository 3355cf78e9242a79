#include "engine/graphics/imagelib/J2KLayout.h"

#include <algorithm>
#include <cmath>

namespace Kivo::ImageLib {

namespace {

constexpr uint16_t kSOC = 0xFF4F; // start of codestream
constexpr uint16_t kSIZ = 0xFF51; // image and tile size
constexpr uint16_t kCOD = 0xFF52; // coding style of every component
constexpr uint16_t kCOC = 0xFF53; // coding style of one component
constexpr uint16_t kSOT = 0xFF90; // start of tile-part
constexpr uint16_t kSOD = 0xFF93; // start of the tile-part's data
constexpr uint16_t kEOC = 0xFFD9; // end of codestream
// The smallest tile-part: its start marker segment and its data marker.
constexpr int64_t kTilePartBytes = 14;
constexpr int kMaxLevels = 32;       // decomposition levels the format allows
constexpr int kMaxBlockExp = 10;     // a code-block side of 1024 samples at most,
constexpr int kMaxBlockExpSum = 12;  // and 4096 samples in all
constexpr size_t kMaxComponents = 16384;

// What the codec holds, per item, rounded up: the coding record of a tile and
// of each of its components (step sizes for every band, progression changes), a
// code-block with its share of the inclusion and bit-plane trees, a precinct, a
// sample of the picture and of the tile being decoded.
constexpr double kTileRecordBytes = 6 * 1024;
constexpr double kComponentRecordBytes = 2 * 1024;
constexpr double kBlockBytes = 256;
constexpr double kPrecinctBytes = 128;
constexpr double kPictureSampleBytes = 4;
constexpr double kTileSampleBytes = 8;
constexpr double kPacketEntryBytes = 2;

// Beyond this allowance the declared layout may claim this much memory per byte of
// codestream: far more than any real picture needs (its samples are bounded on their own),
// far less than a header of a few bytes could otherwise claim.
constexpr double kFreeBytes = 8.0 * 1024 * 1024;
constexpr double kBytesPerByte = 32.0 * 1024;

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t Get32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint64_t Get64(const uint8_t* p) { return uint64_t{Get32(p)} << 32 | Get32(p + 4); }

double CeilShift(double value, int shift) { return std::ceil(value / std::ldexp(1.0, shift)); }

// The codestream of a boxed file: the contents of its codestream box.
bool FindCodestream(const uint8_t* data, size_t size, size_t& start, size_t& length) {
    size_t pos = 0;
    while (size - pos >= 8) {
        const uint64_t declared = Get32(data + pos);
        const uint32_t type = Get32(data + pos + 4);
        size_t header = 8;
        uint64_t boxLength = declared;
        if (declared == 1) {
            if (size - pos < 16) return false;
            boxLength = Get64(data + pos + 8);
            header = 16;
        } else if (declared == 0) {
            boxLength = size - pos; // the last box runs to the end
        }
        if (boxLength < header) return false;
        const size_t available = size - pos;
        if (type == 0x6A703263) { // "jp2c"
            start = pos + header;
            length = static_cast<size_t>(std::min<uint64_t>(boxLength, available)) - header;
            return true;
        }
        if (boxLength >= available) return false;
        pos += static_cast<size_t>(boxLength);
    }
    return false;
}

} // namespace

bool J2KLayout::Read(const uint8_t* data, size_t size) {
    static constexpr uint8_t kJP2Signature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 13, 10, 0x87, 10};
    size_t start = 0;
    size_t length = size;
    if (size >= sizeof kJP2Signature && std::equal(kJP2Signature, kJP2Signature + sizeof kJP2Signature, data)) {
        if (!FindCodestream(data, size, start, length)) return false;
    }
    const uint8_t* code = data + start;
    codestreamLength = static_cast<int64_t>(length);
    if (length < 4 || Get16(code) != kSOC || Get16(code + 2) != kSIZ) return false;

    // One marker segment at pos: its marker, and its contents [pos + 4, pos + 2 + length).
    bool sized = false;
    auto segment = [&](size_t pos, uint16_t& marker, const uint8_t*& body, size_t& bodyLength) {
        if (length - pos < 4) return false;
        marker = Get16(code + pos);
        const size_t declared = Get16(code + pos + 2);
        if (marker < 0xFF00 || declared < 2 || length - pos - 2 < declared) return false;
        body = code + pos + 4;
        bodyLength = declared - 2;
        return true;
    };
    // The worst coding style any marker declares: the most levels and layers, the
    // smallest code-blocks and precincts.
    auto codingStyle = [&](const uint8_t* style, size_t available, bool precincts) {
        if (available < 5) return false;
        const int declaredLevels = style[0];
        const int expX = style[1] + 2;
        const int expY = style[2] + 2;
        if (declaredLevels > kMaxLevels || expX > kMaxBlockExp || expY > kMaxBlockExp || expX + expY > kMaxBlockExpSum)
            return false;
        levels = std::max(levels, declaredLevels);
        blockExpX = std::min(blockExpX, expX);
        blockExpY = std::min(blockExpY, expY);
        if (precincts) {
            if (available < 5 + static_cast<size_t>(declaredLevels) + 1) return false;
            for (int r = 0; r <= declaredLevels; ++r) {
                precinctExpX = std::min(precinctExpX, style[5 + r] & 0x0F);
                precinctExpY = std::min(precinctExpY, style[5 + r] >> 4);
            }
        }
        return true;
    };
    auto takeSegment = [&](uint16_t marker, const uint8_t* body, size_t bodyLength) {
        if (marker == kSIZ) {
            if (sized || bodyLength < 36) return false;
            const int64_t x1 = Get32(body + 2), y1 = Get32(body + 6);
            const int64_t x0 = Get32(body + 10), y0 = Get32(body + 14);
            const int64_t tw = Get32(body + 18), th = Get32(body + 22);
            const int64_t tx0 = Get32(body + 26), ty0 = Get32(body + 30);
            const size_t components = Get16(body + 34);
            if (x1 <= x0 || y1 <= y0 || tw == 0 || th == 0 || tx0 > x0 || ty0 > y0 || tx0 + tw <= x0 ||
                ty0 + th <= y0 || components == 0 || components > kMaxComponents || bodyLength < 36 + 3 * components)
                return false;
            width = x1 - x0;
            height = y1 - y0;
            const int64_t across = (x1 - tx0 + tw - 1) / tw, down = (y1 - ty0 + th - 1) / th;
            tiles = down > INT64_MAX / across ? INT64_MAX : across * down;
            tileWidth = std::min(tw, width);
            tileHeight = std::min(th, height);
            for (size_t c = 0; c < components; ++c) {
                const int dx = body[36 + 3 * c + 1], dy = body[36 + 3 * c + 2];
                if (dx == 0 || dy == 0) return false;
                stepX.push_back(dx);
                stepY.push_back(dy);
            }
            sized = true;
            return true;
        }
        if (marker == kCOD) {
            // The style's own fields, then the levels and code-blocks from the sixth byte.
            if (bodyLength < 5) return false;
            layers = std::max<int>(layers, Get16(body + 2));
            return codingStyle(body + 5, bodyLength - 5, body[0] & 1);
        }
        if (marker == kCOC) {
            const size_t index = stepX.size() < 257 ? 1 : 2;
            if (bodyLength < index + 1) return false;
            return codingStyle(body + index + 1, bodyLength - index - 1, body[index] & 1);
        }
        return true;
    };

    // The main header, up to the first tile-part.
    size_t pos = 2;
    uint16_t marker = 0;
    const uint8_t* body = nullptr;
    size_t bodyLength = 0;
    for (;;) {
        if (length - pos >= 2 && (Get16(code + pos) == kSOT || Get16(code + pos) == kEOC)) break;
        if (!segment(pos, marker, body, bodyLength) || !takeSegment(marker, body, bodyLength)) return false;
        pos += 4 + bodyLength;
    }
    if (!sized) return false;
    // Each tile-part's header, up to its data; its length leads to the next.
    while (length - pos >= 12 && Get16(code + pos) == kSOT) {
        const size_t partStart = pos;
        if (!segment(pos, marker, body, bodyLength) || bodyLength < 8) return false;
        const uint32_t partLength = Get32(body + 2);
        pos += 4 + bodyLength;
        while (length - pos >= 2 && Get16(code + pos) != kSOD) {
            if (!segment(pos, marker, body, bodyLength) || !takeSegment(marker, body, bodyLength)) return false;
            pos += 4 + bodyLength;
        }
        if (partLength == 0 || partLength > length - partStart) break; // the last, or cut short
        if (partLength < kTilePartBytes) return false;
        pos = partStart + partLength;
    }
    return true;
}

int64_t J2KLayout::DecoderBytes() const {
    const double components = static_cast<double>(stepX.size());
    double bytes = static_cast<double>(tiles) * (kTileRecordBytes + components * kComponentRecordBytes);
    double blocks = 0, precincts = 0, mostPrecincts = 0, tileSamples = 0;
    for (size_t c = 0; c < stepX.size(); ++c) {
        bytes += std::ceil(double(width) / stepX[c]) * std::ceil(double(height) / stepY[c]) * kPictureSampleBytes;
        // The largest tile's component, one more sample each way for an unaligned start.
        const double w = std::ceil(double(tileWidth) / stepX[c]) + 1;
        const double h = std::ceil(double(tileHeight) / stepY[c]) + 1;
        tileSamples += w * h;
        for (int r = 0; r <= levels; ++r) {
            const double rw = CeilShift(w, levels - r) + 1;
            const double rh = CeilShift(h, levels - r) + 1;
            const double resolutionPrecincts = (CeilShift(rw, precinctExpX) + 1) * (CeilShift(rh, precinctExpY) + 1);
            precincts += resolutionPrecincts;
            mostPrecincts = std::max(mostPrecincts, resolutionPrecincts);
            // A band's code-blocks stay within its precincts, which are half the resolution's.
            const int bandExpX = std::max(0, std::min(blockExpX, r == 0 ? precinctExpX : precinctExpX - 1));
            const int bandExpY = std::max(0, std::min(blockExpY, r == 0 ? precinctExpY : precinctExpY - 1));
            const double bw = r == 0 ? rw : CeilShift(rw, 1) + 1;
            const double bh = r == 0 ? rh : CeilShift(rh, 1) + 1;
            blocks += (r == 0 ? 1 : 3) * (CeilShift(bw, bandExpX) + 1) * (CeilShift(bh, bandExpY) + 1);
        }
    }
    // The packet table: an entry for each layer of each precinct of each resolution and component.
    const double packets = (layers + 1.0) * components * (levels + 1.0) * mostPrecincts;
    bytes += blocks * kBlockBytes + precincts * kPrecinctBytes + tileSamples * kTileSampleBytes +
             packets * kPacketEntryBytes;
    return bytes >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(bytes);
}

bool J2KLayout::FitsLength() const {
    if (tiles > codestreamLength / kTilePartBytes) return false;
    return static_cast<double>(DecoderBytes()) <= kFreeBytes + static_cast<double>(codestreamLength) * kBytesPerByte;
}

} // namespace Kivo::ImageLib
