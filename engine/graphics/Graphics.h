#pragma once

#include <string>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/Matrix3.h"
#include "engine/foundation/Transform2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Rect.h"

namespace Kivo {

class Font;

// Draw modes passed through to the destination image.
inline constexpr int kDrawModeNormal = 0;
inline constexpr int kDrawModeAdditive = 1;

// The whole drawing state; copying it copies every field, the destination included.
class GraphicsState {
public:
    Image* mDestImage = nullptr; // not owned
    float mTransX = 0;
    float mTransY = 0;
    float mScaleX = 1;
    float mScaleY = 1;
    float mScaleOrigX = 0; // in destination coordinates
    float mScaleOrigY = 0;
    Rect mClipRect;
    Color mColor{0, 0, 0, 255};
    Font* mFont = nullptr; // not owned
    int mDrawMode = kDrawModeNormal;
    bool mColorizeImages = false;
    bool mFastStretch = false;
    bool mWriteColoredString = true;
    bool mLinearBlend = false;

    void CopyStateFrom(const GraphicsState& other) { *this = other; }
};

// A drawing context on one destination image. It translates, scales (plain image
// draws only), clips and picks colour and draw mode, then hands one call to the
// destination; it never touches pixels itself. Coordinates become integers as
// (given + translation) truncated toward zero.
class Graphics : public GraphicsState {
public:
    // With no image the context draws into an inert 0 x 0 image (for measuring text).
    explicit Graphics(Image* destImage = nullptr);
    // Every state field of the other, and an empty stack.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // A new context on the heap with this one's state; the caller owns it.
    Graphics* Create() const;

    // The destination of contexts built on no image.
    static Image* GetStaticImage();

    void PushState();
    // Does nothing on an empty stack.
    void PopState();

    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    void SetDrawMode(int drawMode) { mDrawMode = drawMode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool colorize) { mColorizeImages = colorize; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool fastStretch) { mFastStretch = fastStretch; }
    bool GetFastStretch() const { return mFastStretch; }
    void SetLinearBlend(bool linear) { mLinearBlend = linear; }
    bool GetLinearBlend() const { return mLinearBlend; }

    void Translate(int dx, int dy);
    void TranslateF(float dx, float dy);
    void SetScale(float scaleX, float scaleY, float origX, float origY);

    // The clip only shrinks; PopState is the way back.
    void ClipRect(int x, int y, int width, int height);
    void ClipRect(const Rect& rect) { ClipRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    // Clips a segment to the clip rectangle in place; false when nothing is left.
    bool ClipLine(double& x1, double& y1, double& x2, double& y2) const;

    void FillRect(int x, int y, int width, int height);
    void FillRect(const Rect& rect) { FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    // Outline covering width + 1 by height + 1 pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawRect(const Rect& rect) { DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    void DrawLine(int x1, int y1, int x2, int y2);
    // Clipped like DrawLine, drawn by the destination's anti-aliased line.
    void DrawLineAA(int x1, int y1, int x2, int y2);

    // Text drawing lives with the fonts; the context only hands strings on.
    void DrawString(const std::string& text, int x, int y);

    // --- Text layout with colour markup and word wrap (GraphicsText.cpp) ---
    // Markup while mWriteColoredString is on: "^^" is one caret, "^RRGGBB^" sets
    // red, green and blue (the alpha stays), "^oldclr^" returns to the entry
    // colour. An entry colour of -1 is the current colour. Justification 0
    // centres in width, 1 aligns right, anything else aligns left at x.
    // Returns the width; with drawString off only measures.
    int WriteString(const std::string& text, int x, int y, int width = -1, int justification = -1,
                    bool drawString = true, int offset = 0, int length = -1, int oldColor = -1);
    // -1 and nothing drawn when the range clamped to lengthLimit is empty.
    int WriteStringClamped(const std::string& text, int x, int y, int width, int justification, bool drawString,
                           int offset, int length, int oldColor, int lengthLimit);
    // Wraps at spaces and newlines into the rectangle and returns the height used.
    // lineSpacing -1: the font's; maxChars -1: draw the whole text; lastWidth: the
    // indent of the first line in, the width of the last line out.
    int WriteWordWrapped(const Rect& rect, const std::string& text, int lineSpacing = -1, int justification = -1,
                         int* maxWidth = nullptr, int maxChars = -1, int* lastWidth = nullptr);
    int GetWordWrappedHeight(int width, const std::string& text, int lineSpacing = -1, int* maxWidth = nullptr);
    // --- end of text layout ---

    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const Rect& srcRect);
    void DrawImage(Image* image, const Rect& destRect, const Rect& srcRect);
    void DrawImageMirror(Image* image, int x, int y, bool mirror = true);
    void DrawImageMirror(Image* image, int x, int y, const Rect& srcRect, bool mirror = true);
    void DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror = true);
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const Rect& srcRect);
    // Angle in radians; the centre is relative to the source rectangle's corner.
    void DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX, int rotCenterY,
                          const Rect* srcRect = nullptr);
    void DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX, float rotCenterY,
                           const Rect* srcRect = nullptr);
    void DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& srcRect, float x = 0, float y = 0);
    void DrawImageMatrix(Image* image, const Matrix3& matrix, float x = 0, float y = 0);
    void DrawImageTransform(Image* image, Transform2D& transform, float x = 0, float y = 0);
    void DrawImageTransform(Image* image, Transform2D& transform, const Rect& srcRect, float x = 0, float y = 0);
    void DrawImageTransformF(Image* image, Transform2D& transform, float x = 0, float y = 0);
    void DrawImageTransformF(Image* image, Transform2D& transform, const Rect& srcRect, float x = 0, float y = 0);
    // vertices: three per triangle.
    void DrawTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles);

    // Nine-part box: corners drawn once, edges and centre tiled.
    void DrawImageBox(const Rect& destRect, Image* image);
    void DrawImageBox(const Rect& srcRect, const Rect& destRect, Image* image);

    void DrawImageCel(Image* image, int x, int y, int cel);
    void DrawImageCel(Image* image, int x, int y, int column, int row);
    void DrawImageCel(Image* image, const Rect& destRect, int cel);
    void DrawImageCel(Image* image, const Rect& destRect, int column, int row);
    void DrawImageAnim(Image* image, int x, int y, int time);

protected:
    void DrawImageTransformHelper(Image* image, Transform2D& transform, const Rect& srcRect, float x, float y,
                                  bool useFloat);
    const Color& ImageColor() const { return mColorizeImages ? mColor : Color::White; }
    int TransX(int x) const { return int(float(x) + mTransX); }
    int TransY(int y) const { return int(float(y) + mTransY); }

    std::vector<GraphicsState> mStateStack;
};

// Pushes the state on construction and pops it on every way out of the block.
class GraphicsStateScope {
public:
    explicit GraphicsStateScope(Graphics& graphics) : mGraphics(graphics) { mGraphics.PushState(); }
    ~GraphicsStateScope() { mGraphics.PopState(); }
    GraphicsStateScope(const GraphicsStateScope&) = delete;
    GraphicsStateScope& operator=(const GraphicsStateScope&) = delete;

private:
    Graphics& mGraphics;
};

} // namespace Kivo
