// The foods of a level. A burger is drawn by the game from pieces of one size
// stacked a fixed step apart (bun, patty, each extra, bun), so every piece is
// drawn on the same canvas around the same base line; the side dishes are
// single pictures, three variants of each of the five kinds.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

// The base line of the lowest piece, from the bottom of the canvas.
double BaseY(const Cel& cel) { return cel.h - 2.0; }

// "piece": bottom, top, patty (with "kind" 1..9: three meats at three donenesses), layer (with "layer" 1..3:
// cheese, salad, sauce).
void PaintBurgerPiece(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string piece = p.Str("piece");
    const double w = cel.w, base = BaseY(cel), x0 = 2, x1 = w - 2;
    const double step = p.Num("step", 5);
    if (piece == "bottom") {
        const double top = base - step * 1.6;
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x0 + 1, top, x1 - x0 - 2, base - top, (base - top) / 2); },
                 Hex(0xE8A04A), top, base, 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, x0 + 3, top + 0.5, x1 - x0 - 6, 1.5); }, Hex(0xFFF0C8, 0.8));
    } else if (piece == "top") {
        const double bottom = base - 1, top = bottom - step * 2.4;
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x0, bottom);
            cairo_curve_to(q, x0, top - 2, x1, top - 2, x1, bottom);
            cairo_close_path(q);
        }, Hex(0xEDA54C), top, bottom, 1.5);
        c.Gloss(x0 + w * 0.15, top + 1, w * 0.4, (bottom - top) * 0.45, 3, 0.4);
        const double seeds[][2] = {{0.3, 0.45}, {0.5, 0.3}, {0.68, 0.45}, {0.42, 0.62}, {0.6, 0.64}};
        for (const auto& sd : seeds)
            c.Fill([&](cairo_t* q) { EllipsePath(q, w * sd[0], top + (bottom - top) * sd[1], 1.6, 1); },
                   Hex(0xFFF1C8));
    } else if (piece == "patty") {
        const int kind = std::max(1, p.Int("kind", 1));
        const unsigned meats[3][3] = {{0xE7797A, 0x8A4A22, 0x4A2A1A},   // beef: raw, cooked, well done
                                      {0xF2B8A0, 0xD8A050, 0x9A6A2A},   // chicken
                                      {0xE0D2B8, 0xC8A878, 0x8A6A48}};  // fish
        const Rgb meat = Hex(meats[((kind - 1) / 3) % 3][(kind - 1) % 3]);
        const double bottom = base - step * 0.8, top = bottom - step * 1.3;
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x0 - 0.5, top, x1 - x0 + 1, bottom - top, (bottom - top) / 2); },
                 meat, top, bottom, 1.5);
        for (double x = x0 + 5; x < x1 - 4; x += 6)
            c.Stroke([&](cairo_t* q) {
                cairo_move_to(q, x, top + 1.5);
                cairo_line_to(q, x + 2, bottom - 1.5);
            }, ShadowOf(meat, 0.15), 1.2);
    } else {
        const int layer = p.Int("layer", 1);
        const double y = base - step * 1.6;
        if (layer == 1) { // cheese: a square slice with corners hanging over
            c.Shaded([&](cairo_t* q) {
                cairo_move_to(q, x0, y - 2);
                cairo_line_to(q, x1, y - 2);
                cairo_line_to(q, x1 - 3, y + 3);
                cairo_line_to(q, w * 0.62, y + 1);
                cairo_line_to(q, w * 0.5, y + 5);
                cairo_line_to(q, w * 0.38, y + 1);
                cairo_line_to(q, x0 + 3, y + 3);
                cairo_close_path(q);
            }, Hex(0xFFC928), y - 2, y + 5, 1.5);
        } else if (layer == 2) { // salad: a frilled leaf
            c.Shaded([&](cairo_t* q) {
                cairo_move_to(q, x0 - 1, y - 2);
                for (int i = 0; i <= 8; ++i) cairo_line_to(q, x0 - 1 + i * (x1 - x0 + 2) / 8, y + (i % 2 ? 3 : 0.5));
                cairo_line_to(q, x1 + 1, y - 2);
                cairo_close_path(q);
            }, Hex(0x6CC23A), y - 2, y + 3, 1.5);
        } else { // sauce: a red band with drips
            c.Shaded([&](cairo_t* q) {
                cairo_move_to(q, x0 + 1, y - 1.5);
                cairo_line_to(q, x1 - 1, y - 1.5);
                cairo_line_to(q, x1 - 1, y + 1);
                cairo_curve_to(q, w * 0.7, y + 1, w * 0.7, y + 5, w * 0.64, y + 5);
                cairo_curve_to(q, w * 0.58, y + 5, w * 0.6, y + 1, w * 0.4, y + 1);
                cairo_curve_to(q, w * 0.34, y + 4, w * 0.28, y + 4, w * 0.26, y + 1);
                cairo_line_to(q, x0 + 1, y + 1);
                cairo_close_path(q);
            }, Hex(0xD8302A), y - 1.5, y + 5, 1.5);
        }
    }
}

// A soft glow behind a burger lying on a device (glow) or its shadow (shadow).
void PaintBurgerGlow(const Canvas& c, const Params& p, const Cel& cel) {
    const double cx = cel.w / 2.0, cy = cel.h / 2.0;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, cel.w / 2.0, cel.h / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    if (p.Str("look") == "shadow") {
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    } else {
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.8, 0.25, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.1, 0);
    }
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Cup(const Canvas& c, double cx, double top, double bottom, double rt, double rb, const Rgb& color) {
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - rt, top);
        cairo_line_to(q, cx + rt, top);
        cairo_line_to(q, cx + rb, bottom);
        cairo_line_to(q, cx - rb, bottom);
        cairo_close_path(q);
    }, color, top, bottom, 1.5);
}

// Side dish "kind" 1..5 (ice cream, cake, juice, fries, tea), "variant" 1..3.
void PaintSideDish(const Canvas& c, const Params& p, const Cel& cel) {
    const int kind = p.Int("kind", 1), variant = std::clamp(p.Int("variant", 1), 1, 3) - 1;
    const double w = cel.w, h = cel.h, cx = w / 2, s = std::min(w, h);
    switch (kind) {
    case 1: { // a cone with one, two or three scoops
        const unsigned scoops[] = {0xFFF2D6, 0xF7A8C8, 0x8A5030};
        Cup(c, cx, h * 0.5, h - 2, s * 0.2, 1, Hex(0xE0A25A));
        for (int k = 0; k <= variant; ++k) {
            const double y = h * 0.44 - k * s * 0.17;
            c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, y, s * 0.2, 0, 2 * M_PI); }, Hex(scoops[k]), y - s * 0.2,
                     y + s * 0.2, 1.5);
        }
        break;
    }
    case 2: { // a cake slice: vanilla, strawberry, chocolate
        const unsigned sponge[] = {0xF6D89A, 0xF4B8C0, 0x7A4426};
        const unsigned cream[] = {0xFFFDF6, 0xFFE4EA, 0xC89060};
        c.GroundShadow(cx, h - 3, s * 0.42, s * 0.08);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, 3, h * 0.42);
            cairo_line_to(q, w - 3, h * 0.3);
            cairo_line_to(q, w - 3, h - 5);
            cairo_line_to(q, 3, h - 5);
            cairo_close_path(q);
        }, Hex(sponge[variant]), h * 0.3, h - 5, 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, 4, h * 0.62, w - 8, 2.5); }, Hex(cream[variant]));
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, 2, h * 0.42);
            cairo_line_to(q, w - 2, h * 0.3);
            cairo_line_to(q, w - 2, h * 0.38);
            cairo_line_to(q, 2, h * 0.5);
            cairo_close_path(q);
        }, Hex(cream[variant]), h * 0.3, h * 0.5, 1.5);
        c.Shaded([&](cairo_t* q) { cairo_arc(q, w * 0.62, h * 0.26, s * 0.09, 0, 2 * M_PI); }, Hex(0xE02A3A),
                 h * 0.17, h * 0.35, 1.2);
        break;
    }
    case 3: { // juice: orange, apple, grape
        const unsigned juices[] = {0xFF9A2A, 0xB8D84A, 0x8A3AA0};
        DrawDrink(c, cx, h / 2.0 + 1, s - 2, Hex(juices[variant]));
        break;
    }
    case 4: { // fries in small, medium and large bags
        const double scale = 0.72 + variant * 0.14;
        DrawFries(c, cx, h - s * scale * 0.45 - 1, s * scale);
        break;
    }
    default: { // tea, coffee, cocoa in a cup with steam
        const unsigned drinks[] = {0xC8782A, 0x5A3418, 0x9A5A3A};
        const unsigned mugs[] = {0xFFFDF6, 0xD9432F, 0x4CA0D0};
        c.GroundShadow(cx, h - 3, s * 0.36, s * 0.07);
        c.Stroke([&](cairo_t* q) { cairo_arc(q, cx + s * 0.28, h * 0.62, s * 0.11, -M_PI / 2, M_PI / 2); },
                 OutlineOf(Hex(mugs[variant])), 4);
        c.Stroke([&](cairo_t* q) { cairo_arc(q, cx + s * 0.28, h * 0.62, s * 0.11, -M_PI / 2, M_PI / 2); },
                 Hex(mugs[variant]), 2);
        Cup(c, cx - 1, h * 0.42, h - 4, s * 0.3, s * 0.22, Hex(mugs[variant]));
        c.Fill([&](cairo_t* q) { EllipsePath(q, cx - 1, h * 0.44, s * 0.26, s * 0.05); }, Hex(drinks[variant]));
        DrawSteam(c, cx, h * 0.22, s * 0.35, 0.3 * variant);
        break;
    }
    }
}

} // namespace

void AddFoodPainters(PainterTable& t) {
    t["burger_piece"] = PaintBurgerPiece;
    t["burger_glow"] = PaintBurgerGlow;
    t["side_dish"] = PaintSideDish;
}

} // namespace ArtGen
