// gfxdemo OUT.png: draws the software drawing test card and writes it as PNG.

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "tools/gfxdemo/TestCard.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gfxdemo OUT.png\n");
        return 2;
    }
    Kivo::KivoAppBase app;
    app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    std::unique_ptr<Kivo::MemoryImage> card = Kivo::DrawTestCard(app);
    Kivo::ImageLib::Image out(card->mWidth, card->mHeight);
    std::memcpy(out.GetBits(), card->GetBits(), sizeof(uint32_t) * size_t(card->mWidth) * size_t(card->mHeight));
    if (!Kivo::ImageLib::WritePNGImage(argv[1], out)) {
        std::fprintf(stderr, "gfxdemo: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %dx%d, checksum %016llx\n", argv[1], card->mWidth, card->mHeight,
                static_cast<unsigned long long>(Kivo::PixelChecksum(*card)));
    return 0;
}
