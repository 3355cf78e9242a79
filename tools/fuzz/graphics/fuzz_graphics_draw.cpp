// Runs a stream of drawing operations through a Graphics onto a small memory image.
// Every coordinate, rectangle, colour, scale and angle comes from the input: source
// rectangles, cel grids and positions are read from data files.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/SWTri.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "tools/fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool tableReady = (Kivo::InitTriangleFuncTable(), true);
    (void)tableReady;
    KivoFuzz::FuzzInput in(data, size);
    // One application for the run: building one per input cost more than the drawing.
    static Kivo::KivoAppBase& app = *[] {
        auto* made = new Kivo::KivoAppBase;
        made->mDDInterface = std::make_unique<Kivo::DDInterface>(made);
        made->mDDInterface->SetFormat32();
        return made;
    }();

    Kivo::MemoryImage dest(&app);
    dest.Create(24 + (in.Byte() & 15), 16 + (in.Byte() & 15));
    Kivo::MemoryImage sprite(&app);
    const int w = 1 + (in.Byte() & 15), h = 1 + (in.Byte() & 15);
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(w) * size_t(h)]);
    for (int i = 0; i < w * h; ++i) pixels[i] = uint32_t(in.Byte()) << 24 | uint32_t(i * 0x10305);
    sprite.SetBits(pixels.get(), w, h, true);
    sprite.mNumCols = in.Small();
    sprite.mNumRows = in.Small();
    if (in.Byte() & 1) sprite.ConvertToPalette();
    if (in.Byte() & 1) dest.ForceAlphaFlags(false, false);

    Kivo::Graphics g(&dest);
    int steps = 0;
    while (!in.Empty() && ++steps < 64) {
        switch (in.Byte() % 20) {
        case 0: g.SetColor(in.Colour()); break;
        case 1: g.SetDrawMode(in.Byte() % 3); break;
        case 2: g.Translate(in.Small(), in.Small()); break;
        case 3: g.TranslateF(in.Float(), in.Float()); break;
        case 4: g.SetScale(in.Float(), in.Float(), in.Float(), in.Float()); break;
        case 5: g.ClipRect(in.SmallRect()); break;
        case 6: g.FillRect(in.WideRect()); break;
        case 7: g.DrawRect(in.SmallRect()); break;
        case 8: g.DrawLine(in.Wide(), in.Wide(), in.Wide(), in.Wide()); break;
        case 9: g.DrawLineAA(in.Wide(), in.Wide(), in.Wide(), in.Wide()); break;
        case 10: g.DrawImage(&sprite, in.Small(), in.Small(), in.SmallRect()); break;
        case 11: g.SetFastStretch(in.Byte() & 1); g.DrawImage(&sprite, in.SmallRect(), in.SmallRect()); break;
        case 12: g.DrawImageF(&sprite, in.Float(), in.Float(), in.SmallRect()); break;
        case 13: {
            const Kivo::Rect src = in.SmallRect();
            g.DrawImageRotatedF(&sprite, in.Float(), in.Float(), in.Wide() / 1000.0, in.Float(), in.Float(), &src);
            break;
        }
        case 14: g.DrawImageBox(in.SmallRect(), in.WideRect(), &sprite); break;
        case 15: g.DrawImageCel(&sprite, in.Small(), in.Small(), in.Small()); break;
        case 16: g.DrawImageCel(&sprite, in.SmallRect(), in.Small(), in.Small()); break;
        case 17: {
            Kivo::Transform2D transform;
            transform.Scale(in.Float(), in.Float());
            if (in.Byte() & 1) transform.Rotate(in.Float());
            transform.mTransX2 = in.Float();
            transform.mTransY2 = in.Float();
            if (in.Byte() & 1)
                g.DrawImageTransformF(&sprite, transform, in.SmallRect());
            else
                g.DrawImageTransform(&sprite, transform, in.SmallRect());
            break;
        }
        case 18: {
            Kivo::TriVertex tri[3];
            for (auto& v : tri) v = Kivo::TriVertex(in.Float(), in.Float(), in.Byte() / 255.0f, in.Byte() / 255.0f,
                                                    in.Byte() & 1 ? 0u : 0xFF808080u);
            g.DrawTrianglesTex(&sprite, tri, 1);
            break;
        }
        case 19: g.PushState(); if (in.Byte() & 1) g.PopState(); break;
        }
    }
    // Every form the drawing left must still be buildable.
    dest.GetRLAlphaData();
    dest.ConvertToPalette();
    dest.GetBits();
    return 0;
}
