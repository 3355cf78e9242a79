// Runs a stream of drawing operations through a Graphics into the screen image of
// a display of 32, 16 or 15 bits (no window), so that every software road on the
// surface meets coordinates, rectangles, colours, scales and angles from the input.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/raster/SWTri.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/platform/DisplayHooks.h"
#include "tools/fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool tableReady = (Kivo::InitTriangleFuncTable(), true);
    (void)tableReady;
    KivoFuzz::FuzzInput in(data, size);
    static const int kDepths[3] = {32, 16, 15};
    const int depth = kDepths[in.Byte() % 3];
    Kivo::Platform::DisplayDevice::SetDesktopDepth(depth);
    // A small desktop, and one application for the run whose display is made
    // afresh per input: building the application cost more than the drawing.
    static const bool hooksReady = [] {
        auto hooks = std::make_shared<Kivo::Platform::DisplayHooks>();
        hooks->SetDesktopOverride(64, 48, 60);
        Kivo::Platform::DisplayDevice::InstallHooks(std::move(hooks));
        Kivo::Platform::SetDebugOutputEnabled(false); // each display's mode lines would only slow the run
        return true;
    }();
    (void)hooksReady;
    static Kivo::KivoAppBase& app = *new Kivo::KivoAppBase;
    app.mDDInterface.reset();
    app.mWidth = 24 + (in.Byte() & 15);
    app.mHeight = 16 + (in.Byte() & 15);
    app.mFullscreenBits = depth == 15 ? 16 : depth;
    app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
    if (app.mDDInterface->Init(0, true) != Kivo::RESULT_OK) return 0;
    Kivo::DDImage* screen = app.mDDInterface->GetScreenImage();

    Kivo::DDImage sprite(app.mDDInterface.get());
    const int w = 1 + (in.Byte() & 15), h = 1 + (in.Byte() & 15);
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(w) * size_t(h)]);
    for (int i = 0; i < w * h; ++i) pixels[i] = uint32_t(in.Byte()) << 24 | uint32_t(i * 0x10305);
    sprite.SetBits(pixels.get(), w, h, true);
    const uint8_t form = in.Byte();
    if (form & 1) sprite.ConvertToPalette();
    if (form & 2) sprite.GenerateSurface();
    if (form & 4) sprite.SetVolatile(true);
    // A second destination: an ordinary image, with translucent pixels or not.
    Kivo::DDImage image(app.mDDInterface.get());
    std::unique_ptr<uint32_t[]> imagePixels(new uint32_t[20 * 12]);
    for (int i = 0; i < 20 * 12; ++i) imagePixels[i] = (form & 8) ? 0x80FFFFFF : 0xFF000000 | uint32_t(i);
    image.SetBits(imagePixels.get(), 20, 12, true);

    Kivo::Graphics onScreen(screen);
    Kivo::Graphics onImage(&image);
    int steps = 0;
    while (!in.Empty() && ++steps < 64) {
        Kivo::Graphics& g = (in.Byte() & 1) ? onImage : onScreen;
        switch (in.Byte() % 18) {
        case 0: g.SetColor(in.Colour()); break;
        case 1: g.SetDrawMode(in.Byte() % 3); break;
        case 2: g.TranslateF(in.Float(), in.Float()); break;
        case 3: g.SetScale(in.Float(), in.Float(), in.Float(), in.Float()); break;
        case 4: g.ClipRect(in.SmallRect()); break;
        case 5: g.FillRect(in.SmallRect()); break;
        case 6: g.DrawLine(in.Wide(), in.Wide(), in.Wide(), in.Wide()); break;
        case 7: g.DrawLineAA(in.Wide(), in.Wide(), in.Wide(), in.Wide()); break;
        case 8: g.SetColorizeImages(in.Byte() & 1); g.DrawImage(&sprite, in.Small(), in.Small(), in.SmallRect()); break;
        case 9: g.SetFastStretch(in.Byte() & 1); g.DrawImage(&sprite, in.SmallRect(), in.SmallRect()); break;
        case 10: g.DrawImageF(&sprite, in.Float(), in.Float(), in.SmallRect()); break;
        case 11: {
            const Kivo::Rect src = in.SmallRect();
            g.DrawImageRotatedF(&sprite, in.Float(), in.Float(), in.Wide() / 1000.0, in.Float(), in.Float(), &src);
            break;
        }
        case 12: g.DrawImageMirror(&sprite, in.Small(), in.Small(), in.SmallRect(), true); break;
        case 13: g.DrawImageMirror(&sprite, in.SmallRect(), in.SmallRect(), true); break;
        case 14: {
            Kivo::Matrix3 m;
            m.Rotate(in.Float());
            m.Scale(in.Float(), in.Float());
            g.DrawImageMatrix(&sprite, m, in.Float(), in.Float());
            break;
        }
        case 15: {
            Kivo::TriVertex tri[3];
            for (auto& v : tri) v = Kivo::TriVertex(in.Float(), in.Float(), in.Byte() / 255.0f, in.Byte() / 255.0f,
                                                    in.Byte() & 1 ? 0u : 0xFF808080u);
            g.DrawTrianglesTex(&sprite, tri, 1);
            break;
        }
        case 16: {
            // Spans and coverage as a polygon fill would hand them in, inside the image.
            Kivo::Image* dest = g.mDestImage;
            Kivo::ScanLineSpan span;
            span.mY = in.Byte() % dest->mHeight;
            span.mX = in.Byte() % dest->mWidth;
            span.mWidth = 1 + in.Byte() % (dest->mWidth - span.mX);
            uint8_t coverage[64];
            for (uint8_t& c : coverage) c = in.Byte();
            dest->FillScanLinesWithCoverage(&span, 1, in.Colour(), 0, coverage, span.mX, span.mY, 0, false);
            break;
        }
        case 17: g.PushState(); if (in.Byte() & 1) g.PopState(); break;
        }
    }
    screen->GetBits();
    image.GetBits();
    return 0;
}
