#pragma once

// A display of one format and a surface image on it whose raw pixels the tests
// set and read, plus the display format's channel packing.

#include <array>
#include <memory>
#include <vector>

#include "tests/engine/display/DisplayTestSupport.h"

namespace Kivo {

struct SurfaceImage {
    DisplayFixture f;
    std::unique_ptr<DDImage> image;

    // depth 32, 16 (565) or 15 (555); every pixel starts opaque black.
    SurfaceImage(int depth, int width, int height) : f(depth) {
        f.Init();
        image = std::make_unique<DDImage>(f.display);
        std::vector<uint32_t> black(size_t(width) * size_t(height), 0xFF000000);
        image->SetBits(black.data(), width, height);
        image->GenerateSurface();
    }

    uint32_t Get(int x, int y) const { return image->mSurface->GetPixel(x, y); }
    void Set(int x, int y, uint32_t raw) { image->mSurface->SetPixel(x, y, raw); }
    void FillRaw(uint32_t raw) {
        for (int y = 0; y < image->mHeight; ++y)
            for (int x = 0; x < image->mWidth; ++x) Set(x, y, raw);
    }
    // Channels already cut to the display's bit counts.
    uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) const {
        const DDInterface& d = *f.display;
        return r << d.mRedShift | g << d.mGreenShift | b << d.mBlueShift;
    }
    std::array<uint32_t, 3> Channels(uint32_t raw) const {
        const DDInterface& d = *f.display;
        return {(raw & d.mRedMask) >> d.mRedShift, (raw & d.mGreenMask) >> d.mGreenShift,
                (raw & d.mBlueMask) >> d.mBlueShift};
    }
    std::array<uint32_t, 3> ChannelsAt(int x, int y) const { return Channels(Get(x, y)); }
    // A source image of the same display holding these ARGB pixels.
    std::unique_ptr<DDImage> Source(int width, int height, std::initializer_list<uint32_t> pixels) {
        return f.MakeImage(width, height, pixels);
    }
};

using Rgb = std::array<uint32_t, 3>;

} // namespace Kivo
