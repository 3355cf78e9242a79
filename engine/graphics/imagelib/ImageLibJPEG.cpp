// JPEG reading and writing with libjpeg. libjpeg's error exit jumps back with
// longjmp, so the functions around it keep what they own in a caller's record.

#include <cstdio> // jpeglib.h needs FILE declared first

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <vector>

#include "engine/foundation/Debug.h"
#include "engine/foundation/PakInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/FileSystem.h"

namespace Kivo::ImageLib {

namespace {

constexpr size_t kJpegBufferSize = 4096;

struct JpegError {
    jpeg_error_mgr manager; // first, so the library's pointer is also ours
    jmp_buf jump;
};

// The library's messages (a cut file, a damaged marker) go to the debug output with the engine's own.
void JpegOutputMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    DebugPrint("JPEG: %s", text);
}

void JpegErrorExit(j_common_ptr info) {
    info->err->output_message(info);
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

struct JpegSource {
    jpeg_source_mgr manager; // first, as above
    PakFileHandle* file = nullptr;
    bool startOfFile = true;
    bool ended = false; // the file is used up: only the stand-in end marker is left
    JOCTET buffer[kJpegBufferSize];
};

void JpegInitSource(j_decompress_ptr info) {
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    source->startOfFile = true;
    source->ended = false;
}

boolean JpegFillInputBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    size_t count = PakFileRead(source->buffer, 1, static_cast<int>(kJpegBufferSize), source->file);
    if (count == 0) {
        if (source->startOfFile) ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        // A cut-short file ends as if its end-of-image marker had come.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
        source->ended = true;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    source->startOfFile = false;
    return TRUE;
}

void JpegSkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = info->src;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        JpegFillInputBuffer(info);
        // A skip past the end of a cut file stops at the stand-in end marker, rather than
        // refilling it two bytes at a time for as long as the marker claimed.
        if (reinterpret_cast<JpegSource*>(info->src)->ended) return;
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void JpegTermSource(j_decompress_ptr) {}

void JpegSetPakSource(j_decompress_ptr info, JpegSource& source, PakFileHandle* file) {
    source.file = file;
    source.manager.init_source = JpegInitSource;
    source.manager.fill_input_buffer = JpegFillInputBuffer;
    source.manager.skip_input_data = JpegSkipInputData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = JpegTermSource;
    source.manager.bytes_in_buffer = 0;
    source.manager.next_input_byte = nullptr;
    info->src = &source.manager;
}

struct JpegReadState {
    jpeg_decompress_struct info{};
    JpegError error{};
    JpegSource source{};
    std::vector<JSAMPLE> row;
    std::unique_ptr<Image> image;
};

bool ReadJpeg(JpegReadState& state) {
    if (setjmp(state.error.jump)) return false;
    jpeg_read_header(&state.info, TRUE);
    // Checked before decompression starts: a progressive file's buffers are
    // allocated for the whole picture then.
    if (!IsImageSizeAllowed(state.info.image_width, state.info.image_height)) return false;
    // Four-component files (CMYK, YCCK) are turned into RGB below; the library
    // itself converts them only to CMYK.
    const bool cmyk = state.info.jpeg_color_space == JCS_CMYK || state.info.jpeg_color_space == JCS_YCCK;
    if (cmyk) state.info.out_color_space = JCS_CMYK;
    else if (state.info.jpeg_color_space != JCS_GRAYSCALE) state.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&state.info);
    const int width = static_cast<int>(state.info.output_width);
    const int height = static_cast<int>(state.info.output_height);
    const int components = state.info.output_components;
    if (!IsImageSizeAllowed(width, height) || components != (cmyk ? 4 : state.info.out_color_space == JCS_RGB ? 3 : 1))
        return false;
    // Adobe's writers store CMYK inverted; the marker says so.
    const bool inverted = state.info.saw_Adobe_marker;

    state.row.resize(static_cast<size_t>(width) * static_cast<size_t>(components));
    state.image = std::make_unique<Image>(width, height);
    uint32_t* out = state.image->GetBits();
    while (state.info.output_scanline < state.info.output_height) {
        JSAMPROW rowPointer = state.row.data();
        jpeg_read_scanlines(&state.info, &rowPointer, 1);
        const JSAMPLE* in = state.row.data();
        for (int x = 0; x < width; ++x, in += components) {
            uint32_t red, green, blue;
            if (components == 1) {
                red = green = blue = in[0];
            } else if (components == 3) {
                red = in[0], green = in[1], blue = in[2];
            } else {
                const auto level = [&](JSAMPLE ink) { return inverted ? uint32_t{ink} : 255u - ink; };
                const uint32_t key = level(in[3]);
                const auto channel = [&](JSAMPLE ink) { return level(ink) * key / 255u; };
                red = channel(in[0]), green = channel(in[1]), blue = channel(in[2]);
            }
            *out++ = 0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    }
    jpeg_finish_decompress(&state.info);
    return true;
}

struct JpegWriteState {
    jpeg_compress_struct info{};
    JpegError error{};
    FILE* file = nullptr;
    std::vector<JSAMPLE> row;
};

bool WriteJpeg(JpegWriteState& state, const Image& image) {
    if (setjmp(state.error.jump)) return false;
    state.info.image_width = static_cast<JDIMENSION>(image.mWidth);
    state.info.image_height = static_cast<JDIMENSION>(image.mHeight);
    state.info.input_components = 3;
    state.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state.info);
    jpeg_set_quality(&state.info, 80, TRUE);
    state.info.optimize_coding = TRUE;
    jpeg_stdio_dest(&state.info, state.file);
    jpeg_start_compress(&state.info, TRUE);
    const uint32_t* in = image.GetBits();
    while (state.info.next_scanline < state.info.image_height) {
        JSAMPLE* out = state.row.data();
        for (int x = 0; x < image.mWidth; ++x, ++in) {
            *out++ = static_cast<JSAMPLE>(*in >> 16);
            *out++ = static_cast<JSAMPLE>(*in >> 8);
            *out++ = static_cast<JSAMPLE>(*in);
        }
        JSAMPROW rowPointer = state.row.data();
        jpeg_write_scanlines(&state.info, &rowPointer, 1);
    }
    jpeg_finish_compress(&state.info);
    return true;
}

} // namespace

std::unique_ptr<Image> GetJPEGImage(const std::string& fileName) {
    PakFileHandle* file = PakFileOpen(fileName, "rb");
    if (!file) return nullptr;
    auto state = std::make_unique<JpegReadState>();
    state->info.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = JpegErrorExit;
    state->error.manager.output_message = JpegOutputMessage;
    jpeg_create_decompress(&state->info);
    JpegSetPakSource(&state->info, state->source, file);
    const bool read = ReadJpeg(*state);
    jpeg_destroy_decompress(&state->info);
    PakFileClose(file);
    return read ? std::move(state->image) : nullptr;
}

bool WriteJPEGImage(const std::string& fileName, const Image& image) {
    if (!image.GetBits() || image.mWidth <= 0 || image.mHeight <= 0) return false;
    auto state = std::make_unique<JpegWriteState>();
    state->file = std::fopen(Platform::ResolvePath(fileName).c_str(), "wb");
    if (!state->file) return false;
    state->row.resize(static_cast<size_t>(image.mWidth) * 3);
    state->info.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = JpegErrorExit;
    state->error.manager.output_message = JpegOutputMessage;
    jpeg_create_compress(&state->info);
    bool written = WriteJpeg(*state, image);
    jpeg_destroy_compress(&state->info);
    if (std::fclose(state->file) != 0) written = false;
    if (!written) Platform::RemoveFile(fileName); // no half-written picture stays behind
    return written;
}

} // namespace Kivo::ImageLib
