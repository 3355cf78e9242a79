#pragma once

// A polygon of pre-transformed vertices for the renderer's clipping: room for 100
// vertices inside the object, the heap only beyond that. The clip functions cut a
// convex polygon against one axis-aligned plane at a time, interpolating every
// attribute of a new vertex along the cut edge.

#include <memory>

#include "engine/graphics/Rect.h"
#include "engine/platform/RenderDevice.h"

namespace Kivo {

class VertexList {
public:
    static constexpr int kInlineCapacity = 100;

    VertexList() = default;
    VertexList(const VertexList& other);
    VertexList& operator=(const VertexList& other);

    void Add(const Platform::TLVertex& vertex);
    void Reserve(int n);
    // For reuse: the storage stays.
    void Clear() { mCount = 0; }

    int Count() const { return mCount; }
    int Capacity() const { return mCapacity; }
    bool OnHeap() const { return mData != mInline; }
    Platform::TLVertex* Data() { return mData; }
    const Platform::TLVertex* Data() const { return mData; }
    Platform::TLVertex& operator[](int i) { return mData[i]; }
    const Platform::TLVertex& operator[](int i) const { return mData[i]; }

private:
    Platform::TLVertex mInline[kInlineCapacity];
    std::unique_ptr<Platform::TLVertex[]> mHeap;
    Platform::TLVertex* mData = mInline;
    int mCount = 0;
    int mCapacity = kInlineCapacity;
};

// Axes: 0 sx, 1 sy, 2 sz, 3 tu, 4 tv; any other reads as 0.
float GetVertexComponent(const Platform::TLVertex& v, int axis);
Platform::TLVertex InterpolateVertex(const Platform::TLVertex& from, const Platform::TLVertex& to, float t);
// Append to `out` the part of `in` whose axis value is at least `bound` (Min) or
// below it (Max).
void ClipPolygonMin(int axis, float bound, const VertexList& in, VertexList& out);
void ClipPolygonMax(int axis, float bound, const VertexList& in, VertexList& out);
// Keeps x0 <= sx < x1, y0 <= sy < y1 and draws what remains as a fan.
void ClipAndDrawPolygon(Platform::RenderDevice& device, const Rect& clipRect, const VertexList& polygon);
// Keeps, in place, the part with 0 <= tu < 1 and 0 <= tv < 1.
void ClipToUnitSquare(VertexList& polygon);

} // namespace Kivo
