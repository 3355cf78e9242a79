#include "tools/artgen/IconFile.h"

#include <cstdint>

namespace ArtGen {

namespace {

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::vector<unsigned char> PackIcon(const std::vector<IconEntry>& entries) {
    std::vector<unsigned char> out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon, not a cursor
    Put16(out, unsigned(entries.size()));
    uint32_t offset = 6 + 16 * uint32_t(entries.size());
    for (const IconEntry& e : entries) {
        // a size byte of 0 stands for 256
        out.push_back(e.size >= 256 ? 0 : e.size);
        out.push_back(e.size >= 256 ? 0 : e.size);
        out.push_back(0); // no palette
        out.push_back(0);
        Put16(out, 1);  // planes
        Put16(out, 32); // bits per pixel
        Put32(out, uint32_t(e.png.size()));
        Put32(out, offset);
        offset += uint32_t(e.png.size());
    }
    for (const IconEntry& e : entries) out.insert(out.end(), e.png.begin(), e.png.end());
    return out;
}

} // namespace ArtGen
