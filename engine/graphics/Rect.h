#pragma once

namespace Kivo {

// A point of integer pixels (polygon corners).
struct Point {
    int mX = 0;
    int mY = 0;
};

// Rectangles cover the columns x .. x + width - 1 and the rows y .. y + height - 1:
// Rect in integer pixels, RectD in doubles (clipped source areas of stretched and
// rotated blits).
template <typename T>
class TRect {
public:
    T mX = 0;
    T mY = 0;
    T mWidth = 0;
    T mHeight = 0;

    constexpr TRect() = default;
    constexpr TRect(T x, T y, T width, T height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // Rectangles that only touch give an empty rectangle at the touching edge;
    // disjoint ones give (0, 0, 0, 0).
    constexpr TRect Intersection(const TRect& other) const {
        const T left = mX > other.mX ? mX : other.mX;
        const T top = mY > other.mY ? mY : other.mY;
        const T right = mX + mWidth < other.mX + other.mWidth ? mX + mWidth : other.mX + other.mWidth;
        const T bottom = mY + mHeight < other.mY + other.mHeight ? mY + mHeight : other.mY + other.mHeight;
        if (right - left < 0 || bottom - top < 0) return TRect();
        return TRect(left, top, right - left, bottom - top);
    }

    // Touching rectangles do not intersect.
    constexpr bool Intersects(const TRect& other) const {
        return mX < other.mX + other.mWidth && mY < other.mY + other.mHeight && other.mX < mX + mWidth &&
               other.mY < mY + mHeight;
    }

    constexpr bool Contains(T px, T py) const { return mX <= px && px < mX + mWidth && mY <= py && py < mY + mHeight; }

    constexpr bool operator==(const TRect& other) const = default;
};

using Rect = TRect<int>;
using RectD = TRect<double>;

} // namespace Kivo
