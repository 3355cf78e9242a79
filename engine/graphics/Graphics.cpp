#include "engine/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/DDImage.h"

namespace Kivo {

namespace {

int Trunc(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return 2147483520;
    if (value <= -2147483520.0f) return -2147483520;
    return int(value);
}

// Clips a line to low <= a < high along one axis (a), moving each cut end
// point along the line (b follows); false when nothing is left. The ends may
// come back swapped.
bool ClipToAxis(double& a1, double& b1, double& a2, double& b2, double low, double high) {
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    if (a1 < low) {
        if (a2 < low) return false;
        b1 += (low - a1) * (b2 - b1) / (a2 - a1);
        a1 = low;
    }
    // Every end point moved keeps to the line, as the first one does.
    if (a2 >= high) {
        if (a1 >= high) return false;
        const double to = high - 1;
        if (a2 != a1) b2 = b1 + (to - a1) * (b2 - b1) / (a2 - a1);
        a2 = to;
    }
    return true;
}

// Source rectangles come from data files: a part left of or above the image is
// cut, and the rest keeps its place at (X, Y); mirrored, a part cut on the left
// would land on the right of the destination, so X stays. False when the
// rectangle runs past the image's right or bottom edge, or nothing is left.
bool CutSource(const Image& image, Rect& s, int& X, int& Y, bool mirrored) {
    if (s.mX + s.mWidth > image.mWidth || s.mY + s.mHeight > image.mHeight) return false;
    if (s.mX < 0) {
        if (!mirrored) X -= s.mX;
        s.mWidth += s.mX;
        s.mX = 0;
    }
    if (s.mY < 0) {
        Y -= s.mY;
        s.mHeight += s.mY;
        s.mY = 0;
    }
    return s.mWidth > 0 && s.mHeight > 0;
}

} // namespace

Image* Graphics::GetStaticImage() {
    static Image emptyImage;
    return &emptyImage;
}

Graphics::Graphics(Image* destImage) {
    mDestImage = destImage ? destImage : GetStaticImage();
    ++mDestImage->mGraphicsMade;
    mClipRect = Rect(0, 0, mDestImage->mWidth, mDestImage->mHeight);
}

Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics::~Graphics() = default;

Graphics* Graphics::Create() const { return new Graphics(*this); }

void Graphics::PushState() { mStateStack.push_back(static_cast<const GraphicsState&>(*this)); }

void Graphics::PopState() {
    if (mStateStack.empty()) return;
    CopyStateFrom(mStateStack.back());
    mStateStack.pop_back();
}

void Graphics::Translate(int dx, int dy) {
    mTransX += float(dx);
    mTransY += float(dy);
}

void Graphics::TranslateF(float dx, float dy) {
    mTransX += dx;
    mTransY += dy;
}

void Graphics::SetScale(float scaleX, float scaleY, float origX, float origY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
    mScaleOrigX = origX + mTransX;
    mScaleOrigY = origY + mTransY;
}

void Graphics::ClipRect(int x, int y, int width, int height) {
    mClipRect = mClipRect.Intersection(Rect(TransX(x), TransY(y), width, height));
}

bool Graphics::ClipLine(double& x1, double& y1, double& x2, double& y2) const {
    const double left = mClipRect.mX;
    const double right = double(mClipRect.mX) + mClipRect.mWidth;
    const double top = mClipRect.mY;
    const double bottom = double(mClipRect.mY) + mClipRect.mHeight;
    return ClipToAxis(x1, y1, x2, y2, left, right) && ClipToAxis(y1, x1, y2, x2, top, bottom);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    if (mColor.mAlpha == 0) return;
    const Rect r = Rect(TransX(x), TransY(y), width, height).Intersection(mClipRect);
    if (r.mWidth > 0 && r.mHeight > 0) mDestImage->FillRect(r, mColor, mDrawMode);
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    if (mColor.mAlpha == 0) return;
    const Rect outline(TransX(x), TransY(y), width + 1, height + 1);
    if (outline.Intersection(mClipRect) == outline) {
        mDestImage->DrawRect(Rect(outline.mX, outline.mY, width, height), mColor, mDrawMode);
        return;
    }
    FillRect(x, y, width + 1, 1);
    FillRect(x, y + height, width + 1, 1);
    FillRect(x, y + 1, 1, height - 1);
    FillRect(x + width, y + 1, 1, height - 1);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    double fx1 = double(float(x1) + mTransX), fy1 = double(float(y1) + mTransY);
    double fx2 = double(float(x2) + mTransX), fy2 = double(float(y2) + mTransY);
    if (ClipLine(fx1, fy1, fx2, fy2)) mDestImage->DrawLine(fx1, fy1, fx2, fy2, mColor, mDrawMode);
}

void Graphics::DrawLineAA(int x1, int y1, int x2, int y2) {
    double fx1 = double(float(x1) + mTransX), fy1 = double(float(y1) + mTransY);
    double fx2 = double(float(x2) + mTransX), fy2 = double(float(y2) + mTransY);
    if (ClipLine(fx1, fy1, fx2, fy2)) mDestImage->DrawLineAA(fx1, fy1, fx2, fy2, mColor, mDrawMode);
}

// ---- images ----

void Graphics::DrawImage(Image* image, int x, int y) {
    if (!image) return;
    if (mScaleX != 1 || mScaleY != 1) {
        DrawImage(image, x, y, Rect(0, 0, image->mWidth, image->mHeight));
        return;
    }
    const int tx = TransX(x), ty = TransY(y);
    const Rect r = Rect(tx, ty, image->mWidth, image->mHeight).Intersection(mClipRect);
    if (r.mWidth < 1 || r.mHeight < 1) return;
    mDestImage->Blt(image, r.mX, r.mY, Rect(r.mX - tx, r.mY - ty, r.mWidth, r.mHeight), ImageColor(), mDrawMode);
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& srcRect) {
    if (!image) return;
    Rect s = srcRect;
    int X = TransX(x), Y = TransY(y);
    if (!CutSource(*image, s, X, Y, false)) return;

    if (mScaleX != 1 || mScaleY != 1) {
        const float destH = std::ceil(float(mScaleY * float(s.mHeight)));
        const float destW = std::ceil(float(mScaleX * float(s.mWidth)));
        const float destY = std::floor(float(mScaleY * (float(Y) - mScaleOrigY))) + mScaleOrigY;
        const float destX = std::floor(float(mScaleX * (float(X) - mScaleOrigX))) + mScaleOrigX;
        mDestImage->StretchBlt(image, Rect(Trunc(destX), Trunc(destY), Trunc(destW), Trunc(destH)), s, mClipRect,
                               ImageColor(), mDrawMode, mFastStretch);
        return;
    }
    const Rect r = Rect(X, Y, s.mWidth, s.mHeight).Intersection(mClipRect);
    if (r.mWidth > 0 && r.mHeight > 0)
        mDestImage->Blt(image, r.mX, r.mY, Rect(s.mX + r.mX - X, s.mY + r.mY - Y, r.mWidth, r.mHeight), ImageColor(),
                        mDrawMode);
}

void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& srcRect) {
    if (!image) return;
    mDestImage->StretchBlt(image, Rect(TransX(destRect.mX), TransY(destRect.mY), destRect.mWidth, destRect.mHeight),
                           srcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, bool mirror) {
    if (!image) return;
    DrawImageMirror(image, x, y, Rect(0, 0, image->mWidth, image->mHeight), mirror);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, const Rect& srcRect, bool mirror) {
    if (!image) return;
    if (!mirror) {
        DrawImage(image, x, y, srcRect);
        return;
    }
    Rect s = srcRect;
    int X = TransX(x), Y = TransY(y);
    if (!CutSource(*image, s, X, Y, true)) return;
    const Rect r = Rect(X, Y, s.mWidth, s.mHeight).Intersection(mClipRect);
    if (r.mWidth > 0 && r.mHeight > 0)
        mDestImage->BltMirror(image, r.mX, r.mY,
                              Rect(s.mX + s.mWidth - r.mWidth - (r.mX - X), s.mY + r.mY - Y, r.mWidth, r.mHeight),
                              ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror) {
    if (!image) return;
    if (!mirror) {
        DrawImage(image, destRect, srcRect);
        return;
    }
    mDestImage->StretchBltMirror(image,
                                 Rect(TransX(destRect.mX), TransY(destRect.mY), destRect.mWidth, destRect.mHeight),
                                 srcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image* image, float x, float y) {
    if (!image) return;
    DrawImageF(image, x, y, Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImageF(Image* image, float x, float y, const Rect& srcRect) {
    if (!image) return;
    mDestImage->BltF(image, x + mTransX, y + mTransY, srcRect, mClipRect, ImageColor(), mDrawMode);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX, int rotCenterY,
                                const Rect* srcRect) {
    DrawImageRotatedF(image, float(x), float(y), rot, float(rotCenterX), float(rotCenterY), srcRect);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX, float rotCenterY,
                                 const Rect* srcRect) {
    if (!image) return;
    const Rect s = srcRect ? *srcRect : Rect(0, 0, image->mWidth, image->mHeight);
    mDestImage->BltRotated(image, x + mTransX, y + mTransY, s, mClipRect, ImageColor(), mDrawMode, rot, rotCenterX,
                           rotCenterY);
}

void Graphics::DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y) {
    if (!image) return;
    mDestImage->BltMatrix(image, x + mTransX, y + mTransY, matrix, mClipRect, ImageColor(), mDrawMode, srcRect,
                          mLinearBlend);
}

void Graphics::DrawImageMatrix(Image* image, const Matrix3& matrix, float x, float y) {
    if (!image) return;
    DrawImageMatrix(image, matrix, Rect(0, 0, image->mWidth, image->mHeight), x, y);
}

void Graphics::DrawImageTransform(Image* image, Transform2D& transform, float x, float y) {
    if (!image) return;
    DrawImageTransformHelper(image, transform, Rect(0, 0, image->mWidth, image->mHeight), x, y, false);
}

void Graphics::DrawImageTransform(Image* image, Transform2D& transform, const Rect& srcRect, float x, float y) {
    if (!image) return;
    DrawImageTransformHelper(image, transform, srcRect, x, y, false);
}

void Graphics::DrawImageTransformF(Image* image, Transform2D& transform, float x, float y) {
    if (!image) return;
    DrawImageTransformHelper(image, transform, Rect(0, 0, image->mWidth, image->mHeight), x, y, true);
}

void Graphics::DrawImageTransformF(Image* image, Transform2D& transform, const Rect& srcRect, float x, float y) {
    if (!image) return;
    DrawImageTransformHelper(image, transform, srcRect, x, y, true);
}

void Graphics::DrawImageTransformHelper(Image* image, Transform2D& transform, const Rect& srcRect, float x, float y,
                                        bool useFloat) {
    if (transform.mComplex || (useFloat && DDImage::Check3D(mDestImage))) {
        DrawImageMatrix(image, transform.GetMatrix(), srcRect, x, y);
        return;
    }
    const float w2 = float(srcRect.mWidth) / 2;
    const float h2 = float(srcRect.mHeight) / 2;
    if (transform.mHaveRot) {
        const float rx = w2 - transform.mTransX1;
        const float ry = h2 - transform.mTransY1;
        const float px = x + transform.mTransX2 - rx + 0.5f;
        const float py = y + transform.mTransY2 - ry + 0.5f;
        if (useFloat)
            DrawImageRotatedF(image, px, py, transform.mRot, rx, ry, &srcRect);
        else
            DrawImageRotated(image, Trunc(px), Trunc(py), transform.mRot, Trunc(rx), Trunc(ry), &srcRect);
        return;
    }
    if (transform.mHaveScale) {
        if (transform.mScaleX == -1 && transform.mScaleY == 1) {
            DrawImageMirror(image, Trunc(x + transform.mTransX1 + transform.mTransX2 - w2 + 0.5f),
                            Trunc(y + transform.mTransY1 + transform.mTransY2 - h2 + 0.5f), srcRect, true);
            return;
        }
        const bool mirror = transform.mScaleX == -1;
        const float sw = w2 * transform.mScaleX;
        const float sh = h2 * transform.mScaleY;
        Rect dest(Trunc(x + transform.mTransX2 - sw), Trunc(y + transform.mTransY2 - sh), Trunc(sw * 2),
                  Trunc(sh * 2));
        // A negative scale gives a negative size: the same rectangle from its other corner.
        if (dest.mWidth < 0) {
            dest.mX += dest.mWidth;
            dest.mWidth = -dest.mWidth;
        }
        if (dest.mHeight < 0) {
            dest.mY += dest.mHeight;
            dest.mHeight = -dest.mHeight;
        }
        DrawImageMirror(image, dest, srcRect, mirror);
        return;
    }
    const float px = x + transform.mTransX1 + transform.mTransX2 - w2 + 0.5f;
    const float py = y + transform.mTransY1 + transform.mTransY2 - h2 + 0.5f;
    if (useFloat)
        DrawImageF(image, px, py, srcRect);
    else
        DrawImage(image, Trunc(px), Trunc(py), srcRect);
}

void Graphics::DrawTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles) {
    mDestImage->BltTrianglesTex(texture, vertices, numTriangles, mClipRect, ImageColor(), mDrawMode, mTransX, mTransY,
                                mLinearBlend);
}

// ---- boxes and cels ----

void Graphics::DrawImageBox(const Rect& destRect, Image* image) {
    if (!image) return;
    DrawImageBox(Rect(0, 0, image->mWidth, image->mHeight), destRect, image);
}

void Graphics::DrawImageBox(const Rect& srcRect, const Rect& destRect, Image* image) {
    if (!image || srcRect.mWidth < 1 || srcRect.mHeight < 1) return;
    const Rect& s = srcRect;
    const Rect& d = destRect;
    const int cw = s.mWidth / 3, ch = s.mHeight / 3;
    const int mw = s.mWidth - 2 * cw, mh = s.mHeight - 2 * ch;

    DrawImage(image, d.mX, d.mY, Rect(s.mX, s.mY, cw, ch));
    DrawImage(image, d.mX + d.mWidth - cw, d.mY, Rect(s.mX + cw + mw, s.mY, cw, ch));
    DrawImage(image, d.mX, d.mY + d.mHeight - ch, Rect(s.mX, s.mY + ch + mh, cw, ch));
    DrawImage(image, d.mX + d.mWidth - cw, d.mY + d.mHeight - ch, Rect(s.mX + cw + mw, s.mY + ch + mh, cw, ch));

    const int columns = (d.mWidth + mw - 2 * cw - 1) / mw;
    const int rows = (d.mHeight + mh - 2 * ch - 1) / mh;
    // Only the pieces that can reach the clip are drawn: the others would draw
    // nothing, and a huge box of tiny pieces would take billions of calls.
    struct Range {
        int first, last;
    };
    auto visible = [](int count, double origin, int piece, double clipFrom, double clipTo) {
        const double from = std::floor((clipFrom - origin) / piece) - 1;
        const double to = std::ceil((clipTo - origin) / piece) + 1;
        return Range{int(std::max(0.0, from)), int(std::min(double(count) - 1, to))};
    };
    auto columnsIn = [&](const Graphics& c) {
        return visible(columns, double(d.mX + cw) + c.mTransX, mw, c.mClipRect.mX,
                       double(c.mClipRect.mX) + c.mClipRect.mWidth);
    };
    auto rowsIn = [&](const Graphics& c) {
        return visible(rows, double(d.mY + ch) + c.mTransY, mh, c.mClipRect.mY,
                       double(c.mClipRect.mY) + c.mClipRect.mHeight);
    };
    {
        Graphics edges(*this);
        edges.ClipRect(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
        const Range js = columnsIn(edges);
        for (int j = js.first; j <= js.last; ++j) {
            edges.DrawImage(image, d.mX + cw + j * mw, d.mY, Rect(s.mX + cw, s.mY, mw, ch));
            edges.DrawImage(image, d.mX + cw + j * mw, d.mY + d.mHeight - ch, Rect(s.mX + cw, s.mY + ch + mh, mw, ch));
        }
    }
    {
        Graphics edges(*this);
        edges.ClipRect(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
        const Range is = rowsIn(edges);
        for (int i = is.first; i <= is.last; ++i) {
            edges.DrawImage(image, d.mX, d.mY + ch + i * mh, Rect(s.mX, s.mY + ch, cw, mh));
            edges.DrawImage(image, d.mX + d.mWidth - cw, d.mY + ch + i * mh, Rect(s.mX + cw + mw, s.mY + ch, cw, mh));
        }
    }
    {
        Graphics centre(*this);
        centre.ClipRect(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
        const Range js = columnsIn(centre), is = rowsIn(centre);
        for (int j = js.first; j <= js.last; ++j)
            for (int i = is.first; i <= is.last; ++i)
                centre.DrawImage(image, d.mX + cw + j * mw, d.mY + ch + i * mh, Rect(s.mX + cw, s.mY + ch, mw, mh));
    }
}

void Graphics::DrawImageCel(Image* image, int x, int y, int cel) {
    if (!image || cel < 0) return;
    const int columns = image->GetCelColumns();
    DrawImageCel(image, x, y, cel % columns, cel / columns);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int column, int row) {
    if (!image || row < 0 || column < 0 || row >= image->GetCelRows() || column >= image->GetCelColumns()) return;
    DrawImage(image, x, y, image->GetCelRect(column, row));
}

void Graphics::DrawImageCel(Image* image, const Rect& destRect, int cel) {
    if (!image || cel < 0) return;
    const int columns = image->GetCelColumns();
    DrawImageCel(image, destRect, cel % columns, cel / columns);
}

void Graphics::DrawImageCel(Image* image, const Rect& destRect, int column, int row) {
    if (!image || row < 0 || column < 0 || row >= image->GetCelRows() || column >= image->GetCelColumns()) return;
    DrawImage(image, destRect, image->GetCelRect(column, row));
}

void Graphics::DrawImageAnim(Image* image, int x, int y, int time) {
    if (!image) return;
    DrawImageCel(image, x, y, image->GetAnimCel(time));
}

} // namespace Kivo
