#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/graphics/raster/SWTri.h"

namespace Kivo {

// What a frame's drawing would put on the screen, and where it differs from the last
// frame's. A drawing pass into the recorder lays down nothing: it notes each kernel call
// (what it draws, from which picture, at which place) and the pixels it may touch. Two
// frames' notes give the screen areas whose pixels can differ; every other pixel is
// touched by the same calls in the same order, the first of them opaque over it, so it
// keeps its picture. Drawing the frame again through the filter then lets through only
// what falls in those areas, each pixel drawn once, as the full drawing would draw it.
class ScreenChanges : public Image {
public:
    struct Call {
        uint64_t key = 0; // the call and everything its pixels depend on
        Rect area;        // every pixel it may touch
        bool exact = true;   // its pixels inside any part of its area are those a part of it draws
        bool opaque = false; // it sets its whole area whatever was below
        size_t index = 0;    // the drawing call it came from, counted from the pass's start
    };

    enum class Mode { Record, Filter };

    ScreenChanges() = default;

    // Recording: the next pass notes its calls; the screen is the picture drawn on.
    void BeginRecord(Image* screen);
    // Filtering: the next pass draws onto the screen only inside the areas.
    void BeginFilter(Image* screen, const std::vector<Rect>& areas);

    // Draws the recorded pass's calls again through the filter (begun), as running the same
    // drawing again would make them, without running it. False, having drawn nothing, when
    // the recording cannot stand for it: a picture it drew from changed or went since, or
    // a call it could not keep.
    bool Replay();
    // Filtered passes drawn by Replay, for the tests.
    uint64_t Replays() const { return mReplays; }

    // The areas where this frame's calls differ from the last recorded frame's, as
    // rectangles that do not overlap; the whole screen when the last frame is unknown or
    // something was drawn that cannot be followed. Keeps this frame as the last.
    std::vector<Rect> TakeChanges();
    // The next frame is compared with nothing: something else drew on the screen.
    void Forget() { mHaveLast = false; }
    bool WholeScreen(const std::vector<Rect>& areas) const;

    // The changed areas of two frames' calls (tested on its own).
    static std::vector<Rect> Compare(const std::vector<Call>& last, const std::vector<Call>& now, const Rect& screen);
    // Rectangles that overlap are joined into their bounding box until none overlap.
    static void MakeDisjoint(std::vector<Rect>& areas);
    // Disjoint, and no more than the most: the two whose bounding box adds the fewest
    // pixels join, one pair at a time.
    static void JoinClosest(std::vector<Rect>& areas, size_t most);
    static constexpr size_t kMostAreas = 12;

    const std::vector<Call>& Calls() const { return mCalls; }

    bool PolyFill3D(const Point* vertices, int numVertices, const Rect* clipRect, const Color& color, int drawMode,
                    int tx, int ty) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void DrawRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void FillScanLines(const ScanLineSpan* spans, int count, const Color& color, int drawMode) override;
    void FillScanLinesWithCoverage(const ScanLineSpan* spans, int count, const Color& color, int drawMode,
                                   const uint8_t* coverage, int coverX, int coverY, int coverPitch,
                                   bool flag) override;
    void Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
              int drawMode) override;
    void BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
                    int drawMode, double rot, float rotCenterX, float rotCenterY) override;
    void StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override;
    void BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect, const Color& color,
                   int drawMode, const Rect& srcRect, bool blend) override;
    void BltTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles, const Rect& clipRect,
                         const Color& color, int drawMode, float tx, float ty, bool blend) override;
    void BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                          const Color& color, int drawMode, bool fastStretch) override;

private:
    class Hash;

    // A recorded drawing call's arguments, to call it again (which of them, by its kind).
    struct Kept {
        uint8_t kind = 0;
        bool flag = false;
        int drawMode = 0;
        int count = 0;
        size_t pool = 0; // its first vertex, span or matrix in the pools
        Image* image = nullptr;
        uint64_t pictureKey = 0; // the picture's key when it was drawn
        Color color;
        Rect a, b, c;
        float f[4] = {};
        double d[4] = {};
    };

    Rect Screen() const { return Rect(0, 0, mWidth, mHeight); }
    // Records the call, or says whether the filter lets it through (true: draw it whole).
    bool Note(const Hash& hash, const Rect& area, bool exact, bool opaque);
    // Counts the drawing call; filtering, whether the recorded pass found it hidden.
    bool Hidden(uint64_t kind);
    uint64_t PictureKey(Image* image);
    Kept& Keep(uint64_t kind, Image* image, uint64_t pictureKey);
    // The parts of an exactly clipped call's area inside the filter's areas.
    const std::vector<Rect>& Parts(const Rect& area);

    Mode mMode = Mode::Record;
    Image* mScreen = nullptr;
    std::vector<Call> mCalls;
    std::vector<Call> mLast;
    bool mHaveLast = false;
    Image* mLastScreen = nullptr;
    Rect mLastSize;
    bool mUnknown = false; // this frame drew something that cannot be followed
    uint64_t mFrame = 0;
    std::vector<Rect> mAreas; // the filter's
    std::vector<Rect> mParts; // the last call's pieces inside them
    // The recorded pass's drawing calls in order: their kinds, and those left out of the filter.
    size_t mNext = 0;
    std::vector<uint8_t> mKinds, mHidden;
    bool mFollowing = false;
    // The recorded pass's calls with their arguments.
    std::vector<Kept> mKept;
    std::vector<TriVertex> mKeptVertices;
    std::vector<ScanLineSpan> mKeptSpans;
    std::vector<Matrix3> mKeptMatrices;
    bool mReplayable = false;
    uint64_t mDestroyedAtRecord = 0;
    uint64_t mReplays = 0;
};

} // namespace Kivo
