#pragma once

// Windows icon files whose entries are PNG pictures (the form icon readers take
// for every size): a 6-byte header, one 16-byte entry per picture, then the
// pictures in entry order.

#include <vector>

namespace ArtGen {

struct IconEntry {
    int size = 0; // width and height in pixels, 1 to 256
    std::vector<unsigned char> png;
};

std::vector<unsigned char> PackIcon(const std::vector<IconEntry>& entries);

} // namespace ArtGen
