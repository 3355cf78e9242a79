#include "tools/artgen/Icons.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.26;
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.55, cy + s * 0.05, cx - s * 0.5, cy - s * 0.42, cx - r * 0.9, cy - s * 0.36);
    cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.33, cx, cy - s * 0.2, cx, cy - s * 0.12);
    cairo_curve_to(cr, cx, cy - s * 0.2, cx + s * 0.12, cy - s * 0.33, cx + r * 0.9, cy - s * 0.36);
    cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.42, cx + s * 0.55, cy + s * 0.05, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

} // namespace

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) { Ellipse(cr, cx, cy, rx, ry); }

void DrawSymbol(const Canvas& c, const std::string& name, double cx, double cy, double s, const Rgb& color) {
    cairo_t* cr = c.cr();
    const Rgb dark = OutlineOf(color.r > 0.9 && color.g > 0.9 ? Hex(Palette::kBrown) : color);
    auto draw = [&](const Canvas::PathFn& path) {
        // A dark rim first, then the light symbol: readable on any button colour.
        c.Stroke(path, {dark.r, dark.g, dark.b, 0.8}, s * 0.12);
        c.Shaded(path, color, cy - s / 2, cy + s / 2, 0);
    };
    if (name == "play") {
        draw([&](cairo_t* p) {
            cairo_move_to(p, cx - s * 0.3, cy - s * 0.4);
            cairo_line_to(p, cx + s * 0.42, cy);
            cairo_line_to(p, cx - s * 0.3, cy + s * 0.4);
            cairo_close_path(p);
        });
    } else if (name == "gear") {
        draw([&](cairo_t* p) {
            const int teeth = 8;
            for (int i = 0; i < teeth * 4; ++i) {
                const double a = i * 2 * M_PI / (teeth * 4);
                const double r = (i % 4 < 2) ? s * 0.46 : s * 0.34;
                if (i == 0) cairo_move_to(p, cx + r * std::cos(a), cy + r * std::sin(a));
                else cairo_line_to(p, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_close_path(p);
            cairo_new_sub_path(p);
            cairo_arc_negative(p, cx, cy, s * 0.15, 2 * M_PI, 0);
        });
    } else if (name == "question") {
        draw([&](cairo_t* p) {
            cairo_new_sub_path(p);
            cairo_arc(p, cx, cy - s * 0.16, s * 0.27, M_PI * 1.0, M_PI * 2.25);
            cairo_line_to(p, cx + s * 0.07, cy + s * 0.14);
            cairo_line_to(p, cx - s * 0.09, cy + s * 0.14);
            cairo_line_to(p, cx - s * 0.09, cy + s * 0.02);
            cairo_arc_negative(p, cx, cy - s * 0.16, s * 0.11, M_PI * 0.3, M_PI * -1.0);
            cairo_close_path(p);
            cairo_new_sub_path(p);
            cairo_arc(p, cx, cy + s * 0.33, s * 0.09, 0, 2 * M_PI);
        });
    } else if (name == "door") {
        draw([&](cairo_t* p) {
            cairo_rectangle(p, cx - s * 0.38, cy - s * 0.44, s * 0.42, s * 0.88);
            cairo_move_to(p, cx + s * 0.08, cy - s * 0.12);
            cairo_line_to(p, cx + s * 0.26, cy - s * 0.12);
            cairo_line_to(p, cx + s * 0.26, cy - s * 0.28);
            cairo_line_to(p, cx + s * 0.48, cy);
            cairo_line_to(p, cx + s * 0.26, cy + s * 0.28);
            cairo_line_to(p, cx + s * 0.26, cy + s * 0.12);
            cairo_line_to(p, cx + s * 0.08, cy + s * 0.12);
            cairo_close_path(p);
        });
        c.Fill([&](cairo_t* p) { cairo_arc(p, cx - s * 0.04, cy + s * 0.02, s * 0.05, 0, 2 * M_PI); }, dark);
    } else if (name == "flame") {
        // a flame with three tongues and a hot core: the fast, endless mode
        auto tongue = [&](cairo_t* p, double k, double dy) {
            cairo_move_to(p, cx, cy - s * 0.5 * k + dy);
            cairo_curve_to(p, cx + s * 0.06 * k, cy - s * 0.28 * k + dy, cx + s * 0.2 * k, cy - s * 0.3 * k + dy,
                           cx + s * 0.22 * k, cy - s * 0.42 * k + dy);
            cairo_curve_to(p, cx + s * 0.44 * k, cy - s * 0.12 * k + dy, cx + s * 0.4 * k, cy + s * 0.3 * k + dy,
                           cx, cy + s * 0.46 * k + dy);
            cairo_curve_to(p, cx - s * 0.4 * k, cy + s * 0.3 * k + dy, cx - s * 0.44 * k, cy - s * 0.08 * k + dy,
                           cx - s * 0.24 * k, cy - s * 0.3 * k + dy);
            cairo_curve_to(p, cx - s * 0.2 * k, cy - s * 0.16 * k + dy, cx - s * 0.12 * k, cy - s * 0.14 * k + dy,
                           cx - s * 0.1 * k, cy - s * 0.22 * k + dy);
            cairo_curve_to(p, cx - s * 0.1 * k, cy - s * 0.34 * k + dy, cx - s * 0.04 * k, cy - s * 0.42 * k + dy,
                           cx, cy - s * 0.5 * k + dy);
            cairo_close_path(p);
        };
        draw([&](cairo_t* p) { tongue(p, 1.0, 0); });
        if (color.r > 0.9 && color.g > 0.9)
            c.Shaded([&](cairo_t* p) { tongue(p, 0.5, s * 0.2); }, Hex(0xFFB030), cy, cy + s * 0.45, 0);
    } else if (name == "cup") {
        draw([&](cairo_t* p) {
            cairo_move_to(p, cx - s * 0.4, cy - s * 0.18);
            cairo_line_to(p, cx + s * 0.22, cy - s * 0.18);
            cairo_curve_to(p, cx + s * 0.22, cy + s * 0.25, cx + s * 0.05, cy + s * 0.34, cx - s * 0.09, cy + s * 0.34);
            cairo_curve_to(p, cx - s * 0.23, cy + s * 0.34, cx - s * 0.4, cy + s * 0.25, cx - s * 0.4, cy - s * 0.18);
            cairo_close_path(p);
            cairo_new_sub_path(p);
            cairo_arc(p, cx + s * 0.26, cy - s * 0.01, s * 0.13, -M_PI / 2, M_PI / 2);
            cairo_arc_negative(p, cx + s * 0.26, cy - s * 0.01, s * 0.06, M_PI / 2, -M_PI / 2);
            cairo_close_path(p);
            cairo_rectangle(p, cx - s * 0.48, cy + s * 0.38, s * 0.8, s * 0.08);
        });
        for (int i = 0; i < 3; ++i) {
            const double x = cx - s * 0.24 + i * s * 0.15;
            c.Stroke([&](cairo_t* p) {
                cairo_move_to(p, x, cy - s * 0.26);
                cairo_curve_to(p, x - s * 0.06, cy - s * 0.34, x + s * 0.06, cy - s * 0.4, x, cy - s * 0.48);
            }, {color.r, color.g, color.b, 0.85}, s * 0.05);
        }
    } else if (name == "restart") {
        // A ring open at the top right, its head pointing along the turn: start again.
        const double a = s * 0.36, width = s * 0.13;
        auto ring = [&](cairo_t* q) { cairo_arc(q, cx, cy, a, -M_PI * 0.35, M_PI * 1.35); };
        c.Stroke(ring, {dark.r, dark.g, dark.b, 0.8}, width + s * 0.1);
        c.Stroke(ring, color, width);
        const double ex = cx + a * std::cos(-M_PI * 0.35), ey = cy + a * std::sin(-M_PI * 0.35), head = width * 2.0;
        draw([&](cairo_t* q) {
            cairo_move_to(q, ex + head * 0.9, ey + head * 0.2);
            cairo_line_to(q, ex - head * 0.7, ey - head * 0.7);
            cairo_line_to(q, ex - head * 0.2, ey + head * 1.0);
            cairo_close_path(q);
        });
    } else if (name == "person") {
        draw([&](cairo_t* p) {
            cairo_new_sub_path(p);
            cairo_arc(p, cx, cy - s * 0.2, s * 0.2, 0, 2 * M_PI);
            cairo_new_sub_path(p);
            cairo_move_to(p, cx - s * 0.4, cy + s * 0.45);
            cairo_curve_to(p, cx - s * 0.4, cy + s * 0.05, cx + s * 0.4, cy + s * 0.05, cx + s * 0.4, cy + s * 0.45);
            cairo_close_path(p);
        });
    } else if (name == "swap") {
        // Two people and a turning arrow: change the player.
        DrawSymbol(c, "person", cx - s * 0.12, cy + s * 0.04, s * 0.8, color);
        c.Stroke([&](cairo_t* p) { cairo_arc(p, cx + s * 0.26, cy - s * 0.18, s * 0.18, -M_PI * 0.9, M_PI * 0.4); },
                 dark, s * 0.14);
        c.Stroke([&](cairo_t* p) { cairo_arc(p, cx + s * 0.26, cy - s * 0.18, s * 0.18, -M_PI * 0.9, M_PI * 0.4); },
                 Hex(Palette::kGold), s * 0.07);
    } else if (name == "left" || name == "right" || name == "down") {
        const double dir = name == "left" ? M_PI : name == "right" ? 0 : M_PI / 2;
        draw([&](cairo_t* p) {
            cairo_save(p);
            cairo_translate(p, cx, cy);
            cairo_rotate(p, dir);
            cairo_move_to(p, s * 0.42, 0);
            cairo_line_to(p, -s * 0.05, -s * 0.4);
            cairo_line_to(p, -s * 0.05, -s * 0.16);
            cairo_line_to(p, -s * 0.4, -s * 0.16);
            cairo_line_to(p, -s * 0.4, s * 0.16);
            cairo_line_to(p, -s * 0.05, s * 0.16);
            cairo_line_to(p, -s * 0.05, s * 0.4);
            cairo_close_path(p);
            cairo_restore(p);
        });
    }
    (void)cr;
}

void DrawBurger(const Canvas& c, double cx, double cy, double s) {
    const double w = s * 0.9;
    c.GroundShadow(cx, cy + s * 0.4, w * 0.5, s * 0.08);
    // bottom bun
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.46, cy + s * 0.18, w * 0.92, s * 0.2, s * 0.08); },
             Hex(0xE8A04A), cy + s * 0.18, cy + s * 0.38);
    // patty
    c.Shaded([&](cairo_t* p) { c.RoundedRectPath(cx - w * 0.5, cy + s * 0.02, w, s * 0.18, s * 0.09); (void)p; },
             Hex(0x7A3E1C), cy, cy + s * 0.2);
    // cheese drip
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - w * 0.48, cy - s * 0.02);
        cairo_line_to(p, cx + w * 0.48, cy - s * 0.02);
        cairo_line_to(p, cx + w * 0.3, cy + s * 0.06);
        cairo_line_to(p, cx + w * 0.2, cy + s * 0.14);
        cairo_line_to(p, cx + w * 0.1, cy + s * 0.06);
        cairo_line_to(p, cx - w * 0.3, cy + s * 0.06);
        cairo_close_path(p);
    }, Hex(0xFFC928), cy - s * 0.02, cy + s * 0.14, 1.5);
    // lettuce
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - w * 0.52, cy - s * 0.04);
        for (int i = 0; i <= 8; ++i) {
            const double x = cx - w * 0.52 + i * w * 1.04 / 8;
            cairo_line_to(p, x, cy + (i % 2 ? s * 0.04 : -s * 0.02));
        }
        cairo_line_to(p, cx + w * 0.5, cy - s * 0.08);
        cairo_line_to(p, cx - w * 0.5, cy - s * 0.08);
        cairo_close_path(p);
    }, Hex(0x6CC23A), cy - s * 0.08, cy + s * 0.04, 1.5);
    // top bun with seeds
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - w * 0.5, cy - s * 0.05);
        cairo_curve_to(p, cx - w * 0.5, cy - s * 0.45, cx + w * 0.5, cy - s * 0.45, cx + w * 0.5, cy - s * 0.05);
        cairo_close_path(p);
    }, Hex(0xEDA54C), cy - s * 0.38, cy - s * 0.05);
    c.Gloss(cx - w * 0.36, cy - s * 0.34, w * 0.5, s * 0.2, s * 0.1, 0.4);
    const double seeds[][2] = {{-0.22, -0.22}, {0.0, -0.27}, {0.2, -0.2}, {-0.06, -0.15}, {0.12, -0.12}};
    for (const auto& sd : seeds)
        c.Fill([&](cairo_t* p) { Ellipse(p, cx + sd[0] * w, cy + sd[1] * s, s * 0.035, s * 0.02); }, Hex(0xFFF1C8));
}

void DrawPatty(const Canvas& c, double cx, double cy, double s, int doneness) {
    const unsigned tones[] = {0xE7797A, 0x8A4A22, 0x3A2A22};
    c.Shaded([&](cairo_t* p) { Ellipse(p, cx, cy, s * 0.45, s * 0.2); }, Hex(tones[doneness]), cy - s * 0.2,
             cy + s * 0.2);
    for (int i = 0; i < 4; ++i) {
        const double x = cx - s * 0.25 + i * s * 0.16;
        c.Stroke([&](cairo_t* p) {
            cairo_move_to(p, x, cy - s * 0.1);
            cairo_line_to(p, x + s * 0.08, cy + s * 0.08);
        }, ShadowOf(Hex(tones[doneness]), 0.15), s * 0.03);
    }
}

Rgb KindPattyColor(int kind) {
    const unsigned colors[] = {0x8B4722, 0xF2D88E, 0xF58A68, 0x9A6438};
    return Hex(colors[kind >= 1 && kind <= 3 ? kind - 1 : 3]);
}

void DrawKindPatty(const Canvas& c, int kind, double x, double y, double w, double h) {
    const Rgb meat = KindPattyColor(kind);
    const double bottom = y + h, line = h > 12 ? 2 : 1.5;
    if (kind == 2) { // crumbed chicken: scalloped top and bottom edges, darker crumbs
        const int bumps = std::max(4, int(w / 5));
        const double step = w / bumps, bump = std::max(1.0, h * 0.12);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x + bump, y + bump);
            for (int i = 0; i < bumps; ++i)
                cairo_curve_to(q, x + i * step + step * 0.3, y - bump * 0.6, x + (i + 1) * step - step * 0.3,
                               y - bump * 0.6, x + (i + 1) * step - (i + 1 == bumps ? bump : 0), y + bump);
            cairo_curve_to(q, x + w + bump, y + h * 0.35, x + w + bump, y + h * 0.65, x + w - bump, bottom - bump);
            for (int i = bumps; i > 0; --i)
                cairo_curve_to(q, x + i * step - step * 0.3, bottom + bump * 0.6, x + (i - 1) * step + step * 0.3,
                               bottom + bump * 0.6, x + (i - 1) * step + (i == 1 ? bump : 0), bottom - bump);
            cairo_curve_to(q, x - bump, y + h * 0.65, x - bump, y + h * 0.35, x + bump, y + bump);
            cairo_close_path(q);
        }, meat, y, bottom, line);
        const double crumbs[][2] = {{0.14, 0.45}, {0.3, 0.65}, {0.45, 0.4}, {0.6, 0.62}, {0.74, 0.42}, {0.88, 0.6}};
        for (const auto& cr : crumbs)
            c.Fill([&](cairo_t* q) { EllipsePath(q, x + w * cr[0], y + h * cr[1], std::max(0.9, h * 0.1), std::max(0.7, h * 0.08)); },
                   Hex(0xC0781E));
    } else if (kind == 3) { // fish: a square fillet with pale bent stripes
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, y, w, h, std::min(2.5, h * 0.25)); }, meat, y, bottom, line);
        for (double t : {0.22, 0.42, 0.62, 0.82})
            c.Stroke([&](cairo_t* q) {
                cairo_move_to(q, x + w * t - h * 0.2, y + h * 0.25);
                cairo_line_to(q, x + w * t + h * 0.12, y + h * 0.5);
                cairo_line_to(q, x + w * t - h * 0.2, y + h * 0.75);
            }, Hex(0xFFE8DC), std::max(1.0, h * 0.12));
    } else { // beef (and the plain patty): a rounded slab, beef with dark grill marks
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, y, w, h, h / 2); }, meat, y, bottom, line);
        if (kind == 1)
            for (double t = 0.2; t < 0.85; t += 0.2)
                c.Stroke([&](cairo_t* q) {
                    cairo_move_to(q, x + w * t, y + h * 0.25);
                    cairo_line_to(q, x + w * t + h * 0.3, y + h * 0.75);
                }, Hex(0x4A200C), std::max(1.2, h * 0.15));
    }
}

void DrawDrink(const Canvas& c, double cx, double cy, double s, const Rgb& color) {
    c.GroundShadow(cx, cy + s * 0.44, s * 0.25, s * 0.06);
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - s * 0.25, cy - s * 0.28);
        cairo_line_to(p, cx + s * 0.25, cy - s * 0.28);
        cairo_line_to(p, cx + s * 0.19, cy + s * 0.44);
        cairo_line_to(p, cx - s * 0.19, cy + s * 0.44);
        cairo_close_path(p);
    }, color, cy - s * 0.28, cy + s * 0.44);
    c.Shaded([&](cairo_t* p) { c.RoundedRectPath(cx - s * 0.17, cy - s * 0.02, s * 0.34, s * 0.12, 3); (void)p; },
             Hex(Palette::kWhite), cy - s * 0.02, cy + s * 0.1, 1.2);
    c.Shaded([&](cairo_t* p) { c.RoundedRectPath(cx - s * 0.29, cy - s * 0.36, s * 0.58, s * 0.1, 3); (void)p; },
             Hex(0xEDEDED), cy - s * 0.36, cy - s * 0.26, 1.5);
    c.Stroke([&](cairo_t* p) {
        cairo_move_to(p, cx + s * 0.04, cy - s * 0.34);
        cairo_line_to(p, cx + s * 0.14, cy - s * 0.5);
    }, Hex(0xE84040), s * 0.06);
}

void DrawFries(const Canvas& c, double cx, double cy, double s) {
    for (int i = 0; i < 6; ++i) {
        const double x = cx - s * 0.2 + i * s * 0.08;
        const double top = cy - s * 0.42 + (i % 3) * s * 0.05;
        c.Shaded([&](cairo_t* p) { cairo_rectangle(p, x - s * 0.03, top, s * 0.06, s * 0.4); }, Hex(0xFFD447), top,
                 top + s * 0.4, 1.2);
    }
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - s * 0.3, cy - s * 0.1);
        cairo_line_to(p, cx + s * 0.3, cy - s * 0.1);
        cairo_line_to(p, cx + s * 0.22, cy + s * 0.42);
        cairo_line_to(p, cx - s * 0.22, cy + s * 0.42);
        cairo_close_path(p);
    }, Hex(Palette::kRed), cy - s * 0.1, cy + s * 0.42);
    DrawStar(c, cx, cy + s * 0.16, s * 0.22, Hex(Palette::kGold));
}

void DrawIceCream(const Canvas& c, double cx, double cy, double s) {
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - s * 0.2, cy - s * 0.02);
        cairo_line_to(p, cx + s * 0.2, cy - s * 0.02);
        cairo_line_to(p, cx, cy + s * 0.46);
        cairo_close_path(p);
    }, Hex(0xE0A25A), cy, cy + s * 0.46);
    c.Shaded([&](cairo_t* p) { cairo_arc(p, cx, cy - s * 0.1, s * 0.22, 0, 2 * M_PI); }, Hex(0xF7A8C8),
             cy - s * 0.32, cy + s * 0.12);
    c.Shaded([&](cairo_t* p) { cairo_arc(p, cx, cy - s * 0.32, s * 0.15, 0, 2 * M_PI); }, Hex(0xFFF2D6),
             cy - s * 0.47, cy - s * 0.17);
    c.Fill([&](cairo_t* p) { cairo_arc(p, cx + s * 0.02, cy - s * 0.46, s * 0.05, 0, 2 * M_PI); }, Hex(0xE02A3A));
}

void DrawCoin(const Canvas& c, double cx, double cy, double s) {
    c.Shaded([&](cairo_t* p) { cairo_arc(p, cx, cy, s * 0.45, 0, 2 * M_PI); }, Hex(0xF7C234), cy - s * 0.45,
             cy + s * 0.45);
    c.Stroke([&](cairo_t* p) { cairo_arc(p, cx, cy, s * 0.32, 0, 2 * M_PI); }, Hex(0xC98A12), s * 0.05);
    DrawStar(c, cx, cy, s * 0.4, Hex(0xFFE27A));
    c.Gloss(cx - s * 0.3, cy - s * 0.38, s * 0.6, s * 0.4, s * 0.2, 0.45);
}

void DrawHeart(const Canvas& c, double cx, double cy, double s, bool full) {
    c.Shaded([&](cairo_t* p) { HeartPath(p, cx, cy, s); }, full ? Hex(0xE8334A) : Hex(0xB8A8A8), cy - s * 0.4,
             cy + s * 0.42);
    if (full)
        c.Fill([&](cairo_t* p) { Ellipse(p, cx - s * 0.18, cy - s * 0.18, s * 0.08, s * 0.05); }, {1, 1, 1, 0.6});
}

void DrawStar(const Canvas& c, double cx, double cy, double s, const Rgb& color) {
    c.Shaded([&](cairo_t* p) { StarPath(p, cx, cy, s * 0.48, s * 0.2, 5); }, color, cy - s * 0.48, cy + s * 0.4,
             std::max(1.0, s * 0.05));
}

void DrawStove(const Canvas& c, double cx, double cy, double s, bool hot) {
    c.GroundShadow(cx, cy + s * 0.42, s * 0.5, s * 0.07);
    c.Shaded([&](cairo_t* p) { c.RoundedRectPath(cx - s * 0.46, cy - s * 0.1, s * 0.92, s * 0.52, s * 0.06); (void)p; },
             Hex(0x8D96A3), cy - s * 0.1, cy + s * 0.42);
    c.Shaded([&](cairo_t* p) { c.RoundedRectPath(cx - s * 0.5, cy - s * 0.2, s, s * 0.14, s * 0.05); (void)p; },
             Hex(0x4A4F5A), cy - s * 0.2, cy - s * 0.06);
    if (hot)
        c.Fill([&](cairo_t* p) { Ellipse(p, cx, cy - s * 0.13, s * 0.36, s * 0.05); }, Hex(0xFF7A2A, 0.8));
    for (int i = 0; i < 3; ++i)
        c.Shaded([&](cairo_t* p) { cairo_arc(p, cx - s * 0.28 + i * s * 0.28, cy + s * 0.12, s * 0.07, 0, 2 * M_PI); },
                 Hex(0xE5E9EE), cy + s * 0.05, cy + s * 0.19, 1.2);
    c.Shaded([&](cairo_t* p) { c.RoundedRectPath(cx - s * 0.34, cy + s * 0.24, s * 0.68, s * 0.12, 3); (void)p; },
             Hex(0x3A3F48), cy + s * 0.24, cy + s * 0.36, 1.2);
}

void DrawClient(const Canvas& c, double cx, double cy, double s, const Rgb& shirt, const Rgb& hair, int mood) {
    // shoulders
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - s * 0.42, cy + s * 0.5);
        cairo_curve_to(p, cx - s * 0.42, cy + s * 0.05, cx + s * 0.42, cy + s * 0.05, cx + s * 0.42, cy + s * 0.5);
        cairo_close_path(p);
    }, shirt, cy + s * 0.1, cy + s * 0.5);
    // head
    c.Shaded([&](cairo_t* p) { Ellipse(p, cx, cy - s * 0.15, s * 0.24, s * 0.26); }, Hex(Palette::kSkin),
             cy - s * 0.41, cy + s * 0.11);
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - s * 0.25, cy - s * 0.14);
        cairo_curve_to(p, cx - s * 0.28, cy - s * 0.5, cx + s * 0.28, cy - s * 0.5, cx + s * 0.25, cy - s * 0.14);
        cairo_curve_to(p, cx + s * 0.12, cy - s * 0.3, cx - s * 0.12, cy - s * 0.3, cx - s * 0.25, cy - s * 0.14);
        cairo_close_path(p);
    }, hair, cy - s * 0.45, cy - s * 0.14);
    const Rgb ink = Hex(0x3A2418);
    for (int side = -1; side <= 1; side += 2) {
        c.Fill([&](cairo_t* p) { Ellipse(p, cx + side * s * 0.09, cy - s * 0.16, s * 0.035, s * 0.05); }, ink);
        if (mood == 2)
            c.Stroke([&](cairo_t* p) {
                cairo_move_to(p, cx + side * s * 0.15, cy - s * 0.27);
                cairo_line_to(p, cx + side * s * 0.04, cy - s * 0.22);
            }, ink, s * 0.03);
    }
    c.Stroke([&](cairo_t* p) {
        if (mood == 0) cairo_arc(p, cx, cy - s * 0.06, s * 0.09, M_PI * 0.15, M_PI * 0.85);
        else if (mood == 1) {
            cairo_move_to(p, cx - s * 0.07, cy - s * 0.01);
            cairo_line_to(p, cx + s * 0.07, cy - s * 0.01);
        } else cairo_arc(p, cx, cy + s * 0.05, s * 0.08, M_PI * 1.15, M_PI * 1.85);
    }, ink, s * 0.03);
}

void DrawWaiter(const Canvas& c, double cx, double cy, double s) {
    DrawClient(c, cx, cy, s, Hex(0xF4F4F4), Hex(0x4A2E1A), 0);
    // a red cap and bow tie mark the staff
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx - s * 0.26, cy - s * 0.3);
        cairo_curve_to(p, cx - s * 0.24, cy - s * 0.52, cx + s * 0.24, cy - s * 0.52, cx + s * 0.26, cy - s * 0.3);
        cairo_line_to(p, cx + s * 0.36, cy - s * 0.28);
        cairo_line_to(p, cx - s * 0.26, cy - s * 0.28);
        cairo_close_path(p);
    }, Hex(Palette::kRed), cy - s * 0.5, cy - s * 0.28);
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, cx, cy + s * 0.16);
        cairo_line_to(p, cx - s * 0.1, cy + s * 0.1);
        cairo_line_to(p, cx - s * 0.1, cy + s * 0.22);
        cairo_close_path(p);
        cairo_move_to(p, cx, cy + s * 0.16);
        cairo_line_to(p, cx + s * 0.1, cy + s * 0.1);
        cairo_line_to(p, cx + s * 0.1, cy + s * 0.22);
        cairo_close_path(p);
    }, Hex(Palette::kRed), cy + s * 0.1, cy + s * 0.22, 1.2);
}

void DrawArrow(const Canvas& c, double x0, double y0, double x1, double y1, const Rgb& color, double width) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    const double head = width * 2.6;
    auto path = [&](cairo_t* p) {
        cairo_move_to(p, x0, y0);
        cairo_line_to(p, x1 - head * 0.7 * std::cos(a), y1 - head * 0.7 * std::sin(a));
    };
    c.Stroke(path, OutlineOf(color), width + 3);
    c.Stroke(path, color, width);
    c.Shaded([&](cairo_t* p) {
        cairo_move_to(p, x1, y1);
        cairo_line_to(p, x1 - head * std::cos(a - 0.5), y1 - head * std::sin(a - 0.5));
        cairo_line_to(p, x1 - head * std::cos(a + 0.5), y1 - head * std::sin(a + 0.5));
        cairo_close_path(p);
    }, color, y1 - head, y1 + head, 1.5);
}

void DrawSpeechBubble(const Canvas& c, double x, double y, double w, double h) {
    c.Flat([&](cairo_t* p) {
        c.RoundedRectPath(x, y, w, h, h * 0.3);
        cairo_move_to(p, x + w * 0.25, y + h - 1);
        cairo_line_to(p, x + w * 0.15, y + h + h * 0.3);
        cairo_line_to(p, x + w * 0.42, y + h - 1);
        cairo_close_path(p);
    }, Hex(Palette::kWhite), 2);
}

void DrawSteam(const Canvas& c, double cx, double cy, double s, double phase) {
    for (int i = 0; i < 3; ++i) {
        const double x = cx + (i - 1) * s * 0.28;
        const double wob = std::sin(phase + i) * s * 0.08;
        c.Stroke([&](cairo_t* p) {
            cairo_move_to(p, x, cy + s * 0.4);
            cairo_curve_to(p, x + wob - s * 0.12, cy + s * 0.1, x - wob + s * 0.12, cy - s * 0.1, x + wob, cy - s * 0.4);
        }, {1, 1, 1, 0.65}, s * 0.09);
    }
}

void DrawPadlock(const Canvas& c, double cx, double cy, double s) {
    c.Stroke([&](cairo_t* p) { cairo_arc(p, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI); }, Hex(0x3A3A44), s * 0.16);
    c.Stroke([&](cairo_t* p) { cairo_arc(p, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI); }, Hex(0xC9CDD6), s * 0.08);
    c.Shaded([&](cairo_t* p) { c.RoundedRectPath(cx - s * 0.3, cy - s * 0.1, s * 0.6, s * 0.5, s * 0.08); (void)p; },
             Hex(Palette::kGold), cy - s * 0.1, cy + s * 0.4);
    c.Fill([&](cairo_t* p) {
        cairo_arc(p, cx, cy + s * 0.1, s * 0.07, 0, 2 * M_PI);
        cairo_rectangle(p, cx - s * 0.03, cy + s * 0.1, s * 0.06, s * 0.16);
    }, Hex(0x5A3A10));
}

} // namespace ArtGen
