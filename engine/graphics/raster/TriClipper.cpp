#include "engine/graphics/raster/TriClipper.h"

#include <algorithm>
#include <cmath>

namespace Kivo {

thread_local TriVertex gClipVertexPool[kClipVertexCapacity];
thread_local unsigned gClipVertexCount = 0;

namespace {

// Lists hold up to this many vertices plus the terminating null.
constexpr unsigned kListCapacity = kClipVertexCapacity - 1;

uint32_t LerpColor(uint32_t inside, uint32_t outside, float t) {
    uint32_t result = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const float o = static_cast<float>((outside >> shift) & 0xff);
        const float i = static_cast<float>((inside >> shift) & 0xff);
        const float value = std::clamp(o + t * (i - o), 0.0f, 255.0f);
        result |= static_cast<uint32_t>(value) << shift;
    }
    return result;
}

// Single precision, step by step, so that a new vertex lands exactly where the
// float formula puts it (a vertex a rounding step off an edge would be cut by
// the next pass). Only a difference of far-off (but finite) vertices that
// overflows to infinity is taken in double instead, so it cannot poison the vertex.
float Lerp(float outside, float inside, float t) {
    const float difference = inside - outside;
    if (std::isfinite(difference)) return outside + difference * t;
    return static_cast<float>(outside + (static_cast<double>(inside) - outside) * t);
}

void Lerp(TriVertex& out, const TriVertex& inside, const TriVertex& outside, float along, float from, float to) {
    const float span = to - from, offset = along - from;
    float t = std::isfinite(span) && std::isfinite(offset) ? offset / span
                                                           : static_cast<float>((double(along) - from) / (double(to) - from));
    if (!(t >= 0.0f)) t = 0.0f; // also catches NaN
    if (t > 1.0f) t = 1.0f;
    out.x = Lerp(outside.x, inside.x, t);
    out.y = Lerp(outside.y, inside.y, t);
    out.u = Lerp(outside.u, inside.u, t);
    out.v = Lerp(outside.v, inside.v, t);
    out.color = LerpColor(inside.color, outside.color, t);
}

TriVertex* NewVertex() {
    // A triangle clipped by four edges needs at most 8 new vertices; the
    // bound only guards against non-finite input that passed every test.
    if (gClipVertexCount >= static_cast<unsigned>(kClipVertexCapacity)) return nullptr;
    return &gClipVertexPool[gClipVertexCount++];
}

template <typename IsOutside, typename LerpAt>
unsigned ClipPass(const TriVertex* const* in, const TriVertex** out, float edge, IsOutside isOutside, LerpAt lerpAt) {
    unsigned count = 0;
    auto append = [&](const TriVertex* vertex) {
        if (vertex && count < kListCapacity) out[count++] = vertex;
    };
    for (unsigned i = 0; in[i]; ++i) {
        const TriVertex* s = in[i];
        const TriVertex* n = in[i + 1] ? in[i + 1] : in[0];
        const bool sOut = isOutside(*s, edge);
        const bool nOut = isOutside(*n, edge);
        if (!sOut) append(s);
        if (sOut != nOut) {
            TriVertex* made = NewVertex();
            if (made) {
                if (sOut)
                    lerpAt(*made, *n, *s, edge);
                else
                    lerpAt(*made, *s, *n, edge);
            }
            append(made);
        }
    }
    out[count] = nullptr;
    return count;
}

} // namespace

void ClipLerpAtX(TriVertex& out, const TriVertex& inside, const TriVertex& outside, float x) {
    Lerp(out, inside, outside, x, outside.x, inside.x);
    out.x = x;
}

void ClipLerpAtY(TriVertex& out, const TriVertex& inside, const TriVertex& outside, float y) {
    Lerp(out, inside, outside, y, outside.y, inside.y);
    out.y = y;
}

unsigned ClipPolygonMinX(const TriVertex* const* in, const TriVertex** out, float edge) {
    return ClipPass(in, out, edge, [](const TriVertex& v, float e) { return v.x < e; }, ClipLerpAtX);
}

unsigned ClipPolygonMaxX(const TriVertex* const* in, const TriVertex** out, float edge) {
    return ClipPass(in, out, edge, [](const TriVertex& v, float e) { return v.x > e; }, ClipLerpAtX);
}

unsigned ClipPolygonMinY(const TriVertex* const* in, const TriVertex** out, float edge) {
    return ClipPass(in, out, edge, [](const TriVertex& v, float e) { return v.y < e; }, ClipLerpAtY);
}

unsigned ClipPolygonMaxY(const TriVertex* const* in, const TriVertex** out, float edge) {
    return ClipPass(in, out, edge, [](const TriVertex& v, float e) { return v.y > e; }, ClipLerpAtY);
}

unsigned ClipPolygonToRect(const TriVertex** out, const TriVertex* const* triangle, float minX, float maxX,
                           float minY, float maxY) {
    gClipVertexCount = 0;
    const TriVertex* a[kClipVertexCapacity] = {triangle[0], triangle[1], triangle[2], nullptr};
    const TriVertex* b[kClipVertexCapacity];
    if (ClipPolygonMinX(a, b, minX) < 3) return out[0] = nullptr, 0;
    if (ClipPolygonMaxX(b, a, maxX) < 3) return out[0] = nullptr, 0;
    if (ClipPolygonMinY(a, b, minY) < 3) return out[0] = nullptr, 0;
    const unsigned count = ClipPolygonMaxY(b, out, maxY);
    return count < 3 ? (out[0] = nullptr, 0) : count;
}

} // namespace Kivo
