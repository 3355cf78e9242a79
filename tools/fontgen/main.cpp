// fontgen FONTS OUTDIR INDEX: renders every image font the description file
// FONTS lists into OUTDIR (the game's data folder): a descriptor and its glyph
// image per font, and lists the images in INDEX for the contact sheets.

#include "engine/foundation/XMLParser.h"
#include "tools/artgen/Canvas.h"
#include "tools/fontgen/GlyphAtlas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "tools/support/ToolOptions.h"

using namespace FontGen;

namespace {

uint32_t HexValue(const std::map<std::string, std::string>& a, const char* key, uint32_t fallback) {
    auto it = a.find(key);
    return it == a.end() ? fallback : uint32_t(std::strtoul(it->second.c_str(), nullptr, 16));
}

int IntValue(const std::map<std::string, std::string>& a, const char* key, int fallback) {
    auto it = a.find(key);
    return it == a.end() ? fallback : int(std::strtol(it->second.c_str(), nullptr, 10));
}

std::string Text(const std::map<std::string, std::string>& a, const char* key) {
    auto it = a.find(key);
    return it == a.end() ? std::string() : it->second;
}

bool WriteAtlasPng(const GlyphAtlas& atlas, const std::string& path) {
    ArtGen::Canvas canvas(atlas.Width(), atlas.Height());
    cairo_surface_t* s = canvas.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // cairo keeps its pixels premultiplied
    for (int y = 0; y < atlas.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < atlas.Width(); ++x) {
            const uint32_t p = atlas.Pixels()[size_t(y) * atlas.Width() + x];
            const uint32_t a = p >> 24;
            auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) | (premultiply((p >> 8) & 0xFF) << 8) |
                     premultiply(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(s);
    return canvas.WritePng(path);
}

} // namespace

const ToolOptions::Spec kOptions{"fontgen",
                                 "usage: fontgen FONTS OUTDIR INDEX\n",
                                 {},
                                 3, 3};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen FONTS OUTDIR INDEX\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Kivo::XMLParser parser;
    parser.ParseFromString(text.str());
    const std::filesystem::path outDir = std::filesystem::path(argv[2]) / "fonts";
    std::filesystem::create_directories(outDir);
    std::ofstream index(argv[3], std::ios::trunc);
    Kivo::XMLElement e;
    int fonts = 0;
    while (parser.ReadElement(e)) {
        if (e.mType != Kivo::XMLElementType::StartTag || e.mValue != "Font") continue;
        const auto& a = e.mAttributes;
        FontStyle style;
        style.faceFile = std::string(FONTGEN_FONT_DIR "/") + Text(a, "face");
        style.pixelSize = IntValue(a, "px", 12);
        style.fillTop = HexValue(a, "fill_top", 0xFFFFFF);
        style.fillBottom = HexValue(a, "fill_bottom", style.fillTop);
        style.outlineColor = HexValue(a, "outline", 0);
        style.outlineRadius = IntValue(a, "radius", 0);
        style.shadowOffset = IntValue(a, "shadow", 0);
        const std::string name = Text(a, "file");
        std::string error;
        GlyphAtlas atlas;
        if (name.empty() || !atlas.Build(style, error)) {
            std::fprintf(stderr, "fontgen: %s: %s\n", name.c_str(), name.empty() ? "a font needs a file" : error.c_str());
            return 1;
        }
        const std::string descriptor = atlas.Descriptor(name + ".png", Text(a, "comment"));
        if (!WriteAtlasPng(atlas, (outDir / (name + ".png")).string()) ||
            !ArtGen::WriteIfChanged((outDir / (name + ".txt")).string(),
                                    std::vector<unsigned char>(descriptor.begin(), descriptor.end()))) {
            std::fprintf(stderr, "fontgen: cannot write %s\n", name.c_str());
            return 1;
        }
        index << "fonts/" << name << ".png 1 1 font\n";
        ++fonts;
    }
    if (parser.HasFailed() || fonts == 0) {
        std::fprintf(stderr, "fontgen: %s: %s\n", argv[1], parser.HasFailed() ? parser.GetErrorText().c_str() : "no fonts");
        return 1;
    }
    return index ? 0 : 1;
}
