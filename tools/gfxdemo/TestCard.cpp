#include "tools/gfxdemo/TestCard.h"

#include <cmath>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/SWTri.h"
#include "engine/graphics/raster/TriangleFuncTable.h"

namespace Kivo {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::unique_ptr<MemoryImage> MakeImage(KivoAppBase& app, int width, int height,
                                       uint32_t (*pixel)(int x, int y, int width, int height)) {
    std::vector<uint32_t> bits(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bits[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y, width, height);
    auto image = std::make_unique<MemoryImage>(&app);
    image->SetBits(bits.data(), width, height, true);
    return image;
}

// A ball: opaque in the middle, its edge fading out, fully transparent outside.
uint32_t Ball(int x, int y, int width, int height) {
    const double dx = (x + 0.5) / width * 2 - 1, dy = (y + 0.5) / height * 2 - 1;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r >= 1) return 0;
    const uint32_t alpha = r < 0.6 ? 255 : uint32_t((1 - r) / 0.4 * 255);
    const uint32_t red = uint32_t(255 - 180 * r), green = uint32_t(80 + 120 * (dy + 1) / 2), blue = uint32_t(40 + 60 * r);
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// A framed panel for the nine-part box: dark border, light inside, a dot pattern.
uint32_t Panel(int x, int y, int width, int height) {
    const bool border = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
    if (border) return 0xFF203060;
    if (x < 6 || y < 6 || x >= width - 6 || y >= height - 6) return 0xC0A0B0E0;
    return ((x + y) % 4 == 0) ? 0xFFE0E8FF : 0xFFC8D0F0;
}

// Four cels side by side, each a numbered colour with a growing bar.
uint32_t Cels(int x, int y, int width, int) {
    const int cel = x / (width / 4);
    const int cx = x % (width / 4);
    static const uint32_t colors[4] = {0xFFD04040, 0xFF40C040, 0xFF4060E0, 0xFFE0C030};
    if (y > 20 && cx < 4 + cel * 7) return 0xFFFFFFFF;
    return colors[cel];
}

// A checker with a transparent corner, to show scaling and rotation.
uint32_t Checker(int x, int y, int, int) {
    if (x + y < 6) return 0;
    return ((x / 4 + y / 4) % 2) ? 0xFF2080F0 : 0xE0F0F0F0;
}

} // namespace

std::unique_ptr<MemoryImage> DrawTestCard(KivoAppBase& app) {
    auto card = std::make_unique<MemoryImage>(&app);
    card->Create(kWidth, kHeight);
    DrawTestCardInto(app, *card);
    return card;
}

void DrawTestCardInto(KivoAppBase& app, Image& dest) {
    InitTriangleFuncTable();
    auto ball = MakeImage(app, 48, 48, Ball);
    auto panel = MakeImage(app, 30, 30, Panel);
    auto cels = MakeImage(app, 128, 32, Cels);
    cels->mNumCols = 4;
    cels->mAnimInfo = std::make_unique<AnimInfo>();
    cels->mAnimInfo->mAnimType = AnimInfo::AnimType_PingPong;
    cels->mAnimInfo->mFrameDelay = 10;
    cels->mAnimInfo->Compute(4);
    auto checker = MakeImage(app, 16, 16, Checker);

    Graphics g(&dest);

    // Background: opaque bands, so the card has no transparent pixels.
    for (int band = 0; band < 12; ++band) {
        g.SetColor(Color(20 + band * 8, 24 + band * 4, 40 + band * 10));
        g.FillRect(0, band * 50, kWidth, 50);
    }

    // Filled rectangles: opaque, translucent, additive.
    g.SetColor(Color(230, 60, 60));
    g.FillRect(20, 20, 100, 60);
    g.SetColor(Color(60, 230, 60, 128));
    g.FillRect(70, 50, 100, 60);
    g.SetDrawMode(kDrawModeAdditive);
    g.SetColor(Color(40, 40, 200, 200));
    g.FillRect(120, 80, 100, 60);
    g.SetDrawMode(kDrawModeNormal);
    g.SetColor(Color::White);
    g.DrawRect(18, 18, 204, 124);

    // Lines: a fan of plain, anti-aliased, translucent and additive lines.
    for (int i = 0; i <= 8; ++i) {
        const int dx = int(std::lround(std::cos(i * M_PI / 16) * 110));
        const int dy = int(std::lround(std::sin(i * M_PI / 16) * 110));
        g.SetColor(Color(255, 255, 255));
        g.DrawLine(260, 20, 260 + dx, 20 + dy);
        g.SetColor(Color(255, 230, 120));
        g.DrawLineAA(400, 20, 400 + dx, 20 + dy);
        g.SetColor(Color(120, 255, 255, 128));
        g.DrawLine(540, 20, 540 + dx, 20 + dy);
        g.SetDrawMode(kDrawModeAdditive);
        g.SetColor(Color(90, 40, 160));
        g.DrawLine(680, 20, 680 + dx / 2, 20 + dy);
        g.SetDrawMode(kDrawModeNormal);
    }

    // Blits of an image with alpha: normal, tinted, grey, additive, and mirrored
    // (which a memory image leaves alone).
    g.DrawImage(ball.get(), 20, 170);
    g.SetColorizeImages(true);
    g.SetColor(Color(80, 160, 255));
    g.DrawImage(ball.get(), 80, 170);
    g.SetColor(Color(128, 128, 128, 160));
    g.DrawImage(ball.get(), 140, 170);
    g.SetColorizeImages(false);
    g.SetDrawMode(kDrawModeAdditive);
    g.DrawImage(ball.get(), 200, 170);
    g.DrawImage(ball.get(), 220, 180);
    g.SetDrawMode(kDrawModeNormal);
    g.DrawImageMirror(ball.get(), 280, 170, true);

    // Stretches: fast and smooth, growing and shrinking.
    g.SetFastStretch(true);
    g.DrawImage(checker.get(), Rect(340, 170, 64, 64), Rect(0, 0, 16, 16));
    g.SetFastStretch(false);
    g.DrawImage(checker.get(), Rect(420, 170, 64, 64), Rect(0, 0, 16, 16));
    g.DrawImage(ball.get(), Rect(500, 180, 24, 24), Rect(0, 0, 48, 48));
    g.PushState();
    g.SetScale(1.5f, 1.5f, 540, 170);
    g.DrawImage(ball.get(), 540, 170);
    g.PopState();

    // Rotated images, float and integer placed.
    g.DrawImageRotatedF(checker.get(), 650.5f, 190.25f, 0.6, 8, 8);
    g.DrawImageRotated(ball.get(), 700, 170, -0.9, 24, 24);
    g.DrawImageF(ball.get(), 740.5f, 180.5f);

    // A nine-part box.
    g.DrawImageBox(Rect(20, 260, 230, 120), panel.get());
    g.DrawImageBox(Rect(260, 270, 95, 40), panel.get());

    // Animation cels through time, and cel draws by index and grid position.
    for (int t = 0; t < 6; ++t) g.DrawImageAnim(cels.get(), 380 + t * 36, 270, t * 10);
    g.DrawImageCel(cels.get(), 380, 320, 2);
    g.DrawImageCel(cels.get(), Rect(420, 320, 64, 48), 3, 0);

    // Triangles through the software rasteriser: matrix-placed images (rotated,
    // sheared, bilinear) and textured triangles with vertex colours and a tint.
    {
        GraphicsStateScope scope(g);
        g.ClipRect(600, 250, 200, 150);
        Matrix3 rotated;
        rotated.Translate(-8, -8);
        rotated.Rotate(0.5f);
        rotated.Scale(2, 2);
        g.DrawImageMatrix(checker.get(), rotated, 630, 290);
        Matrix3 sheared;
        sheared.Translate(-24, -24);
        sheared.Scale(1.2f, 0.6f);
        sheared.Rotate(0.4f);
        g.DrawImageMatrix(ball.get(), sheared, 690, 290);
        g.SetLinearBlend(true);
        g.DrawImageMatrix(checker.get(), rotated, 750, 290);
        g.SetLinearBlend(false);
        const TriVertex strip[6] = {{610, 330, 0, 0, 0xFFFF0000}, {680, 330, 1, 0, 0xFF00FF00}, {610, 395, 0, 1, 0xFF0000FF},
                                    {680, 330, 1, 0, 0x80FFFFFF}, {680, 395, 1, 1, 0xFFFFFFFF}, {610, 395, 0, 1, 0x40FFFFFF}};
        g.DrawTrianglesTex(checker.get(), strip, 2);
        TriVertex tinted[6];
        for (int i = 0; i < 6; ++i) {
            tinted[i] = strip[i];
            tinted[i].x += 95;
            tinted[i].color = 0;
        }
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 200, 120, 160));
        g.DrawTrianglesTex(ball.get(), tinted, 2);
        g.SetColorizeImages(false);
    }

    // A clipped region: everything inside stops at its edges.
    g.PushState();
    g.ClipRect(20, 400, 240, 180);
    g.SetColor(Color(250, 200, 60));
    g.FillRect(0, 380, 400, 60);
    for (int i = 0; i < 12; ++i) g.DrawImage(ball.get(), i * 24, 420 + (i % 3) * 40);
    g.SetColor(Color(255, 255, 255));
    g.DrawLine(0, 390, 300, 600);
    g.DrawLineAA(0, 600, 300, 380);
    g.PopState();

    // A translated region: the same drawing moved.
    g.PushState();
    g.Translate(300, 400);
    g.ClipRect(0, 0, 480, 180);
    for (int i = 0; i < 3; ++i) {
        GraphicsStateScope scope(g);
        g.TranslateF(i * 150.5f, 10.25f);
        g.SetColor(Color(60 + i * 60, 90, 200 - i * 50, 220));
        g.FillRect(0, 0, 130, 150);
        g.DrawImageBox(Rect(10, 10, 110, 60), panel.get());
        g.DrawImage(ball.get(), 40, 80);
        Transform2D transform;
        transform.Scale(-1, 1.5f);
        transform.mTransX2 = 100;
        transform.mTransY2 = 110;
        g.DrawImageTransform(checker.get(), transform);
    }
    g.PopState();
}

uint64_t PixelChecksum(MemoryImage& image) {
    uint64_t hash = 1469598103934665603ull;
    const uint32_t* bits = image.GetBits();
    const size_t count = size_t(image.mWidth) * size_t(image.mHeight);
    for (size_t i = 0; i < count; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits[i] >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

} // namespace Kivo
