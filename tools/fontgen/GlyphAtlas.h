#pragma once

// One image font made from a FreeType face: every Windows-1252 character
// rendered at one pixel size, filled (flat or with a vertical gradient) over an
// optional outline, packed into one image and described in the engine's
// image-font descriptor language.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace FontGen {

struct FontStyle {
    std::string faceFile;
    int pixelSize = 12;
    uint32_t fillTop = 0xFFFFFF;    // gradient from the ascent line ...
    uint32_t fillBottom = 0xFFFFFF; // ... to the baseline
    uint32_t outlineColor = 0x000000;
    int outlineRadius = 0; // pixels; 0 draws no outline
    int shadowOffset = 0;  // a drop shadow of the outline colour, down and right
};

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0; // cell in the atlas
    int offsetX = 0;                // cell left relative to the pen
    int advance = 0;
};

class GlyphAtlas {
public:
    // Renders the printable Windows-1252 codes (32..126, 128..255); false with a message on failure.
    bool Build(const FontStyle& style, std::string& error);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Ascent() const { return mAscent; }
    // ARGB with straight (not premultiplied) alpha, row by row.
    const std::vector<uint32_t>& Pixels() const { return mPixels; }
    const Glyph& GlyphOf(int code) const { return mGlyphs[code]; }
    // The face's kerning of a pair, in whole pixels (0 for most pairs).
    int Kerning(int first, int second) const;
    bool Has(int code) const { return mPresent[code]; }

    // The descriptor text, in Windows-1252, naming the image file.
    std::string Descriptor(const std::string& imageFile, const std::string& comment) const;

private:
    int mWidth = 0, mHeight = 0, mAscent = 0;
    std::vector<uint32_t> mPixels;
    Glyph mGlyphs[256];
    std::map<std::pair<int, int>, int> mKerning;
    bool mPresent[256] = {};
};

// The Unicode code point of a Windows-1252 byte; 0 for the five unassigned bytes.
uint32_t Windows1252ToUnicode(int code);

} // namespace FontGen
