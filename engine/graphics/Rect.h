#pragma once

namespace Kivo {

// A point of integer pixels (polygon corners).
struct Point {
    int mX = 0;
    int mY = 0;
};

// Rectangles cover the columns x .. x + width - 1 and the rows y .. y + height - 1.

class Rect {
public:
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    constexpr Rect() = default;
    constexpr Rect(int x, int y, int width, int height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // Rectangles that only touch give an empty rectangle at the touching edge;
    // disjoint ones give (0, 0, 0, 0).
    constexpr Rect Intersection(const Rect& other) const {
        const int left = mX > other.mX ? mX : other.mX;
        const int top = mY > other.mY ? mY : other.mY;
        const int right = mX + mWidth < other.mX + other.mWidth ? mX + mWidth : other.mX + other.mWidth;
        const int bottom = mY + mHeight < other.mY + other.mHeight ? mY + mHeight : other.mY + other.mHeight;
        if (right - left < 0 || bottom - top < 0) return Rect();
        return Rect(left, top, right - left, bottom - top);
    }

    // Touching rectangles do not intersect.
    constexpr bool Intersects(const Rect& other) const {
        return mX < other.mX + other.mWidth && mY < other.mY + other.mHeight && other.mX < mX + mWidth &&
               other.mY < mY + mHeight;
    }

    constexpr bool Contains(int px, int py) const {
        return mX <= px && px < mX + mWidth && mY <= py && py < mY + mHeight;
    }

    constexpr bool operator==(const Rect& other) const = default;
};

// The same rectangle in doubles, for clipped source areas of stretched and rotated blits.

class RectD {
public:
    double mX = 0;
    double mY = 0;
    double mWidth = 0;
    double mHeight = 0;

    constexpr RectD() = default;
    constexpr RectD(double x, double y, double width, double height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // Rectangles that only touch give an empty rectangle at the touching edge;
    // disjoint ones give (0, 0, 0, 0).
    constexpr RectD Intersection(const RectD& other) const {
        const double left = mX > other.mX ? mX : other.mX;
        const double top = mY > other.mY ? mY : other.mY;
        const double right = mX + mWidth < other.mX + other.mWidth ? mX + mWidth : other.mX + other.mWidth;
        const double bottom = mY + mHeight < other.mY + other.mHeight ? mY + mHeight : other.mY + other.mHeight;
        if (right - left < 0 || bottom - top < 0) return RectD();
        return RectD(left, top, right - left, bottom - top);
    }

    // Touching rectangles do not intersect.
    constexpr bool Intersects(const RectD& other) const {
        return mX < other.mX + other.mWidth && mY < other.mY + other.mHeight && other.mX < mX + mWidth &&
               other.mY < mY + mHeight;
    }

    constexpr bool Contains(double px, double py) const {
        return mX <= px && px < mX + mWidth && mY <= py && py < mY + mHeight;
    }

    constexpr bool operator==(const RectD& other) const = default;
};

} // namespace Kivo
