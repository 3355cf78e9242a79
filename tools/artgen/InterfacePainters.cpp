// Buttons, windows, panels, cursors and controls of the menus.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>
#include <map>

namespace ArtGen {

namespace {

// A rounded button body in a look: "normal", "over" (lighter, glowing rim),
// "down" (darker, one pixel lower) or "locked" (grey).
void ButtonBody(const Canvas& c, double x, double y, double w, double h, Rgb base, const std::string& look) {
    const double r = std::min(h * 0.42, 14.0);
    if (look == "over") base = HighlightOf(base, 0.1);
    if (look == "down") base = ShadowOf(base, 0.08), y += 1;
    if (look == "locked") base = Hex(0x9A948C);
    // darker bottom edge: the body sits on a lip of its own shadow tone
    c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y + 2, w, h - 2, r); }, ShadowOf(base, 0.25));
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, y, w, h - 3, r); }, base, y, y + h - 3, 0);
    c.Gloss(x, y, w, h - 3, r, look == "over" ? 0.5 : 0.35);
    // light top edge
    c.Stroke([&](cairo_t* p) {
        cairo_move_to(p, x + r, y + 2);
        cairo_line_to(p, x + w - r, y + 2);
    }, {1, 1, 0.9, 0.55}, 1.5);
    if (look == "over")
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(x + 2.5, y + 2.5, w - 5, h - 7, r - 2); }, {1, 0.95, 0.6, 0.7}, 2);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(x + 1, y + 1, w - 2, h - 2, r); }, OutlineOf(base), 2);
}

void PaintButton(const Canvas& c, const Params& p, const Cel& cel) {
    ButtonBody(c, 0, 0, cel.w, cel.h, p.Color("color", Palette::kRed), p.Str("look", "normal"));
}

// Main-menu buttons: a sheet whose button stands at (pic_x, pic_y), with a symbol instead of a word.
void PaintMenuButton(const Canvas& c, const Params& p, const Cel& cel) {
    const double inset = p.Int("inset", 1);
    const double w = cel.w - 2 * inset, h = cel.h - 2 * inset;
    const std::string look = p.Str("look", "normal");
    ButtonBody(c, inset, inset, w, h, p.Color("color", Palette::kRed), look);
    const double s = std::min(w, h) * p.Num("symbol_scale", 0.62);
    // "symbol_at": where across the button the symbol stands, so a worded button keeps its middle for the words.
    const double cx = inset + w * p.Num("symbol_at", 0.5), cy = inset + (h - 3) / 2 + (look == "down" ? 1 : 0);
    if (p.Has("symbol2")) {
        DrawSymbol(c, p.Str("symbol"), cx - s * 0.55, cy, s, Hex(Palette::kWhite));
        DrawSymbol(c, p.Str("symbol2"), cx + s * 0.55, cy, s * 0.9, Hex(Palette::kGold));
    } else {
        DrawSymbol(c, p.Str("symbol"), cx, cy, s, look == "locked" ? Hex(0xD8D4CC) : Hex(Palette::kWhite));
    }
    if (look == "locked") DrawPadlock(c, inset + w - h * 0.38, inset + h * 0.5, h * 0.55);
}

// A pointer of `size` pixels whose hot spot (its top-left corner) lies at
// (hot_x, hot_y) of the picture: the display centres a cursor picture on the
// pointer, so a picture twice the size with the hot spot in its middle puts the
// tip where the click lands.
void PaintCursor(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string shape = p.Str("shape");
    const double s = p.Num("size", cel.w);
    const Rgb fill = p.Color("color", 0xFFFFFF);
    const Rgb rim = Hex(0x2A1A10);
    cairo_t* const whole = c.cr();
    cairo_save(whole);
    cairo_translate(whole, p.Num("hot_x", 0), p.Num("hot_y", 0));
    auto outlined = [&](const Canvas::PathFn& path) {
        c.Stroke(path, rim, 3);
        c.Shaded(path, fill, 0, s, 0);
    };
    if (shape == "arrow" || shape == "arrow_down") {
        const double k = shape == "arrow_down" ? 0.88 : 1.0;
        outlined([&](cairo_t* q) {
            // the tip is the hot spot, at the top-left pixel
            cairo_move_to(q, 1.5, 1.5);
            cairo_line_to(q, 1.5, s * 0.78 * k);
            cairo_line_to(q, s * 0.24 * k, s * 0.6 * k);
            cairo_line_to(q, s * 0.4 * k, s * 0.92 * k);
            cairo_line_to(q, s * 0.52 * k, s * 0.86 * k);
            cairo_line_to(q, s * 0.37 * k, s * 0.56 * k);
            cairo_line_to(q, s * 0.62 * k, s * 0.56 * k);
            cairo_close_path(q);
        });
    } else if (shape == "hand") {
        // a pointing hand, the fingertip on the hot spot: shown over buttons and while dragging
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, 3, 1.5);
        cairo_rotate(cr, -0.3);
        cairo_scale(cr, s / 36.0, s / 36.0);
        cairo_translate(cr, 3.2, 0);
        outlined([&](cairo_t* q) {
            c.RoundedRectPath(-3.2, 0, 6.4, 16, 3.2);  // index finger
            c.RoundedRectPath(-4, 11, 18, 15, 5);      // palm with the folded fingers
            for (int i = 0; i < 3; ++i) c.RoundedRectPath(2.5 + i * 3.8, 9.5 + i * 0.6, 4.2, 8, 2.1);
            cairo_save(q);
            cairo_translate(q, -4, 17);
            cairo_rotate(q, 0.6);
            c.RoundedRectPath(-7, -2.5, 9, 5, 2.5); // thumb
            cairo_restore(q);
        });
        cairo_restore(cr);
    } else if (shape == "ibeam") {
        outlined([&](cairo_t* q) {
            cairo_rectangle(q, 2, 2, s * 0.34, s * 0.1);
            cairo_rectangle(q, s * 0.13, 2, s * 0.09, s * 0.8);
            cairo_rectangle(q, 2, s * 0.74, s * 0.34, s * 0.1);
        });
    }
    cairo_restore(whole);
}

void PaintSliderTrack(const Canvas& c, const Params& p, const Cel& cel) {
    // thirds: left cap, a middle that repeats sideways, right cap
    const double h = cel.h;
    const Rgb groove = p.Color("color", 0x5E3419);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(1, h * 0.25, cel.w - 2, h * 0.5, h * 0.25); }, OutlineOf(groove));
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(2.5, h * 0.25 + 1.5, cel.w - 5, h * 0.5 - 3, h * 0.2); }, groove,
             h * 0.25, h * 0.75, 0);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 3, h * 0.55, cel.w - 6, 1.5); }, {1, 1, 1, 0.2});
}

void PaintSliderThumb(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb base = p.Color("color", Palette::kGold);
    c.GroundShadow(cel.w / 2.0, cel.h - 4, cel.w * 0.45, 3, 0.3);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(2, 1, cel.w - 4, cel.h - 4, cel.w * 0.35); }, base, 1, cel.h - 3);
    c.Gloss(2, 1, cel.w - 4, cel.h - 4, cel.w * 0.35, 0.5);
    for (int i = -1; i <= 1; ++i)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, cel.w / 2.0 + i * 4, cel.h * 0.32);
            cairo_line_to(q, cel.w / 2.0 + i * 4, cel.h * 0.62);
        }, OutlineOf(base), 1.5);
}

// Two cels side by side: unchecked on the left, checked on the right.
void PaintCheckbox(const Canvas& c, const Params&, const Cel& cel) {
    const double s = std::min(cel.w, cel.h);
    const double x = (cel.w - s) / 2 + 2, y = (cel.h - s) / 2 + 2, w = s - 4;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, y, w, w, 6); }, Hex(Palette::kCream), y, y + w);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(x + 4, y + 4, w - 8, w - 8, 4); }, Hex(0xE6D0A2));
    if (cel.index == 1) {
        auto tick = [&](cairo_t* q) {
            cairo_move_to(q, x + w * 0.2, y + w * 0.52);
            cairo_line_to(q, x + w * 0.42, y + w * 0.76);
            cairo_line_to(q, x + w * 0.86, y + w * 0.16);
        };
        c.Stroke(tick, Hex(0x1F4A1F), w * 0.2);
        c.Stroke(tick, Hex(Palette::kGreen), w * 0.12);
    }
}

// A framed panel, cream inside a wooden rim, for windows and dialogs that are drawn whole. A panel whose
// rows run edge to edge takes a narrower rim and its gold line closer to the rim, to give the rows room.
void WindowFrame(const Canvas& c, double x, double y, double w, double h, const Rgb& rim, const Rgb& inside,
                 double rimW = 12, double lineInset = 5) {
    c.BoxShadow(x + 4, y + 6, w - 8, h - 8, 18, 5, 0.35);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 1, y + 1, w - 2, h - 6, 20); }, rim, y, y + h);
    c.Gloss(x + 1, y + 1, w - 2, 26, 20, 0.3);
    // the inside: a calm warm panel with faint diagonal stripes and a gold line around it
    const double ix = x + rimW, iy = y + rimW, iw = w - 2 * rimW, ih = h - 2 * rimW - 4;
    c.Fill([&](cairo_t*) { c.RoundedRectPath(ix, iy, iw, ih, 12); }, inside);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.RoundedRectPath(ix, iy, iw, ih, 12);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, iy, 0, iy + ih);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, 0.14);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.02, 0.1, 0.22);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (double d = -ih; d < iw; d += 22)
        c.Fill([&](cairo_t* q) {
            cairo_move_to(q, ix + d, iy + ih);
            cairo_line_to(q, ix + d + 9, iy + ih);
            cairo_line_to(q, ix + d + 9 + ih, iy);
            cairo_line_to(q, ix + d + ih, iy);
            cairo_close_path(q);
        }, {1, 1, 1, 0.035});
    cairo_restore(cr);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(ix, iy, iw, ih, 12); }, OutlineOf(inside), 2.5);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(ix + lineInset, iy + lineInset, iw - 2 * lineInset, ih - 2 * lineInset, 8); },
             Hex(Palette::kGold, 0.55), 1.5);
    // rivets in the rim's corners
    for (double rxp : {x + 7.0, x + w - 7.0})
        for (double ryp : {y + 8.0, y + h - 12.0})
            c.Shaded([&](cairo_t* q) { cairo_arc(q, rxp, ryp, 3.2, 0, 2 * M_PI); }, Hex(0xE8D8A8), ryp - 3, ryp + 3, 1);
}

// A window: its rim, a title band at the top and, optionally, wells where rows or a name field sit.
void PaintWindow(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb rim = p.Color("rim", Palette::kWood);
    const Rgb inside = p.Color("inside", 0x8B4A26);
    WindowFrame(c, 0, 0, cel.w, cel.h, rim, inside, p.Num("rim_w", 12), p.Num("line_inset", 5));
    const double band = p.Num("band", 0);
    if (band > 0) {
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cel.w * 0.12, 4, cel.w * 0.76, band, band * 0.45); },
                 p.Color("band_color", Palette::kRed), 4, 4 + band);
        c.Gloss(cel.w * 0.12, 4, cel.w * 0.76, band, band * 0.45, 0.35);
        for (int side = -1; side <= 1; side += 2)
            DrawStar(c, cel.w / 2.0 + side * cel.w * 0.33, 4 + band / 2, band * 0.55, Hex(Palette::kGold));
        // A window the game writes no title on carries a face in its band instead, so the band is not blank.
        if (p.Has("band_face")) {
            const int s = int(band * 0.8);
            PaintInto(c, "mark", Params(std::map<std::string, std::string>{{"look", p.Str("band_face")}}),
                      cel.w / 2.0 - s / 2.0, 4 + (band - s) / 2.0, s, s);
        }
    }
    if (p.Has("well_h")) {
        const double wx = p.Num("well_x"), wy = p.Num("well_y"), ww = p.Num("well_w"), wh = p.Num("well_h");
        c.Fill([&](cairo_t*) { c.RoundedRectPath(wx, wy, ww, wh, 10); }, ShadowOf(inside, 0.1));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(wx, wy, ww, wh, 10); }, OutlineOf(inside), 1.5);
    }
    if (p.Has("picture")) {
        const std::string pic = p.Str("picture");
        const double s = p.Num("picture_size", 60), px = p.Num("picture_x"), py = p.Num("picture_y");
        if (pic == "person") DrawClient(c, px, py, s, Hex(Palette::kTeal), Hex(0x4A2E1A), 0);
        else if (pic == "gear") DrawSymbol(c, "gear", px, py, s, Hex(Palette::kGold));
        else if (pic == "door") DrawSymbol(c, "door", px, py, s, Hex(Palette::kCream));
        else if (pic == "burger") DrawBurger(c, px, py, s);
        // a guest's mood face (smile, smile_middle, smile_down), centred on the point
        else if (pic.rfind("smile", 0) == 0)
            PaintInto(c, "mark", Params(std::map<std::string, std::string>{{"look", pic}}), px - s / 2, py - s / 2, int(s), int(s));
    }
}

// A window's title band alone, for a heading over a screen: the band colour, its gloss and a star at each end.
void PaintTitleBand(const Canvas& c, const Params& p, const Cel& cel) {
    const double h = cel.h - 4;
    c.Fill([&](cairo_t*) { c.RoundedRectPath(1, 4, cel.w - 2, h, h * 0.45); }, Hex(0x000000, 0.25));
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, 1, cel.w - 2, h, h * 0.45); }, p.Color("band_color", Palette::kRed), 1,
             1 + h);
    c.Gloss(1, 1, cel.w - 2, h, h * 0.45, 0.35);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(1.5, 1.5, cel.w - 3, h - 1, h * 0.45); }, Hex(Palette::kGold, 0.8), 1.5);
    for (int side = -1; side <= 1; side += 2)
        DrawStar(c, cel.w / 2.0 + side * (cel.w / 2.0 - h * 0.6), 1 + h / 2, h * 0.55, Hex(Palette::kGold));
}

// Nine-part dialog image: corners and edges stay, the middle repeats.
void PaintDialogBox(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb rim = p.Color("rim", Palette::kWood);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, 1, cel.w - 2, cel.h - 2, cel.w / 6.0); }, rim, 0, cel.w / 3.0);
    const double t = cel.w / 3.0;
    // inner fill flat, so the repeated middle shows no seams
    c.Fill([&](cairo_t*) { c.RoundedRectPath(10, 10, cel.w - 20, cel.h - 20, 8); }, p.Color("inside", 0x8B4A26));
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(10, 10, cel.w - 20, cel.h - 20, 8); }, OutlineOf(rim), 2);
    (void)t;
}

// Rows of a list and the name field: a soft cream well; "highlight" adds a gold glow, with a star
// at each end unless "stars" is 0; "look" gloss is only a shine.
void PaintRow(const Canvas& c, const Params& p, const Cel& cel) {
    const bool highlight = p.Int("highlight") != 0;
    if (p.Str("look") == "gloss") { // a shine that lies on a title band
        c.Gloss(0, 0, cel.w, cel.h, cel.h / 2.0, 0.3);
        return;
    }
    if (highlight) {
        // "fill", "fill_alpha": the inside, a dark one where the row's text is drawn in a light colour
        Rgb fill = p.Color("fill", 0xFFD75A);
        fill.a = p.Num("fill_alpha", 0.35);
        c.Fill([&](cairo_t*) { c.RoundedRectPath(0.5, 0.5, cel.w - 1, cel.h - 1, cel.h / 2.0); }, fill);
        // "ring" thins the gold ring of a highlight that must leave its row's text room
        const double ring = p.Num("ring", 3), at = 0.5 + ring / 2;
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(at, at, cel.w - 2 * at, cel.h - 2 * at, cel.h / 2.0 - at); },
                 Hex(0xFFE27A), ring);
        if (p.Int("stars", 1) == 0) return; // a glow laid over a band that has its own stars
        DrawStar(c, 14, cel.h / 2.0, cel.h * 0.6, Hex(Palette::kGold));
        DrawStar(c, cel.w - 14, cel.h / 2.0, cel.h * 0.6, Hex(Palette::kGold));
    } else {
        c.Fill([&](cairo_t*) { c.RoundedRectPath(4, 3, cel.w - 8, cel.h - 6, (cel.h - 6) / 2.0); },
               Hex(0x4A2612, 0.55));
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, 4 + cel.h / 2.0, cel.h - 3.5);
            cairo_line_to(q, cel.w - 4 - cel.h / 2.0, cel.h - 3.5);
        }, {1, 0.9, 0.7, 0.35}, 1);
    }
}

void PaintArrowButton(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string look = p.Str("look", "normal");
    Rgb base = p.Color("color", Palette::kGreen);
    if (look == "over") base = HighlightOf(base, 0.12);
    if (look == "down") base = ShadowOf(base, 0.1);
    const double r = cel.w / 2.0 - 2;
    c.GroundShadow(cel.w / 2.0, cel.h / 2.0 + 3, r, r, 0.3);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cel.w / 2.0, cel.h / 2.0, r - 1, 0, 2 * M_PI); }, base, 0, cel.h);
    c.Gloss(cel.w * 0.2, 3, cel.w * 0.6, cel.h * 0.5, cel.h * 0.25, 0.4);
    DrawSymbol(c, p.Str("symbol"), cel.w / 2.0, cel.h / 2.0 + (look == "down" ? 1 : 0), cel.w * 0.5,
               Hex(Palette::kWhite));
}

// The panel that carries the main buttons: a long wooden counter top.
void PaintButtonPanel(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 0, 10, w, h - 10); }, Hex(0x000000, 0.25));
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, 0, 14);
        cairo_line_to(q, w, 14);
        cairo_line_to(q, w, h + 4);
        cairo_line_to(q, 0, h + 4);
        cairo_close_path(q);
    }, Hex(Palette::kWood), 14, h);
    // planks
    for (int i = 1; i < 4; ++i)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, 0, 14 + i * (h - 14) / 4.0);
            cairo_line_to(q, w, 14 + i * (h - 14) / 4.0);
        }, Hex(0x7A4520, 0.5), 1.5);
    // a red-and-cream trim along the top edge
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, -2, 0, w + 4, 18); }, Hex(Palette::kRed), 0, 18);
    for (int x = 0; x < w; x += 40)
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, x, 3, 20, 12); }, Hex(Palette::kCream, 0.9));
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, 0, 18);
        cairo_line_to(q, w, 18);
    }, Hex(0x5E1A10), 2);
    // the menu's burger mascot sits between the lower buttons; its eyes blink over it
    if (p.Has("mascot_x")) DrawBurger(c, p.Num("mascot_x"), p.Num("mascot_y"), p.Num("mascot_size", 70));
}

// The hanging sign for the welcome line and the player button.
void PaintWelcomeSign(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    for (int side = 0; side < 2; ++side) {
        const double x = side ? w - 40 : 40;
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, x, 0);
            cairo_line_to(q, x, 34);
        }, Hex(0x3A3A40), 4);
    }
    c.BoxShadow(10, 34, w - 20, h - 44, 16, 5, 0.35);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(6, 26, w - 12, h - 32, 18); }, Hex(Palette::kDarkWood), 26, h - 6);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(16, 36, w - 32, h - 52, 10); }, Hex(0x8B4A26), 36, h - 16);
    c.Gloss(6, 26, w - 12, h - 32, 18, 0.25);
    for (int side = 0; side < 2; ++side)
        c.Shaded([&](cairo_t* q) { cairo_arc(q, side ? w - 40 : 40, 34, 5, 0, 2 * M_PI); }, Hex(0xC0C4CC), 29, 39,
                 1.5);
}

// The loading bar's frame and fill: the part left of the head is shown.
// The loading bar's candy stripes repeat every this many pixels.
constexpr int kStripePitch = 18;

void PaintScaleBar(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    c.Fill([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h - 2, h / 2.0 - 1); }, Hex(0x3A1E0E));
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, 4, w - 8, h - 8, h / 2.0 - 4); }, Hex(0xF4A020), 4, h - 4, 0);
    // candy stripes
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.RoundedRectPath(4, 4, w - 8, h - 8, h / 2.0 - 4);
    cairo_clip(cr);
    for (double x = -h; x < w + h; x += kStripePitch) {
        c.Fill([&](cairo_t* q) {
            cairo_move_to(q, x, h);
            cairo_line_to(q, x + 8, h);
            cairo_line_to(q, x + 8 + h, 0);
            cairo_line_to(q, x + h, 0);
            cairo_close_path(q);
        }, Hex(0xFFE27A, 0.45));
    }
    cairo_restore(cr);
    c.Gloss(4, 4, w - 8, h - 8, h / 2.0 - 4, 0.45);
}

// The bar's head, as high as the bar: the fill's round end, the bar's own, with a little burger
// riding in it. The bar is cut where the head begins, so the head closes the fill at every length.
void PaintScaleHead(const Canvas& c, const Params&, const Cel& cel) {
    // A whole number of stripes left of the head keeps them in step with the full bar's.
    const int barW = cel.w + 8 * kStripePitch;
    PaintInto(c, "scale_bar", Params(std::map<std::string, std::string>{}), cel.w - barW, 0, barW, cel.h);
    const double r = cel.h / 2.0;
    DrawBurger(c, cel.w - r, r - cel.h * 0.04, cel.h * 0.78);
}

// Top and bottom covers of the credits: the credit lines scroll in and out under them.
void PaintCover(const Canvas& c, const Params& p, const Cel& cel) {
    const bool top = p.Str("edge") == "top";
    const double w = cel.w, h = cel.h;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top ? 0 : h, 0, top ? h : 0);
    const Rgb base = p.Color("color", 0x2A3A6A);
    cairo_pattern_add_color_stop_rgba(g, 0, base.r, base.g, base.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, base.r, base.g, base.b, 0);
    cairo_set_source(c.cr(), g);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    // a row of bulbs like a theatre marquee
    const double y = top ? h * 0.35 : h * 0.65;
    for (double x = 20; x < w; x += 40)
        c.Shaded([&](cairo_t* q) { cairo_arc(q, x, y, 6, 0, 2 * M_PI); }, Hex(0xFFE27A), y - 6, y + 6, 1.5);
}

} // namespace

void AddInterfacePainters(PainterTable& t) {
    t["button"] = PaintButton;
    t["menu_button"] = PaintMenuButton;
    t["title_band"] = PaintTitleBand;
    t["cursor"] = PaintCursor;
    t["slider_track"] = PaintSliderTrack;
    t["slider_thumb"] = PaintSliderThumb;
    t["checkbox"] = PaintCheckbox;
    t["window"] = PaintWindow;
    t["dialog_box"] = PaintDialogBox;
    t["row"] = PaintRow;
    t["arrow_button"] = PaintArrowButton;
    t["button_panel"] = PaintButtonPanel;
    t["welcome_sign"] = PaintWelcomeSign;
    t["scale_bar"] = PaintScaleBar;
    t["scale_head"] = PaintScaleHead;
    t["cover"] = PaintCover;
}

} // namespace ArtGen
