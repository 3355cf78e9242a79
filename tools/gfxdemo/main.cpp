// gfxdemo OUT.png: draws the software drawing test card and writes it as PNG.

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "tools/gfxdemo/TestCard.h"

namespace {

bool WritePng(const char* path, Kivo::MemoryImage& image) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.mWidth), png_uint_32(image.mHeight), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint32_t* bits = image.GetBits();
    std::vector<png_byte> row(size_t(image.mWidth) * 4);
    for (int y = 0; y < image.mHeight; ++y) {
        for (int x = 0; x < image.mWidth; ++x) {
            const uint32_t pixel = bits[size_t(y) * size_t(image.mWidth) + size_t(x)];
            png_byte* out = &row[size_t(x) * 4];
            out[0] = png_byte(pixel >> 16);
            out[1] = png_byte(pixel >> 8);
            out[2] = png_byte(pixel);
            out[3] = png_byte(pixel >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gfxdemo OUT.png\n");
        return 2;
    }
    Kivo::KivoAppBase app;
    app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    std::unique_ptr<Kivo::MemoryImage> card = Kivo::DrawTestCard(app);
    if (!WritePng(argv[1], *card)) {
        std::fprintf(stderr, "gfxdemo: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %dx%d, checksum %016llx\n", argv[1], card->mWidth, card->mHeight,
                static_cast<unsigned long long>(Kivo::PixelChecksum(*card)));
    return 0;
}
