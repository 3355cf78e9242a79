// The foods of a level. A burger is drawn by the game from pieces of one size
// stacked a fixed step apart (bun, patty, each extra, bun), so every piece is
// drawn on the same canvas around the same base line; the side dishes are
// single pictures, three variants of each of the five kinds.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

// The base line of the lowest piece, from the bottom of the canvas.
double BaseY(const Cel& cel) { return cel.h - 2.0; }

// Where each piece lies in its own picture. The game draws piece k of a stack k steps higher, so a
// piece shows only the band between its own bottom and the bottom of the piece drawn over it. Each
// piece therefore sits a little higher in its picture than the ones below it: the patty's band is
// the step and four pixels more (eight or nine in all), each topping's five or six, whatever lies
// on it. Every piece reaches up to the lowest bottom a piece over it can have, so no gap opens.
struct StackLines {
    double bunTop, bunBottom;     // the lower bun
    double pattyTop, pattyBottom; // overlaps the bun's top by a pixel
    double layerTop, layerBottom; // every topping: the same band
    double crownBottom, crownTop; // the upper bun: its flat underside and the top of its dome
};

StackLines LinesOf(double base, double step) {
    StackLines l;
    l.bunBottom = base, l.bunTop = base - step * 1.4;
    l.pattyBottom = base - 1, l.pattyTop = base - step * 2;
    l.layerBottom = base - 4, l.layerTop = l.layerBottom - (step + 1);
    l.crownBottom = base - step, l.crownTop = l.crownBottom - step * 1.9;
    return l;
}

// A topping reaching a pixel past the buns on both sides, so that its colour shows at the edges
// too, and pointed corners for the cheese.
void PaintTopping(const Canvas& c, int layer, double w, double top, double bottom) {
    const double l = 0.5, r = w - 0.5, mid = (top + bottom) / 2;
    if (layer == 1) { // cheese: a square slice, its corners and one drip hanging down
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, l + 1, top + 0.5);
            cairo_line_to(q, r - 1, top + 0.5);
            cairo_line_to(q, r, bottom + 2.5);
            cairo_line_to(q, r - 5, bottom - 0.5);
            cairo_line_to(q, w * 0.36, bottom - 0.5);
            cairo_curve_to(q, w * 0.36, bottom + 3.5, w * 0.24, bottom + 3.5, w * 0.24, bottom - 0.5);
            cairo_line_to(q, l + 5, bottom - 0.5);
            cairo_line_to(q, l, bottom + 2.5);
            cairo_close_path(q);
        }, Hex(0xFFCC1E), top, bottom + 3, 1.5);
        for (double x : {w * 0.62, w * 0.8})
            c.Fill([&](cairo_t* q) { EllipsePath(q, x, mid + 0.5, 1.3, 0.9); }, Hex(0xE8A400));
    } else if (layer == 2) { // salad: a frilled leaf, its veins lighter
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, l + 1, top + 0.5);
            cairo_line_to(q, r - 1, top + 0.5);
            const int frills = 7;
            for (int i = frills; i >= 0; --i)
                cairo_line_to(q, l + i * (r - l) / frills, i % 2 ? bottom + 1.5 : bottom - 1);
            cairo_close_path(q);
        }, Hex(0x52B830), top, bottom + 1.5, 1.5);
        for (double x = 5; x < w - 4; x += 6)
            c.Stroke([&](cairo_t* q) {
                cairo_move_to(q, x, mid + 1.5);
                cairo_line_to(q, x + 2.5, top + 2);
            }, Hex(0xB8F07A), 1);
    } else { // sauce: a glossy red band with two drips
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, l + 2, top + 0.5);
            cairo_line_to(q, r - 2, top + 0.5);
            cairo_curve_to(q, r, top + 0.5, r, bottom - 1, r - 2, bottom - 1);
            cairo_line_to(q, w * 0.78, bottom - 1);
            cairo_curve_to(q, w * 0.78, bottom + 3, w * 0.68, bottom + 3, w * 0.68, bottom - 1);
            cairo_line_to(q, w * 0.3, bottom - 1);
            cairo_curve_to(q, w * 0.3, bottom + 2, w * 0.22, bottom + 2, w * 0.22, bottom - 1);
            cairo_line_to(q, l + 2, bottom - 1);
            cairo_curve_to(q, l, bottom - 1, l, top + 0.5, l + 2, top + 0.5);
            cairo_close_path(q);
        }, Hex(0xE02424), top, bottom + 2, 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, w * 0.2, top + 2, w * 0.5, 1.2); }, Hex(0xFFC0B0, 0.9));
    }
}

// "piece": bottom, top, patty (with "kind" 1..9, the burger of stove "kind"; kinds above 3 are the
// plain patty of any kind), layer (with "layer" 1..3: cheese, salad, sauce).
void PaintBurgerPiece(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string piece = p.Str("piece");
    const double w = cel.w, x0 = 2, x1 = w - 2;
    const StackLines l = LinesOf(BaseY(cel), p.Num("step", 5));
    if (piece == "bottom") {
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x0 + 1, l.bunTop, x1 - x0 - 2, l.bunBottom - l.bunTop, 3.5); },
                 Hex(0xE8A04A), l.bunTop, l.bunBottom, 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, x0 + 4, l.bunTop + 1.5, x1 - x0 - 8, 1.2); }, Hex(0xFFF0C8, 0.8));
    } else if (piece == "top") {
        const double bottom = l.crownBottom, top = l.crownTop;
        // The control points lie a third above the dome's top, so the curve peaks at "top".
        const double ctrl = top - (bottom - top) / 3;
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x0, bottom);
            cairo_curve_to(q, x0, ctrl, x1, ctrl, x1, bottom);
            cairo_close_path(q);
        }, Hex(0xEDA54C), top, bottom, 1.5);
        c.Gloss(x0 + w * 0.15, top + 1, w * 0.4, (bottom - top) * 0.45, 3, 0.4);
        const double seeds[][2] = {{0.3, 0.5}, {0.5, 0.32}, {0.68, 0.5}, {0.42, 0.68}, {0.6, 0.7}};
        for (const auto& sd : seeds)
            c.Fill([&](cairo_t* q) { EllipsePath(q, w * sd[0], top + (bottom - top) * sd[1], 1.6, 1); },
                   Hex(0xFFF1C8));
    } else if (piece == "patty") {
        DrawKindPatty(c, std::max(1, p.Int("kind", 1)), x0 - 1, l.pattyTop, x1 - x0 + 2, l.pattyBottom - l.pattyTop);
    } else {
        PaintTopping(c, std::clamp(p.Int("layer", 1), 1, 3), w, l.layerTop, l.layerBottom);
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
        // A golden vanilla with a full dark outline: a pale scoop vanished on the light task
        // badges and counters, and at the bottom bar's size only the outline tells its shape.
        const unsigned scoops[] = {0xF8D268, 0xF27FB0, 0x8A5030};
        const double r = s * 0.22, step = s * 0.13;
        const double first = std::max(h * 0.5 - r * 0.4, 1 + r + variant * step); // the top scoop stays whole
        Cup(c, cx, h * 0.52, h - 1.5, s * 0.22, 1.5, Hex(0xD88A3A));
        for (int k = 0; k <= variant; ++k) {
            const double y = first - k * step;
            c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, y, r, 0, 2 * M_PI); }, Hex(scoops[k]), y - r, y + r, 2.0);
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
