#include "tools/artgen/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

namespace ArtGen {

namespace {

struct Hsl {
    double h, s, l;
};

Hsl ToHsl(const Rgb& c) {
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    Hsl out{0, 0, (mx + mn) / 2};
    const double d = mx - mn;
    if (d < 1e-9) return out;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == c.r) out.h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    else if (mx == c.g) out.h = (c.b - c.r) / d + 2;
    else out.h = (c.r - c.g) / d + 4;
    out.h /= 6;
    return out;
}

double HueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Rgb FromHsl(const Hsl& v, double alpha) {
    if (v.s < 1e-9) return {v.l, v.l, v.l, alpha};
    const double q = v.l < 0.5 ? v.l * (1 + v.s) : v.l + v.s - v.l * v.s;
    const double p = 2 * v.l - q;
    return {HueChannel(p, q, v.h + 1.0 / 3), HueChannel(p, q, v.h), HueChannel(p, q, v.h - 1.0 / 3), alpha};
}

// Moves a hue a fraction of the way toward a target hue along the shorter arc.
double HueToward(double h, double target, double amount) {
    double d = target - h;
    if (d > 0.5) d -= 1;
    if (d < -0.5) d += 1;
    double out = h + d * amount;
    if (out < 0) out += 1;
    if (out >= 1) out -= 1;
    return out;
}

// One FreeType face per font file, kept for the run; cairo holds its own reference.
class FaceCache {
public:
    ~FaceCache() {
        for (auto& [name, face] : mFaces) cairo_font_face_destroy(face);
        // The FT faces are released with the cairo faces' user data.
    }
    cairo_font_face_t* Get(const std::string& file) {
        auto it = mFaces.find(file);
        if (it != mFaces.end()) return it->second;
        if (!mLibrary && FT_Init_FreeType(&mLibrary) != 0) throw std::runtime_error("FreeType did not start");
        FT_Face face = nullptr;
        if (FT_New_Face(mLibrary, file.c_str(), 0, &face) != 0) throw std::runtime_error("cannot open font " + file);
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
        static const cairo_user_data_key_t key{};
        cairo_font_face_set_user_data(cf, &key, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
        mFaces[file] = cf;
        return cf;
    }

private:
    FT_Library mLibrary = nullptr;
    std::map<std::string, cairo_font_face_t*> mFaces;
};

FaceCache& Faces() {
    static FaceCache cache;
    return cache;
}

void SelectFace(cairo_t* cr, const std::string& file, double size) {
    cairo_set_font_face(cr, Faces().Get(file));
    cairo_set_font_size(cr, size);
    // Unhinted outlines: the picture does not depend on the hinting settings of the machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

Rgb Hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgb WithLightness(const Rgb& c, double lightness) {
    Hsl v = ToHsl(c);
    v.l = std::clamp(lightness, 0.0, 1.0);
    return FromHsl(v, c.a);
}

Rgb ShadowOf(const Rgb& c, double amount) {
    Hsl v = ToHsl(c);
    v.h = HueToward(v.h, 0.70, 0.12);
    v.l = std::max(0.0, v.l - amount);
    return FromHsl(v, c.a);
}

Rgb HighlightOf(const Rgb& c, double amount) {
    Hsl v = ToHsl(c);
    v.h = HueToward(v.h, 0.14, 0.12);
    v.l = std::min(1.0, v.l + amount);
    return FromHsl(v, c.a);
}

Rgb OutlineOf(const Rgb& c) {
    Hsl v = ToHsl(c);
    v.l = std::min(v.l, 0.35) * 0.55 + 0.05;
    v.s = std::min(1.0, v.s * 0.9);
    return FromHsl(v, c.a);
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : mWidth(width), mHeight(height), mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      mCr(cairo_create(mSurface)) {
    cairo_set_line_join(mCr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(mCr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
}

void Canvas::SetColor(const Rgb& c) const { cairo_set_source_rgba(mCr, c.r, c.g, c.b, c.a); }

void Canvas::RoundedRectPath(double x, double y, double w, double h, double r) const {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(mCr);
    cairo_arc(mCr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(mCr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(mCr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(mCr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(mCr);
}

void Canvas::Shaded(const PathFn& path, const Rgb& base, double y0, double y1, double outline) const {
    cairo_save(mCr);
    cairo_new_path(mCr);
    path(mCr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb hi = HighlightOf(base), lo = ShadowOf(base);
    cairo_pattern_add_color_stop_rgba(p, 0.0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(mCr, p);
    cairo_fill_preserve(mCr);
    cairo_pattern_destroy(p);
    if (outline > 0) {
        SetColor(OutlineOf(base));
        cairo_set_line_width(mCr, outline);
        cairo_stroke(mCr);
    }
    cairo_new_path(mCr);
    cairo_restore(mCr);
}

void Canvas::Flat(const PathFn& path, const Rgb& fill, double outline) const {
    cairo_save(mCr);
    cairo_new_path(mCr);
    path(mCr);
    SetColor(fill);
    cairo_fill_preserve(mCr);
    if (outline > 0) {
        SetColor(OutlineOf(fill));
        cairo_set_line_width(mCr, outline);
        cairo_stroke(mCr);
    }
    cairo_new_path(mCr);
    cairo_restore(mCr);
}

void Canvas::Fill(const PathFn& path, const Rgb& fill) const { Flat(path, fill, 0); }

void Canvas::Stroke(const PathFn& path, const Rgb& color, double width) const {
    cairo_save(mCr);
    cairo_new_path(mCr);
    path(mCr);
    SetColor(color);
    cairo_set_line_width(mCr, width);
    cairo_stroke(mCr);
    cairo_restore(mCr);
}

void Canvas::GroundShadow(double cx, double cy, double rx, double ry, double alpha) const {
    cairo_save(mCr);
    cairo_translate(mCr, cx, cy);
    cairo_scale(mCr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0);
    cairo_set_source(mCr, p);
    cairo_arc(mCr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(mCr);
    cairo_pattern_destroy(p);
    cairo_restore(mCr);
}

void Canvas::BoxShadow(double x, double y, double w, double h, double r, double spread, double alpha) const {
    // Stacked translucent boxes, widest first, make a soft edge without a blur filter.
    const int steps = std::max(1, int(spread));
    for (int i = steps; i >= 1; --i) {
        const double grow = spread * i / steps;
        cairo_new_path(mCr);
        RoundedRectPath(x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        SetColor({0, 0, 0, alpha / steps});
        cairo_fill(mCr);
    }
}

void Canvas::Gloss(double x, double y, double w, double h, double r, double alpha) const {
    cairo_save(mCr);
    cairo_new_path(mCr);
    RoundedRectPath(x, y, w, h, r);
    cairo_clip(mCr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.92, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.92, 0);
    cairo_set_source(mCr, p);
    cairo_new_path(mCr);
    RoundedRectPath(x + 3, y + 2, w - 6, h * 0.5, r);
    cairo_fill(mCr);
    cairo_pattern_destroy(p);
    cairo_restore(mCr);
}

void Canvas::Clear() const {
    cairo_save(mCr);
    cairo_set_operator(mCr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(mCr);
    cairo_restore(mCr);
}

void Canvas::TextPath(const std::string& fontFile, double size, double x, double y, const std::string& text) const {
    SelectFace(mCr, fontFile, size);
    cairo_move_to(mCr, x, y);
    cairo_text_path(mCr, text.c_str());
}

double Canvas::TextWidth(const std::string& fontFile, double size, const std::string& text) const {
    cairo_save(mCr);
    SelectFace(mCr, fontFile, size);
    cairo_text_extents_t e;
    cairo_text_extents(mCr, text.c_str(), &e);
    cairo_restore(mCr);
    return e.x_advance;
}

std::vector<unsigned char> Canvas::PngBytes() const {
    cairo_surface_flush(mSurface);
    std::vector<unsigned char> bytes;
    auto sink = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(mSurface, sink, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    return bytes;
}

bool Canvas::WritePng(const std::string& path) const {
    const std::vector<unsigned char> bytes = PngBytes();
    return !bytes.empty() && WriteIfChanged(path, bytes);
}

bool WriteIfChanged(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ifstream old(path, std::ios::binary);
    if (old) {
        std::vector<unsigned char> current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (current == bytes) return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace ArtGen
