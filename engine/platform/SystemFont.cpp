#include "engine/platform/SystemFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/platform/TextCodec.h"

namespace Kivo::Platform {

namespace {

// FreeType's library and faces are not safe across threads, and fonts are made
// on the loading thread too: every FreeType and fontconfig call holds this.
std::mutex& FontMutex() {
    static std::mutex mutex;
    return mutex;
}

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::map<std::string, std::string>& RegisteredFiles() {
    static std::map<std::string, std::string> files; // lower-cased face name -> path
    return files;
}

struct FoundFace {
    std::string path;
    int index = 0;
    bool boldFace = false;   // the file itself is bold
    bool italicFace = false; // the file itself is slanted
};

bool InitFontconfig() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini); // returns its caches, so leak checks see only our own memory
        return true;
    }();
    return ready;
}

bool FindWithFontconfig(const std::string& family, bool bold, bool italic, FoundFace& out) {
    if (!InitFontconfig()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (found) {
        out.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
            out.boldFace = weight >= FC_WEIGHT_DEMIBOLD;
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch)
            out.italicFace = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

std::string SubstituteFaceName(const std::string& faceName) {
    // Metric-compatible stand-ins, so layouts made for the original faces keep their widths.
    static const std::map<std::string, std::string> substitutes = {
        {"arial", "Liberation Sans"},
        {"arial unicode ms", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"tahoma", "DejaVu Sans"},
        {"verdana", "DejaVu Sans"},
    };
    auto it = substitutes.find(Lower(faceName));
    return it == substitutes.end() ? faceName : it->second;
}

void RegisterFontFile(const std::string& faceName, const std::string& path) {
    std::lock_guard<std::mutex> lock(FontMutex());
    if (path.empty())
        RegisteredFiles().erase(Lower(faceName));
    else
        RegisteredFiles()[Lower(faceName)] = path;
}

struct SystemFont::Impl {
    SystemFontRequest request;
    std::string filePath;
    FT_Face face = nullptr;
    bool emboldenGlyphs = false; // bold asked for, the face has none
    bool slantGlyphs = false;    // italic asked for, the face has none
    int ascent = 0;
    int descent = 0;
    int underlinePosition = 0; // pixels below the baseline to the line's top
    int underlineThickness = 1;
    int advances[256] = {};
    FT_UInt glyphIndices[256] = {};

    ~Impl() {
        if (face) FT_Done_Face(face);
    }

    bool LoadGlyph(FT_UInt glyphIndex, bool render) const {
        if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
        if (slantGlyphs) FT_GlyphSlot_Oblique(face->glyph);
        if (emboldenGlyphs) FT_GlyphSlot_Embolden(face->glyph);
        if (render && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
        return true;
    }
};

SystemFont::SystemFont(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
SystemFont::~SystemFont() {
    std::lock_guard<std::mutex> lock(FontMutex());
    mImpl.reset();
}

std::unique_ptr<SystemFont> SystemFont::Open(const SystemFontRequest& request) {
    std::lock_guard<std::mutex> lock(FontMutex());
    FT_Library library = Library();
    if (!library) return nullptr;

    FoundFace found;
    auto registered = RegisteredFiles().find(Lower(request.faceName));
    if (registered != RegisteredFiles().end()) {
        found.path = registered->second;
    } else if (!FindWithFontconfig(SubstituteFaceName(request.faceName), request.bold, request.italic, found)) {
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->request = request;
    impl->filePath = found.path;
    if (FT_New_Face(library, found.path.c_str(), found.index, &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    FT_Face face = impl->face;
    if (registered != RegisteredFiles().end()) {
        found.boldFace = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        found.italicFace = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    }
    impl->emboldenGlyphs = request.bold && !found.boldFace;
    impl->slantGlyphs = request.italic && !found.italicFace;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    const int pixels = std::max(1, request.pixelHeight);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) return nullptr;

    // Cell metrics from the Windows ascent and descent when the face has them,
    // as the system text metrics are made.
    const double scale = double(pixels) / double(face->units_per_EM ? face->units_per_EM : 1);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && (os2->usWinAscent || os2->usWinDescent)) {
        impl->ascent = int(std::lround(os2->usWinAscent * scale));
        impl->descent = int(std::lround(os2->usWinDescent * scale));
    } else {
        impl->ascent = int((face->size->metrics.ascender + 63) >> 6);
        impl->descent = int((-face->size->metrics.descender + 63) >> 6);
    }
    impl->underlineThickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
    impl->underlinePosition = std::max(1, int(std::lround(-face->underline_position * scale)));

    for (int byte = 0; byte < 256; ++byte) {
        const FT_UInt glyph = FT_Get_Char_Index(face, Cp1252ToUnicode(uint8_t(byte)));
        impl->glyphIndices[byte] = glyph;
        if (impl->LoadGlyph(glyph, false)) impl->advances[byte] = int((face->glyph->advance.x + 32) >> 6);
    }
    return std::unique_ptr<SystemFont>(new SystemFont(std::move(impl)));
}

const SystemFontRequest& SystemFont::GetRequest() const { return mImpl->request; }
const std::string& SystemFont::GetFilePath() const { return mImpl->filePath; }
int SystemFont::GetAscent() const { return mImpl->ascent; }
int SystemFont::GetDescent() const { return mImpl->descent; }

int SystemFont::TextWidth(const std::string& text) const {
    int width = 0;
    for (char c : text) width += mImpl->advances[static_cast<unsigned char>(c)];
    return width;
}

void SystemFont::RenderCoverage(const std::string& text, int x, int y, uint8_t* coverage, int width,
                                int height) const {
    if (!coverage || width <= 0 || height <= 0) return;
    std::lock_guard<std::mutex> lock(FontMutex());
    auto addInk = [&](int px, int py, int ink) {
        if (px < 0 || py < 0 || px >= width || py >= height || ink <= 0) return;
        uint8_t& dst = coverage[size_t(py) * size_t(width) + size_t(px)];
        dst = uint8_t(dst + ink - dst * ink / 255); // union of overlapping ink
    };
    const int baseline = y + mImpl->ascent;
    int pen = x;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (mImpl->LoadGlyph(mImpl->glyphIndices[byte], true)) {
            const FT_GlyphSlot slot = mImpl->face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            const int left = pen + slot->bitmap_left;
            const int top = baseline - slot->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const unsigned char* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    int ink = 0;
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                        ink = bitmap.num_grays == 256 ? src[col] : src[col] * 255 / std::max(1, bitmap.num_grays - 1);
                    else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                        ink = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                    addInk(left + int(col), top + int(row), ink);
                }
            }
        }
        pen += mImpl->advances[byte];
    }
    if (mImpl->request.underline) {
        const int lineTop = baseline + mImpl->underlinePosition - mImpl->underlineThickness / 2;
        for (int row = 0; row < mImpl->underlineThickness; ++row)
            for (int px = x; px < pen; ++px) addInk(px, lineTop + row, 255);
    }
}

} // namespace Kivo::Platform
