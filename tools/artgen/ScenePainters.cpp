// The main menu's street scene: the street behind the window, the restaurant
// front with its chef, his waving hand and blinking eyes, and the passers-by.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

void Building(const Canvas& c, double x, double y, double w, double h, const Rgb& wall, const Rgb& awning, int seed) {
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x, y, w, h); }, wall, y, y + h, 2);
    // roof edge
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x - 4, y - 8, w + 8, 10); }, ShadowOf(wall, 0.15), y - 8, y + 2, 2);
    const int cols = std::max(2, int(w / 46));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < cols; ++i) {
            const double wx = x + 12 + i * (w - 24) / cols, wy = y + 14 + row * 44;
            const bool lit = ((seed + row * 3 + i * 7) % 4) == 0;
            c.Shaded([&](cairo_t* q) { cairo_rectangle(q, wx, wy, (w - 24) / cols - 12, 30); },
                     lit ? Hex(0xFFE6A0) : Hex(0x7FB6D8), wy, wy + 30, 1.5);
        }
    // shop awning and door at street level
    const double ay = y + h - 58;
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, x + 4, ay);
        cairo_line_to(q, x + w - 4, ay);
        cairo_line_to(q, x + w + 4, ay + 18);
        cairo_line_to(q, x - 4, ay + 18);
        cairo_close_path(q);
    }, awning, ay, ay + 18, 1.5);
    for (double sx = x; sx < x + w; sx += 24)
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, sx, ay + 1, 12, 16); }, Hex(0xFFFFFF, 0.5));
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + w * 0.15, ay + 22, w * 0.4, h - (ay + 22 - y)); },
             Hex(0x8FC8E8), ay + 22, y + h, 1.5);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + w * 0.64, ay + 24, w * 0.22, h - (ay + 24 - y)); },
             Hex(0x6B4226), ay + 24, y + h, 1.5);
}

void Tree(const Canvas& c, double x, double ground, double s) {
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x - s * 0.06, ground - s * 0.5, s * 0.12, s * 0.5); },
             Hex(0x7A4A26), ground - s * 0.5, ground, 1.5);
    c.Shaded([&](cairo_t* q) {
        cairo_arc(q, x, ground - s * 0.75, s * 0.32, 0, 2 * M_PI);
        cairo_new_sub_path(q);
        cairo_arc(q, x - s * 0.22, ground - s * 0.55, s * 0.22, 0, 2 * M_PI);
        cairo_new_sub_path(q);
        cairo_arc(q, x + s * 0.22, ground - s * 0.55, s * 0.22, 0, 2 * M_PI);
    }, Hex(0x5DAE4A), ground - s * 1.07, ground - s * 0.33);
}

// The street seen through the window: sky, a row of shops across the road, the road and the near pavement.
void PaintStreet(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 200);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.74, 0.93);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.92, 0.98);
    cairo_set_source(c.cr(), sky);
    cairo_paint(c.cr());
    cairo_pattern_destroy(sky);
    for (int i = 0; i < 4; ++i) {
        const double x = 90 + i * 210, y = 40 + (i % 2) * 16;
        c.Fill([&](cairo_t* q) {
            EllipsePath(q, x, y, 46, 14);
            EllipsePath(q, x + 30, y - 10, 30, 14);
            EllipsePath(q, x - 26, y - 4, 24, 10);
        }, Hex(0xFFFFFF, 0.85));
    }
    const Rgb walls[] = {Hex(0xE8B070), Hex(0xC86A58), Hex(0xF0D890), Hex(0x8AA8C8), Hex(0xD89878)};
    const Rgb awnings[] = {Hex(0x2E9CA6), Hex(0xF4B93A), Hex(0xD9432F), Hex(0x4CB050), Hex(0x8A5AB8)};
    double x = -20;
    for (int i = 0; x < w; ++i) {
        const double bw = 150 + (i * 37) % 60, top = 52 + (i * 29) % 50;
        Building(c, x, top, bw, 190 - top, walls[i % 5], awnings[i % 5], i);
        x += bw + 6;
    }
    // far pavement, road, near pavement
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 0, 190, w, 16); }, Hex(0xC8C0B4), 190, 206, 1.5);
    for (int i = 0; i < 5; ++i) Tree(c, 70 + i * 170, 198, 60);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 0, 206, w, 62); }, Hex(0x5A5E66), 206, 268, 0);
    for (double dx = 10; dx < w; dx += 70)
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, dx, 235, 36, 4); }, Hex(0xF4E6B0));
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 0, 268, w, h - 268); }, Hex(0xD8CEC0), 268, 330, 0);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 0, 268, w, 5); }, Hex(0x9A9088));
    for (double dx = 0; dx < w; dx += 60)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, dx, 273);
            cairo_line_to(q, dx - 16, 330);
        }, Hex(0xB0A698), 1.5);
}

void PaintChef(const Canvas& c, double cx, double top) {
    // body in a white jacket with red neckerchief, behind the counter
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - 95, top + 230);
        cairo_curve_to(q, cx - 100, top + 120, cx - 60, top + 95, cx, top + 95);
        cairo_curve_to(q, cx + 60, top + 95, cx + 100, top + 120, cx + 95, top + 230);
        cairo_close_path(q);
    }, Hex(0xF6F3EC), top + 95, top + 230);
    // buttons of the jacket
    for (int i = 0; i < 3; ++i)
        c.Shaded([&](cairo_t* q) { cairo_arc(q, cx + 18, top + 140 + i * 26, 5, 0, 2 * M_PI); }, Hex(Palette::kGold),
                 top + 135, top + 145 + i * 26, 1.2);
    // the raised arm on the viewer's right: a round white sleeve up to the waving hand's wrist
    auto sleeve = [&](cairo_t* q) {
        cairo_move_to(q, cx + 62, top + 138);
        cairo_curve_to(q, cx + 96, top + 118, cx + 112, top + 92, cx + 117, top + 56);
    };
    c.Stroke(sleeve, OutlineOf(Hex(0xF6F3EC)), 34);
    c.Stroke(sleeve, Hex(0xF6F3EC), 30);
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, cx + 72, top + 126);
        cairo_curve_to(q, cx + 98, top + 108, cx + 108, top + 88, cx + 110, top + 62);
    }, Hex(0xFFFFFF, 0.6), 6);
    // head
    c.Shaded([&](cairo_t* q) { EllipsePath(q, cx, top + 62, 52, 50); }, Hex(Palette::kSkin), top + 12, top + 112);
    c.Fill([&](cairo_t* q) { EllipsePath(q, cx - 30, top + 78, 10, 7); }, Hex(0xF08C80, 0.6));
    c.Fill([&](cairo_t* q) { EllipsePath(q, cx + 30, top + 78, 10, 7); }, Hex(0xF08C80, 0.6));
    // moustache and smile
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx, top + 76);
        cairo_curve_to(q, cx - 16, top + 66, cx - 34, top + 74, cx - 36, top + 86);
        cairo_curve_to(q, cx - 22, top + 80, cx - 10, top + 84, cx, top + 82);
        cairo_curve_to(q, cx + 10, top + 84, cx + 22, top + 80, cx + 36, top + 86);
        cairo_curve_to(q, cx + 34, top + 74, cx + 16, top + 66, cx, top + 76);
        cairo_close_path(q);
    }, Hex(0x5A3420), top + 66, top + 86, 1.5);
    c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, top + 86, 14, M_PI * 0.2, M_PI * 0.8); }, Hex(0x6A2A1A), 3);
    c.Shaded([&](cairo_t* q) { EllipsePath(q, cx, top + 70, 9, 8); }, Hex(0xF0A880), top + 62, top + 78, 1.5);
    // open eyes (the blinking cels are drawn over these)
    for (int side = -1; side <= 1; side += 2) {
        c.Fill([&](cairo_t* q) { EllipsePath(q, cx + side * 18, top + 52, 8, 9); }, Hex(0xFFFFFF));
        c.Fill([&](cairo_t* q) { EllipsePath(q, cx + side * 18 + 1, top + 54, 4.5, 5.5); }, Hex(0x3A2418));
    }
    // toque
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - 42, top + 26);
        cairo_curve_to(q, cx - 70, top - 10, cx - 30, top - 44, cx - 10, top - 26);
        cairo_curve_to(q, cx + 0, top - 50, cx + 40, top - 46, cx + 34, top - 20);
        cairo_curve_to(q, cx + 66, top - 24, cx + 66, top + 12, cx + 42, top + 26);
        cairo_close_path(q);
    }, Hex(0xFFFFFF), top - 46, top + 26);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 44, top + 14, 88, 18, 6); }, Hex(0xF2EEE6), top + 14, top + 32);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - 30, top + 104);
        cairo_line_to(q, cx + 30, top + 104);
        cairo_line_to(q, cx, top + 128);
        cairo_close_path(q);
    }, Hex(Palette::kRed), top + 104, top + 128, 1.5);
}

// The restaurant front: the window (clear, so the street shows), its frame, the
// counter with the chef behind it and a menu board on the left wall.
void PaintFront(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const double winTop = 40, winBottom = 312;
    cairo_t* cr = c.cr();
    // the wall, with the window cut out
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    c.RoundedRectPath(26, winTop, w - 52, winBottom - winTop, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(wall, 0, 0.93, 0.84, 0.66);
    cairo_pattern_add_color_stop_rgb(wall, 1, 0.84, 0.70, 0.52);
    cairo_set_source(cr, wall);
    cairo_paint(cr);
    cairo_pattern_destroy(wall);
    // wainscot of red and cream tiles under the window
    for (double x = 0; x < w; x += 32)
        for (double y = winBottom + 8; y < h; y += 32) {
            const bool red = (int(x / 32) + int((y - winBottom - 8) / 32)) % 2 == 0;
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, x, y, 32, 32); }, red ? Hex(0xC8453A) : Hex(0xF4E4C4));
        }
    cairo_restore(cr);
    // glass: a faint tint and two reflections
    cairo_save(cr);
    c.RoundedRectPath(26, winTop, w - 52, winBottom - winTop, 10);
    cairo_clip(cr);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 0, 0, w, h); }, Hex(0xDFF2FF, 0.08));
    for (int i = 0; i < 3; ++i) {
        const double x = 80 + i * 260;
        c.Fill([&](cairo_t* q) {
            cairo_move_to(q, x, winTop);
            cairo_line_to(q, x + 40, winTop);
            cairo_line_to(q, x - 60, winBottom);
            cairo_line_to(q, x - 100, winBottom);
            cairo_close_path(q);
        }, Hex(0xFFFFFF, 0.10));
    }
    cairo_restore(cr);
    // frame and mullions
    const Rgb frame = Hex(Palette::kDarkWood);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(26, winTop, w - 52, winBottom - winTop, 10); }, OutlineOf(frame), 14);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(26, winTop, w - 52, winBottom - winTop, 10); }, frame, 9);
    for (double x : {w / 3.0, 2 * w / 3.0}) {
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x - 5, winTop, 10, winBottom - winTop); }, frame, winTop,
                 winBottom, 2);
    }
    // awning over the window
    for (int i = 0; i < 16; ++i) {
        const double x = i * 50.0;
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x, 0);
            cairo_line_to(q, x + 50, 0);
            cairo_line_to(q, x + 50, 26);
            cairo_curve_to(q, x + 40, 40, x + 10, 40, x, 26);
            cairo_close_path(q);
        }, i % 2 ? Hex(Palette::kCream) : Hex(Palette::kRed), 0, 40, 1.5);
    }
    // chef behind the counter
    PaintChef(c, p.Num("chef_x", 640), p.Num("chef_top", 206));
    // counter
    const double top = 388;
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 150, top, w - 150, 14); }, Hex(0xE8E2D8), top, top + 14, 2);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 156, top + 14, w - 156, h - top); }, Hex(Palette::kRed), top + 14,
             h, 2);
    for (double x = 180; x < w; x += 90)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, x, top + 24);
            cairo_line_to(q, x, h);
        }, Hex(0x8A2418, 0.6), 2);
    // things on the counter: a burger on a plate, a drink, fries
    c.GroundShadow(300, top + 4, 46, 6);
    c.Shaded([&](cairo_t* q) { EllipsePath(q, 300, top - 2, 44, 9); }, Hex(0xFFFFFF), top - 11, top + 7, 1.5);
    DrawBurger(c, 300, top - 30, 74);
    DrawDrink(c, 400, top - 36, 70, Hex(0xE84A3A));
    DrawFries(c, 470, top - 30, 60);
    // menu board on the left wall, under the Help button's place
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(18, 330, 120, 100, 8); }, Hex(0x3A3A34), 330, 430, 3);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(18, 330, 120, 100, 8); }, Hex(Palette::kWood), 6);
    DrawBurger(c, 44, 408, 30);
    DrawDrink(c, 78, 408, 28, Hex(Palette::kTeal));
    DrawIceCream(c, 112, 408, 28);
}

// The chef's waving hand: cel 0 upright, later cels lean further to the side.
void PaintHand(const Canvas& c, const Params& p, const Cel& cel) {
    const double lean = (cel.index - (cel.count - 1) / 2.0) * p.Num("lean", 0.14);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cel.w / 2.0, cel.h - 10);
    cairo_rotate(cr, lean);
    const Rgb skin = Hex(Palette::kSkin);
    // wrist cuff
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(-17, -24, 34, 22, 6); }, Hex(0xF6F3EC), -24, -2);
    // palm and fingers
    c.Shaded([&](cairo_t* q) {
        c.RoundedRectPath(-20, -66, 40, 46, 14);
        for (int i = 0; i < 4; ++i) {
            const double fx = -16 + i * 10.5;
            c.RoundedRectPath(fx - 4.5, -88 + std::abs(i - 1.5) * 4, 9, 34, 4.5);
        }
        cairo_save(q);
        cairo_translate(q, -22, -40);
        cairo_rotate(q, -0.7);
        c.RoundedRectPath(-5, -18, 10, 26, 5);
        cairo_restore(q);
    }, skin, -90, -20);
    cairo_restore(cr);
}

// Blinking eyes, drawn over the open eyes of the front picture: cel 0 open, the
// lid lower in each later cel, the last closed with only its lash line showing.
void PaintEyes(const Canvas& c, const Params& p, const Cel& cel) {
    const double spacing = p.Num("spacing", 36), rx = p.Num("rx", 8), ry = p.Num("ry", 9);
    const Rgb lid = p.Color("lid", Palette::kSkin);
    const double shut = cel.count > 1 ? double(cel.index) / (cel.count - 1) : 0;
    for (int side = -1; side <= 1; side += 2) {
        const double cx = cel.w / 2.0 + side * spacing / 2, cy = cel.h / 2.0;
        if (shut >= 1) {
            c.Fill([&](cairo_t* q) { EllipsePath(q, cx, cy, rx + 1.5, ry + 1.5); }, lid);
            c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy - ry * 0.4, rx * 0.95, M_PI * 0.2, M_PI * 0.8); },
                     OutlineOf(lid), 2);
            continue;
        }
        c.Fill([&](cairo_t* q) { EllipsePath(q, cx, cy, rx, ry); }, Hex(0xFFFFFF));
        c.Fill([&](cairo_t* q) { EllipsePath(q, cx + 1, cy + 2, rx * 0.56, ry * 0.6); }, Hex(0x3A2418));
        c.Fill([&](cairo_t* q) { cairo_arc(q, cx - 1, cy - 1, rx * 0.18, 0, 2 * M_PI); }, Hex(0xFFFFFF));
        if (shut > 0) {
            // the lid comes down from the top
            const double edge = cy - ry + 2 * ry * shut;
            cairo_t* cr = c.cr();
            cairo_save(cr);
            EllipsePath(cr, cx, cy, rx + 1, ry + 1);
            cairo_clip(cr);
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, cx - rx - 2, cy - ry - 2, 2 * rx + 4, edge - (cy - ry - 2)); },
                   lid);
            cairo_restore(cr);
            c.Stroke([&](cairo_t* q) {
                cairo_move_to(q, cx - rx * 0.95, edge);
                cairo_line_to(q, cx + rx * 0.95, edge);
            }, OutlineOf(lid), 2);
        }
        c.Stroke([&](cairo_t* q) { EllipsePath(q, cx, cy, rx, ry); }, OutlineOf(lid), 1.5);
    }
}

// A burger with a face, sitting on the buttons' panel (its eyes blink as an eye of the menu).
void PaintMascot(const Canvas& c, const Params&, const Cel& cel) {
    DrawBurger(c, cel.w / 2.0, cel.h / 2.0, std::min(cel.w, cel.h));
}

// A pedestrian seen from the side, walking: each cel is one step of the cycle.
void PaintWalker(const Canvas& c, const Params& p, const Cel& cel) {
    const double dir = p.Str("dir", "r") == "r" ? 1 : -1;
    const double phase = 2 * M_PI * cel.index / cel.count;
    const double s = cel.h;
    const double cx = cel.w / 2.0, ground = s - 4;
    const Rgb shirt = p.Color("shirt", 0x3A8AD8), pants = p.Color("pants", 0x3A3A58), hair = p.Color("hair", 0x4A2A18);
    const double swing = std::sin(phase) * 0.45;
    const double bob = std::abs(std::cos(phase)) * s * 0.02;
    cairo_t* cr = c.cr();
    c.GroundShadow(cx, ground, s * 0.18, s * 0.04);
    cairo_save(cr);
    cairo_translate(cr, cx, ground - bob);
    cairo_scale(cr, dir, 1);
    auto limb = [&](double ox, double oy, double len, double angle, double width, const Rgb& color) {
        cairo_save(cr);
        cairo_translate(cr, ox, oy);
        cairo_rotate(cr, angle);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(-width / 2, 0, width, len, width / 2); }, color, 0, len, 1.5);
        cairo_restore(cr);
    };
    // far leg and arm first
    limb(0, -s * 0.42, s * 0.4, -swing, s * 0.1, ShadowOf(pants, 0.08));
    limb(0, -s * 0.72, s * 0.28, swing * 0.8, s * 0.07, ShadowOf(shirt, 0.08));
    // body
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(-s * 0.1, -s * 0.76, s * 0.2, s * 0.38, s * 0.07); }, shirt, -s * 0.76,
             -s * 0.38);
    limb(0, -s * 0.42, s * 0.4, swing, s * 0.1, pants);
    // head
    c.Shaded([&](cairo_t* q) { EllipsePath(q, s * 0.02, -s * 0.85, s * 0.125, s * 0.13); }, Hex(Palette::kSkin), -s * 0.98,
             -s * 0.72);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, -s * 0.11, -s * 0.84);
        cairo_curve_to(q, -s * 0.13, -s * 1.02, s * 0.15, -s * 1.02, s * 0.14, -s * 0.9);
        cairo_line_to(q, -s * 0.02, -s * 0.91);
        cairo_close_path(q);
    }, hair, -s * 1.0, -s * 0.84, 1.5);
    c.Fill([&](cairo_t* q) { cairo_arc(q, s * 0.085, -s * 0.86, s * 0.016, 0, 2 * M_PI); }, Hex(0x2A1A10));
    c.Stroke([&](cairo_t* q) { cairo_arc(q, s * 0.08, -s * 0.8, s * 0.03, M_PI * 0.1, M_PI * 0.7); }, Hex(0x8A3A2A),
             1.2);
    limb(0, -s * 0.72, s * 0.28, -swing * 0.8, s * 0.07, shirt);
    // shoes
    for (int leg = -1; leg <= 1; leg += 2) {
        const double a = leg * swing;
        const double fx = std::sin(-a) * s * 0.4, fy = -s * 0.42 + std::cos(a) * s * 0.4;
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(fx - s * 0.04, fy - s * 0.03, s * 0.12, s * 0.05, s * 0.02); },
                 Hex(0x2A2A30), fy - s * 0.03, fy + s * 0.02, 1.2);
    }
    cairo_restore(cr);
}

// A small car seen from the side.
void PaintCar(const Canvas& c, const Params& p, const Cel& cel) {
    const double dir = p.Str("dir", "r") == "r" ? 1 : -1;
    const Rgb body = p.Color("color", Palette::kRed);
    const double w = cel.w, h = cel.h;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 0);
    cairo_scale(cr, dir, 1);
    c.GroundShadow(0, h - 6, w * 0.46, 6);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, -w * 0.46, h * 0.78);
        cairo_line_to(q, -w * 0.46, h * 0.5);
        cairo_curve_to(q, -w * 0.44, h * 0.42, -w * 0.3, h * 0.42, -w * 0.26, h * 0.4);
        cairo_curve_to(q, -w * 0.18, h * 0.1, w * 0.14, h * 0.1, w * 0.2, h * 0.38);
        cairo_curve_to(q, w * 0.4, h * 0.42, w * 0.47, h * 0.46, w * 0.47, h * 0.6);
        cairo_line_to(q, w * 0.47, h * 0.78);
        cairo_close_path(q);
    }, body, h * 0.1, h * 0.8);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, -w * 0.2, h * 0.4);
        cairo_curve_to(q, -w * 0.14, h * 0.2, -w * 0.04, h * 0.18, -w * 0.02, h * 0.18);
        cairo_line_to(q, -w * 0.02, h * 0.4);
        cairo_close_path(q);
        cairo_move_to(q, w * 0.02, h * 0.4);
        cairo_line_to(q, w * 0.02, h * 0.18);
        cairo_curve_to(q, w * 0.1, h * 0.2, w * 0.14, h * 0.28, w * 0.16, h * 0.4);
        cairo_close_path(q);
    }, Hex(0xA8DCF4), h * 0.18, h * 0.4, 1.5);
    c.Fill([&](cairo_t* q) { EllipsePath(q, w * 0.44, h * 0.56, 5, 4); }, Hex(0xFFF2A0));
    for (double x : {-w * 0.28, w * 0.28}) {
        c.Shaded([&](cairo_t* q) { cairo_arc(q, x, h * 0.78, h * 0.15, 0, 2 * M_PI); }, Hex(0x2A2A30), h * 0.63,
                 h * 0.93);
        c.Shaded([&](cairo_t* q) { cairo_arc(q, x, h * 0.78, h * 0.07, 0, 2 * M_PI); }, Hex(0xC8CCD4), h * 0.71,
                 h * 0.85, 1.2);
    }
    cairo_restore(cr);
}

} // namespace

void AddScenePainters(PainterTable& t) {
    t["street"] = PaintStreet;
    t["front"] = PaintFront;
    t["hand"] = PaintHand;
    t["eyes"] = PaintEyes;
    t["mascot"] = PaintMascot;
    t["walker"] = PaintWalker;
    t["car"] = PaintCar;
}

} // namespace ArtGen
