// artsheet OUTDIR [-data=DIR] [-index=DIR]: contact sheets of every generated
// picture, so the whole art of the data set can be looked at in one pass. Each
// index file that artgen and fontgen wrote (default: the build's art folder)
// lists pictures of the data folder (default: the build's game data) with their
// cel grids; each picture is drawn on a checkerboard with its grid and its name,
// shelf by shelf, onto PNG pages of 1600 x 1200 named sheet_01.png, ...

#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "tools/support/ToolOptions.h"

using ArtGen::Canvas;

namespace {

constexpr int kPageW = 1600, kPageH = 1200, kMargin = 16, kLabelH = 34;
constexpr double kMaxW = 520, kMaxH = 300;

struct Entry {
    std::string file;
    int cols = 1, rows = 1;
};

std::vector<Entry> ReadIndexes(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".index") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<Entry> out;
    for (const auto& f : files) {
        std::ifstream in(f);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            Entry e;
            std::string kind;
            words >> e.file >> e.cols >> e.rows >> kind;
            if (!e.file.empty() && kind != "icon") out.push_back(e);
        }
    }
    return out;
}

class SheetWriter {
public:
    explicit SheetWriter(std::filesystem::path outDir) : mOutDir(std::move(outDir)) { NewPage(); }
    ~SheetWriter() { Flush(); }

    void Add(const Entry& e, cairo_surface_t* image) {
        const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        // small pictures are shown larger, large ones smaller
        double scale = std::min({kMaxW / w, kMaxH / h, 3.0});
        if (scale > 1) scale = std::max(1.0, std::floor(scale));
        const double sw = w * scale, sh = h * scale;
        const double boxW = std::max(sw, 240.0) + 8, boxH = sh + kLabelH + 8;
        if (mX + boxW > kPageW - kMargin) mX = kMargin, mY += mShelfH + kMargin, mShelfH = 0;
        if (mY + boxH > kPageH - kMargin) Flush(), NewPage();
        cairo_t* cr = mPage->cr();
        // checkerboard behind the picture shows its transparent parts
        cairo_save(cr);
        cairo_rectangle(cr, mX, mY, sw, sh);
        cairo_clip(cr);
        for (double y = mY; y < mY + sh; y += 8)
            for (double x = mX; x < mX + sw; x += 8) {
                const bool dark = (int((x - mX) / 8) + int((y - mY) / 8)) % 2;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
                cairo_rectangle(cr, x, y, 8, 8);
                cairo_fill(cr);
            }
        cairo_translate(cr, mX, mY);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // the cel grid
        cairo_set_source_rgba(cr, 0.9, 0.1, 0.4, 0.8);
        cairo_set_line_width(cr, 1);
        for (int i = 1; i < e.cols; ++i) {
            const double x = mX + sw * i / e.cols + 0.5;
            cairo_move_to(cr, x, mY);
            cairo_line_to(cr, x, mY + sh);
        }
        for (int i = 1; i < e.rows; ++i) {
            const double y = mY + sh * i / e.rows + 0.5;
            cairo_move_to(cr, mX, y);
            cairo_line_to(cr, mX + sw, y);
        }
        cairo_stroke(cr);
        cairo_rectangle(cr, mX - 0.5, mY - 0.5, sw + 1, sh + 1);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
        cairo_stroke(cr);
        std::ostringstream label;
        label << w << " x " << h;
        if (e.cols * e.rows > 1) label << ", cels " << e.cols << " x " << e.rows;
        if (scale != 1) label << ", shown at " << int(scale * 100) << " %";
        Text(e.file, mX, mY + sh + 15, 13, 0.1);
        Text(label.str(), mX, mY + sh + 30, 12, 0.35);
        mX += boxW + kMargin;
        mShelfH = std::max(mShelfH, boxH);
        ++mCount;
    }

    // Writes the last page; the number of pages written.
    int Finish() {
        Flush();
        return mPageNumber;
    }

private:
    void Text(const std::string& text, double x, double y, double size, double grey) {
        cairo_t* cr = mPage->cr();
        cairo_new_path(cr);
        mPage->TextPath(ARTSHEET_FACE, size, x, y, text);
        cairo_set_source_rgb(cr, grey, grey, grey + 0.05);
        cairo_fill(cr);
    }
    void NewPage() {
        mPage = std::make_unique<Canvas>(kPageW, kPageH);
        cairo_set_source_rgb(mPage->cr(), 0.97, 0.96, 0.93);
        cairo_paint(mPage->cr());
        mX = kMargin, mY = kMargin, mShelfH = 0, mCount = 0;
    }
    void Flush() {
        if (!mPage || mCount == 0) return;
        char name[32];
        std::snprintf(name, sizeof name, "sheet_%02d.png", ++mPageNumber);
        mPage->WritePng((mOutDir / name).string());
        mPage.reset();
    }

    std::filesystem::path mOutDir;
    std::unique_ptr<Canvas> mPage;
    double mX = 0, mY = 0, mShelfH = 0;
    int mCount = 0, mPageNumber = 0;
};

} // namespace

const ToolOptions::Spec kOptions{"artsheet",
                                 "usage: artsheet OUTDIR [-data=DIR] [-index=DIR]\n",
                                 {{"-data", ToolOptions::Option::Text}, {"-index", ToolOptions::Option::Text}},
                                 1, 1};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artsheet OUTDIR [-data=DIR] [-index=DIR]\n");
        return 2;
    }
    std::filesystem::path data = ARTSHEET_DATA_DIR, index = ARTSHEET_INDEX_DIR;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-data=", 0) == 0) data = arg.substr(6);
        else if (arg.rfind("-index=", 0) == 0) index = arg.substr(7);
        else {
            std::fprintf(stderr, "artsheet: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (!std::filesystem::is_directory(index)) {
        std::fprintf(stderr, "artsheet: no index folder %s (build the data set first)\n", index.string().c_str());
        return 1;
    }
    std::filesystem::create_directories(argv[1]);
    const std::vector<Entry> entries = ReadIndexes(index);
    int missing = 0, pages = 0;
    {
        SheetWriter writer(argv[1]);
        for (const Entry& e : entries) {
            cairo_surface_t* image = cairo_image_surface_create_from_png((data / e.file).string().c_str());
            if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "artsheet: cannot read %s\n", (data / e.file).string().c_str());
                ++missing;
            } else {
                writer.Add(e, image);
            }
            cairo_surface_destroy(image);
        }
        pages = writer.Finish();
    }
    std::printf("%zu pictures on %d pages\n", entries.size() - size_t(missing), pages);
    return missing == 0 && !entries.empty() ? 0 : 1;
}
