#pragma once

#include <string>

#include "engine/foundation/Color.h"
#include "engine/graphics/Rect.h"

namespace Kivo {

class Graphics;

// Every text is measured and drawn through a font. Strings are 8-bit, one byte
// a character; the font code converts nothing.
class Font {
public:
    int mAscent = 0;
    int mAscentPadding = 0; // pixels at the top of the ascent that carry no ink
    int mHeight = 0;
    int mLineSpacingOffset = 0; // added to the height for the distance between baselines

    Font() = default;
    Font(const Font& other) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    virtual int GetAscent() { return mAscent; }
    virtual int GetAscentPadding() { return mAscentPadding; }
    virtual int GetDescent() { return mHeight - mAscent; }
    virtual int GetHeight() { return mHeight; }
    virtual int GetLineSpacingOffset() { return mLineSpacingOffset; }
    virtual int GetLineSpacing() { return mHeight + mLineSpacingOffset; }
    virtual int StringWidth(const std::string& text);
    virtual int CharWidth(char c);
    // The base ignores the previous character.
    virtual int CharWidthKern(char c, char prevChar);
    // Baseline at y, left edge at x, in the context's coordinates before its translation.
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const Rect& clipRect);
    // A new font of the same kind and settings, owned by the caller.
    virtual Font* Duplicate() = 0;
};

} // namespace Kivo
