// The drawing context's text operations: single strings with colour markup and
// justification, and text wrapped into a rectangle.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"

namespace Kivo {

namespace {

int PackColor(const Color& color) {
    return int(uint32_t(color.mAlpha & 0xFF) << 24 | uint32_t(color.mRed & 0xFF) << 16 |
               uint32_t(color.mGreen & 0xFF) << 8 | uint32_t(color.mBlue & 0xFF));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0; // anything else counts as 0
}

// The colour a tag starting at the caret sets; the alpha is the current one.
Color TagColor(const std::string& text, size_t caret, int oldColor, int alpha) {
    if (text[caret + 1] == 'o') {
        if (text.compare(caret + 1, 6, "oldclr") == 0)
            return Color((oldColor >> 16) & 0xFF, (oldColor >> 8) & 0xFF, oldColor & 0xFF, alpha);
        return Color(0, 0, 0, alpha);
    }
    int channels[3];
    for (int i = 0; i < 3; ++i)
        channels[i] = HexDigit(text[caret + 1 + 2 * i]) * 16 + HexDigit(text[caret + 2 + 2 * i]);
    return Color(channels[0], channels[1], channels[2], alpha);
}

// Widths are summed wider than int, so absurd fonts cannot overflow a layout.
int ClampInt(long long value) { return int(std::clamp<long long>(value, INT32_MIN, INT32_MAX)); }

} // namespace

void Graphics::DrawString(const std::string& text, int x, int y) {
    if (mFont) mFont->DrawString(this, x, y, text, mColor, mClipRect);
}

int Graphics::WriteString(const std::string& text, int x, int y, int width, int justification, bool drawString,
                          int offset, int length, int oldColor) {
    if (!mFont) return 0; // a caller's slip: nothing to measure with
    if (oldColor == -1) oldColor = PackColor(mColor);
    if (drawString && (justification == 0 || justification == 1)) {
        const int measured = WriteString(text, x, y, width, -1, false, offset, length, oldColor);
        x = ClampInt(x + (justification == 0 ? ((long long)width - measured) / 2 : (long long)width - measured));
    }

    const long long size = (long long)text.size();
    const long long start = offset < 0 ? 0 : offset;
    const long long end = (length < 0 || start + length > size) ? size : start + length;

    std::string run;
    long long runningWidth = 0;
    long long i = start;
    while (i < end) {
        const char c = text[size_t(i)];
        if (c != '^' || !mWriteColoredString) {
            run += c;
            ++i;
            continue;
        }
        if (i + 1 < end && text[size_t(i + 1)] == '^') {
            run += '^';
            i += 2;
            continue;
        }
        if (i + 8 > end) break; // a tag cut short ends the text
        if (drawString) {
            if (!run.empty()) DrawString(run, ClampInt(x + runningWidth), y);
            SetColor(TagColor(text, size_t(i), oldColor, mColor.mAlpha));
        }
        runningWidth += mFont->StringWidth(run);
        run.clear();
        i += 8;
    }
    if (drawString && !run.empty()) DrawString(run, ClampInt(x + runningWidth), y);
    runningWidth += mFont->StringWidth(run);
    return ClampInt(runningWidth);
}

int Graphics::WriteStringClamped(const std::string& text, int x, int y, int width, int justification,
                                 bool drawString, int offset, int length, int oldColor, int lengthLimit) {
    if ((long long)offset + length > lengthLimit) {
        length = lengthLimit - offset;
        if (length < 1) return -1;
    }
    return WriteString(text, x, y, width, justification, drawString, offset, length, oldColor);
}

int Graphics::WriteWordWrapped(const Rect& rect, const std::string& text, int lineSpacing, int justification,
                               int* maxWidth, int maxChars, int* lastWidth) {
    if (!mFont) return 0;
    const Color origColor = mColor;
    int entryColor = PackColor(origColor);
    if (origColor.mAlpha == 255) entryColor &= 0xFFFFFF; // opaque white must not read as -1

    const int size = int(text.size());
    if (maxChars < 0) maxChars = size;
    if (lineSpacing == -1) lineSpacing = mFont->GetLineSpacing();

    long long yOffset = (long long)mFont->GetAscent() - mFont->GetAscentPadding();
    int lineStart = 0;
    int pos = 0;
    long long curWidth = 0;
    char prevChar = 0;
    int breakPos = -1;
    int indent = 0;
    int widest = 0;
    if (lastWidth) {
        indent = *lastWidth;
        curWidth = *lastWidth;
    }

    while (pos < size) {
        char c = text[size_t(pos)];
        if (c == '^' && mWriteColoredString && pos + 1 < size) {
            if (text[size_t(pos + 1)] != '^') {
                pos += 8; // a tag takes no width
                continue;
            }
            ++pos; // the second caret stands for both
        } else if (c == ' ') {
            breakPos = pos;
        } else if (c == '\n') {
            breakPos = pos;
            curWidth = (long long)rect.mWidth + 1;
            ++pos;
        }

        curWidth += mFont->CharWidthKern(c, prevChar);
        prevChar = c;
        if (curWidth <= rect.mWidth) {
            ++pos;
            continue;
        }

        const int baseline = ClampInt(rect.mY + yOffset);
        int lineWidth;
        if (breakPos == -1) {
            if (pos == lineStart) ++pos; // at least one character a line
            lineWidth = WriteStringClamped(text, rect.mX + indent, baseline, rect.mWidth, justification, true,
                                           lineStart, pos - lineStart, entryColor, maxChars);
            if (lineWidth < 0) break;
            if (lastWidth) *lastWidth = lineWidth;
        } else {
            const long long physY = (long long)(double(rect.mY + yOffset) + mTransY);
            if (physY >= mClipRect.mY && physY < (long long)mClipRect.mY + mClipRect.mHeight + lineSpacing)
                WriteStringClamped(text, rect.mX + indent, baseline, rect.mWidth, justification, true, lineStart,
                                   breakPos - lineStart, entryColor, maxChars);
            lineWidth = ClampInt(curWidth + indent);
            pos = breakPos + 1;
            if (c != '\n')
                while (pos < size && text[size_t(pos)] == ' ') ++pos;
        }
        if (lineWidth > widest) widest = lineWidth;
        lineStart = pos;
        breakPos = -1;
        curWidth = 0;
        prevChar = 0;
        indent = 0;
        yOffset += lineSpacing;
    }

    if (lineStart < size) {
        const int lineWidth = WriteStringClamped(text, rect.mX + indent, ClampInt(rect.mY + yOffset), rect.mWidth,
                                                 justification, true, lineStart, size - lineStart, entryColor,
                                                 maxChars);
        if (lineWidth >= 0) {
            if (lineWidth > widest) widest = lineWidth;
            if (lastWidth) *lastWidth = lineWidth;
            yOffset += lineSpacing;
        }
    } else if (size > 0 && text[size_t(size - 1)] == '\n') {
        yOffset += lineSpacing;
        if (lastWidth) *lastWidth = 0;
    }

    SetColor(origColor);
    if (maxWidth) *maxWidth = widest;
    return ClampInt(mFont->GetDescent() + yOffset - lineSpacing);
}

int Graphics::GetWordWrappedHeight(int width, const std::string& text, int lineSpacing, int* maxWidth) {
    Graphics measure; // on no image, with the default settings
    measure.SetFont(mFont);
    return measure.WriteWordWrapped(Rect(0, 0, width, 0), text, lineSpacing, -1, maxWidth);
}

} // namespace Kivo
