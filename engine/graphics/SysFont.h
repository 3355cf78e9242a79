#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/Font.h"

namespace Kivo {

class KivoAppBase;

namespace Platform {
class SystemFont;
}

// A face installed in the system, measured and drawn through the platform's
// font layer. Text is drawn twice, on white and on black, and the two renderings
// give each pixel's coverage and colour, so the text blends onto any background.
class SysFont : public Font {
public:
    KivoAppBase* mApp = nullptr;
    bool mDrawShadow = false;   // a black copy one pixel right and down under the text
    bool mSimulateBold = false; // every pass drawn a second time one pixel to the right

    // The global application, character set 0, 96 dots per inch.
    SysFont(const std::string& faceName, int pointSize, bool bold = false, bool italics = false,
            bool underline = false);
    SysFont(KivoAppBase* app, const std::string& faceName, int pointSize, int charSet = 0, bool bold = false,
            bool italics = false, bool underline = false);
    // The same face and size; the shadow and bold flags are not copied.
    SysFont(const SysFont& other);
    ~SysFont() override;

    int StringWidth(const std::string& text) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clipRect) override;
    Font* Duplicate() override;

    // One pixel from its renderings on white and on black (0x00RRGGBB each) to ARGB.
    static uint32_t CombineRenderings(uint32_t onWhite, uint32_t onBlack);

protected:
    void Init(KivoAppBase* app, const std::string& faceName, int pointSize, int charSet, bool bold, bool italics,
              bool underline, bool useDevCaps);

private:
    std::unique_ptr<Platform::SystemFont> mFontHandle; // none when no face could be found
};

} // namespace Kivo
