#pragma once

// A cairo image surface with the few shape and shading helpers every picture
// of the data set is built from, so that all of them share one look: flat
// shapes, a darker outline of the fill's own hue, light from the upper left.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace ArtGen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgb Hex(unsigned rgb, double alpha = 1.0);
// The same hue at another lightness (0..1), keeping saturation.
Rgb WithLightness(const Rgb& c, double lightness);
// Shadow tone: darker and shifted toward blue; highlight: lighter, toward yellow.
Rgb ShadowOf(const Rgb& c, double amount = 0.22);
Rgb HighlightOf(const Rgb& c, double amount = 0.18);
// The outline shade of a fill: its hue at about 35 % lightness.
Rgb OutlineOf(const Rgb& c);
Rgb Mix(const Rgb& a, const Rgb& b, double t);

// Writes the bytes unless the file already holds exactly them, so an unchanged
// picture keeps its file time and nothing downstream rebuilds.
bool WriteIfChanged(const std::string& path, const std::vector<unsigned char>& bytes);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return mCr; }
    cairo_surface_t* surface() const { return mSurface; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    using PathFn = std::function<void(cairo_t*)>;

    void SetColor(const Rgb& c) const;
    void RoundedRectPath(double x, double y, double w, double h, double r) const;
    // Fills the path with the three tones of the colour (highlight at the top,
    // shadow at the bottom of the box y0..y1) and strokes the outline.
    void Shaded(const PathFn& path, const Rgb& base, double y0, double y1, double outline = 2.0) const;
    void Flat(const PathFn& path, const Rgb& fill, double outline = 2.0) const;
    void Fill(const PathFn& path, const Rgb& fill) const;
    void Stroke(const PathFn& path, const Rgb& color, double width) const;
    // A soft dark ellipse that anchors a standing thing to the floor.
    void GroundShadow(double cx, double cy, double rx, double ry, double alpha = 0.3) const;
    // A soft drop shadow under a rounded box (panels and windows).
    void BoxShadow(double x, double y, double w, double h, double r, double spread, double alpha) const;
    // A glossy highlight band over the upper part of a rounded box.
    void Gloss(double x, double y, double w, double h, double r, double alpha = 0.35) const;
    void Clear() const;

    // Text for the few images allowed to carry it (logo and title): a face from a file.
    void TextPath(const std::string& fontFile, double size, double x, double y, const std::string& text) const;
    double TextWidth(const std::string& fontFile, double size, const std::string& text) const;

    std::vector<unsigned char> PngBytes() const;
    bool WritePng(const std::string& path) const;

private:
    int mWidth;
    int mHeight;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

} // namespace ArtGen
