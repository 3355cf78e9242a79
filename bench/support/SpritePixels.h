#pragma once

// The 800 x 600 pictures the blit benchmarks draw, shared so that every
// program measures the same pixels.

#include <cstdint>
#include <random>
#include <vector>

namespace KivoBench {

inline constexpr int kSpriteWidth = 800;
inline constexpr int kSpriteHeight = 600;

// Sprite-like pixels: opaque and transparent areas with soft edges, and a band of
// noise alpha so that every blend branch is busy.
inline std::vector<uint32_t> SpritePixels() {
    std::vector<uint32_t> pixels(size_t(kSpriteWidth) * kSpriteHeight);
    std::mt19937 random(1);
    for (int y = 0; y < kSpriteHeight; ++y)
        for (int x = 0; x < kSpriteWidth; ++x) {
            const int cell = ((x / 40) + (y / 40)) % 3;
            uint32_t alpha = cell == 0 ? 255 : (cell == 1 ? 0 : uint32_t((x * 7 + y * 3) & 0xFF));
            if (y >= 280 && y < 320) alpha = random() & 0xFF;
            pixels[size_t(y) * kSpriteWidth + size_t(x)] = alpha << 24 | (random() & 0xFFFFFF);
        }
    return pixels;
}

// pixman's OVER takes premultiplied pixels: a transparent pixel becomes 0, which
// is also what lets pixman skip it.
inline std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        auto c = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
        out[i] = (a << 24) | c(16) | c(8) | c(0);
    }
    return out;
}

// An opaque screen-like background.
inline std::vector<uint32_t> BackgroundPixels() {
    std::vector<uint32_t> pixels(size_t(kSpriteWidth) * kSpriteHeight);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | uint32_t(i * 2654435761u >> 8);
    return pixels;
}

// A translucent screen-like picture: bands of alpha 0, 128 and 255, and ramps
// of alpha across and down, so that every blend onto it meets each case.
inline std::vector<uint32_t> MixedAlphaPixels() {
    std::vector<uint32_t> pixels = BackgroundPixels();
    for (int y = 0; y < kSpriteHeight; ++y)
        for (int x = 0; x < kSpriteWidth; ++x) {
            const int band = (y / 30) % 5;
            const uint32_t alpha = band == 0 ? 0 : band == 1 ? 128 : band == 2 ? 255
                                 : band == 3 ? uint32_t(x * 255 / (kSpriteWidth - 1))
                                             : uint32_t((y % 30) * 255 / 29);
            uint32_t& p = pixels[size_t(y) * kSpriteWidth + size_t(x)];
            p = alpha << 24 | (p & 0xFFFFFF);
        }
    return pixels;
}

} // namespace KivoBench
