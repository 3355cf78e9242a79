#pragma once

// A fixed-width font for the widget tests: every printable character is charWidth
// pixels wide and is drawn as a solid block (charWidth - 1 wide, ascent high) standing
// on the base line, so that positions can be read off the pixels.

#include <string>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"

namespace Kivo::TestUtil {

class FakeFont : public Font {
public:
    int charWidth;

    explicit FakeFont(int ascent = 8, int height = 10, int width = 5) : charWidth(width) {
        mAscent = ascent;
        mHeight = height;
    }

    int CharWidth(char c) override { return static_cast<unsigned char>(c) < 32 ? 0 : charWidth; }
    int StringWidth(const std::string& text) override {
        int total = 0;
        for (char c : text) total += CharWidth(c);
        return total;
    }
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect&) override {
        Graphics blocks(*g);
        blocks.SetColor(color);
        int left = x;
        for (char c : text) {
            if (CharWidth(c) > 0) blocks.FillRect(left, y - mAscent, charWidth - 1, mAscent);
            left += CharWidth(c);
        }
    }
    Font* Duplicate() override { return new FakeFont(*this); }
};

} // namespace Kivo::TestUtil
