#pragma once

// Renders a tiny image as rows of letters, one per pixel, so that pixel tests read as pictures.

#include <map>
#include <string>
#include <vector>

#include "engine/graphics/MemoryImage.h"

namespace Kivo::TestUtil {

inline std::vector<std::string> Picture(MemoryImage& image, const std::map<uint32_t, char>& legend) {
    std::vector<std::string> rows;
    const uint32_t* bits = image.GetBits();
    for (int y = 0; y < image.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < image.mWidth; ++x) {
            const auto it = legend.find(bits[y * image.mWidth + x]);
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace Kivo::TestUtil
