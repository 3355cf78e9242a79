// The in-game interface around the room (bottom bar, trophies, coins, banners);
// the stage rooms themselves are StagePainters'.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>
#include <map>
#include <string>

namespace ArtGen {

namespace {

// ---- in-game interface ----

// A recessed cream well of the bottom bar.
void Well(const Canvas& c, double x, double y, double w, double h, const Rgb& color) {
    c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y + 1, w, h, 8); }, Hex(0xFFFFFF, 0.25));
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, y, w, h, 8); }, color, y, y + h, 2);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.RoundedRectPath(x, y, w, h, 8);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 8);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The bottom bar: a red panel with a wooden top rail and a well for every zone the description names
// ("well_N_x", "_y", "_w", "_h" in screen pixels, the bar standing at "bar_y").
void PaintIngameBar(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, barY = p.Num("bar_y");
    const Rgb panel = p.Color("panel", Palette::kRed);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 0, 4, w, h - 4); }, panel, 4, h, 0);
    for (double x = 0; x < w; x += 32)
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, x, 4, 16, h - 4); }, Hex(0xFFFFFF, 0.04));
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, -2, 0, w + 4, 7); }, Hex(Palette::kWood), 0, 7, 1.5);
    for (int n = 1; n <= 12; ++n) {
        const std::string k = "well_" + std::to_string(n) + "_";
        if (!p.Has(k + "w")) continue;
        const double x = p.Num(k + "x"), y = p.Num(k + "y") - barY;
        Well(c, x, y, p.Num(k + "w"), p.Num(k + "h"), p.Color(k + "color", Palette::kCream));
    }
    // The icons that name a well (the coin of the money, the smile of the smile meter), in screen points.
    if (p.Has("coin_x")) DrawCoin(c, p.Num("coin_x"), p.Num("coin_y") - barY, p.Num("coin_size"));
    // The cup's place: an empty outline that the cup still to be won covers.
    if (p.Has("trophy_x")) {
        const int s = int(p.Num("trophy_size"));
        PaintInto(c, "trophy", Params(std::map<std::string, std::string>{{"metal", "none"}}), p.Num("trophy_x"),
                  p.Num("trophy_y") - barY, s, s);
    }
    if (p.Has("smile_x")) {
        const int s = int(p.Num("smile_size"));
        PaintInto(c, "mark", Params(std::map<std::string, std::string>{{"look", "smile"}}), p.Num("smile_x") - s / 2.0,
                  p.Num("smile_y") - barY - s / 2.0, s, s);
    }
}

// The clock well of the survival and relax modes, with a small clock face at its left.
void PaintClockWell(const Canvas& c, const Params&, const Cel& cel) {
    Well(c, 1, 1, cel.w - 2, cel.h - 2, Hex(0x5E3419));
    // Small, in the top-right corner: the label takes the top-left, the time the row below.
    const double r = cel.h * 0.17, cx = cel.w - 8 - r, cy = 5 + r;
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, Hex(Palette::kCream), cy - r, cy + r, 1.5);
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, cx, cy - r * 0.7);
        cairo_line_to(q, cx, cy);
        cairo_line_to(q, cx + r * 0.5, cy);
    }, Hex(Palette::kBrown), 2);
}

// The story's last reward, the whole screen: the town's gold cup on a plinth in a burst of light,
// the silver cups of the days before on the award shelf either side, confetti falling at the
// sides and under the words. The top is a calm dark red for the heading and its lines, the
// bottom strip is left for the two buttons.
// "cup_x", "cup_y", "cup_size": the gold cup's centre and size; "shelf_y": the shelf's top;
// "side_cup_size" and "side_cup_dx": the silver cups and their distance from the middle;
// "words_y": the foot of the words, under which the confetti may fall in the middle;
// "band_x", "band_y", "band_w", "band_h" hang the windows' red title band for the heading;
// "plaque" and "plaque_size": the words engraved on the plinth's plate.
void PaintContinue(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    cairo_t* cr = c.cr();
    const double cupX = p.Num("cup_x", w / 2), cupY = p.Num("cup_y", h * 0.55), cup = p.Num("cup_size", 170);
    const double shelfY = p.Num("shelf_y", h * 0.8), wordsY = p.Num("words_y", h * 0.34);
    // A deep red ground that warms towards the shelf.
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.28, 0.07, 0.05);
    cairo_pattern_add_color_stop_rgb(ground, 0.6, 0.52, 0.14, 0.08);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.36, 0.1, 0.06);
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    cairo_pattern_destroy(ground);
    // The burst of light behind the cup: soft rays, then a glow, both fading before the words.
    cairo_push_group(cr);
    for (int i = 0; i < 16; ++i) {
        // Half a step turned, so that no ray's edge runs level across the picture.
        const double a0 = 2 * M_PI * (i + 0.25) / 16, a1 = a0 + M_PI / 20, r = w;
        c.Fill([&](cairo_t* q) {
            cairo_move_to(q, cupX, cupY);
            cairo_line_to(q, cupX + r * std::cos(a0), cupY + r * std::sin(a0));
            cairo_line_to(q, cupX + r * std::cos(a1), cupY + r * std::sin(a1));
            cairo_close_path(q);
        }, Hex(0xFFD870, 0.1));
    }
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, wordsY, 0, wordsY + 90);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cupX, cupY, 0, cupX, cupY, cup * 1.1);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.7, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cupX, cupY, cup * 1.1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Stars at the sky's two sides, clear of the heading in its middle.
    for (int i = 0; i < 8; ++i)
        DrawStar(c, w * (i < 4 ? 0.05 + 0.045 * i : 0.815 + 0.045 * (i - 4)), h * (0.06 + 0.07 * ((i * 5) % 3)), h * 0.02,
                 Hex(0xFFF2B0));
    // The award shelf across the room, on its two brackets.
    const double shelfX = w * 0.08, shelfW = w * 0.84;
    for (double bx : {shelfX + 40, shelfX + shelfW - 52})
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, bx, shelfY + 14, 12, 30); }, Hex(Palette::kDarkWood), shelfY + 14,
                 shelfY + 44, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(shelfX, shelfY, shelfW, 16, 3); }, Hex(Palette::kWood), shelfY, shelfY + 16, 1.5);
    // The silver cups, standing on the shelf.
    const double side = p.Num("side_cup_size", 96), dx = p.Num("side_cup_dx", 230);
    // A cup's foot ends at 92 % of its picture's height: the picture is set so the foot meets the wood.
    constexpr double kFoot = 0.92;
    for (int s = -1; s <= 1; s += 2)
        PaintInto(c, "map_cup", Params(std::map<std::string, std::string>{{"color", "c4ccd6"}}), cupX + s * dx - side / 2,
                  shelfY - side * kFoot, int(side), int(side));
    // The gold cup standing on its plinth in the middle of the shelf, the plinth's gold plate
    // engraved with "plaque".
    const double plinthW = cup * 0.7, plinthTop = std::round(cupY - cup / 2 + cup * kFoot);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cupX - plinthW / 2, plinthTop, plinthW, shelfY - plinthTop, 4); },
             Hex(Palette::kWood), plinthTop, shelfY, 1.5);
    const double plateX = cupX - plinthW / 2 + 7, plateY = plinthTop + 9, plateW = plinthW - 14, plateH = shelfY - plinthTop - 18;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(plateX, plateY, plateW, plateH, 3); }, Hex(0xF4C24A), plateY, plateY + plateH, 1.5);
    const std::string plaque = p.Str("plaque");
    if (!plaque.empty()) {
        const double size = p.Num("plaque_size", 15), tw = c.TextWidth(BoldFace(), size, plaque);
        const double tx = cupX - tw / 2, ty = plateY + plateH / 2 + size * 0.36;
        // Cut into the plate: a light lip under a dark letter.
        c.Fill([&](cairo_t*) { c.TextPath(BoldFace(), size, tx, ty + 1, plaque); }, Hex(0xFFF2B0, 0.8));
        c.Fill([&](cairo_t*) { c.TextPath(BoldFace(), size, tx, ty, plaque); }, Hex(0x5A2A08));
    }
    PaintInto(c, "map_cup", Params(std::map<std::string, std::string>{{"color", "f4b93a"}}), cupX - cup / 2,
              plinthTop - cup * kFoot, int(cup), int(cup));
    // Confetti: at the sides from the top, across the middle only under the words, never on the plate.
    const unsigned colours[] = {0xF4B93A, 0x3FB8E8, 0xE8483A, 0x6CC04A, 0xF2F2F2, 0xC06AD8};
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8 & 0xFFFF; };
    for (int i = 0; i < 140; ++i) {
        const double x = w * next() / 65536.0, y = (shelfY - 20) * next() / 65536.0;
        const double angle = M_PI * next() / 65536.0;
        const bool middle = x > w * 0.2 && x < w * 0.8;
        const bool onPlinth = std::fabs(x - cupX) < plinthW / 2 + 4 && y > plinthTop - 4;
        if ((middle && y < wordsY) || std::hypot(x - cupX, y - cupY) < cup * 0.55 || onPlinth) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, -4, -2, 8, 4); }, Hex(colours[i % 6], 0.95));
        cairo_restore(cr);
    }
    if (p.Has("band_w"))
        PaintInto(c, "title_band", Params(std::map<std::string, std::string>{}), p.Num("band_x"), p.Num("band_y"),
                  p.Int("band_w"), p.Int("band_h"));
    // A wooden frame round the screen, lined in gold.
    cairo_set_line_width(cr, 1);
    c.Stroke([&](cairo_t*) { cairo_rectangle(cr, 4, 4, w - 8, h - 8); }, Hex(Palette::kWood), 8);
    c.Stroke([&](cairo_t*) { cairo_rectangle(cr, 9, 9, w - 18, h - 18); }, Hex(Palette::kGold), 1.5);
}

// "low" sets the coin on the picture's bottom, as the map's star stands.
void PaintCoinIcon(const Canvas& c, const Params& p, const Cel& cel) {
    const double cy = p.Int("low") ? cel.h - cel.w / 2.0 : cel.h / 2.0;
    // "ring": a dark rim round the coin, so that it shows on a gold tag as on a dark plate.
    if (p.Int("ring")) {
        const double r = std::min(cel.w, cel.h) / 2.0;
        c.Fill([&](cairo_t* q) { cairo_arc(q, cel.w / 2.0, cy, r, 0, 2 * M_PI); }, Hex(0x5A3214));
        DrawCoin(c, cel.w / 2.0, cy, std::min(cel.w, cel.h) - 3.0);
        return;
    }
    DrawCoin(c, cel.w / 2.0, cy, std::min(cel.w, cel.h) - 1.0);
}

// The spinning coin: the disc narrows to its edge and widens again over the cels.
void PaintSpinningCoin(const Canvas& c, const Params&, const Cel& cel) {
    const double a = 2 * M_PI * cel.index / cel.count, s = std::min(cel.w, cel.h) - 2.0;
    const double squeeze = std::max(0.12, std::fabs(std::cos(a)));
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cel.w / 2.0, 0);
    cairo_scale(cr, squeeze, 1);
    cairo_translate(cr, -cel.w / 2.0, 0);
    if (squeeze < 0.3)
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, cel.w / 2.0 - s * 0.3, cel.h / 2.0 - s * 0.45, s * 0.6, s * 0.9); },
                 Hex(0xD9A020), 0, cel.h, 1.5);
    else
        DrawCoin(c, cel.w / 2.0, cel.h / 2.0, s);
    cairo_restore(cr);
}

// "look": closed (a hanging red sign with a bar), banner (a ribbon with three stars and, when
// given, its "text").
void PaintSign(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const std::string look = p.Str("look");
    if (look == "closed") {
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, w * 0.3, h * 0.3);
            cairo_line_to(q, w / 2, 3);
            cairo_line_to(q, w * 0.7, h * 0.3);
        }, Hex(0x6A6F78), 2.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, h * 0.28, w - 8, h * 0.68, 10); }, Hex(Palette::kRed),
                 h * 0.28, h * 0.96);
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(10, h * 0.28 + 6, w - 20, h * 0.68 - 12, 6); },
                 Hex(Palette::kWhite), 2);
        const double cy = h * 0.62, r = h * 0.2;
        c.Shaded([&](cairo_t* q) { cairo_arc(q, w / 2, cy, r, 0, 2 * M_PI); }, Hex(Palette::kWhite), cy - r, cy + r);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, w / 2 - r * 0.7, cy - r * 0.22, r * 1.4, r * 0.44); },
               Hex(Palette::kRed));
        return;
    }
    // banner: a ribbon whose tails fold behind, three stars across
    const Rgb red = Hex(Palette::kRed);
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? 2 : w - 2;
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, w / 2 + side * (w / 2 - w * 0.14), h * 0.42);
            cairo_line_to(q, x, h * 0.42);
            cairo_line_to(q, x - side * w * 0.05, h * 0.64);
            cairo_line_to(q, x, h * 0.86);
            cairo_line_to(q, w / 2 + side * (w / 2 - w * 0.14), h * 0.86);
            cairo_close_path(q);
        }, ShadowOf(red, 0.12), h * 0.42, h * 0.86);
    }
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * 0.1, h * 0.3, w * 0.8, h * 0.46, 10); }, red, h * 0.3, h * 0.76);
    c.Gloss(w * 0.1, h * 0.3, w * 0.8, h * 0.46, 10, 0.3);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(w * 0.1 + 6, h * 0.3 + 6, w * 0.8 - 12, h * 0.46 - 12, 6); },
             Hex(Palette::kGold), 2);
    for (int k = -1; k <= 1; ++k)
        DrawStar(c, w / 2 + k * w * 0.14, h * (k == 0 ? 0.2 : 0.26), h * (k == 0 ? 0.42 : 0.32), Hex(Palette::kGold));
    const std::string text = p.Str("text");
    if (!text.empty()) Lettering(c, BoldFace(), h * 0.21, w / 2, h * 0.53 + h * 0.21 * 0.36, text, Hex(0xFFF4D0), Hex(0x8A1A10));
}

// A cup on a stand; "metal": gold or silver, or "none": the cup's dashed outline alone, the
// place of a cup not (or no longer) to be won; a cup drawn on it covers it.
void PaintTrophy(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb metal = p.Str("metal") == "gold" ? Hex(0xF4B93A) : Hex(0xC4CCD6);
    const double w = cel.w, h = cel.h, cx = w / 2;
    if (p.Str("metal") == "none") {
        cairo_t* cr = c.cr();
        const double dash[] = {3, 2};
        cairo_save(cr);
        cairo_set_dash(cr, dash, 2, 0);
        // "line": the dashes' colour, light where the cup stands on a dark window.
        const Rgb line = p.Color("line", 0x8A7A66);
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, cx - w * 0.3, h * 0.1);
            cairo_line_to(q, cx + w * 0.3, h * 0.1);
            cairo_curve_to(q, cx + w * 0.3, h * 0.48, cx + w * 0.14, h * 0.58, cx, h * 0.58);
            cairo_curve_to(q, cx - w * 0.14, h * 0.58, cx - w * 0.3, h * 0.48, cx - w * 0.3, h * 0.1);
            cairo_close_path(q);
        }, line, 1.5);
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, cx, h * 0.6);
            cairo_line_to(q, cx, h * 0.82);
            cairo_rectangle(q, cx - w * 0.26, h * 0.84, w * 0.52, h * 0.11);
        }, line, 1.5);
        cairo_restore(cr);
        return;
    }
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.3, h * 0.82, w * 0.6, h * 0.15, 2); }, Hex(0x6E3C1E),
             h * 0.82, h * 0.97, 1.5);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, cx - w * 0.07, h * 0.6, w * 0.14, h * 0.24); }, metal, h * 0.6,
             h * 0.84, 1.5);
    for (int side = -1; side <= 1; side += 2)
        c.Stroke([&](cairo_t* q) { cairo_arc(q, cx + side * w * 0.3, h * 0.3, w * 0.13, 0, 2 * M_PI); },
                 OutlineOf(metal), 4.5);
    for (int side = -1; side <= 1; side += 2)
        c.Stroke([&](cairo_t* q) { cairo_arc(q, cx + side * w * 0.3, h * 0.3, w * 0.13, 0, 2 * M_PI); }, metal, 2.5);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - w * 0.34, h * 0.08);
        cairo_line_to(q, cx + w * 0.34, h * 0.08);
        cairo_curve_to(q, cx + w * 0.34, h * 0.5, cx + w * 0.16, h * 0.62, cx, h * 0.62);
        cairo_curve_to(q, cx - w * 0.16, h * 0.62, cx - w * 0.34, h * 0.5, cx - w * 0.34, h * 0.08);
        cairo_close_path(q);
    }, metal, h * 0.08, h * 0.62, 1.5);
    DrawStar(c, cx, h * 0.32, w * 0.3, HighlightOf(metal, 0.2));
    c.Fill([&](cairo_t* q) { EllipsePath(q, cx - w * 0.18, h * 0.22, w * 0.05, h * 0.1); }, {1, 1, 1, 0.6});
}

// "look": smile (a yellow happy face), smile_bg (the glow disc behind a smile), tick (a green check).
void PaintMark(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1.5;
    const std::string look = p.Str("look");
    if (look == "smile_bg") {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r + 1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.6, 0.2, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.5, 0.1, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        return;
    }
    if (look == "tick") {
        auto path = [&](cairo_t* q) {
            cairo_move_to(q, w * 0.14, h * 0.52);
            cairo_line_to(q, w * 0.4, h * 0.8);
            cairo_line_to(q, w * 0.88, h * 0.18);
        };
        c.Stroke(path, Hex(0x1E5A1E), w * 0.26);
        c.Stroke(path, Hex(0x5CCB4A), w * 0.14);
        return;
    }
    // faces: smile (happy, yellow), smile_middle (neutral, pale orange), smile_down (sad, grey-blue);
    // "frame": bubble puts the face in a white balloon, glow rings it with a warm light, bar is the
    // patience bar in the face's tone alone (at bar_x, bar_y, bar_w x bar_h). A bubble may stand at
    // face_x, face_y (its centre) with face_size across, beside the dark trough the bar fills.
    const std::string frame = p.Str("frame");
    const unsigned tone = look == "smile_down" ? 0x9AB0C8 : look == "smile_middle" ? 0xF4C070 : 0xFFD23A;
    const double bx = p.Num("bar_x"), by = p.Num("bar_y"), bw = p.Num("bar_w"), bh = p.Num("bar_h");
    if (frame == "bar") {
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx + 1, by + 1, bw - 2, bh - 2, (bh - 2) / 2); }, Hex(tone), by, by + bh, 1.5);
        return;
    }
    double fr = r;
    if (frame == "bubble") {
        const double fx = p.Num("face_x", cx), fy = p.Num("face_y", cy);
        r = p.Num("face_size", std::min(w, h)) / 2 - 1.5;
        cx = fx, cy = fy;
        if (bw > 0 && bh > 0)
            c.Flat([&](cairo_t*) { c.RoundedRectPath(bx, by, bw, bh, bh / 2); }, Hex(0x3A2A24, 0.8), 1.5);
        c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, Hex(Palette::kWhite), cy - r, cy + r, 1.5);
        fr = r * 0.72;
    } else if (frame == "glow") {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r + 1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.2, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        fr = r * 0.75;
    }
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, fr, 0, 2 * M_PI); }, Hex(tone), cy - fr, cy + fr, 1.5);
    c.Fill([&](cairo_t* q) {
        EllipsePath(q, cx - fr * 0.35, cy - fr * 0.25, fr * 0.12, fr * 0.2);
        EllipsePath(q, cx + fr * 0.35, cy - fr * 0.25, fr * 0.12, fr * 0.2);
    }, Hex(0x5A3410));
    c.Stroke([&](cairo_t* q) {
        if (look == "smile_down") cairo_arc(q, cx, cy + fr * 0.6, fr * 0.4, 1.2 * M_PI, 1.8 * M_PI);
        else if (look == "smile_middle") {
            cairo_move_to(q, cx - fr * 0.35, cy + fr * 0.35);
            cairo_line_to(q, cx + fr * 0.35, cy + fr * 0.35);
        } else cairo_arc(q, cx, cy + fr * 0.05, fr * 0.5, 0.2 * M_PI, 0.8 * M_PI);
    }, Hex(0x5A3410), std::max(1.5, fr * 0.16));
}

// The progress bar of a device: a dark trough filling from the left in green over the cels.
void PaintProgress(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const double t = cel.count > 1 ? double(cel.index) / (cel.count - 1) : 1;
    c.Flat([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h - 2, h / 2 - 1); }, Hex(0x3A2A24, 0.85), 1.5);
    const double fill = (w - 6) * t;
    if (fill >= 1) {
        const Rgb color = Mix(Hex(0xF4B93A), Hex(0x5CCB4A), t);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(3, 3, fill, h - 6, (h - 6) / 2); }, color, 3, h - 3, 0);
        c.Fill([&](cairo_t*) { c.RoundedRectPath(4, 3.5, std::max(0.0, fill - 2), (h - 6) * 0.35, 1); },
               {1, 1, 1, 0.45});
    }
}

// The filling of a purchase button while its purchase runs, as big as the button: a translucent
// gold over the rectangle (rect_x, rect_y, rect_w, rect_h) that the bar shows rising from its
// bottom, with a brighter line along the top of each cut the bar makes of it.
void PaintPurchaseFill(const Canvas& c, const Params& p, const Cel&) {
    const double x = p.Num("rect_x"), y = p.Num("rect_y"), w = p.Num("rect_w"), h = p.Num("rect_h");
    c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y, w, h, 7); }, Hex(0xF4B93A, 0.5));
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(x + 1, y + 1, w - 2, h - 2, 6); }, Hex(0xFFE38A, 0.8), 2);
}

// A purchase button of the bottom bar: a rounded panel with the thing it buys in its upper part and room
// for the price below. "state": 0 normal, 1 hover, 3 disabled, 4 the twinkle overlay drawn over it.
void PaintPurchaseButton(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const int state = p.Int("state");
    if (state == 4) {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.35, 2, w / 2, h * 0.35, w * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(c.cr(), g);
        c.RoundedRectPath(1, 1, w - 2, h - 2, 9);
        cairo_fill(c.cr());
        cairo_pattern_destroy(g);
        return;
    }
    Rgb base = Hex(Palette::kCream);
    if (state == 1) base = HighlightOf(base, 0.06);
    if (state == 3) base = Hex(0xB8B0A8);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h - 2, 9); }, base, 1, h - 1);
    c.Gloss(3, 3, w - 6, h * 0.3, 8, state == 1 ? 0.5 : 0.3);
    if (state == 1) c.Stroke([&](cairo_t*) { c.RoundedRectPath(2, 2, w - 4, h - 4, 8); }, Hex(0xFFE27A), 2.5);
    // the price plate
    c.Fill([&](cairo_t*) { c.RoundedRectPath(5, h * 0.62, w - 10, h * 0.22, 5); }, Hex(Palette::kBrown, 0.85));
    const std::string item = p.Str("item");
    const double cx = w / 2, cy = h * 0.32, s = std::min(w, h) * 0.5;
    if (item == "staff" || item == "staff_upg") {
        DrawWaiter(c, cx - (item == "staff_upg" ? 5 : 0), cy, s);
        if (item == "staff_upg") DrawArrow(c, w - 10, cy + s * 0.35, w - 10, cy - s * 0.45, Hex(0x4CB050), 5);
    } else if (item == "stove") {
        DrawStove(c, cx, cy, s);
    } else if (item == "food_upgrade") {
        DrawBurger(c, cx, cy, s * 0.95);
        DrawArrow(c, w - 9, cy + s * 0.2, w - 9, cy - s * 0.5, Hex(0x4CB050), 5);
    } else {
        DrawDrink(c, cx - s * 0.28, cy, s * 0.8, Hex(0xFF9A2A));
        DrawFries(c, cx + s * 0.3, cy + 2, s * 0.7);
    }
    if (state == 3) c.Fill([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h - 2, 9); }, Hex(0x6A6460, 0.35));
}

} // namespace

void AddLevelPainters(PainterTable& t) {
    t["ingame_bar"] = PaintIngameBar;
    t["clock_well"] = PaintClockWell;
    t["continue"] = PaintContinue;
    t["coin_icon"] = PaintCoinIcon;
    t["spinning_coin"] = PaintSpinningCoin;
    t["sign"] = PaintSign;
    t["trophy"] = PaintTrophy;
    t["mark"] = PaintMark;
    t["progress"] = PaintProgress;
    t["purchase_fill"] = PaintPurchaseFill;
    t["purchase_button"] = PaintPurchaseButton;
}

} // namespace ArtGen
