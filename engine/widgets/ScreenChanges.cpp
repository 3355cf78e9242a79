#include "engine/widgets/ScreenChanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/SWTri.h"

namespace Kivo {

namespace {

enum Kind : uint64_t {
    kFill = 1, kOutline, kClear, kLine, kLineAA, kSpans, kBlt, kBltF, kRotated, kStretch, kMatrix, kTriangles,
    kMirror, kStretchMirror, kCoverage
};

// Pixels a call placed at a fractional position may reach: one more on every side.
Rect AroundF(double left, double top, double right, double bottom) {
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom) ||
        std::fabs(left) > 1e8 || std::fabs(top) > 1e8 || std::fabs(right) > 1e8 || std::fabs(bottom) > 1e8)
        return Rect(-1000000000, -1000000000, 2000000000, 2000000000);
    const int x = int(std::floor(left)) - 2, y = int(std::floor(top)) - 2;
    return Rect(x, y, int(std::floor(right)) + 3 - x, int(std::floor(bottom)) + 3 - y);
}

long long AreaOf(const Rect& r) { return r.mWidth > 0 && r.mHeight > 0 ? (long long)r.mWidth * r.mHeight : 0; }

bool Contains(const Rect& outer, const Rect& inner) { return inner.Intersection(outer) == inner; }

// Whether the disjoint rectangles together hold the rectangle.
bool Covered(const std::vector<Rect>& areas, const Rect& r) {
    long long inside = 0;
    for (const Rect& a : areas) inside += AreaOf(a.Intersection(r));
    return inside == AreaOf(r);
}

// Whether the rectangles (overlapping or not) together hold the rectangle.
bool CoveredBy(const std::vector<Rect>& covers, const Rect& r) {
    // Asked once a call: the pieces' storage is kept from one question to the next.
    thread_local std::vector<Rect> left, next;
    left.assign(1, r);
    for (const Rect& c : covers) {
        next.clear();
        for (const Rect& piece : left) {
            const Rect cut = piece.Intersection(c);
            if (AreaOf(cut) == 0) {
                next.push_back(piece);
                continue;
            }
            // The piece less the cut: the bands above and below it, and the parts beside it.
            const int right = piece.mX + piece.mWidth, bottom = piece.mY + piece.mHeight;
            if (cut.mY > piece.mY) next.emplace_back(piece.mX, piece.mY, piece.mWidth, cut.mY - piece.mY);
            if (cut.mY + cut.mHeight < bottom)
                next.emplace_back(piece.mX, cut.mY + cut.mHeight, piece.mWidth, bottom - cut.mY - cut.mHeight);
            if (cut.mX > piece.mX) next.emplace_back(piece.mX, cut.mY, cut.mX - piece.mX, cut.mHeight);
            if (cut.mX + cut.mWidth < right)
                next.emplace_back(cut.mX + cut.mWidth, cut.mY, right - cut.mX - cut.mWidth, cut.mHeight);
        }
        left.swap(next);
        if (left.empty()) return true;
    }
    return left.empty();
}

// Keeps the few largest rectangles.
void KeepLargest(std::vector<Rect>& rects) {
    if (rects.size() <= 8) return;
    std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return AreaOf(a) > AreaOf(b); });
    rects.pop_back();
}

// The calls whose pixels show: one inside an opaque call drawn after it is hidden whatever it draws.
std::vector<const ScreenChanges::Call*> Shown(const std::vector<ScreenChanges::Call>& calls) {
    std::vector<const ScreenChanges::Call*> shown;
    std::vector<Rect> later;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        bool hidden = false;
        for (const Rect& cover : later)
            if (it->area.Intersection(cover) == it->area) hidden = true;
        if (!hidden) shown.push_back(&*it);
        if (it->opaque) {
            later.push_back(it->area);
            KeepLargest(later);
        }
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

// The calls an opaque call drawn after them holds whole.
std::vector<const ScreenChanges::Call*> HiddenCalls(const std::vector<ScreenChanges::Call>& calls) {
    std::vector<const ScreenChanges::Call*> hidden;
    std::vector<Rect> later;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        for (const Rect& cover : later)
            if (it->area.Intersection(cover) == it->area) {
                hidden.push_back(&*it);
                break;
            }
        if (it->opaque) {
            later.push_back(it->area);
            KeepLargest(later);
        }
    }
    return hidden;
}

bool Touches(const std::vector<Rect>& areas, const Rect& r) {
    for (const Rect& a : areas)
        if (AreaOf(a.Intersection(r)) > 0) return true;
    return false;
}

} // namespace

// Everything a call's pixels depend on, folded into 64 bits.
class ScreenChanges::Hash {
public:
    explicit Hash(uint64_t kind) { Add(kind); }
    Hash& Add(uint64_t v) {
        mValue ^= v + 0x9E3779B97F4A7C15ull + (mValue << 6) + (mValue >> 2);
        mValue *= 0xFF51AFD7ED558CCDull;
        mValue ^= mValue >> 33;
        return *this;
    }
    Hash& Add(int v) { return Add(uint64_t(uint32_t(v))); }
    Hash& Add(bool v) { return Add(uint64_t(v)); }
    Hash& Add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return Add(uint64_t(bits));
    }
    Hash& Add(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Add(bits);
    }
    Hash& Add(const Rect& r) { return Add(r.mX).Add(r.mY).Add(r.mWidth).Add(r.mHeight); }
    Hash& Add(const Color& c) { return Add(c.mRed).Add(c.mGreen).Add(c.mBlue).Add(c.mAlpha); }
    Hash& AddBytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i + 8 <= size; i += 8) {
            uint64_t v;
            std::memcpy(&v, p + i, 8);
            Add(v);
        }
        uint64_t tail = 0;
        if (size % 8) std::memcpy(&tail, p + size - size % 8, size % 8);
        return Add(tail).Add(uint64_t(size));
    }
    uint64_t Value() const { return mValue; }

private:
    uint64_t mValue = 0x6A09E667F3BCC908ull;
};

void ScreenChanges::BeginRecord(Image* screen) {
    mMode = Mode::Record;
    mScreen = screen;
    mWidth = screen ? screen->mWidth : 0;
    mHeight = screen ? screen->mHeight : 0;
    if (mLastSize != Rect(0, 0, mWidth, mHeight)) mHaveLast = false;
    mCalls.clear();
    mUnknown = false;
    ++mFrame;
    mNext = 0;
    mKinds.clear();
    mKept.clear();
    mKeptVertices.clear();
    mKeptSpans.clear();
    mKeptMatrices.clear();
    mReplayable = true;
    mDestroyedAtRecord = Image::DestroyedCount();
}

void ScreenChanges::BeginFilter(Image* screen, const std::vector<Rect>& areas) {
    mMode = Mode::Filter;
    mScreen = screen;
    mAreas = areas;
    mNext = 0;
    mFollowing = true;
}

bool ScreenChanges::Hidden(uint64_t kind) {
    const size_t index = mNext++;
    if (mMode == Mode::Record) {
        mKinds.push_back(uint8_t(kind));
        return false;
    }
    // Should the drawing take another road than the recorded one, nothing more is left out.
    if (!mFollowing || index >= mKinds.size() || mKinds[index] != uint8_t(kind)) {
        mFollowing = false;
        return false;
    }
    return mHidden[index] != 0;
}

bool ScreenChanges::WholeScreen(const std::vector<Rect>& areas) const {
    return areas.size() == 1 && Contains(areas.front(), Screen());
}

std::vector<Rect> ScreenChanges::TakeChanges() {
    // The calls an opaque one drawn after them covers whole leave no pixel: the drawing skips them.
    mHidden.assign(mKinds.size(), 0);
    for (const Call* call : HiddenCalls(mCalls)) mHidden[call->index] = 1;
    std::vector<Rect> changes;
    if (mUnknown || !mHaveLast || mLastScreen != mScreen)
        changes.push_back(Screen());
    else
        changes = Compare(mLast, mCalls, Screen());
    mLast.swap(mCalls);
    mCalls.clear();
    mHaveLast = !mUnknown;
    mLastScreen = mScreen;
    mLastSize = Screen();
    return changes;
}

void ScreenChanges::MakeDisjoint(std::vector<Rect>& areas) {
    std::erase_if(areas, [](const Rect& r) { return AreaOf(r) == 0; });
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                if (AreaOf(areas[i].Intersection(areas[j])) == 0) continue;
                const Rect& a = areas[i];
                const Rect& b = areas[j];
                const int left = std::min(a.mX, b.mX), top = std::min(a.mY, b.mY);
                const int right = std::max(a.mX + a.mWidth, b.mX + b.mWidth);
                const int bottom = std::max(a.mY + a.mHeight, b.mY + b.mHeight);
                areas[i] = Rect(left, top, right - left, bottom - top);
                areas.erase(areas.begin() + std::ptrdiff_t(j));
                joined = true;
                break;
            }
        }
    }
}

std::vector<Rect> ScreenChanges::Compare(const std::vector<Call>& last, const std::vector<Call>& now,
                                         const Rect& screen) {
    std::vector<Rect> changes;
    const std::vector<const Call*> before = Shown(last), after = Shown(now);
    // The last frame's calls by key, in their order; each is paired with one of this frame's at most.
    std::vector<std::pair<uint64_t, int>> byKey;
    byKey.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) byKey.emplace_back(before[i]->key, int(i));
    std::sort(byKey.begin(), byKey.end());
    std::vector<int> taken(byKey.size(), 0); // at each key's first entry: how many of its calls are paired
    std::vector<char> paired(before.size(), 0);
    // Opaque calls drawn so far: a call they hold does not depend on what was there.
    std::vector<Rect> covers;
    int latest = -1;
    for (const Call* call : after) {
        int match = -1;
        const auto first = std::lower_bound(byKey.begin(), byKey.end(), std::pair<uint64_t, int>(call->key, -1));
        if (first != byKey.end() && first->first == call->key) {
            int& next = taken[size_t(first - byKey.begin())];
            const auto at = first + next;
            if (at != byKey.end() && at->first == call->key) {
                match = at->second;
                ++next;
            }
        }
        bool kept = match >= 0 && match > latest;
        if (kept) latest = match;
        if (match >= 0) paired[size_t(match)] = 1;
        if (kept && !call->opaque) kept = CoveredBy(covers, call->area);
        if (!kept) changes.push_back(call->area);
        if (call->opaque) {
            covers.push_back(call->area);
            KeepLargest(covers);
        }
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) changes.push_back(before[i]->area);
    for (Rect& r : changes) r = r.Intersection(screen);
    MakeDisjoint(changes);

    // A call that is not exactly clipped is drawn whole or not at all: inside the areas.
    // Past a dozen pieces the areas join (a pass costs more for each), and what the joined
    // ones meet may grow them again.
    for (int round = 0;; ++round) {
        if (round == 32) {
            changes = {screen};
            break;
        }
        bool grown = false;
        for (const Call& call : now) {
            if (call.exact || !Touches(changes, call.area) || Covered(changes, call.area)) continue;
            changes.push_back(call.area);
            grown = true;
        }
        if (grown) MakeDisjoint(changes);
        if (changes.size() > kMostAreas) {
            JoinClosest(changes, kMostAreas);
            grown = true;
        }
        if (!grown) break;
    }
    long long total = 0;
    for (const Rect& r : changes) total += AreaOf(r);
    // Past most of the screen, one pass over the whole costs less.
    if (total * 10 > AreaOf(screen) * 7) changes = {screen};
    return changes;
}

void ScreenChanges::JoinClosest(std::vector<Rect>& areas, size_t most) {
    MakeDisjoint(areas);
    while (areas.size() > most) {
        // The two whose bounding box adds the fewest pixels to theirs.
        size_t bestI = 0, bestJ = 1;
        long long bestAdded = -1;
        Rect bestBox;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const Rect& a = areas[i];
                const Rect& b = areas[j];
                const int left = std::min(a.mX, b.mX), top = std::min(a.mY, b.mY);
                const Rect box(left, top, std::max(a.mX + a.mWidth, b.mX + b.mWidth) - left,
                               std::max(a.mY + a.mHeight, b.mY + b.mHeight) - top);
                const long long added = AreaOf(box) - AreaOf(a) - AreaOf(b);
                if (bestAdded < 0 || added < bestAdded) bestI = i, bestJ = j, bestAdded = added, bestBox = box;
            }
        areas[bestI] = bestBox;
        areas.erase(areas.begin() + std::ptrdiff_t(bestJ));
        MakeDisjoint(areas);
    }
}

uint64_t ScreenChanges::PictureKey(Image* image) {
    if (!image) return 0;
    if (image == mScreen) mUnknown = true; // the screen read while it is drawn
    if (auto* memory = AsMemoryImage(image)) {
        // Volatile pixels are written without a count: taken as changed every frame.
        if (memory->mIsVolatile) {
            mReplayable = false;
            return Hash(0xD1).Add(image->mSerial).Add(mFrame).Value();
        }
        Hash key(0xD2);
        key.Add(image->mSerial).Add(memory->mBitsChangedCount).Add(uint64_t(image->mGraphicsMade));
        // A surface picture changes by its surface too.
        if (auto* surface = AsDDImage(image)) key.Add(uint64_t(surface->mSurfaceWrites));
        return key.Value();
    }
    return Hash(0xD3).Add(image->mSerial).Value();
}

ScreenChanges::Kept& ScreenChanges::Keep(uint64_t kind, Image* image, uint64_t pictureKey) {
    Kept& kept = mKept.emplace_back();
    kept.kind = uint8_t(kind);
    kept.image = image;
    kept.pictureKey = pictureKey;
    return kept;
}

bool ScreenChanges::Replay() {
    if (mMode != Mode::Filter || !mReplayable || Image::DestroyedCount() != mDestroyedAtRecord) return false;
    // Every picture as it was drawn from: one drawn on in between would show its last state.
    for (const Kept& k : mKept)
        if (k.image && PictureKey(k.image) != k.pictureKey) return false;
    for (const Kept& k : mKept) {
        switch (k.kind) {
        case kFill: FillRect(k.a, k.color, k.drawMode); break;
        case kOutline: DrawRect(k.a, k.color, k.drawMode); break;
        case kClear: ClearRect(k.a); break;
        case kLine: DrawLine(k.d[0], k.d[1], k.d[2], k.d[3], k.color, k.drawMode); break;
        case kLineAA: DrawLineAA(k.d[0], k.d[1], k.d[2], k.d[3], k.color, k.drawMode); break;
        case kSpans: FillScanLines(mKeptSpans.data() + k.pool, k.count, k.color, k.drawMode); break;
        case kBlt: Blt(k.image, k.a.mX, k.a.mY, k.b, k.color, k.drawMode); break;
        case kMirror: BltMirror(k.image, k.a.mX, k.a.mY, k.b, k.color, k.drawMode); break;
        case kBltF: BltF(k.image, k.f[0], k.f[1], k.b, k.c, k.color, k.drawMode); break;
        case kRotated:
            BltRotated(k.image, k.f[0], k.f[1], k.b, k.c, k.color, k.drawMode, k.d[0], k.f[2], k.f[3]);
            break;
        case kStretch: StretchBlt(k.image, k.a, k.b, k.c, k.color, k.drawMode, k.flag); break;
        case kStretchMirror: StretchBltMirror(k.image, k.a, k.b, k.c, k.color, k.drawMode, k.flag); break;
        case kMatrix:
            BltMatrix(k.image, k.f[0], k.f[1], mKeptMatrices[k.pool], k.c, k.color, k.drawMode, k.b, k.flag);
            break;
        case kTriangles:
            BltTrianglesTex(k.image, mKeptVertices.data() + k.pool, k.count, k.c, k.color, k.drawMode, k.f[0], k.f[1],
                            k.flag);
            break;
        default: break;
        }
    }
    ++mReplays;
    return true;
}

bool ScreenChanges::Note(const Hash& hash, const Rect& area, bool exact, bool opaque) {
    const Rect place = area.Intersection(Screen());
    if (mMode == Mode::Filter) return !exact && Touches(mAreas, place);
    if (AreaOf(place) > 0) mCalls.push_back(Call{Hash(hash).Add(place).Value(), place, exact, opaque, mNext - 1});
    return false;
}

const std::vector<Rect>& ScreenChanges::Parts(const Rect& area) {
    mParts.clear();
    for (const Rect& a : mAreas) {
        const Rect part = a.Intersection(area);
        if (AreaOf(part) > 0) mParts.push_back(part);
    }
    return mParts;
}

bool ScreenChanges::PolyFill3D(const Point* vertices, int numVertices, const Rect* clipRect, const Color& color,
                               int drawMode, int tx, int ty) {
    if (mMode == Mode::Filter) return mScreen->PolyFill3D(vertices, numVertices, clipRect, color, drawMode, tx, ty);
    mUnknown = true;
    mReplayable = false;
    return false;
}

void ScreenChanges::FillRect(const Rect& rect, const Color& color, int drawMode) {
    if (Hidden(kFill)) return;
    const Hash hash = Hash(kFill).Add(rect).Add(color).Add(drawMode);
    if (mMode == Mode::Filter) {
        for (const Rect& part : Parts(rect)) mScreen->FillRect(part, color, drawMode);
        return;
    }
    Kept& kept = Keep(kFill, nullptr, 0);
    kept.a = rect, kept.color = color, kept.drawMode = drawMode;
    Note(hash, rect, true, color.mAlpha == 255 && drawMode == kDrawModeNormal);
}

void ScreenChanges::DrawRect(const Rect& rect, const Color& color, int drawMode) {
    if (Hidden(kOutline)) return;
    const Hash hash = Hash(kOutline).Add(rect).Add(color).Add(drawMode);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kOutline, nullptr, 0);
        kept.a = rect, kept.color = color, kept.drawMode = drawMode;
    }
    if (Note(hash, Rect(rect.mX, rect.mY, rect.mWidth + 1, rect.mHeight + 1), false, false))
        mScreen->DrawRect(rect, color, drawMode);
}

void ScreenChanges::ClearRect(const Rect& rect) {
    if (Hidden(kClear)) return;
    if (mMode == Mode::Filter) {
        for (const Rect& part : Parts(rect)) mScreen->ClearRect(part);
        return;
    }
    Keep(kClear, nullptr, 0).a = rect;
    Note(Hash(kClear).Add(rect), rect, true, true);
}

void ScreenChanges::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    if (Hidden(kLine)) return;
    const Hash hash = Hash(kLine).Add(x1).Add(y1).Add(x2).Add(y2).Add(color).Add(drawMode);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kLine, nullptr, 0);
        kept.d[0] = x1, kept.d[1] = y1, kept.d[2] = x2, kept.d[3] = y2, kept.color = color, kept.drawMode = drawMode;
    }
    if (Note(hash, AroundF(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)), false, false))
        mScreen->DrawLine(x1, y1, x2, y2, color, drawMode);
}

void ScreenChanges::DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    if (Hidden(kLineAA)) return;
    const Hash hash = Hash(kLineAA).Add(x1).Add(y1).Add(x2).Add(y2).Add(color).Add(drawMode);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kLineAA, nullptr, 0);
        kept.d[0] = x1, kept.d[1] = y1, kept.d[2] = x2, kept.d[3] = y2, kept.color = color, kept.drawMode = drawMode;
    }
    if (Note(hash, AroundF(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)), false, false))
        mScreen->DrawLineAA(x1, y1, x2, y2, color, drawMode);
}

void ScreenChanges::FillScanLines(const ScanLineSpan* spans, int count, const Color& color, int drawMode) {
    if (!spans || count <= 0) return;
    if (Hidden(kSpans)) return;
    Hash hash = Hash(kSpans).Add(color).Add(drawMode);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kSpans, nullptr, 0);
        kept.color = color, kept.drawMode = drawMode, kept.count = count, kept.pool = mKeptSpans.size();
        mKeptSpans.insert(mKeptSpans.end(), spans, spans + count);
    }
    int left = spans[0].mX, right = spans[0].mX, top = spans[0].mY, bottom = spans[0].mY;
    for (int i = 0; i < count; ++i) {
        hash.Add(spans[i].mX).Add(spans[i].mY).Add(spans[i].mWidth);
        left = std::min(left, spans[i].mX), right = std::max(right, spans[i].mX + spans[i].mWidth);
        top = std::min(top, spans[i].mY), bottom = std::max(bottom, spans[i].mY + 1);
    }
    if (Note(hash, Rect(left, top, right - left, bottom - top), false, false))
        mScreen->FillScanLines(spans, count, color, drawMode);
}

void ScreenChanges::FillScanLinesWithCoverage(const ScanLineSpan* spans, int count, const Color& color, int drawMode,
                                              const uint8_t* coverage, int coverX, int coverY, int coverPitch,
                                              bool flag) {
    if (Hidden(kCoverage)) return;
    if (mMode == Mode::Filter) {
        mScreen->FillScanLinesWithCoverage(spans, count, color, drawMode, coverage, coverX, coverY, coverPitch, flag);
        return;
    }
    mUnknown = true;
    mReplayable = false;
}

void ScreenChanges::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    if (!image) return;
    if (Hidden(kBlt)) return;
    const Rect area(x, y, srcRect.mWidth, srcRect.mHeight);
    if (mMode == Mode::Filter) {
        image->mDrawn = true;
        for (const Rect& part : Parts(area))
            mScreen->Blt(image, part.mX, part.mY,
                         Rect(srcRect.mX + part.mX - x, srcRect.mY + part.mY - y, part.mWidth, part.mHeight), color,
                         drawMode);
        return;
    }
    image->mDrawn = true;
    auto* memory = AsMemoryImage(image);
    const bool opaque = memory && color == Color::White && drawMode == kDrawModeNormal && memory->DrawsOpaque();
    const uint64_t picture = PictureKey(image);
    Kept& kept = Keep(kBlt, image, picture);
    kept.a = Rect(x, y, 0, 0), kept.b = srcRect, kept.color = color, kept.drawMode = drawMode;
    Note(Hash(kBlt).Add(picture).Add(x).Add(y).Add(srcRect).Add(color).Add(drawMode), area, true, opaque);
}

void ScreenChanges::BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    if (!image) return;
    if (Hidden(kMirror)) return;
    const Rect area(x, y, srcRect.mWidth, srcRect.mHeight);
    image->mDrawn = true;
    if (mMode == Mode::Filter) {
        // Destination column x + i shows source column right - 1 - i.
        for (const Rect& part : Parts(area))
            mScreen->BltMirror(image, part.mX, part.mY,
                               Rect(srcRect.mX + srcRect.mWidth - part.mWidth - (part.mX - x),
                                    srcRect.mY + part.mY - y, part.mWidth, part.mHeight),
                               color, drawMode);
        return;
    }
    const uint64_t picture = PictureKey(image);
    Kept& kept = Keep(kMirror, image, picture);
    kept.a = Rect(x, y, 0, 0), kept.b = srcRect, kept.color = color, kept.drawMode = drawMode;
    Note(Hash(kMirror).Add(picture).Add(x).Add(y).Add(srcRect).Add(color).Add(drawMode), area, true, false);
}

void ScreenChanges::BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
                         int drawMode) {
    if (!image) return;
    if (Hidden(kBltF)) return;
    image->mDrawn = true;
    const uint64_t picture = mMode == Mode::Record ? PictureKey(image) : 0;
    const Hash hash = Hash(kBltF).Add(picture).Add(x).Add(y).Add(srcRect).Add(clipRect).Add(color).Add(drawMode);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kBltF, image, picture);
        kept.f[0] = x, kept.f[1] = y, kept.b = srcRect, kept.c = clipRect, kept.color = color, kept.drawMode = drawMode;
    }
    const Rect area = AroundF(x, y, double(x) + srcRect.mWidth, double(y) + srcRect.mHeight).Intersection(clipRect);
    if (Note(hash, area, false, false)) mScreen->BltF(image, x, y, srcRect, clipRect, color, drawMode);
}

void ScreenChanges::BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                               const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) {
    if (!image) return;
    if (Hidden(kRotated)) return;
    image->mDrawn = true;
    const uint64_t picture = mMode == Mode::Record ? PictureKey(image) : 0;
    const Hash hash = Hash(kRotated).Add(picture).Add(x).Add(y).Add(srcRect).Add(clipRect).Add(color).Add(drawMode)
                          .Add(rot).Add(rotCenterX).Add(rotCenterY);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kRotated, image, picture);
        kept.f[0] = x, kept.f[1] = y, kept.b = srcRect, kept.c = clipRect, kept.color = color, kept.drawMode = drawMode;
        kept.d[0] = rot, kept.f[2] = rotCenterX, kept.f[3] = rotCenterY;
    }
    // Turned about its centre, the picture stays inside the circle through its farthest corner.
    const double cx = double(x) + rotCenterX, cy = double(y) + rotCenterY;
    double radius = 0;
    for (const double px : {double(x), double(x) + srcRect.mWidth})
        for (const double py : {double(y), double(y) + srcRect.mHeight})
            radius = std::max(radius, std::hypot(px - cx, py - cy));
    const Rect area = AroundF(cx - radius, cy - radius, cx + radius, cy + radius).Intersection(clipRect);
    if (Note(hash, area, false, false))
        mScreen->BltRotated(image, x, y, srcRect, clipRect, color, drawMode, rot, rotCenterX, rotCenterY);
}

void ScreenChanges::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                               const Color& color, int drawMode, bool fastStretch) {
    if (!image) return;
    if (Hidden(kStretch)) return;
    image->mDrawn = true;
    const Rect area = destRect.Intersection(clipRect);
    const bool exact = DDImage::StretchesExactly(image, color, drawMode, fastStretch);
    if (mMode == Mode::Filter && exact) {
        for (const Rect& part : Parts(area))
            mScreen->StretchBlt(image, destRect, srcRect, part, color, drawMode, fastStretch);
        return;
    }
    const uint64_t picture = mMode == Mode::Record ? PictureKey(image) : 0;
    const Hash hash = Hash(kStretch).Add(picture).Add(destRect).Add(srcRect).Add(clipRect).Add(color).Add(drawMode)
                          .Add(fastStretch);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kStretch, image, picture);
        kept.a = destRect, kept.b = srcRect, kept.c = clipRect, kept.color = color, kept.drawMode = drawMode;
        kept.flag = fastStretch;
    }
    if (Note(hash, area, exact, false))
        mScreen->StretchBlt(image, destRect, srcRect, clipRect, color, drawMode, fastStretch);
}

void ScreenChanges::StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                                     const Color& color, int drawMode, bool fastStretch) {
    if (!image) return;
    if (Hidden(kStretchMirror)) return;
    image->mDrawn = true;
    const Rect area = destRect.Intersection(clipRect);
    // Mirrored, the stretch never takes the display's blitter.
    if (mMode == Mode::Filter && fastStretch) {
        for (const Rect& part : Parts(area))
            mScreen->StretchBltMirror(image, destRect, srcRect, part, color, drawMode, fastStretch);
        return;
    }
    const uint64_t picture = mMode == Mode::Record ? PictureKey(image) : 0;
    const Hash hash = Hash(kStretchMirror).Add(picture).Add(destRect).Add(srcRect).Add(clipRect).Add(color)
                          .Add(drawMode).Add(fastStretch);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kStretchMirror, image, picture);
        kept.a = destRect, kept.b = srcRect, kept.c = clipRect, kept.color = color, kept.drawMode = drawMode;
        kept.flag = fastStretch;
    }
    if (Note(hash, area, fastStretch, false))
        mScreen->StretchBltMirror(image, destRect, srcRect, clipRect, color, drawMode, fastStretch);
}

void ScreenChanges::BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect,
                              const Color& color, int drawMode, const Rect& srcRect, bool blend) {
    if (!image) return;
    if (Hidden(kMatrix)) return;
    image->mDrawn = true;
    const uint64_t picture = mMode == Mode::Record ? PictureKey(image) : 0;
    Hash hash = Hash(kMatrix).Add(picture).Add(x).Add(y).Add(clipRect).Add(color).Add(drawMode).Add(srcRect).Add(blend);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kMatrix, image, picture);
        kept.f[0] = x, kept.f[1] = y, kept.c = clipRect, kept.color = color, kept.drawMode = drawMode;
        kept.b = srcRect, kept.flag = blend, kept.pool = mKeptMatrices.size();
        mKeptMatrices.push_back(matrix);
    }
    hash.AddBytes(matrix.m, sizeof(matrix.m));
    // The picture's corners about its centre, through the matrix, placed at (x, y).
    const float w2 = float(srcRect.mWidth) / 2, h2 = float(srcRect.mHeight) / 2;
    double left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const float cx : {-w2, w2})
        for (const float cy : {-h2, h2}) {
            float ox, oy, oz;
            matrix.TransformVector3(cx, cy, 1, ox, oy, oz);
            const double px = double(ox) + x - 0.5, py = double(oy) + y - 0.5;
            left = first ? px : std::min(left, px), right = first ? px : std::max(right, px);
            top = first ? py : std::min(top, py), bottom = first ? py : std::max(bottom, py);
            first = false;
        }
    if (Note(hash, AroundF(left, top, right, bottom).Intersection(clipRect), false, false))
        mScreen->BltMatrix(image, x, y, matrix, clipRect, color, drawMode, srcRect, blend);
}

void ScreenChanges::BltTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles, const Rect& clipRect,
                                    const Color& color, int drawMode, float tx, float ty, bool blend) {
    if (!texture || !vertices || numTriangles <= 0) return;
    if (Hidden(kTriangles)) return;
    texture->mDrawn = true;
    const uint64_t picture = mMode == Mode::Record ? PictureKey(texture) : 0;
    Hash hash = Hash(kTriangles).Add(picture).Add(clipRect).Add(color).Add(drawMode).Add(tx).Add(ty).Add(blend);
    if (mMode == Mode::Record) {
        Kept& kept = Keep(kTriangles, texture, picture);
        kept.c = clipRect, kept.color = color, kept.drawMode = drawMode, kept.f[0] = tx, kept.f[1] = ty;
        kept.flag = blend, kept.count = numTriangles, kept.pool = mKeptVertices.size();
        mKeptVertices.insert(mKeptVertices.end(), vertices, vertices + size_t(numTriangles) * 3);
    }
    double left = double(vertices[0].x) + tx, right = left, top = double(vertices[0].y) + ty, bottom = top;
    for (int i = 0; i < numTriangles * 3; ++i) {
        const TriVertex& v = vertices[i];
        hash.Add(v.x).Add(v.y).Add(v.u).Add(v.v).Add(uint64_t(v.color));
        // The vertices are placed at (tx, ty).
        left = std::min(left, double(v.x) + tx), right = std::max(right, double(v.x) + tx);
        top = std::min(top, double(v.y) + ty), bottom = std::max(bottom, double(v.y) + ty);
    }
    const Rect area = AroundF(left, top, right, bottom).Intersection(clipRect);
    if (Note(hash, area, false, false))
        mScreen->BltTrianglesTex(texture, vertices, numTriangles, clipRect, color, drawMode, tx, ty, blend);
}

} // namespace Kivo
