#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

// Records what reaches the destination.
struct Call {
    std::string op;
    Rect dest;
    Rect src;
    bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << c.op << " dest(" << c.dest.mX << "," << c.dest.mY << "," << c.dest.mWidth << "," << c.dest.mHeight
               << ") src(" << c.src.mX << "," << c.src.mY << "," << c.src.mWidth << "," << c.src.mHeight << ")";
}

class RecordingImage : public Image {
public:
    std::vector<Call> calls;
    Color lastColor;
    double line[4] = {};

    RecordingImage(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
    void FillRect(const Rect& rect, const Color& color, int) override {
        calls.push_back({"fill", rect, {}});
        lastColor = color;
    }
    void DrawRect(const Rect& rect, const Color&, int) override { calls.push_back({"rect", rect, {}}); }
    void DrawLine(double x1, double y1, double x2, double y2, const Color&, int) override {
        calls.push_back({"line", {}, {}});
        line[0] = x1, line[1] = y1, line[2] = x2, line[3] = y2;
    }
    void Blt(Image*, int x, int y, const Rect& srcRect, const Color& color, int) override {
        calls.push_back({"blt", Rect(x, y, 0, 0), srcRect});
        lastColor = color;
    }
    void StretchBlt(Image*, const Rect& destRect, const Rect& srcRect, const Rect&, const Color&, int,
                    bool) override {
        calls.push_back({"stretch", destRect, srcRect});
    }
    void BltMirror(Image*, int x, int y, const Rect& srcRect, const Color&, int) override {
        calls.push_back({"mirror", Rect(x, y, 0, 0), srcRect});
    }
    void StretchBltMirror(Image*, const Rect& destRect, const Rect& srcRect, const Rect&, const Color&, int,
                          bool) override {
        calls.push_back({"stretchmirror", destRect, srcRect});
    }
    void BltRotated(Image*, float x, float y, const Rect& srcRect, const Rect&, const Color&, int, double,
                    float cx, float cy) override {
        calls.push_back({"rotated", Rect(int(x), int(y), int(cx), int(cy)), srcRect});
    }
};

Image Sized(int width, int height) {
    Image image;
    image.mWidth = width;
    image.mHeight = height;
    return image;
}

TEST(GraphicsTest, ContextWithoutImageDrawsNothing) {
    Graphics g;
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 0, 0));
    EXPECT_EQ(g.mDestImage, Graphics::GetStaticImage());
    Image source = Sized(4, 4);
    g.FillRect(0, 0, 10, 10);
    g.DrawLine(0, 0, 5, 5);
    g.DrawImage(&source, 0, 0);
    g.DrawImageBox(Rect(0, 0, 30, 30), &source);
    EXPECT_FALSE(source.mDrawn);
}

TEST(GraphicsTest, TranslationTruncatesTowardZero) {
    struct Case {
        float translation;
        int x;
        int column;
    };
    for (const Case& c : {Case{10.7f, 0, 10}, Case{10.7f, -1, 9}, Case{-0.5f, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.translation << " at " << c.x);
        RecordingImage dest(100, 100);
        Image image = Sized(4, 4);
        Graphics g(&dest);
        g.TranslateF(c.translation, 0);
        g.DrawImage(&image, c.x, 0);
        ASSERT_EQ(dest.calls.size(), 1u);
        EXPECT_EQ(dest.calls[0].dest.mX, c.column);
    }
}

TEST(GraphicsTest, ScaleStretchesPlainImageDraws) {
    struct Case {
        float scale;
        Rect dest;
    };
    for (const Case& c : {Case{2, Rect(6, 6, 20, 20)}, Case{0.5f, Rect(1, 1, 5, 5)}}) {
        SCOPED_TRACE(c.scale);
        RecordingImage dest(100, 100);
        Image image = Sized(10, 10);
        Graphics g(&dest);
        g.SetScale(c.scale, c.scale, 0, 0);
        g.DrawImage(&image, 3, 3);
        EXPECT_EQ(dest.calls, (std::vector<Call>{{"stretch", c.dest, Rect(0, 0, 10, 10)}}));
    }
}

TEST(GraphicsTest, SourceRectangleChecks) {
    RecordingImage dest(100, 100);
    Image image = Sized(10, 10);
    Graphics g(&dest);
    g.DrawImage(&image, 0, 0, Rect(5, 0, 6, 10)); // past the right edge
    g.SetScale(2, 2, 0, 0);
    g.DrawImage(&image, 0, 0, Rect(5, 0, 6, 10));
    EXPECT_TRUE(dest.calls.empty());

    // A source rectangle starting left of or above the image is cut, not read before the pixels.
    Graphics plain(&dest);
    plain.DrawImage(&image, 20, 20, Rect(-3, -2, 8, 8));
    EXPECT_EQ(dest.calls, (std::vector<Call>{{"blt", Rect(23, 22, 0, 0), Rect(0, 0, 5, 6)}}));
}

TEST(GraphicsTest, ImageClippingMovesTheSource) {
    RecordingImage dest(100, 100);
    Image image = Sized(10, 10);
    Graphics g(&dest);
    g.ClipRect(5, 5, 50, 50);
    g.DrawImage(&image, 0, 2);
    g.DrawImageMirror(&image, 0, 2, Rect(0, 0, 10, 10), true);
    EXPECT_EQ(dest.calls, (std::vector<Call>{{"blt", Rect(5, 5, 0, 0), Rect(5, 3, 5, 7)},
                                             // mirrored, clipping on the left removes source columns on the right
                                             {"mirror", Rect(5, 5, 0, 0), Rect(0, 3, 5, 7)}}));
}

TEST(GraphicsTest, FillsAndLinesWithAlphaZero) {
    RecordingImage dest(20, 20);
    Graphics g(&dest);
    g.SetColor(Color(1, 2, 3, 0));
    g.FillRect(0, 0, 5, 5);
    g.DrawRect(0, 0, 5, 5);
    EXPECT_TRUE(dest.calls.empty());
    g.DrawLine(0, 0, 5, 5);
    EXPECT_EQ(dest.calls.size(), 1u);
}

TEST(GraphicsTest, DrawRectOutline) {
    TestUtil::TestApp test;
    MemoryImage image(&test.app);
    image.Create(12, 7);
    Graphics g(&image);
    g.SetColor(Color::White);
    g.DrawRect(0, 0, 10, 5);
    auto at = [&](int x, int y) { return image.GetBits()[y * 12 + x] != 0; };
    for (int x = 0; x <= 10; ++x) EXPECT_TRUE(at(x, 0) && at(x, 5)) << x;
    for (int y = 0; y <= 5; ++y) EXPECT_TRUE(at(0, y) && at(10, y)) << y;
    EXPECT_FALSE(at(11, 0));
    EXPECT_FALSE(at(5, 2));

    RecordingImage dest(100, 100);
    Graphics clipped(&dest);
    clipped.ClipRect(0, 0, 8, 100);
    clipped.DrawRect(0, 0, 10, 5);
    EXPECT_EQ(dest.calls, (std::vector<Call>{{"fill", Rect(0, 0, 8, 1), {}},
                                             {"fill", Rect(0, 5, 8, 1), {}},
                                             {"fill", Rect(0, 1, 1, 4), {}}}));
}

TEST(GraphicsTest, ClipLineKeepsTheSlope) {
    Graphics g(nullptr);
    g.mClipRect = Rect(0, 0, 10, 10);
    struct Case {
        double in[4];
        double out[4];
    };
    const Case cases[] = {
        {{-10, 0, 20, 30}, {0, 10, 9, 19}},       // the left end moves along the line
        {{0, 0, 20, 10}, {0, 0, 9, 4.5}},         // so does the right end
        {{0, -5, 10, 15}, {2.5, 0, 7, 9}},        // and the top and bottom ends
    };
    for (const Case& c : cases) {
        double x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
        const bool left = g.ClipLine(x1, y1, x2, y2);
        SCOPED_TRACE(testing::Message() << c.in[0] << "," << c.in[1] << " - " << c.in[2] << "," << c.in[3]);
        if (c.out[1] == 10) {
            EXPECT_FALSE(left); // wholly below once clipped on the left
            continue;
        }
        ASSERT_TRUE(left);
        EXPECT_DOUBLE_EQ(x1, c.out[0]);
        EXPECT_DOUBLE_EQ(y1, c.out[1]);
        EXPECT_DOUBLE_EQ(x2, c.out[2]);
        EXPECT_DOUBLE_EQ(y2, c.out[3]);
        // Every clipped end lies on the original line.
        const double slope = (c.in[3] - c.in[1]) / (c.in[2] - c.in[0]);
        EXPECT_NEAR(y2 - y1, slope * (x2 - x1), 1e-9);
    }
    double x1 = 11, y1 = 0, x2 = 20, y2 = 5;
    EXPECT_FALSE(g.ClipLine(x1, y1, x2, y2));
}

TEST(GraphicsTest, NinePartBox) {
    RecordingImage dest(200, 200);
    Image image = Sized(30, 30);
    Graphics g(&dest);
    g.DrawImageBox(Rect(0, 0, 95, 40), &image);
    std::vector<Call> blits;
    for (const Call& c : dest.calls) blits.push_back(c);
    ASSERT_EQ(blits.size(), 4u + 16u + 4u + 16u);
    EXPECT_EQ(blits[0], (Call{"blt", Rect(0, 0, 0, 0), Rect(0, 0, 10, 10)}));
    EXPECT_EQ(blits[1], (Call{"blt", Rect(85, 0, 0, 0), Rect(20, 0, 10, 10)}));
    EXPECT_EQ(blits[3], (Call{"blt", Rect(85, 30, 0, 0), Rect(20, 20, 10, 10)}));
    // Top and bottom edges: 8 pieces from column 10, the last cut at column 85.
    EXPECT_EQ(blits[4], (Call{"blt", Rect(10, 0, 0, 0), Rect(10, 0, 10, 10)}));
    EXPECT_EQ(blits[5], (Call{"blt", Rect(10, 30, 0, 0), Rect(10, 20, 10, 10)}));
    EXPECT_EQ(blits[18], (Call{"blt", Rect(80, 0, 0, 0), Rect(10, 0, 5, 10)}));
    // Left and right edges: 2 pieces.
    EXPECT_EQ(blits[20], (Call{"blt", Rect(0, 10, 0, 0), Rect(0, 10, 10, 10)}));
    EXPECT_EQ(blits[23], (Call{"blt", Rect(85, 20, 0, 0), Rect(20, 10, 10, 10)}));
    // Centre: 8 x 2 pieces inside (10, 10, 75, 20).
    EXPECT_EQ(blits[24], (Call{"blt", Rect(10, 10, 0, 0), Rect(10, 10, 10, 10)}));
    EXPECT_EQ(blits.back(), (Call{"blt", Rect(80, 20, 0, 0), Rect(10, 10, 5, 10)}));
}

TEST(GraphicsTest, HugeNinePartBoxDrawsOnlyWhatTheClipShows) {
    RecordingImage dest(100, 80);
    Image image = Sized(3, 3); // 1 x 1 middle pieces
    Graphics g(&dest);
    g.Translate(-20000, -20000);
    g.DrawImageBox(Rect(0, 0, 30000, 30000), &image);
    // The centre alone would be 29998 x 29998 pieces; only the visible ones reach the image.
    EXPECT_EQ(dest.calls.size(), size_t(100 * 80));
    EXPECT_EQ(dest.calls.front(), (Call{"blt", Rect(0, 0, 0, 0), Rect(1, 1, 1, 1)}));
}

TEST(GraphicsTest, PopStateRestoresEverything) {
    RecordingImage dest(50, 50), other(10, 10);
    Graphics g(&dest);
    g.PushState();
    g.ClipRect(5, 5, 5, 5);
    g.SetColor(Color(1, 2, 3));
    g.Translate(3, 4);
    g.SetScale(2, 2, 1, 1);
    g.mDestImage = &other;
    g.PopState();
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 50, 50));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.mTransX, 0);
    EXPECT_EQ(g.mScaleX, 1);
    EXPECT_EQ(g.mDestImage, &dest);
    g.PopState(); // empty stack: nothing
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 50, 50));
    {
        GraphicsStateScope scope(g);
        g.Translate(7, 7);
    }
    EXPECT_EQ(g.mTransX, 0);
}

TEST(GraphicsTest, CelDraws) {
    RecordingImage dest(100, 100);
    Image image = Sized(40, 20);
    image.mNumCols = 4;
    image.mNumRows = 2;
    Graphics g(&dest);
    g.DrawImageCel(&image, 0, 0, 5);          // column 1, row 1
    g.DrawImageCel(&image, 0, 0, 4, 0);       // out of range
    g.DrawImageCel(&image, 0, 0, -1, 0);
    g.DrawImageCel(&image, Rect(0, 0, 20, 20), 2, 0);
    EXPECT_EQ(dest.calls, (std::vector<Call>{{"blt", Rect(0, 0, 0, 0), Rect(10, 10, 10, 10)},
                                             {"stretch", Rect(0, 0, 20, 20), Rect(20, 0, 10, 10)}}));

    Image noGrid = Sized(8, 8);
    noGrid.mNumCols = 0;
    noGrid.mNumRows = 0;
    dest.calls.clear();
    g.DrawImageCel(&noGrid, 0, 0, 0);
    EXPECT_EQ(dest.calls, (std::vector<Call>{{"blt", Rect(0, 0, 0, 0), Rect(0, 0, 8, 8)}}));
}

TEST(GraphicsTest, TransformPaths) {
    RecordingImage dest(200, 200);
    Image image = Sized(10, 20);
    Graphics g(&dest);

    Transform2D plain;
    plain.mTransX2 = 50;
    plain.mTransY2 = 50;
    g.DrawImageTransform(&image, plain, 0, 0);

    Transform2D mirror;
    mirror.Scale(-1, 1);
    mirror.mTransX2 = 50;
    mirror.mTransY2 = 50;
    g.DrawImageTransform(&image, mirror, 0, 0);

    // Mirrored and scaled: the rectangle keeps a positive size and is drawn mirrored.
    Transform2D mirrorScaled;
    mirrorScaled.Scale(-1, 2);
    mirrorScaled.mTransX2 = 50;
    mirrorScaled.mTransY2 = 50;
    g.DrawImageTransform(&image, mirrorScaled, 0, 0);

    Transform2D rotated;
    rotated.Rotate(1.0f);
    rotated.mTransX2 = 50;
    rotated.mTransY2 = 50;
    g.DrawImageTransform(&image, rotated, 0, 0);

    EXPECT_EQ(dest.calls,
              (std::vector<Call>{{"blt", Rect(45, 40, 0, 0), Rect(0, 0, 10, 20)},
                                 {"mirror", Rect(45, 40, 0, 0), Rect(0, 0, 10, 20)},
                                 {"stretchmirror", Rect(45, 30, 10, 40), Rect(0, 0, 10, 20)},
                                 {"rotated", Rect(45, 40, 5, 10), Rect(0, 0, 10, 20)}}));
}

TEST(GraphicsTest, MirroredDrawsLeaveAMemoryImageAlone) {
    TestUtil::TestApp test;
    auto dest = TestUtil::MakeFilled(test.app, 4, 4, 0xFF000000);
    auto src = TestUtil::MakeFilled(test.app, 2, 2, 0xFFFFFFFF);
    Graphics g(dest.get());
    g.DrawImageMirror(src.get(), 0, 0, true);
    g.DrawImageMirror(src.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), true);
    EXPECT_EQ(TestUtil::Pixels(*dest), std::vector<uint32_t>(16, 0xFF000000u));
}

TEST(GraphicsTest, ColorizeImages) {
    RecordingImage dest(20, 20);
    Image image = Sized(2, 2);
    Graphics g(&dest);
    g.SetColor(Color(10, 20, 30, 40));
    g.DrawImage(&image, 0, 0);
    EXPECT_EQ(dest.lastColor, Color::White);
    g.SetColorizeImages(true);
    g.DrawImage(&image, 0, 0);
    EXPECT_EQ(dest.lastColor, Color(10, 20, 30, 40));
}

} // namespace
} // namespace Kivo
