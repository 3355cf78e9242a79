#include "engine/platform/TextCodec.h"

namespace Kivo::Platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80-0x9F; 0 marks the bytes the code page leaves undefined.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

char32_t Cp1252ToUnicode(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] != 0) return kHighControls[byte - 0x80];
    return byte;
}

bool UnicodeToCp1252(char32_t codePoint, uint8_t* byte) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        *byte = uint8_t(codePoint);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        const char32_t mapped = kHighControls[i];
        if (mapped == codePoint || (mapped == 0 && codePoint == char32_t(0x80 + i))) {
            *byte = uint8_t(0x80 + i);
            return true;
        }
    }
    return false;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

bool NextUtf8(const std::string& text, size_t& position, char32_t& codePoint) {
    if (position >= text.size()) return false;
    const auto byteAt = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byteAt(position);
    int length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        ++position;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        codePoint = kReplacement;
        ++position;
        return true;
    }
    if (position + size_t(length) > text.size()) {
        codePoint = kReplacement;
        ++position;
        return true;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byteAt(position + size_t(i));
        if ((next & 0xC0) != 0x80) {
            codePoint = kReplacement;
            ++position;
            return true;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        codePoint = kReplacement;
        ++position;
        return true;
    }
    codePoint = value;
    position += size_t(length);
    return true;
}

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp1252ToUnicode(uint8_t(c)));
    return out;
}

std::string Utf8ToCp1252(const std::string& text, char replacement) {
    std::string out;
    out.reserve(text.size());
    size_t position = 0;
    char32_t codePoint;
    while (NextUtf8(text, position, codePoint)) {
        uint8_t byte;
        out += UnicodeToCp1252(codePoint, &byte) ? char(byte) : replacement;
    }
    return out;
}

} // namespace Kivo::Platform
