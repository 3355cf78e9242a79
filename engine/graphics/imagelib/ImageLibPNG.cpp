// PNG reading and writing with libpng. libpng reports errors by jumping back
// with longjmp, so the functions that call it hold no objects with destructors
// in their own frames: whatever they own lives in a state record of the caller.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/FileSystem.h"

namespace Kivo::ImageLib {

namespace {

void PngReadData(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<PakFileHandle*>(png_get_io_ptr(png));
    if (PakFileRead(data, 1, static_cast<int>(length), file) != length) png_error(png, "Read Error");
}

// A PNG held in memory, read through the same steps as a file.
struct PngMemory {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

void PngReadMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* memory = static_cast<PngMemory*>(png_get_io_ptr(png));
    if (length > memory->size - memory->at) png_error(png, "Read Error");
    std::memcpy(data, memory->data + memory->at, length);
    memory->at += length;
}

// libpng's messages name no file: they go out with the name of the one read,
// and an error jumps back as libpng's own handler would.
void PngError(png_structp png, png_const_charp message) {
    const char* name = static_cast<const char*>(png_get_error_ptr(png));
    std::fprintf(stderr, "%s: not a readable PNG picture (%s)\n", name ? name : "PNG", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp png, png_const_charp message) {
    const char* name = static_cast<const char*>(png_get_error_ptr(png));
    std::fprintf(stderr, "%s: PNG warning: %s\n", name ? name : "PNG", message);
}

struct PngReadState {
    PakFileHandle* file = nullptr;
    PngMemory* memory = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<Image> image;
    std::vector<png_bytep> rows;
};

bool ReadPng(PngReadState& state) {
    if (setjmp(png_jmpbuf(state.png))) return false;
    if (state.memory) png_set_read_fn(state.png, state.memory, PngReadMemory);
    else png_set_read_fn(state.png, state.file, PngReadData);
    png_read_info(state.png, state.info);
    const png_uint_32 width = png_get_image_width(state.png, state.info);
    const png_uint_32 height = png_get_image_height(state.png, state.info);
    if (!IsImageSizeAllowed(width, height)) return false;

    // Every form becomes 8-bit blue, green, red, alpha: 16-bit channels keep
    // their high byte, and interlaced images are assembled over their passes.
    png_set_expand(state.png);
    png_set_strip_16(state.png);
    png_set_filler(state.png, 0xFF, PNG_FILLER_AFTER);
    png_set_gray_to_rgb(state.png);
    png_set_bgr(state.png);
    png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);
    if (png_get_rowbytes(state.png, state.info) != static_cast<png_size_t>(width) * 4) return false;

    state.image = std::make_unique<Image>(static_cast<int>(width), static_cast<int>(height));
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        state.rows[y] = reinterpret_cast<png_bytep>(state.image->GetBits() + static_cast<size_t>(y) * width);
    png_read_image(state.png, state.rows.data());
    png_read_end(state.png, nullptr);
    return true;
}

struct PngWriteState {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
};

bool WritePng(PngWriteState& state, const Image& image, bool quick) {
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_init_io(state.png, state.file);
    if (quick) {
        png_set_compression_level(state.png, 1);
        png_set_filter(state.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_color_8 significant{};
    significant.red = significant.green = significant.blue = significant.alpha = 8;
    png_set_sBIT(state.png, state.info, &significant);
    png_set_bgr(state.png);
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(image.mWidth), static_cast<png_uint_32>(image.mHeight),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state.png, state.info);
    png_write_image(state.png, state.rows.data());
    png_write_end(state.png, nullptr);
    return true;
}

} // namespace

std::unique_ptr<Image> GetPNGImage(const std::string& fileName) {
    PngReadState state;
    state.file = PakFileOpen(fileName, "rb");
    if (!state.file) return nullptr;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(fileName.c_str()), PngError, PngWarning);
    if (state.png) state.info = png_create_info_struct(state.png);
    const bool read = state.info && ReadPng(state);
    png_destroy_read_struct(state.png ? &state.png : nullptr, state.info ? &state.info : nullptr, nullptr);
    PakFileClose(state.file);
    return read ? std::move(state.image) : nullptr;
}

std::unique_ptr<Image> DecodePNGImage(const uint8_t* data, size_t size) {
    if (!data) return nullptr;
    PngMemory memory{data, size};
    PngReadState state;
    state.memory = &memory;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state.png) state.info = png_create_info_struct(state.png);
    const bool read = state.info && ReadPng(state);
    png_destroy_read_struct(state.png ? &state.png : nullptr, state.info ? &state.info : nullptr, nullptr);
    return read ? std::move(state.image) : nullptr;
}

bool WritePNGImage(const std::string& fileName, const Image& image, bool quick) {
    if (!image.GetBits() || image.mWidth <= 0 || image.mHeight <= 0) return false;
    PngWriteState state;
    state.rows.resize(static_cast<size_t>(image.mHeight));
    for (int y = 0; y < image.mHeight; ++y) {
        // libpng takes non-const rows but only reads them while writing.
        state.rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(
            const_cast<uint32_t*>(image.GetBits() + static_cast<size_t>(y) * static_cast<size_t>(image.mWidth)));
    }
    state.file = std::fopen(Platform::ResolvePath(fileName).c_str(), "wb");
    if (!state.file) return false;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state.png) state.info = png_create_info_struct(state.png);
    bool written = state.info && WritePng(state, image, quick);
    png_destroy_write_struct(state.png ? &state.png : nullptr, state.info ? &state.info : nullptr);
    // A full disk shows only when the buffered bytes are flushed.
    if (std::fclose(state.file) != 0) written = false;
    if (!written) Platform::RemoveFile(fileName); // no half-written picture stays behind
    return written;
}

} // namespace Kivo::ImageLib
