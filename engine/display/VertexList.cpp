#include "engine/display/VertexList.h"

#include <algorithm>

#include "engine/display/D3DInterface.h"

namespace Kivo {

using Platform::TLVertex;

VertexList::VertexList(const VertexList& other) {
    Reserve(other.mCount);
    std::copy(other.mData, other.mData + other.mCount, mData);
    mCount = other.mCount;
}

VertexList& VertexList::operator=(const VertexList& other) {
    if (this == &other) return *this;
    Reserve(other.mCount);
    std::copy(other.mData, other.mData + other.mCount, mData);
    mCount = other.mCount;
    return *this;
}

void VertexList::Add(const TLVertex& vertex) {
    if (mCount == mCapacity) Reserve(2 * mCapacity);
    mData[mCount++] = vertex;
}

void VertexList::Reserve(int n) {
    if (mCapacity >= n) return;
    auto heap = std::make_unique<TLVertex[]>(static_cast<size_t>(n));
    std::copy(mData, mData + mCount, heap.get());
    mHeap = std::move(heap);
    mData = mHeap.get();
    mCapacity = n;
}

float GetVertexComponent(const TLVertex& v, int axis) {
    switch (axis) {
    case 0: return v.sx;
    case 1: return v.sy;
    case 2: return v.sz;
    case 3: return v.tu;
    case 4: return v.tv;
    default: return 0.0f;
    }
}

TLVertex InterpolateVertex(const TLVertex& from, const TLVertex& to, float t) {
    TLVertex v = from;
    v.sx = from.sx + (to.sx - from.sx) * t;
    v.sy = from.sy + (to.sy - from.sy) * t;
    v.tu = from.tu + (to.tu - from.tu) * t;
    v.tv = from.tv + (to.tv - from.tv) * t;
    if (from.color != to.color) {
        uint32_t color = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            int a = static_cast<int>((from.color >> shift) & 0xff);
            int b = static_cast<int>((to.color >> shift) & 0xff);
            int c = static_cast<int>(static_cast<float>(a) + t * static_cast<float>(b - a));
            color |= (static_cast<uint32_t>(c) & 0xff) << shift;
        }
        v.color = color;
    }
    return v;
}

namespace {

// One Sutherland-Hodgman pass; `inside` says which side of the bound is kept. A
// value that compares with nothing counts as inside.
template <typename Inside>
void ClipPolygon(int axis, float bound, const VertexList& in, VertexList& out, Inside inside) {
    const int count = in.Count();
    if (count < 2) return;
    const TLVertex* previous = &in[count - 1];
    float p = GetVertexComponent(*previous, axis);
    for (int i = 0; i < count; ++i) {
        const TLVertex& current = in[i];
        float c = GetVertexComponent(current, axis);
        bool previousIn = inside(p);
        bool currentIn = inside(c);
        if (previousIn != currentIn) {
            double t = (static_cast<double>(bound) - p) / (static_cast<double>(c) - p);
            out.Add(InterpolateVertex(*previous, current, static_cast<float>(t)));
        }
        if (currentIn) out.Add(current);
        previous = &current;
        p = c;
    }
}

} // namespace

void ClipPolygonMin(int axis, float bound, const VertexList& in, VertexList& out) {
    ClipPolygon(axis, bound, in, out, [bound](float value) { return !(value < bound); });
}

void ClipPolygonMax(int axis, float bound, const VertexList& in, VertexList& out) {
    ClipPolygon(axis, bound, in, out, [bound](float value) { return !(value >= bound); });
}

void ClipAndDrawPolygon(Platform::RenderDevice& device, const Rect& clipRect, const VertexList& polygon) {
    VertexList a = polygon;
    VertexList b;
    const float x0 = static_cast<float>(clipRect.mX);
    const float y0 = static_cast<float>(clipRect.mY);
    const float x1 = static_cast<float>(clipRect.mX + clipRect.mWidth);
    const float y1 = static_cast<float>(clipRect.mY + clipRect.mHeight);
    ClipPolygonMin(0, x0, a, b);
    a.Clear();
    ClipPolygonMin(1, y0, b, a);
    b.Clear();
    ClipPolygonMax(0, x1, a, b);
    a.Clear();
    ClipPolygonMax(1, y1, b, a);
    if (a.Count() > 2) {
        D3DInterface::CheckDXError(
            device.DrawPrimitive(Platform::D3DPT_TRIANGLEFAN, Platform::D3DFVF_TLVERTEX, a.Data(), a.Count(), 0),
            "DrawPrimitive (Tri) 2");
    }
}

void ClipToUnitSquare(VertexList& polygon) {
    VertexList t;
    ClipPolygonMin(3, 0.0f, polygon, t);
    polygon.Clear();
    ClipPolygonMin(4, 0.0f, t, polygon);
    t.Clear();
    ClipPolygonMax(3, 1.0f, polygon, t);
    polygon.Clear();
    ClipPolygonMax(4, 1.0f, t, polygon);
}

} // namespace Kivo
