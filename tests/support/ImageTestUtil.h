#pragma once

// Tiny-image helpers for the drawing tests: an application with a display, and
// memory images built from literal ARGB words.

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"

namespace Kivo::TestUtil {

// The application and its display, as the drawing code expects them at run time.
struct TestApp {
    KivoAppBase app;
    TestApp() {
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        app.mDDInterface->SetFormat32();
    }
};

// A width x height image holding the given pixels, alpha flags scanned.
inline std::unique_ptr<MemoryImage> MakeImage(KivoAppBase& app, int width, int height,
                                              const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<MemoryImage>(&app);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

inline std::unique_ptr<MemoryImage> MakeFilled(KivoAppBase& app, int width, int height, uint32_t pixel) {
    return MakeImage(app, width, height, std::vector<uint32_t>(size_t(width) * size_t(height), pixel));
}

inline std::vector<uint32_t> Pixels(MemoryImage& image) {
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + size_t(image.mWidth) * size_t(image.mHeight));
}

// Hexadecimal pixels in failure messages.
struct Hex {
    uint32_t value;
    bool operator==(const Hex&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Hex& hex) {
    return out << "0x" << std::hex << hex.value << std::dec;
}
inline std::vector<Hex> HexPixels(MemoryImage& image) {
    std::vector<Hex> out;
    for (uint32_t pixel : Pixels(image)) out.push_back({pixel});
    return out;
}
inline std::vector<Hex> HexList(std::initializer_list<uint32_t> values) {
    std::vector<Hex> out;
    for (uint32_t value : values) out.push_back({value});
    return out;
}

} // namespace Kivo::TestUtil
