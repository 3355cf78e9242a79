// JPEG 2000 through the OpenJPEG codec, loaded at run time. Only the
// library's types come from its header; every entry point is looked up by
// name, so a machine without the library still runs and simply reads no
// ".j2k" or ".jp2" files.

#include <openjpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/graphics/imagelib/J2KLayout.h"
#include "engine/platform/SharedLibrary.h"

namespace Kivo::ImageLib {

namespace {

// The library of OpenJPEG 2, by the platform's file name for it.
const std::string kJ2KLibraryName = Platform::SharedLibraryFileName("openjp2", 7);
constexpr int kJ2KMinimumMajorVersion = 2; // the stream and codec interface used here
constexpr OPJ_UINT32 kJ2KMaxComponents = 4;
// The decoder allocates for every declared sample before it reads one, so the samples a
// file may declare grow with its length: a small picture whatever the file, and beyond that
// 2048 samples a byte, far more than the plainest picture packs (a one-colour 800 x 600
// picture takes a few hundred bytes), so that a header of a few bytes cannot ask for a gigabyte.
constexpr int64_t kJ2KFreeSamples = 65536;
constexpr int64_t kJ2KSamplesPerByte = 2048;

struct J2KEntries {
    decltype(&opj_version) version = nullptr;
    decltype(&opj_create_decompress) createDecompress = nullptr;
    decltype(&opj_set_default_decoder_parameters) setDefaultDecoderParameters = nullptr;
    decltype(&opj_setup_decoder) setupDecoder = nullptr;
    decltype(&opj_set_error_handler) setErrorHandler = nullptr;
    decltype(&opj_set_warning_handler) setWarningHandler = nullptr;
    decltype(&opj_set_info_handler) setInfoHandler = nullptr;
    decltype(&opj_stream_create) streamCreate = nullptr;
    decltype(&opj_stream_set_read_function) streamSetReadFunction = nullptr;
    decltype(&opj_stream_set_skip_function) streamSetSkipFunction = nullptr;
    decltype(&opj_stream_set_seek_function) streamSetSeekFunction = nullptr;
    decltype(&opj_stream_set_user_data) streamSetUserData = nullptr;
    decltype(&opj_stream_set_user_data_length) streamSetUserDataLength = nullptr;
    decltype(&opj_read_header) readHeader = nullptr;
    decltype(&opj_decode) decode = nullptr;
    decltype(&opj_end_decompress) endDecompress = nullptr;
    decltype(&opj_image_destroy) imageDestroy = nullptr;
    decltype(&opj_stream_destroy) streamDestroy = nullptr;
    decltype(&opj_destroy_codec) destroyCodec = nullptr;
};

struct J2KCodec {
    Platform::SharedLibrary library;
    J2KEntries entries;
    bool resolved = false;
    std::mutex mutex; // the main and the loading thread may both make the first call
};

J2KCodec& Codec() {
    static J2KCodec codec;
    return codec;
}

template <typename Function> bool Resolve(const Platform::SharedLibrary& library, const char* name, Function& out) {
    out = library.SymbolAs<Function>(name);
    return out != nullptr;
}

// Looks up every entry point and checks the version, on the first decode.
// Any failure frees the library, so every later call fails at once.
bool ResolveEntries(J2KCodec& codec) {
    std::lock_guard<std::mutex> lock(codec.mutex);
    if (codec.resolved) return true;
    if (!codec.library.IsOpen()) return false;
    const Platform::SharedLibrary& lib = codec.library;
    J2KEntries& e = codec.entries;
    const bool found =
        Resolve(lib, "opj_version", e.version) && Resolve(lib, "opj_create_decompress", e.createDecompress) &&
        Resolve(lib, "opj_set_default_decoder_parameters", e.setDefaultDecoderParameters) &&
        Resolve(lib, "opj_setup_decoder", e.setupDecoder) && Resolve(lib, "opj_set_error_handler", e.setErrorHandler) &&
        Resolve(lib, "opj_set_warning_handler", e.setWarningHandler) &&
        Resolve(lib, "opj_set_info_handler", e.setInfoHandler) && Resolve(lib, "opj_stream_create", e.streamCreate) &&
        Resolve(lib, "opj_stream_set_read_function", e.streamSetReadFunction) &&
        Resolve(lib, "opj_stream_set_skip_function", e.streamSetSkipFunction) &&
        Resolve(lib, "opj_stream_set_seek_function", e.streamSetSeekFunction) &&
        Resolve(lib, "opj_stream_set_user_data", e.streamSetUserData) &&
        Resolve(lib, "opj_stream_set_user_data_length", e.streamSetUserDataLength) &&
        Resolve(lib, "opj_read_header", e.readHeader) && Resolve(lib, "opj_decode", e.decode) &&
        Resolve(lib, "opj_end_decompress", e.endDecompress) && Resolve(lib, "opj_image_destroy", e.imageDestroy) &&
        Resolve(lib, "opj_stream_destroy", e.streamDestroy) && Resolve(lib, "opj_destroy_codec", e.destroyCodec);
    const char* version = found ? e.version() : nullptr;
    int major = 0;
    if (!version || std::sscanf(version, "%d", &major) != 1 || major < kJ2KMinimumMajorVersion) {
        codec.library.Close();
        codec.entries = {};
        return false;
    }
    codec.resolved = true;
    return true;
}

// The file's bytes, read whole before the codec sees them, and the codec's place in them.
struct J2KBytes {
    std::vector<uint8_t> data;
    size_t pos = 0;
};

OPJ_SIZE_T J2KRead(void* buffer, OPJ_SIZE_T size, void* user) {
    auto& bytes = *static_cast<J2KBytes*>(user);
    const size_t count = std::min<size_t>(size, bytes.data.size() - bytes.pos);
    if (count == 0) return static_cast<OPJ_SIZE_T>(-1);
    std::memcpy(buffer, bytes.data.data() + bytes.pos, count);
    bytes.pos += count;
    return count;
}

OPJ_OFF_T J2KSkip(OPJ_OFF_T count, void* user) {
    auto& bytes = *static_cast<J2KBytes*>(user);
    if (count < 0 || static_cast<uint64_t>(count) > bytes.data.size() - bytes.pos) return -1;
    bytes.pos += static_cast<size_t>(count);
    return count;
}

OPJ_BOOL J2KSeek(OPJ_OFF_T offset, void* user) {
    auto& bytes = *static_cast<J2KBytes*>(user);
    if (offset < 0 || static_cast<uint64_t>(offset) > bytes.data.size()) return OPJ_FALSE;
    bytes.pos = static_cast<size_t>(offset);
    return OPJ_TRUE;
}

void J2KQuiet(const char*, void*) {}

// 8 bits of a component sample of any precision and sign.
uint32_t SampleTo8(const opj_image_comp_t& component, OPJ_UINT32 x, OPJ_UINT32 y) {
    const OPJ_UINT32 cx = std::min(x / std::max<OPJ_UINT32>(component.dx, 1), component.w - 1);
    const OPJ_UINT32 cy = std::min(y / std::max<OPJ_UINT32>(component.dy, 1), component.h - 1);
    int64_t value = component.data[static_cast<size_t>(cy) * component.w + cx];
    const int precision = static_cast<int>(std::clamp<OPJ_UINT32>(component.prec, 1, 31));
    if (component.sgnd) value += int64_t{1} << (precision - 1);
    value = precision > 8 ? value >> (precision - 8) : value << (8 - precision);
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255));
}

// What one decode holds, released in every outcome.
struct J2KDecode {
    const J2KEntries& e;
    opj_stream_t* stream = nullptr;
    opj_codec_t* codec = nullptr;
    opj_image_t* image = nullptr;
    ~J2KDecode() {
        if (image) e.imageDestroy(image);
        if (codec) e.destroyCodec(codec);
        if (stream) e.streamDestroy(stream);
    }
};

} // namespace

bool LoadJ2KCodec() {
    J2KCodec& codec = Codec();
    std::lock_guard<std::mutex> lock(codec.mutex);
    if (codec.library.IsOpen()) return true;
    codec.resolved = false;
    return codec.library.Open(kJ2KLibraryName);
}

void FreeJ2KCodec() {
    J2KCodec& codec = Codec();
    std::lock_guard<std::mutex> lock(codec.mutex);
    codec.library.Close();
    codec.entries = {};
    codec.resolved = false;
}

bool IsJ2KCodecLoaded() {
    J2KCodec& codec = Codec();
    std::lock_guard<std::mutex> lock(codec.mutex);
    return codec.library.IsOpen();
}

std::unique_ptr<Image> GetJ2KImage(const std::string& fileName) {
    J2KCodec& codec = Codec();
    if (!ResolveEntries(codec)) return nullptr;
    const J2KEntries& e = codec.entries;
    J2KBytes bytes; // outlives the codec's stream, which reads from it
    {
        PakFileHandle* file = PakFileOpen(fileName, "rb");
        if (!file) return nullptr;
        long length = -1;
        if (PakFileSeek(file, 0, SEEK_END) == 0) length = PakFileTell(file);
        if (length > 0 && PakFileSeek(file, 0, SEEK_SET) == 0) {
            bytes.data.resize(static_cast<size_t>(length));
            if (PakFileRead(bytes.data.data(), 1, static_cast<int>(length), file) != static_cast<size_t>(length))
                bytes.data.clear();
        }
        PakFileClose(file);
    }
    if (bytes.data.empty()) return nullptr;
    const int64_t fileSize = static_cast<int64_t>(bytes.data.size());

    // The codestream and the boxed file need different decoders; the first
    // bytes tell them apart.
    static constexpr uint8_t kJP2Signature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 13, 10, 0x87, 10};
    static constexpr uint8_t kJ2KSignature[4] = {0xFF, 0x4F, 0xFF, 0x51};
    OPJ_CODEC_FORMAT format;
    if (fileSize >= 12 && std::memcmp(bytes.data.data(), kJP2Signature, sizeof kJP2Signature) == 0) format = OPJ_CODEC_JP2;
    else if (fileSize >= 4 && std::memcmp(bytes.data.data(), kJ2KSignature, sizeof kJ2KSignature) == 0) format = OPJ_CODEC_J2K;
    else return nullptr;
    // The codec allocates for what the headers declare before it reads any data: a layout
    // the file's length cannot justify is refused here.
    J2KLayout layout;
    if (!layout.Read(bytes.data.data(), bytes.data.size()) || !layout.FitsLength()) return nullptr;

    J2KDecode run{e};
    run.stream = e.streamCreate(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    if (!run.stream) return nullptr;
    e.streamSetReadFunction(run.stream, J2KRead);
    e.streamSetSkipFunction(run.stream, J2KSkip);
    e.streamSetSeekFunction(run.stream, J2KSeek);
    e.streamSetUserData(run.stream, &bytes, nullptr);
    e.streamSetUserDataLength(run.stream, static_cast<OPJ_UINT64>(fileSize));

    run.codec = e.createDecompress(format);
    if (!run.codec) return nullptr;
    e.setErrorHandler(run.codec, J2KQuiet, nullptr);
    e.setWarningHandler(run.codec, J2KQuiet, nullptr);
    e.setInfoHandler(run.codec, J2KQuiet, nullptr);
    auto parameters = std::make_unique<opj_dparameters_t>();
    e.setDefaultDecoderParameters(parameters.get());
    if (!e.setupDecoder(run.codec, parameters.get())) return nullptr;
    if (!e.readHeader(run.stream, run.codec, &run.image) || !run.image) return nullptr;

    // The header's size is checked before the codec allocates for it.
    const opj_image_t& header = *run.image;
    if (header.x1 <= header.x0 || header.y1 <= header.y0) return nullptr;
    const int64_t width = int64_t{header.x1} - header.x0;
    const int64_t height = int64_t{header.y1} - header.y0;
    if (!IsImageSizeAllowed(width, height) || header.numcomps < 1 || header.numcomps > kJ2KMaxComponents)
        return nullptr;
    if (width * height * header.numcomps > kJ2KFreeSamples + int64_t{fileSize} * kJ2KSamplesPerByte) return nullptr;
    if (!e.decode(run.codec, run.stream, run.image) || !e.endDecompress(run.codec, run.stream)) return nullptr;

    const opj_image_t& decoded = *run.image;
    const int colorComponents = decoded.numcomps >= 3 ? 3 : 1;
    for (int c = 0; c < colorComponents; ++c) {
        const opj_image_comp_t& component = decoded.comps[c];
        if (!component.data || component.w == 0 || component.h == 0) return nullptr;
    }
    auto result = std::make_unique<Image>(static_cast<int>(width), static_cast<int>(height));
    uint32_t* out = result->GetBits();
    for (OPJ_UINT32 y = 0; y < height; ++y) {
        for (OPJ_UINT32 x = 0; x < width; ++x) {
            const uint32_t red = SampleTo8(decoded.comps[0], x, y);
            const uint32_t green = colorComponents == 3 ? SampleTo8(decoded.comps[1], x, y) : red;
            const uint32_t blue = colorComponents == 3 ? SampleTo8(decoded.comps[2], x, y) : red;
            // Every pixel is opaque, whatever the file's own alpha.
            *out++ = 0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    }
    return result;
}

} // namespace Kivo::ImageLib
