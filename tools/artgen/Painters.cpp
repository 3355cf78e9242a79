#include "tools/artgen/Painters.h"

namespace ArtGen {

const PainterTable& AllPainters() {
    static const PainterTable table = [] {
        PainterTable t;
        AddInterfacePainters(t);
        AddScenePainters(t);
        AddTitlePainters(t);
        AddLevelPainters(t);
        AddStagePainters(t);
        AddFoodPainters(t);
        AddDevicePainters(t);
        AddFurniturePainters(t);
        AddPeoplePainters(t);
        AddMapPainters(t);
        AddPlacePainters(t);
        AddTutorialPainters(t);
        AddResultPainters(t);
        AddBonusPainters(t);
        AddTaskPainters(t);
        return t;
    }();
    return table;
}

std::string BoldFace() { return ARTGEN_FONT_DIR "/liberation2/LiberationSans-Bold.ttf"; }
std::string SerifBoldFace() { return ARTGEN_FONT_DIR "/dejavu/DejaVuSerif-Bold.ttf"; }

// Lettering centred on cx with its baseline at y: dark rim, coloured rim, gradient fill, gloss.
void Lettering(const Canvas& c, const std::string& face, double size, double cx, double y, const std::string& text,
               const Rgb& fill, const Rgb& rim, double tilt) {
    cairo_t* cr = c.cr();
    const double w = c.TextWidth(face, size, text);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_rotate(cr, tilt);
    auto path = [&](cairo_t*) {
        cairo_new_path(cr);
        c.TextPath(face, size, -w / 2, 0, text);
    };
    path(cr);
    c.SetColor({0, 0, 0, 0.3});
    cairo_save(cr);
    cairo_translate(cr, 3, 5);
    path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    c.Stroke(path, OutlineOf(rim), size * 0.2);
    c.Stroke(path, rim, size * 0.12);
    path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -size * 0.75, 0, 0);
    const Rgb hi = HighlightOf(fill, 0.2), lo = ShadowOf(fill, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void PaintInto(const Canvas& c, const std::string& painter, const Params& p, double x, double y, int w, int h) {
    const auto found = AllPainters().find(painter);
    if (found == AllPainters().end()) return;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    found->second(c, p, Cel{0, 1, w, h});
    cairo_restore(cr);
}

} // namespace ArtGen
