// artgen SETTINGS OUTDIR INDEX ART...: draws every picture the description
// files ART name into OUTDIR (the game's data folder), reading the sizes the
// game's settings files give (SETTINGS: one file, or several joined by ':',
// later files winning on a repeated element), and lists each written file with its cel grid in
// INDEX for the contact sheets, removing what the last INDEX listed and this run no longer
// writes. The same inputs always give the same bytes.
// artgen -check SETTINGS ART...: reads every description and writes nothing;
// the build runs it over all files, since each drawing run sees only its own.
// Both refuse two descriptions that write one file.

#include "tools/artgen/ArtSpec.h"
#include "tools/artgen/IconFile.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include "tools/support/ToolOptions.h"

using namespace ArtGen;

namespace {

void DrawCels(const Canvas& canvas, const ImageSpec& spec, const Painter painter, int w, int h) {
    const int celW = w / spec.cols, celH = h / spec.rows;
    const int count = spec.cols * spec.rows;
    for (int i = 0; i < count; ++i) {
        cairo_t* cr = canvas.cr();
        cairo_save(cr);
        cairo_translate(cr, (i % spec.cols) * celW, (i / spec.cols) * celH);
        cairo_rectangle(cr, 0, 0, celW, celH);
        cairo_clip(cr);
        cairo_new_path(cr);
        painter(canvas, spec.params, Cel{i, count, celW, celH});
        cairo_restore(cr);
    }
}

// An icon file of PNG pictures, one per size, smallest first.
std::vector<unsigned char> BuildIcon(const ImageSpec& spec, const Painter painter) {
    std::vector<IconEntry> entries;
    for (int size : spec.iconSizes) {
        Canvas canvas(size, size);
        DrawCels(canvas, spec, painter, size, size);
        entries.push_back({size, canvas.PngBytes()});
    }
    return PackIcon(entries);
}

} // namespace

const ToolOptions::Spec kOptions{"artgen",
                                 "usage: artgen SETTINGS OUTDIR INDEX ART...\n       artgen -check SETTINGS ART...\n",
                                 {{"-check"}},
                                 2, INT_MAX};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    const bool checkOnly = argc >= 2 && std::string(argv[1]) == "-check";
    if (argc < (checkOnly ? 4 : 5)) {
        std::fprintf(stderr, "usage: artgen SETTINGS OUTDIR INDEX ART...\n       artgen -check SETTINGS ART...\n");
        return 2;
    }
    if (checkOnly) ++argv, --argc;
    std::string error;
    SettingsIndex settings;
    const std::string settingsFiles = argv[1];
    for (size_t start = 0; start <= settingsFiles.size();) {
        const size_t end = std::min(settingsFiles.find(':', start), settingsFiles.size());
        if (!settings.Read(settingsFiles.substr(start, end - start), error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        start = end + 1;
    }
    std::vector<ImageSpec> specs;
    for (int i = checkOnly ? 2 : 4; i < argc; ++i) {
        if (!ReadArtFile(argv[i], settings, specs, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    if (!CheckDistinctOutputs(specs, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    if (checkOnly) return 0;
    const std::filesystem::path outDir = argv[2];
    std::string oldIndex;
    if (std::ifstream previous{argv[3]}) oldIndex.assign(std::istreambuf_iterator<char>(previous), {});
    std::ofstream index(argv[3], std::ios::trunc);
    const PainterTable& painters = AllPainters();
    for (const ImageSpec& spec : specs) {
        auto painter = painters.find(spec.painter);
        if (painter == painters.end()) {
            std::fprintf(stderr, "artgen: %s: unknown painter %s\n", spec.file.c_str(), spec.painter.c_str());
            return 1;
        }
        const std::filesystem::path target = outDir / spec.file;
        std::filesystem::create_directories(target.parent_path());
        bool written = false;
        if (spec.kind == "Icon") {
            written = WriteIfChanged(target.string(), BuildIcon(spec, painter->second));
            index << spec.file << " 1 1 icon\n";
        } else {
            Canvas canvas(spec.width, spec.height);
            DrawCels(canvas, spec, painter->second, spec.width, spec.height);
            written = canvas.WritePng(target.string());
            index << spec.file << ' ' << spec.cols << ' ' << spec.rows << '\n';
        }
        if (!written) {
            std::fprintf(stderr, "artgen: cannot write %s\n", target.string().c_str());
            return 1;
        }
    }
    std::error_code ignored;
    for (const std::string& file : DroppedOutputs(oldIndex, specs)) std::filesystem::remove(outDir / file, ignored);
    return index ? 0 : 1;
}
