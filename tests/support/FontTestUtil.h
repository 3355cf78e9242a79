#pragma once

// Helpers for the font tests: an application with a display that keeps its
// error popups, and tiny glyph images written where a descriptor can find them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"

namespace Kivo::TestUtil {

class PopupApp : public KivoAppBase {
public:
    std::vector<std::string> popups;
    PopupApp() {
        mDDInterface = std::make_unique<DDInterface>(this);
        mDDInterface->SetFormat32();
    }
    void ShowPopup(const std::string& text) override { popups.push_back(text); }
};

// Writes a PNG of the given ARGB pixels and returns its path.
inline std::string WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    ImageLib::Image image(width, height);
    for (size_t i = 0; i < pixels.size(); ++i) image.GetBits()[i] = pixels[i];
    ImageLib::WritePNGImage(path, image);
    return path;
}

// A white opaque memory image of the application.
inline std::unique_ptr<MemoryImage> MakeFilledForFont(KivoAppBase& app, int width, int height) {
    auto image = std::make_unique<MemoryImage>(&app);
    const std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFFFFFFFF);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

} // namespace Kivo::TestUtil
