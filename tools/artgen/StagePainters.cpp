// The eight stage rooms: the street behind the front wall, the wall with its
// windows and door, the clients' floor and the kitchen island. Every stage is a
// place of its own ("place": diner, boardwalk, downtown, lodge, desert,
// harbour, fair, rooftop), drawn with its own shapes rather than recoloured;
// the palette of the description tints each drawing.
// The street shows through the windows (y 14-66) and the door, so each place
// puts what tells it apart in that band.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>
#include <vector>

namespace ArtGen {

namespace {

enum class Place { Diner, Boardwalk, Downtown, Lodge, Desert, Harbour, Fair, Rooftop };

Place ReadPlace(const Params& p) {
    const std::string name = p.Str("place", "diner");
    static const std::pair<const char*, Place> kNames[] = {
        {"diner", Place::Diner},   {"boardwalk", Place::Boardwalk}, {"downtown", Place::Downtown},
        {"lodge", Place::Lodge},   {"desert", Place::Desert},       {"harbour", Place::Harbour},
        {"fair", Place::Fair},     {"rooftop", Place::Rooftop}};
    for (const auto& [key, place] : kNames)
        if (name == key) return place;
    return Place::Diner;
}

// The stage palette every room picture reads.
struct RoomPalette {
    Rgb wall, trim, floorA, floorB, kitchen, sky, street, accent;
};

RoomPalette ReadPalette(const Params& p) {
    return {p.Color("wall", Palette::kCream),  p.Color("trim", Palette::kRed),     p.Color("floor_a", 0xC8453A),
            p.Color("floor_b", 0xF4E6C8),      p.Color("kitchen", 0xB8C4CC),       p.Color("sky", 0x8FD3F2),
            p.Color("street_color", 0x8A8E96), p.Color("accent", Palette::kGold)};
}

// A small deterministic scatter, so the same description always gives the same bytes.
double Hash01(int a, int b) {
    unsigned h = unsigned(a) * 374761393u + unsigned(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

void Rect(cairo_t* q, double x, double y, double w, double h) { cairo_rectangle(q, x, y, w, h); }

void Disc(cairo_t* q, double cx, double cy, double r) {
    cairo_new_sub_path(q);
    cairo_arc(q, cx, cy, r, 0, 2 * M_PI);
}

void VerticalGradient(const Canvas& c, double y0, double y1, const Rgb& top, const Rgb& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(c.cr(), g);
    cairo_rectangle(c.cr(), -2, y0, c.width() + 4, y1 - y0);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
}

void Sky(const Canvas& c, const Rgb& sky, double h) { VerticalGradient(c, 0, h, ShadowOf(sky, 0.12), HighlightOf(sky, 0.14)); }

// A soft round glow, for lamps, the sun and neon.
void Glow(const Canvas& c, double cx, double cy, double r, const Rgb& color, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
    cairo_set_source(c.cr(), g);
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
}

void Cloud(const Canvas& c, double x, double y, double s, const Rgb& color) {
    c.Fill([&](cairo_t* q) {
        Disc(q, x, y, s * 0.5);
        Disc(q, x + s * 0.5, y - s * 0.2, s * 0.6);
        Disc(q, x + s * 1.05, y, s * 0.48);
        Rect(q, x, y - s * 0.1, s * 1.05, s * 0.5);
    }, color);
}

void Pine(const Canvas& c, double x, double base, double h, const Rgb& green, bool snow) {
    c.Shaded([&](cairo_t* q) { Rect(q, x - 2.5, base - h * 0.18, 5, h * 0.18); }, Hex(0x6E4526), base - h * 0.2, base, 1);
    for (int k = 0; k < 3; ++k) {
        const double top = base - h + k * h * 0.24, bottom = base - h * 0.14 - (2 - k) * h * 0.18, half = h * (0.18 + k * 0.07);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x, top);
            cairo_line_to(q, x + half, bottom);
            cairo_line_to(q, x - half, bottom);
            cairo_close_path(q);
        }, green, top, bottom, 1.5);
        if (snow && k == 0)
            c.Fill([&](cairo_t* q) {
                cairo_move_to(q, x, top + 1);
                cairo_line_to(q, x + half * 0.4, top + (bottom - top) * 0.4);
                cairo_line_to(q, x - half * 0.4, top + (bottom - top) * 0.4);
                cairo_close_path(q);
            }, Hex(0xFFFFFF, 0.9));
    }
}

// ---- the streets ----

// Roadside: green hills, telephone poles, a billboard and a two-lane road with a parked car.
void StreetDiner(const Canvas& c, const RoomPalette& pal, double w, double h) {
    Sky(c, pal.sky, h);
    Cloud(c, 90, 20, 26, Hex(0xFFFFFF, 0.9));
    Cloud(c, 540, 16, 22, Hex(0xFFFFFF, 0.85));
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, -2, 50);
        for (double x = 0; x <= w + 40; x += 40) cairo_line_to(q, x, 46 + 8 * std::sin(x / 90.0));
        cairo_line_to(q, w + 2, 64);
        cairo_line_to(q, -2, 64);
        cairo_close_path(q);
    }, Hex(0x86C35A), 36, 64, 1.5);
    for (double x = 30; x < w; x += 150) {
        c.Shaded([&](cairo_t* q) { Rect(q, x, 16, 4, 48); }, Hex(0x8A5A34), 16, 64, 1);
        c.Shaded([&](cairo_t* q) { Rect(q, x - 10, 20, 24, 3); }, Hex(0x8A5A34), 20, 23, 1);
    }
    for (int i = 0; i + 1 < 6; ++i)
        c.Stroke([&](cairo_t* q) {
            const double x0 = 32 + i * 150, x1 = x0 + 150;
            cairo_move_to(q, x0, 21);
            cairo_curve_to(q, x0 + 50, 30, x1 - 50, 30, x1, 21);
        }, Hex(0x3A3A44, 0.7), 1.5);
    // the billboard with a burger on it, across from the right-hand windows
    c.Shaded([&](cairo_t* q) { Rect(q, 540, 40, 5, 24), Rect(q, 590, 40, 5, 24); }, Hex(0x7A7A80), 40, 64, 1);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(512, 18, 112, 30, 3); }, pal.floorB, 18, 48, 2);
    c.Fill([&](cairo_t* q) { Rect(q, 512, 18, 112, 6); }, pal.trim);
    DrawBurger(c, 545, 36, 20);
    DrawStar(c, 590, 35, 18, Hex(Palette::kGold));
    const double road = 64;
    c.Shaded([&](cairo_t* q) { Rect(q, -2, road, w + 4, h - road - 10); }, pal.street, road, h - 10, 0);
    for (double x = 0; x < w; x += 50)
        c.Fill([&](cairo_t* q) { Rect(q, x, road + (h - road - 10) / 2 - 1.5, 26, 3); }, Hex(0xFFD23A));
    c.Shaded([&](cairo_t* q) { Rect(q, -2, h - 11, w + 4, 11); }, HighlightOf(pal.street, 0.3), h - 11, h, 1.5);
    // a red car parked across from the left windows
    c.GroundShadow(115, 64, 30, 3, 0.35);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(86, 48, 60, 14, 5); }, pal.trim, 48, 62, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(98, 38, 34, 13, 5); }, pal.trim, 38, 51, 1.5);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(102, 41, 26, 8, 3); }, Hex(0xCFEFFF));
    for (double wx : {98.0, 134.0}) c.Flat([&](cairo_t* q) { Disc(q, wx, 62, 5); }, Hex(0x2E2E36), 1);
}

// Seaside: the sea under a bright sky, a sailboat and the sun, the boardwalk's rail and planks in front.
void StreetBoardwalk(const Canvas& c, const RoomPalette& pal, double w, double h) {
    Sky(c, pal.sky, h);
    Glow(c, 660, 20, 30, Hex(0xFFF2A0), 0.9);
    c.Shaded([&](cairo_t* q) { Disc(q, 660, 20, 11); }, Hex(0xFFE066), 9, 31, 1.5);
    const Rgb sea = pal.trim;
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 36, w + 4, 30); }, sea, 36, 66, 0);
    for (int row = 0; row < 3; ++row)
        for (double x = -20 + row * 17; x < w; x += 46)
            c.Stroke([&](cairo_t* q) {
                const double y = 42 + row * 8;
                cairo_move_to(q, x, y);
                cairo_curve_to(q, x + 6, y - 3, x + 12, y - 3, x + 18, y);
            }, Hex(0xFFFFFF, 0.65), 2);
    // a sailboat across from the left windows, a second one far out
    for (const auto& boat : {std::pair{250.0, 1.0}, std::pair{110.0, 0.6}, std::pair{700.0, 0.8}}) {
        const double bx = boat.first, s = boat.second; // named copies: lambdas cannot capture bindings everywhere
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, bx - 22 * s, 50 - 6 * s);
            cairo_line_to(q, bx + 22 * s, 50 - 6 * s);
            cairo_line_to(q, bx + 14 * s, 50);
            cairo_line_to(q, bx - 14 * s, 50);
            cairo_close_path(q);
        }, Hex(0xE8643C), 44, 50, 1.5);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, bx, 50 - 34 * s);
            cairo_line_to(q, bx + 18 * s, 50 - 8 * s);
            cairo_line_to(q, bx, 50 - 8 * s);
            cairo_close_path(q);
        }, Hex(0xFFFDF6), 16, 44, 1.5);
    }
    // the rail along the boardwalk
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 56, w + 4, 4); }, HighlightOf(pal.street, 0.2), 56, 60, 1.5);
    for (double x = 8; x < w; x += 40) c.Shaded([&](cairo_t* q) { Rect(q, x, 56, 5, 14); }, pal.street, 56, 70, 1.2);
    // planks running along the front, with their joints
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 66, w + 4, h - 66); }, pal.street, 66, h, 0);
    for (int row = 0; row < 4; ++row) {
        const double y = 66 + row * 8;
        c.Fill([&](cairo_t* q) { Rect(q, -2, y, w + 4, 1.5); }, ShadowOf(pal.street, 0.3));
        for (double x = (row % 2) * 45; x < w; x += 90) c.Fill([&](cairo_t* q) { Rect(q, x, y, 1.5, 8); }, ShadowOf(pal.street, 0.3));
    }
}

// Downtown: tall brick and glass towers with lit windows, a taxi and a striped crossing.
void StreetDowntown(const Canvas& c, const RoomPalette& pal, double w, double h) {
    Sky(c, pal.sky, h);
    const unsigned tones[] = {0xB0624A, 0x7C8CA4, 0xC88A5E, 0x5E6E88, 0x9A5040};
    for (int i = 0; i * 70 < w + 70; ++i) {
        const double x = i * 70 - 14, bw = 62 + (i % 3) * 6, top = 2 + Hash01(i, 3) * 10;
        const Rgb tone = Mix(Hex(tones[i % 5]), pal.sky, 0.15);
        c.Shaded([&](cairo_t* q) { Rect(q, x, top, bw, 70 - top); }, tone, top, 70, 1.5);
        for (double wy = top + 6; wy < 62; wy += 11)
            for (double wx = x + 6; wx + 9 < x + bw - 2; wx += 14)
                c.Fill([&](cairo_t* q) { Rect(q, wx, wy, 8, 7); },
                       Hash01(int(wx), int(wy)) > 0.45 ? Hex(0xFFE9A8, 0.95) : Hex(0x3E4A64, 0.8));
    }
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 66, w + 4, 6); }, HighlightOf(pal.street, 0.35), 66, 72, 1.5);
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 72, w + 4, h - 72); }, pal.street, 72, h, 0);
    for (double x = 372; x < 480; x += 14) c.Fill([&](cairo_t* q) { Rect(q, x, 74, 8, h - 76); }, Hex(0xF4F4F0, 0.9));
    // street lamps and a yellow taxi
    for (double lx : {182.0, 476.0, 620.0}) {
        c.Shaded([&](cairo_t* q) { Rect(q, lx, 24, 3, 44); }, Hex(0x3A4252), 24, 68, 1);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(lx - 5, 20, 13, 6, 3); }, Hex(0x3A4252), 20, 26, 1);
        Glow(c, lx + 1.5, 27, 10, Hex(0xFFE9A0), 0.6);
    }
    c.GroundShadow(270, 70, 34, 3, 0.35);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(236, 52, 68, 16, 5); }, Hex(0xF6C23A), 52, 68, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(250, 42, 40, 13, 5); }, Hex(0xF6C23A), 42, 55, 1.5);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(254, 45, 32, 8, 3); }, Hex(0xCFE4F6));
    c.Fill([&](cairo_t* q) { Rect(q, 238, 58, 64, 3); }, Hex(0x2E2E36));
    for (double wx : {250.0, 290.0}) c.Flat([&](cairo_t* q) { Disc(q, wx, 68, 5); }, Hex(0x2E2E36), 1);
}

// The lodge: snow-capped mountains, pines on a snowy slope and a split-rail fence.
void StreetLodge(const Canvas& c, const RoomPalette& pal, double w, double h) {
    Sky(c, pal.sky, h);
    const double peaks[][3] = {{60, 8, 120}, {230, 2, 150}, {420, 12, 110}, {600, 0, 160}, {780, 10, 120}};
    for (const auto& pk : peaks) {
        const double x = pk[0], top = pk[1], half = pk[2];
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x, top);
            cairo_line_to(q, x + half, 60);
            cairo_line_to(q, x - half, 60);
            cairo_close_path(q);
        }, Hex(0x7A8CA8), top, 60, 1.5);
        c.Fill([&](cairo_t* q) {
            cairo_move_to(q, x, top + 1);
            cairo_line_to(q, x + half * 0.3, top + (60 - top) * 0.3);
            cairo_line_to(q, x + half * 0.1, top + (60 - top) * 0.26);
            cairo_line_to(q, x - half * 0.05, top + (60 - top) * 0.34);
            cairo_line_to(q, x - half * 0.3, top + (60 - top) * 0.3);
            cairo_close_path(q);
        }, Hex(0xFFFFFF, 0.95));
    }
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, -2, 56);
        cairo_curve_to(q, 200, 46, 500, 62, w + 2, 50);
        cairo_line_to(q, w + 2, h);
        cairo_line_to(q, -2, h);
        cairo_close_path(q);
    }, Hex(0xF2F6FA), 46, h, 1.5);
    for (int i = 0; i < 15; ++i) {
        const double x = 20 + i * 56 + Hash01(i, 7) * 20, s = 34 + Hash01(i, 9) * 18;
        Pine(c, x, 64 + Hash01(i, 5) * 4, s, pal.trim, true);
    }
    for (double y : {74.0, 82.0}) c.Shaded([&](cairo_t* q) { Rect(q, -2, y, w + 4, 4); }, Hex(0x8A5A34), y, y + 4, 1.2);
    for (double x = 10; x < w; x += 48) c.Shaded([&](cairo_t* q) { Rect(q, x, 70, 5, 20); }, Hex(0x7A4A2A), 70, 90, 1.2);
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 90, w + 4, h - 90); }, pal.street, 90, h, 0);
}

// The desert: a hot sky over red mesas, saguaros, and the highway with its dashes.
void StreetDesert(const Canvas& c, const RoomPalette& pal, double w, double h) {
    VerticalGradient(c, 0, 50, HighlightOf(pal.sky, 0.05), Hex(0xFFD9A0));
    Glow(c, 140, 24, 34, Hex(0xFFF0B0), 0.9);
    c.Shaded([&](cairo_t* q) { Disc(q, 140, 24, 12); }, Hex(0xFFE27A), 12, 36, 1.5);
    const double mesas[][3] = {{250, 22, 150}, {560, 30, 120}, {720, 18, 90}};
    for (const auto& m : mesas)
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, m[0] - m[2] / 2 - 18, 54);
            cairo_line_to(q, m[0] - m[2] / 2, m[1]);
            cairo_line_to(q, m[0] + m[2] / 2, m[1]);
            cairo_line_to(q, m[0] + m[2] / 2 + 18, 54);
            cairo_close_path(q);
        }, pal.trim, m[1], 54, 1.5);
    for (const auto& m : mesas)
        c.Fill([&](cairo_t* q) { Rect(q, m[0] - m[2] / 2 + 4, m[1] + 8, m[2] - 8, 3); }, HighlightOf(pal.trim, 0.2));
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 52, w + 4, 16); }, Hex(0xE6C08A), 52, 68, 0);
    auto cactus = [&](double x, double base, double s) {
        const Rgb green = Hex(0x4E9A5A);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x - 4 * s, base - 40 * s, 8 * s, 40 * s, 4 * s); }, green, base - 40 * s, base, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x - 14 * s, base - 30 * s, 6 * s, 16 * s, 3 * s); }, green, base - 30 * s, base, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x - 14 * s, base - 18 * s, 12 * s, 5 * s, 2.5 * s); }, green, base - 18 * s, base, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 8 * s, base - 34 * s, 6 * s, 18 * s, 3 * s); }, green, base - 34 * s, base, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 2 * s, base - 20 * s, 12 * s, 5 * s, 2.5 * s); }, green, base - 20 * s, base, 1.5);
    };
    cactus(96, 66, 1.1), cactus(300, 64, 0.8), cactus(560, 66, 1.0), cactus(690, 64, 0.75), cactus(430, 62, 0.6);
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 68, w + 4, h - 78); }, pal.street, 68, h - 10, 0);
    for (double x = 0; x < w; x += 70) c.Fill([&](cairo_t* q) { Rect(q, x, 78, 40, 3); }, Hex(0xFFF4E0));
    c.Shaded([&](cairo_t* q) { Rect(q, -2, h - 10, w + 4, 10); }, Hex(0xE6C08A), h - 10, h, 1.5);
}

// The harbour: calm water with moored boats, a crane, crates stacked on the quay.
void StreetHarbour(const Canvas& c, const RoomPalette& pal, double w, double h) {
    Sky(c, pal.sky, h);
    for (double gx : {180.0, 560.0, 610.0})
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, gx - 6, 22);
            cairo_curve_to(q, gx - 3, 18, gx - 1, 18, gx, 22);
            cairo_curve_to(q, gx + 1, 18, gx + 3, 18, gx + 6, 22);
        }, Hex(0x3A4252), 1.5);
    // the crane over the far quay
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, 700, 50), cairo_line_to(q, 700, 6), cairo_line_to(q, 610, 6);
        cairo_move_to(q, 700, 14), cairo_line_to(q, 680, 6);
        cairo_move_to(q, 630, 6), cairo_line_to(q, 630, 26);
    }, Hex(0xE8643C), 3);
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 34, w + 4, 30); }, Mix(Hex(0x2A5A8E), pal.sky, 0.3), 34, 64, 0);
    for (double x = 0; x < w; x += 34)
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, x, 40 + std::fmod(x, 3) * 6), cairo_rel_line_to(q, 14, 0); }, Hex(0xFFFFFF, 0.45), 1.5);
    auto boat = [&](double x, double s, const Rgb& hull) {
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, x, 48 - 6 * s), cairo_line_to(q, x, 48 - 34 * s); }, Hex(0x6E4526), 2.5);
        c.Shaded([&](cairo_t* q) { Rect(q, x - 10 * s, 48 - 14 * s, 14 * s, 8 * s); }, Hex(0xFFFDF6), 48 - 14 * s, 48 - 6 * s, 1.2);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x - 28 * s, 48 - 8 * s);
            cairo_line_to(q, x + 28 * s, 48 - 8 * s);
            cairo_line_to(q, x + 20 * s, 48 + 2 * s);
            cairo_line_to(q, x - 22 * s, 48 + 2 * s);
            cairo_close_path(q);
        }, hull, 48 - 8 * s, 48 + 2 * s, 1.5);
    };
    boat(110, 1.0, Hex(0xE8643C)), boat(255, 0.9, Hex(0xFFFDF6)), boat(540, 1.0, pal.accent), boat(690, 0.8, Hex(0x3E6AA8));
    // the quay's stone edge and its crates and barrels
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 58, w + 4, h - 58); }, pal.street, 58, h, 1.5);
    for (double x = 0; x < w; x += 26)
        for (int row = 0; row < 5; ++row)
            c.Stroke([&](cairo_t* q) { Rect(q, x + (row % 2) * 13, 58 + row * 8, 26, 8); }, ShadowOf(pal.street, 0.15), 1);
    auto crate = [&](double x, double y, double s) {
        c.Shaded([&](cairo_t* q) { Rect(q, x, y, s, s); }, Hex(0xC89050), y, y + s, 1.5);
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, x + 2, y + 2), cairo_line_to(q, x + s - 2, y + s - 2); }, Hex(0x8A5A2A), 2);
    };
    crate(168, 44, 16), crate(184, 44, 16), crate(176, 28, 16), crate(600, 46, 14), crate(614, 46, 14);
    for (double bx : {330.0, 344.0, 740.0})
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx - 6, 44, 12, 16, 4); }, Hex(0x4E7ABA), 44, 60, 1.5);
}

// The fairground: a ferris wheel, striped tents, strings of bulbs and a grassy lot.
void StreetFair(const Canvas& c, const RoomPalette& pal, double w, double h) {
    Sky(c, pal.sky, h);
    const double cx = 560, cy = 34, r = 30;
    c.Stroke([&](cairo_t* q) { cairo_move_to(q, cx - 18, 66), cairo_line_to(q, cx, cy), cairo_line_to(q, cx + 18, 66); }, Hex(0x7A7A88), 3);
    c.Stroke([&](cairo_t* q) { Disc(q, cx, cy, r); }, pal.trim, 3);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, cx, cy), cairo_line_to(q, cx + r * std::cos(a), cy + r * std::sin(a)); }, Hex(0xB8A8D0), 1.5);
        const unsigned cars[] = {0xF05A5A, 0xFFD23A, 0x5CCBE8, 0x7CE05A};
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx + r * std::cos(a) - 5, cy + r * std::sin(a) - 1, 10, 8, 2); },
                 Hex(cars[k % 4]), cy + r * std::sin(a), cy + r * std::sin(a) + 8, 1);
    }
    auto tent = [&](double x, double tw, double top, const Rgb& a, const Rgb& b) {
        const double base = 64;
        for (int k = 0; k < 6; ++k)
            c.Flat([&](cairo_t* q) {
                cairo_move_to(q, x, top);
                cairo_line_to(q, x - tw / 2 + k * tw / 6, base);
                cairo_line_to(q, x - tw / 2 + (k + 1) * tw / 6, base);
                cairo_close_path(q);
            }, k % 2 ? b : a, 1.2);
        c.Shaded([&](cairo_t* q) { cairo_move_to(q, x, top - 8), cairo_line_to(q, x + 8, top - 5), cairo_line_to(q, x, top - 2), cairo_close_path(q); },
                 Hex(0xFFD23A), top - 8, top, 1);
    };
    tent(120, 90, 18, pal.trim, Hex(0xFFFDF6));
    tent(260, 70, 24, Hex(0xE8433A), Hex(0xFFE066));
    tent(700, 90, 20, pal.accent, pal.trim);
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 62, w + 4, h - 62); }, pal.street, 62, h, 1.5);
    for (int i = 0; i < 40; ++i)
        c.Fill([&](cairo_t* q) { Disc(q, Hash01(i, 1) * w, 68 + Hash01(i, 2) * (h - 70), 2 + Hash01(i, 3) * 2); },
               HighlightOf(pal.street, 0.15));
    // a string of bulbs swinging between poles
    for (int i = 0; i < 5; ++i) {
        const double x0 = i * 200 - 20, x1 = x0 + 200;
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, x0, 8), cairo_curve_to(q, x0 + 60, 22, x1 - 60, 22, x1, 8); }, Hex(0x4A3A5A), 1.5);
        for (int k = 1; k < 10; ++k) {
            const double t = k / 10.0, bx = x0 + t * 200, by = 8 + 10.5 * 4 * t * (1 - t) + 2;
            const unsigned bulbs[] = {0xFFE066, 0xF05AA8, 0x7CE0FF};
            c.Fill([&](cairo_t* q) { Disc(q, bx, by, 2.6); }, Hex(bulbs[k % 3]));
        }
    }
}

// The rooftop at night: stars and a moon over a skyline of lit windows, a neon sign and the parapet.
void StreetRooftop(const Canvas& c, const RoomPalette& pal, double w, double h) {
    VerticalGradient(c, 0, h, ShadowOf(pal.sky, 0.1), HighlightOf(pal.sky, 0.12));
    for (int i = 0; i < 60; ++i)
        c.Fill([&](cairo_t* q) { Disc(q, Hash01(i, 11) * w, Hash01(i, 12) * 40, 0.8 + Hash01(i, 13) * 1.2); }, Hex(0xFFFFFF, 0.85));
    Glow(c, 150, 22, 24, Hex(0xFFF6D0), 0.5);
    c.Fill([&](cairo_t* q) { Disc(q, 150, 22, 10); }, Hex(0xFFF6D0));
    c.Fill([&](cairo_t* q) { Disc(q, 155, 19, 9); }, ShadowOf(pal.sky, 0.1));
    for (int i = 0; i * 46 < w + 46; ++i) {
        const double x = i * 46 - 10, bw = 40 + Hash01(i, 4) * 10, top = 14 + Hash01(i, 5) * 26;
        c.Flat([&](cairo_t* q) { Rect(q, x, top, bw, 70 - top); }, Mix(pal.sky, Hex(0x0A0A20), 0.35), 1.5);
        for (double wy = top + 5; wy < 64; wy += 8)
            for (double wx = x + 5; wx + 6 < x + bw - 3; wx += 10)
                if (Hash01(int(wx * 3), int(wy * 7)) > 0.55)
                    c.Fill([&](cairo_t* q) { Rect(q, wx, wy, 5, 4); }, Hex(0xFFD27A, 0.95));
    }
    // a neon heart on the roof across the street
    Glow(c, 590, 34, 26, pal.trim, 0.5);
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, 590, 46);
        cairo_curve_to(q, 570, 32, 576, 20, 590, 28);
        cairo_curve_to(q, 604, 20, 610, 32, 590, 46);
    }, HighlightOf(pal.trim, 0.3), 3);
    // the parapet and the roof deck
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 64, w + 4, 8); }, pal.street, 64, 72, 1.5);
    c.Shaded([&](cairo_t* q) { Rect(q, -2, 72, w + 4, h - 72); }, ShadowOf(pal.street, 0.1), 72, h, 0);
    for (double x = 0; x < w; x += 32) c.Fill([&](cairo_t* q) { Rect(q, x, 72, 2, h - 72); }, ShadowOf(pal.street, 0.3));
    for (int k = 0; k < 16; ++k) {
        const double bx = 20 + k * 52;
        c.Fill([&](cairo_t* q) { Disc(q, bx, 62, 2.5); }, Hex(k % 2 ? 0xFFE066 : 0xF05AA8));
    }
}

void PaintStageStreet(const Canvas& c, const Params& p, const Cel& cel) {
    const RoomPalette pal = ReadPalette(p);
    const double w = cel.w, h = cel.h;
    switch (ReadPlace(p)) {
    case Place::Diner: StreetDiner(c, pal, w, h); break;
    case Place::Boardwalk: StreetBoardwalk(c, pal, w, h); break;
    case Place::Downtown: StreetDowntown(c, pal, w, h); break;
    case Place::Lodge: StreetLodge(c, pal, w, h); break;
    case Place::Desert: StreetDesert(c, pal, w, h); break;
    case Place::Harbour: StreetHarbour(c, pal, w, h); break;
    case Place::Fair: StreetFair(c, pal, w, h); break;
    case Place::Rooftop: StreetRooftop(c, pal, w, h); break;
    }
}

// ---- the front wall ----

constexpr double kWinY = 14, kWinW = 110, kWinH = 52;

std::vector<double> WindowXs(double w, double doorX, double doorW) {
    std::vector<double> xs;
    for (double wx : {60.0, 200.0, w - 310.0, w - 170.0})
        if (wx + kWinW < doorX || wx > doorX + doorW) xs.push_back(wx);
    return xs;
}

// The window opening of a place: arched in the desert, round-topped at the lodge, square elsewhere.
void WindowPath(cairo_t* q, Place place, double x, double y, double ww, double wh) {
    if (place == Place::Desert || place == Place::Lodge) {
        const double r = place == Place::Desert ? ww / 2 : 14;
        cairo_new_sub_path(q);
        cairo_move_to(q, x, y + wh);
        if (place == Place::Desert) {
            cairo_line_to(q, x, y + 22);
            cairo_curve_to(q, x, y - 2, x + ww, y - 2, x + ww, y + 22);
        } else {
            cairo_arc(q, x + r, y + r, r, M_PI, 1.5 * M_PI);
            cairo_arc(q, x + ww - r, y + r, r, 1.5 * M_PI, 2 * M_PI);
        }
        cairo_line_to(q, x + ww, y + wh);
        cairo_close_path(q);
        (void)r;
        return;
    }
    cairo_rectangle(q, x, y, ww, wh);
}

// The wall's surface: what it is built of, drawn over its base colour inside the current clip.
void WallSurface(const Canvas& c, Place place, const RoomPalette& pal, double w, double h) {
    const Rgb line = ShadowOf(pal.wall, 0.18);
    switch (place) {
    case Place::Diner:
        break; // plain cream enamel
    case Place::Boardwalk:
        for (double y = 6; y < h; y += 10) {
            c.Fill([&](cairo_t* q) { Rect(q, 0, y, w, 2); }, line);
            c.Fill([&](cairo_t* q) { Rect(q, 0, y + 2, w, 2); }, HighlightOf(pal.wall, 0.1));
        }
        break;
    case Place::Downtown:
        for (int row = 0; row * 9 < h; ++row)
            for (double x = (row % 2) * -12; x < w; x += 24)
                c.Stroke([&](cairo_t* q) { Rect(q, x, row * 9, 24, 9); }, line, 1.5);
        break;
    case Place::Lodge:
        for (double y = 0; y < h; y += 12)
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(-4, y + 1, w + 8, 11, 5); }, pal.wall, y, y + 12, 1.5);
        break;
    case Place::Desert:
        for (int i = 0; i < 160; ++i)
            c.Fill([&](cairo_t* q) { Disc(q, Hash01(i, 21) * w, Hash01(i, 22) * h, 1 + Hash01(i, 23) * 1.5); }, line);
        break;
    case Place::Harbour:
        for (double x = 0; x < w; x += 18) {
            c.Fill([&](cairo_t* q) { Rect(q, x, 0, 2, h); }, line);
            c.Fill([&](cairo_t* q) { Rect(q, x + 2, 0, 2, h); }, HighlightOf(pal.wall, 0.08));
        }
        break;
    case Place::Fair:
        for (double x = 0; x < w; x += 40) c.Fill([&](cairo_t* q) { Rect(q, x, 0, 20, h); }, Mix(pal.trim, pal.wall, 0.55));
        break;
    case Place::Rooftop:
        for (double x = 0; x < w; x += 64) c.Stroke([&](cairo_t* q) { Rect(q, x + 2, 2, 60, h - 4); }, line, 2);
        break;
    }
}

// A poster between the left-hand windows and the door, each stage its own picture.
void Poster(const Canvas& c, Place place, const RoomPalette& pal, double x, double y, double pw, double ph, bool rich) {
    c.BoxShadow(x + 1, y + 2, pw, ph, 3, 2, 0.3);
    const Rgb paper = place == Place::Rooftop ? Hex(0x1A1A3A) : Hex(0xFFF6E0);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, y, pw, ph, 3); }, paper, y, y + ph, 2);
    const double cx = x + pw / 2, cy = y + ph / 2;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.RoundedRectPath(x + 3, y + 3, pw - 6, ph - 6, 2);
    cairo_clip(cr);
    switch (place) {
    case Place::Diner: // a milkshake
        c.Fill([&](cairo_t* q) { Rect(q, x, y, pw, ph); }, Mix(pal.trim, paper, 0.6));
        DrawDrink(c, cx, cy + 2, ph * 0.7, Hex(0xF48AB0));
        break;
    case Place::Boardwalk: // a lifebuoy on the sea
        c.Fill([&](cairo_t* q) { Rect(q, x, cy, pw, ph); }, pal.trim);
        c.Stroke([&](cairo_t* q) { Disc(q, cx, cy, ph * 0.24); }, Hex(0xF05A4A), 6);
        break;
    case Place::Downtown: // the city's towers
        for (int k = 0; k < 4; ++k)
            c.Flat([&](cairo_t* q) { Rect(q, x + 6 + k * (pw - 12) / 4, y + ph * (0.25 + 0.12 * (k % 2)), (pw - 12) / 4 - 2, ph); }, pal.trim, 1);
        break;
    case Place::Lodge: // a pine under snowy peaks
        c.Fill([&](cairo_t* q) { cairo_move_to(q, x, y + ph * 0.7), cairo_line_to(q, cx, y + 8), cairo_line_to(q, x + pw, y + ph * 0.7), cairo_close_path(q); }, Hex(0x9AA8C0));
        Pine(c, cx, y + ph - 4, ph * 0.6, pal.trim, true);
        break;
    case Place::Desert: // a sun over a cactus
        c.Fill([&](cairo_t* q) { Rect(q, x, y, pw, ph); }, Hex(0xFFD9A0));
        c.Fill([&](cairo_t* q) { Disc(q, cx, cy - 4, ph * 0.22); }, pal.trim);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 3, cy - 6, 6, ph * 0.5, 3); }, Hex(0x4E9A5A), cy, y + ph, 1);
        break;
    case Place::Harbour: // an anchor
        c.Fill([&](cairo_t* q) { Rect(q, x, y, pw, ph); }, Mix(pal.trim, paper, 0.2));
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, cx, y + 8), cairo_line_to(q, cx, y + ph - 8);
            cairo_move_to(q, cx - 8, y + 14), cairo_line_to(q, cx + 8, y + 14);
            cairo_arc_negative(q, cx, y + ph - 18, 12, M_PI, 0);
        }, Hex(0xFFFDF6), 3);
        break;
    case Place::Fair: // a clown's star
        c.Fill([&](cairo_t* q) { Rect(q, x, y, pw, ph); }, pal.trim);
        DrawStar(c, cx, cy, ph * 0.6, pal.accent);
        break;
    case Place::Rooftop: // a neon moon
        c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy, ph * 0.26, 0.6 * M_PI, 1.9 * M_PI); }, HighlightOf(pal.trim, 0.2), 3);
        Glow(c, cx, cy, ph * 0.4, pal.trim, 0.35);
        break;
    }
    cairo_restore(cr);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(x, y, pw, ph, 3); }, rich ? pal.accent : OutlineOf(paper), rich ? 3 : 2);
}

// A wall lamp of the raised look, in the place's style.
void WallLamp(const Canvas& c, Place place, const RoomPalette& pal, double lx) {
    switch (place) {
    case Place::Lodge: // a lantern on a bracket
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, lx - 8, 16), cairo_line_to(q, lx, 16), cairo_line_to(q, lx, 22); }, Hex(0x3A2A1E), 2.5);
        Glow(c, lx, 30, 16, Hex(0xFFD27A), 0.6);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(lx - 6, 22, 12, 16, 3); }, Hex(0xFFE9A0), 22, 38, 2);
        break;
    case Place::Harbour: // a ship's caged lamp
        Glow(c, lx, 30, 14, Hex(0xFFE9A0), 0.55);
        c.Shaded([&](cairo_t* q) { Disc(q, lx, 30, 7); }, Hex(0xFFE9A0), 23, 37, 2);
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, lx - 7, 30), cairo_line_to(q, lx + 7, 30), cairo_move_to(q, lx, 23), cairo_line_to(q, lx, 37); }, Hex(0x2A3040), 1.5);
        break;
    case Place::Fair: // a ring of bulbs
        for (int k = 0; k < 6; ++k)
            c.Fill([&](cairo_t* q) { Disc(q, lx + 9 * std::cos(k * M_PI / 3), 30 + 9 * std::sin(k * M_PI / 3), 2.8); }, Hex(k % 2 ? 0xFFE066 : 0xFFFDF6));
        Glow(c, lx, 30, 16, Hex(0xFFE066), 0.4);
        break;
    case Place::Rooftop: // a neon tube
        Glow(c, lx, 30, 16, pal.trim, 0.5);
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, lx, 16), cairo_line_to(q, lx, 44); }, HighlightOf(pal.trim, 0.35), 4);
        break;
    case Place::Desert: // a tin star lamp
        Glow(c, lx, 30, 15, Hex(0xFFE9A0), 0.5);
        DrawStar(c, lx, 30, 18, Hex(0xE8B04A));
        break;
    default: // a brass shade
        Glow(c, lx, 30, 14, Hex(0xFFE9A0), 0.45);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, lx - 8, 32), cairo_line_to(q, lx + 8, 32), cairo_line_to(q, lx + 5, 22), cairo_line_to(q, lx - 5, 22);
            cairo_close_path(q);
        }, pal.accent, 22, 32, 1.5);
        break;
    }
}

// Over each window: a striped awning (diner, boardwalk, harbour), a flat sign band (downtown), a log lintel
// (lodge), nothing but the arch (desert), pennants (fair) or a neon line (rooftop).
void WindowTop(const Canvas& c, Place place, const RoomPalette& pal, double wx, bool rich) {
    switch (place) {
    case Place::Diner:
    case Place::Boardwalk:
    case Place::Harbour: {
        const Rgb a = pal.trim, b = place == Place::Harbour ? Hex(0xFFFDF6) : pal.wall;
        const int strips = place == Place::Boardwalk ? 8 : 6;
        const double sw = (kWinW + 12) / strips;
        for (int k = 0; k < strips; ++k)
            c.Flat([&](cairo_t* q) {
                const double x0 = wx - 6 + k * sw, x1 = x0 + sw;
                cairo_move_to(q, x0, 6);
                cairo_line_to(q, x1, 6);
                cairo_line_to(q, x1, 18);
                if (place == Place::Boardwalk) cairo_arc(q, (x0 + x1) / 2, 18, sw / 2, 0, M_PI);
                else cairo_curve_to(q, x0 + sw * 0.7, 22, x0 + sw * 0.3, 22, x0, 18);
                cairo_close_path(q);
            }, k % 2 ? b : a, 1.5);
        break;
    }
    case Place::Downtown:
        c.Shaded([&](cairo_t* q) { Rect(q, wx - 4, 5, kWinW + 8, 8); }, pal.trim, 5, 13, 1.5);
        break;
    case Place::Lodge:
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(wx - 8, 6, kWinW + 16, 9, 4); }, ShadowOf(pal.wall, 0.25), 6, 15, 1.5);
        break;
    case Place::Desert:
        break;
    case Place::Fair:
        for (int k = 0; k < 7; ++k)
            c.Flat([&](cairo_t* q) {
                const double x0 = wx - 4 + k * 17;
                cairo_move_to(q, x0, 6), cairo_line_to(q, x0 + 16, 6), cairo_line_to(q, x0 + 8, 17);
                cairo_close_path(q);
            }, k % 3 == 0 ? pal.trim : k % 3 == 1 ? pal.accent : Hex(0x5CCBE8), 1.2);
        break;
    case Place::Rooftop:
        Glow(c, wx + kWinW / 2, 9, 40, pal.trim, 0.25);
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, wx, 9), cairo_line_to(q, wx + kWinW, 9); }, HighlightOf(pal.trim, 0.3), 3);
        break;
    }
    if (rich && place == Place::Fair)
        for (double bx = wx + 4; bx < wx + kWinW; bx += 13) c.Fill([&](cairo_t* q) { Disc(q, bx, kWinY + kWinH + 4, 2.2); }, Hex(0xFFE066));
}

void PaintStageWalls(const Canvas& c, const Params& p, const Cel& cel) {
    const RoomPalette pal = ReadPalette(p);
    const Place place = ReadPlace(p);
    const bool rich = p.Int("look") > 0;
    const double w = cel.w, h = cel.h;
    const double doorX = p.Num("door_x") + p.Num("shift"), doorY = p.Num("door_y"), doorW = p.Num("door_w");
    const std::vector<double> windows = WindowXs(w, doorX, doorW);
    cairo_t* cr = c.cr();
    auto openings = [&](cairo_t* q) {
        cairo_rectangle(q, doorX + doorW, doorY, -doorW, h - doorY);
        for (double wx : windows) WindowPath(q, place, wx, kWinY, kWinW, kWinH);
    };
    // the wall with its openings cut out, the surface drawn only on the wall
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    openings(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_new_path(cr);
    c.Shaded([&](cairo_t* q) { Rect(q, 0, 0, w, h); }, pal.wall, 0, h, 0);
    WallSurface(c, place, pal, w, h);
    // the wainscot band along the foot of the wall
    const double band = h - 22;
    switch (place) {
    case Place::Lodge:
        for (double x = 0; x < w; x += 16) c.Shaded([&](cairo_t* q) { Rect(q, x, band, 16, h - band); }, ShadowOf(pal.wall, 0.25), band, h, 1.2);
        break;
    case Place::Desert:
        for (int i = 0; i * 22 < w; ++i) c.Flat([&](cairo_t* q) { Rect(q, i * 22 + 1, band + 1, 20, h - band - 2); }, i % 2 ? pal.floorB : pal.trim, 1.2);
        break;
    case Place::Harbour:
        c.Shaded([&](cairo_t* q) { Rect(q, 0, band, w, h - band); }, pal.trim, band, h, 1.5);
        c.Stroke([&](cairo_t* q) {
            for (double x = 0; x < w; x += 12) cairo_move_to(q, x, band - 3), cairo_line_to(q, x + 8, band + 1);
        }, Hex(0xD8B880), 3);
        break;
    case Place::Rooftop:
        c.Shaded([&](cairo_t* q) { Rect(q, 0, band, w, h - band); }, ShadowOf(pal.wall, 0.2), band, h, 1.5);
        Glow(c, w / 2, band, w / 2, pal.trim, 0.0);
        c.Fill([&](cairo_t* q) { Rect(q, 0, band - 2, w, 3); }, HighlightOf(pal.trim, 0.3));
        break;
    default:
        c.Shaded([&](cairo_t* q) { Rect(q, 0, band, w, h - band); }, pal.trim, band, h, 1.5);
        if (place == Place::Diner)
            for (double x = 0; x < w; x += 24) c.Fill([&](cairo_t* q) { Rect(q, x, band + 8, 12, 6); }, HighlightOf(pal.trim, 0.12));
        break;
    }
    if (place != Place::Rooftop && place != Place::Harbour)
        c.Fill([&](cairo_t* q) { Rect(q, 0, band - 4, w, 4); }, rich ? pal.accent : HighlightOf(pal.trim, 0.3));
    // a poster between the left-hand windows and the door, a narrow one right of the door
    Poster(c, place, pal, doorX - 70, 18, 58, 46, rich);
    Poster(c, place, pal, doorX + doorW + 6, 22, 26, 40, rich);
    if (rich)
        for (double lx : {30.0, 185.0, w - 185.0, w - 30.0}) WallLamp(c, place, pal, lx);
    // soft shadow where the wall meets the floor
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h - 6, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, h - 6, w, 6);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // window frames and tops, with a faint glass tint
    const Rgb frame = place == Place::Rooftop ? HighlightOf(pal.trim, 0.2) : OutlineOf(pal.trim);
    for (double wx : windows) {
        c.Fill([&](cairo_t* q) { WindowPath(q, place, wx, kWinY, kWinW, kWinH); }, Hex(0xDFF4FF, place == Place::Rooftop ? 0.08 : 0.16));
        c.Stroke([&](cairo_t* q) { WindowPath(q, place, wx, kWinY, kWinW, kWinH); }, frame, 3);
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, wx + kWinW / 2, kWinY + (place == Place::Desert ? 2 : 0));
            cairo_line_to(q, wx + kWinW / 2, kWinY + kWinH);
            if (place == Place::Lodge || place == Place::Downtown) cairo_move_to(q, wx, kWinY + kWinH / 2), cairo_line_to(q, wx + kWinW, kWinY + kWinH / 2);
        }, frame, 2.5);
        WindowTop(c, place, pal, wx, rich);
        if (rich) c.Stroke([&](cairo_t* q) { WindowPath(q, place, wx - 3, kWinY - 3, kWinW + 6, kWinH + 6); }, pal.accent, 2);
        // the sill
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(wx - 5, kWinY + kWinH - 1, kWinW + 10, 5, 2); }, place == Place::Rooftop ? pal.wall : pal.floorB,
                 kWinY + kWinH, kWinY + kWinH + 5, 1.5);
    }
    // door frame
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, doorX - 2, h);
        cairo_line_to(q, doorX - 2, doorY - 2);
        cairo_line_to(q, doorX + doorW + 2, doorY - 2);
        cairo_line_to(q, doorX + doorW + 2, h);
    }, rich ? pal.accent : frame, 4);
}

// The door, five cels from shut to open: two leaves that swing back into the room, glass in most places,
// planks at the lodge and the harbour.
void PaintStageDoor(const Canvas& c, const Params& p, const Cel& cel) {
    const RoomPalette pal = ReadPalette(p);
    const Place place = ReadPlace(p);
    const bool rich = p.Int("look") > 0;
    const bool planks = place == Place::Lodge || place == Place::Harbour;
    const double w = cel.w, h = cel.h;
    const double open = cel.count > 1 ? double(cel.index) / (cel.count - 1) : 0;
    const Rgb frame = rich ? pal.accent : pal.trim;
    for (int side = 0; side < 2; ++side) {
        const double leafW = (w / 2 - 2) * (1 - open * 0.8);
        const double x = side == 0 ? 2 : w - 2 - leafW;
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, 2, leafW, h - 4, 3); }, planks ? pal.wall : frame, 2, h - 2, 2);
        if (leafW <= 10) continue;
        if (planks) {
            for (double px = x + 6; px < x + leafW - 3; px += 7)
                c.Fill([&](cairo_t* q) { Rect(q, px, 6, 1.5, h - 12); }, ShadowOf(pal.wall, 0.3));
            c.Fill([&](cairo_t*) { c.RoundedRectPath(x + 5, 10, leafW - 10, h * 0.3, 3); }, Hex(0xBFE6F6, 0.85));
            c.Shaded([&](cairo_t* q) { Rect(q, x + 2, h * 0.62, leafW - 4, 5); }, frame, h * 0.62, h * 0.62 + 5, 1.2);
        } else {
            c.Fill([&](cairo_t*) { c.RoundedRectPath(x + 5, 8, leafW - 10, h * 0.62, 2); }, Hex(place == Place::Rooftop ? 0x8A7AC8 : 0xBFE6F6, 0.85));
            c.Fill([&](cairo_t* q) {
                cairo_move_to(q, x + 7, 8 + h * 0.3);
                cairo_line_to(q, x + leafW * 0.6, 10);
                cairo_line_to(q, x + leafW * 0.8, 10);
                cairo_line_to(q, x + 7, 8 + h * 0.45);
                cairo_close_path(q);
            }, {1, 1, 1, 0.5});
        }
        const double hx = side == 0 ? x + leafW - 6 : x + 4;
        c.Flat([&](cairo_t*) { c.RoundedRectPath(hx, h * 0.48, 3, 16, 1.5); }, Hex(0xD8DCE2), 1);
    }
}

// ---- the floors ----

void HexPath(cairo_t* q, double cx, double cy, double r) {
    cairo_new_sub_path(q);
    for (int k = 0; k < 6; ++k) {
        const double a = M_PI / 6 + k * M_PI / 3;
        cairo_line_to(q, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(q);
}

// The clients' floor of each place, from the wall to the bottom bar; the raised look is richer within the
// same pattern (a polish, inlays, a runner from the door).
void FloorPattern(const Canvas& c, Place place, const RoomPalette& pal, bool rich, double w, double h) {
    const Rgb a = pal.floorA, b = pal.floorB, joint = ShadowOf(pal.floorA, 0.25);
    c.Fill([&](cairo_t* q) { Rect(q, 0, 0, w, h); }, b);
    switch (place) {
    case Place::Diner: { // the checkerboard
        const double t = 40;
        for (int row = 0; row * t < h; ++row)
            for (int col = 0; col * t < w; ++col)
                if ((row + col) % 2 == 0) c.Fill([&](cairo_t* q) { Rect(q, col * t, row * t, t, t); }, a);
        break;
    }
    case Place::Boardwalk: { // long planks running across, joints staggered
        const double ph = 22;
        for (int row = 0; row * ph < h; ++row) {
            const double y = row * ph;
            c.Fill([&](cairo_t* q) { Rect(q, 0, y, w, ph); }, Mix(a, b, 0.25 + 0.5 * Hash01(row, 1)));
            c.Fill([&](cairo_t* q) { Rect(q, 0, y + ph - 3, w, 3); }, joint);
            for (double x = Hash01(row, 2) * 160; x < w; x += 160) c.Fill([&](cairo_t* q) { Rect(q, x, y, 3, ph - 3); }, joint);
            for (double x = Hash01(row, 3) * 80 + 20; x < w; x += 160) {
                c.Fill([&](cairo_t* q) { Disc(q, x, y + 6, 1.5), Disc(q, x, y + ph - 8, 1.5); }, ShadowOf(a, 0.4));
            }
        }
        break;
    }
    case Place::Downtown: { // hexagonal slate tiles
        const double r = 22, dx = r * std::sqrt(3.0), dy = r * 1.5;
        for (int row = -1; row * dy < h + r; ++row)
            for (int col = -1; col * dx < w + dx; ++col) {
                const double cx = col * dx + (row % 2 ? dx / 2 : 0), cy = row * dy;
                const Rgb tone = Mix(a, b, Hash01(col + 40, row + 40) > 0.7 ? 0.7 : 0.15);
                c.Flat([&](cairo_t* q) { HexPath(q, cx, cy, r - 1.5); }, tone, 0);
                c.Stroke([&](cairo_t* q) { HexPath(q, cx, cy, r - 1); }, joint, 3);
            }
        break;
    }
    case Place::Lodge: { // herringbone parquet
        const double lw = 48, lh = 16;
        for (int row = -2; row * lh * 2 < h + lh * 4; ++row)
            for (int col = -2; col * lw < w + lw * 2; ++col) {
                const double x = col * lw, y = row * lh * 2 + (col % 2 ? lh : 0);
                const Rgb tone = Mix(a, b, 0.3 + 0.2 * Hash01(col + 9, row + 9));
                c.Flat([&](cairo_t* q) {
                    cairo_move_to(q, x, y), cairo_line_to(q, x + lw / 2, y + lh), cairo_line_to(q, x + lw / 2, y + 2 * lh), cairo_line_to(q, x, y + lh);
                    cairo_close_path(q);
                }, tone, 2);
                c.Flat([&](cairo_t* q) {
                    cairo_move_to(q, x + lw / 2, y + lh), cairo_line_to(q, x + lw, y), cairo_line_to(q, x + lw, y + lh), cairo_line_to(q, x + lw / 2, y + 2 * lh);
                    cairo_close_path(q);
                }, Mix(tone, b, 0.2), 2);
            }
        break;
    }
    case Place::Desert: { // big terracotta tiles with turquoise star inlays at the corners
        const double t = 52;
        for (int row = 0; row * t < h; ++row)
            for (int col = 0; col * t < w; ++col) {
                c.Shaded([&](cairo_t* q) { Rect(q, col * t + 2, row * t + 2, t - 4, t - 4); }, Mix(a, b, 0.35 + 0.15 * Hash01(col, row)), row * t, row * t + t, 1.5);
            }
        for (int row = 0; row * t <= h; ++row)
            for (int col = 0; col * t <= w; ++col)
                c.Flat([&](cairo_t* q) {
                    const double x = col * t, y = row * t, s = 9;
                    cairo_move_to(q, x, y - s), cairo_line_to(q, x + s, y), cairo_line_to(q, x, y + s), cairo_line_to(q, x - s, y);
                    cairo_close_path(q);
                }, pal.accent, 1.5);
        break;
    }
    case Place::Harbour: { // cobbles of the quay, rounded stones in staggered rows
        const double ch = 20;
        for (int row = 0; row * ch < h; ++row)
            for (double x = -(row % 2) * 14; x < w;) {
                const double cw = 24 + Hash01(int(x) + 300, row) * 16;
                c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 2, row * ch + 2, cw - 4, ch - 4, 6); }, Mix(a, b, 0.5 * Hash01(int(x), row + 50)),
                         row * ch, row * ch + ch, 1.5);
                x += cw;
            }
        break;
    }
    case Place::Fair: { // harlequin diamonds
        const double dw = 56, dh = 36;
        for (int row = -1; row * dh / 2 < h + dh; ++row)
            for (int col = -1; col * dw < w + dw; ++col) {
                const double cx = col * dw + (row % 2 ? dw / 2 : 0), cy = row * dh / 2;
                c.Fill([&](cairo_t* q) {
                    cairo_move_to(q, cx, cy - dh / 2), cairo_line_to(q, cx + dw / 2, cy), cairo_line_to(q, cx, cy + dh / 2), cairo_line_to(q, cx - dw / 2, cy);
                    cairo_close_path(q);
                }, (row / 1) % 2 ? a : b);
            }
        for (int row = -1; row * dh / 2 < h + dh; ++row)
            for (int col = -1; col * dw < w + dw; ++col)
                c.Fill([&](cairo_t* q) { Disc(q, col * dw + (row % 2 ? dw / 2 : 0) + dw / 2, row * dh / 2, 3); }, pal.accent);
        break;
    }
    case Place::Rooftop: { // dark deck tiles edged with thin light strips
        const double t = 64;
        for (int row = 0; row * t < h; ++row)
            for (int col = 0; col * t < w; ++col)
                c.Shaded([&](cairo_t* q) { Rect(q, col * t + 3, row * t + 3, t - 6, t - 6); }, (row + col) % 2 ? a : Mix(a, b, 0.4), row * t, row * t + t, 0);
        for (double x = 0; x <= w; x += t) c.Fill([&](cairo_t* q) { Rect(q, x - 1.5, 0, 3, h); }, Hex(0x5CCBE8, 0.3));
        for (double y = 0; y <= h; y += t) c.Fill([&](cairo_t* q) { Rect(q, 0, y - 1.5, w, 3); }, {pal.trim.r, pal.trim.g, pal.trim.b, 0.45});
        break;
    }
    }
    (void)rich;
}

void PaintStageClientFloor(const Canvas& c, const Params& p, const Cel& cel) {
    const RoomPalette pal = ReadPalette(p);
    const Place place = ReadPlace(p);
    const bool rich = p.Int("look") > 0;
    const double w = cel.w, h = cel.h;
    FloorPattern(c, place, pal, rich, w, h);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.85, rich ? 0.22 : 0.1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.2, 0.18);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (rich) {
        // a runner carpet from the door to the counter, its border in the place's accent
        const double cx = p.Num("door_x") + p.Num("door_w") / 2, runnerW = p.Num("door_w") + 8, runnerH = p.Num("runner_h", 110);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - runnerW / 2, 0, runnerW, runnerH, 4); }, ShadowOf(pal.trim, 0.05), 0, runnerH, 2);
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(cx - runnerW / 2 + 5, 4, runnerW - 10, runnerH - 8, 3); }, pal.accent, 2);
        for (double y = 14; y < runnerH - 10; y += 16)
            c.Fill([&](cairo_t* q) {
                cairo_move_to(q, cx, y - 5), cairo_line_to(q, cx + 6, y), cairo_line_to(q, cx, y + 5), cairo_line_to(q, cx - 6, y);
                cairo_close_path(q);
            }, pal.accent);
    }
    cairo_pattern_t* s = cairo_pattern_create_linear(0, 0, 0, 14);
    cairo_pattern_add_color_stop_rgba(s, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0, 0);
    cairo_set_source(cr, s);
    cairo_rectangle(cr, 0, 0, w, 14);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
}

// The kitchen island between the dining columns: the service counter along its top edge and the kitchen's
// own floor below (tiles of another cut in every place); outside the island the picture is clear.
void PaintStageStaffFloor(const Canvas& c, const Params& p, const Cel& cel) {
    const RoomPalette pal = ReadPalette(p);
    const Place place = ReadPlace(p);
    const double x0 = p.Num("island_x"), x1 = cel.w - p.Num("island_x"), h = cel.h;
    const double counterH = p.Num("counter_h", 50);
    const Rgb k = pal.kitchen, line = ShadowOf(pal.kitchen, 0.16);
    cairo_t* cr = c.cr();
    c.GroundShadow((x0 + x1) / 2, h - 2, (x1 - x0) / 2 + 8, 8, 0.3);
    cairo_save(cr);
    cairo_rectangle(cr, x0, counterH, x1 - x0, h - counterH);
    cairo_clip(cr);
    c.Fill([&](cairo_t* q) { Rect(q, x0, counterH, x1 - x0, h - counterH); }, k);
    const double y0 = counterH;
    switch (place) {
    case Place::Diner: // small square tiles
        for (double y = y0; y < h; y += 30)
            for (double x = x0; x < x1; x += 30) c.Stroke([&](cairo_t* q) { Rect(q, x, y, 30, 30); }, line, 1.5);
        break;
    case Place::Boardwalk: // pale planks running down toward the front
        for (double x = x0; x < x1; x += 26) {
            c.Fill([&](cairo_t* q) { Rect(q, x, y0, 2.5, h - y0); }, line);
            for (double y = y0 + Hash01(int(x), 5) * 90; y < h; y += 120) c.Fill([&](cairo_t* q) { Rect(q, x, y, 26, 2.5); }, line);
        }
        break;
    case Place::Downtown: // subway tiles in a running bond
        for (int row = 0; y0 + row * 16 < h; ++row)
            for (double x = x0 - (row % 2) * 20; x < x1; x += 40) c.Stroke([&](cairo_t* q) { Rect(q, x, y0 + row * 16, 40, 16); }, line, 1.5);
        break;
    case Place::Lodge: // slate flags of uneven sizes
        for (int row = 0; y0 + row * 44 < h; ++row)
            for (double x = x0 - Hash01(row, 8) * 30; x < x1;) {
                const double fw = 40 + Hash01(int(x) + 77, row) * 40;
                c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 2, y0 + row * 44 + 2, fw - 4, 40, 5); }, Mix(k, ShadowOf(k, 0.2), Hash01(int(x), row)),
                         y0 + row * 44, y0 + row * 44 + 44, 1.5);
                x += fw;
            }
        break;
    case Place::Desert: // diagonal tiles
        cairo_save(cr);
        cairo_translate(cr, (x0 + x1) / 2, (y0 + h) / 2);
        cairo_rotate(cr, M_PI / 4);
        for (double y = -420; y < 420; y += 34)
            for (double x = -420; x < 420; x += 34) c.Stroke([&](cairo_t* q) { Rect(q, x, y, 34, 34); }, line, 2);
        cairo_restore(cr);
        break;
    case Place::Harbour: // a steel deck with its tread plates
        for (double y = y0; y < h; y += 60)
            for (double x = x0; x < x1; x += 60) {
                c.Stroke([&](cairo_t* q) { Rect(q, x, y, 60, 60); }, line, 2);
                for (double ty = y + 8; ty < y + 56; ty += 12)
                    for (double tx = x + 8 + (int((ty - y) / 12) % 2) * 6; tx < x + 56; tx += 12)
                        c.Stroke([&](cairo_t* q) { cairo_move_to(q, tx, ty + 3), cairo_line_to(q, tx + 5, ty); }, line, 1.5);
            }
        break;
    case Place::Fair: // a small checker
        for (double y = y0; y < h; y += 20)
            for (double x = x0; x < x1; x += 20)
                if (int((x - x0) / 20 + (y - y0) / 20) % 2) c.Fill([&](cairo_t* q) { Rect(q, x, y, 20, 20); }, ShadowOf(k, 0.08));
        break;
    case Place::Rooftop: // rubber mats with round studs
        for (double y = y0 + 10; y < h; y += 20)
            for (double x = x0 + 10 + (int((y - y0) / 20) % 2) * 10; x < x1; x += 20) c.Fill([&](cairo_t* q) { Disc(q, x, y, 3); }, line);
        break;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, counterH, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.2, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 0.2, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0.1);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    c.Stroke([&](cairo_t* q) { Rect(q, x0, counterH, x1 - x0, h - counterH - 1); }, OutlineOf(k), 2);
    // the service counter: a top and a front in the place's style
    const Rgb top = place == Place::Lodge || place == Place::Harbour ? Hex(0xC8905A) : pal.floorB;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x0 - 4, 0, x1 - x0 + 8, counterH * 0.5, 5); }, top, 0, counterH * 0.5, 2);
    c.Shaded([&](cairo_t* q) { Rect(q, x0 - 2, counterH * 0.5, x1 - x0 + 4, counterH * 0.5); }, pal.trim, counterH * 0.5, counterH, 2);
    const double fy = counterH * 0.5, fh = counterH * 0.5;
    switch (place) {
    case Place::Diner: // a chrome strip over raised panels
        c.Fill([&](cairo_t* q) { Rect(q, x0 - 2, fy + 2, x1 - x0 + 4, 3); }, Hex(0xE6EAF0, 0.9));
        for (double x = x0 + 20; x < x1 - 10; x += 40) c.Fill([&](cairo_t* q) { Rect(q, x, fy + 9, 20, fh - 14); }, HighlightOf(pal.trim, 0.08));
        break;
    case Place::Boardwalk: // rope along planks
        for (double x = x0 + 12; x < x1; x += 14) c.Fill([&](cairo_t* q) { Rect(q, x, fy + 2, 2, fh - 3); }, ShadowOf(pal.trim, 0.25));
        c.Stroke([&](cairo_t* q) { for (double x = x0; x < x1; x += 10) cairo_move_to(q, x, fy + 4), cairo_line_to(q, x + 7, fy + 8); }, Hex(0xE8D0A0), 3);
        break;
    case Place::Downtown: // brick
        for (int row = 0; row < 3; ++row)
            for (double x = x0 - 2 + (row % 2) * 10; x < x1; x += 20) c.Stroke([&](cairo_t* q) { Rect(q, x, fy + row * fh / 3, 20, fh / 3); }, ShadowOf(pal.trim, 0.25), 1.2);
        break;
    case Place::Lodge: // logs
        for (int row = 0; row < 3; ++row) c.Shaded([&](cairo_t*) { c.RoundedRectPath(x0 - 2, fy + row * fh / 3, x1 - x0 + 4, fh / 3, 3); }, pal.trim, fy + row * fh / 3, fy + (row + 1) * fh / 3, 1.2);
        break;
    case Place::Desert: // painted tiles
        for (double x = x0 + 4; x < x1 - 10; x += 22) c.Flat([&](cairo_t* q) {
            const double cx = x + 9, cy = fy + fh / 2;
            cairo_move_to(q, cx, cy - 7), cairo_line_to(q, cx + 7, cy), cairo_line_to(q, cx, cy + 7), cairo_line_to(q, cx - 7, cy);
            cairo_close_path(q);
        }, pal.floorA, 1.2);
        break;
    case Place::Harbour: // portholes
        for (double x = x0 + 30; x < x1 - 10; x += 60) c.Shaded([&](cairo_t* q) { Disc(q, x, fy + fh / 2, fh * 0.3); }, Hex(0xBFE6F6), fy, fy + fh, 2.5);
        break;
    case Place::Fair: // bulbs
        for (double x = x0 + 10; x < x1; x += 18) c.Fill([&](cairo_t* q) { Disc(q, x, fy + fh / 2, 3); }, Hex(int(x / 18) % 2 ? 0xFFE066 : 0xFFFDF6));
        break;
    case Place::Rooftop: // a neon strip
        Glow(c, (x0 + x1) / 2, fy + fh / 2, 40, Hex(0x5CCBE8), 0.0);
        c.Fill([&](cairo_t* q) { Rect(q, x0, fy + fh / 2 - 1.5, x1 - x0, 3); }, Hex(0x7CE8FF));
        break;
    }
    // A pass through the counter where each waiter stands ("gap_x_N" + "gap_dx_N", or "gap_dx" when a
    // pass has none of its own, "gap_w" wide): he stands in it on the floor beside his order counter
    // or below the guest he serves, not in front of the counter's face. The dining floor shows
    // through; the counter's cut ends are drawn in its own shade.
    const double gapW = p.Num("gap_w", 44);
    for (int n = 1; p.Has("gap_x_" + std::to_string(n)); ++n) {
        const std::string dx = "gap_dx_" + std::to_string(n);
        const double gx = p.Num("gap_x_" + std::to_string(n)) + (p.Has(dx) ? p.Num(dx) : p.Num("gap_dx")) - gapW / 2;
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, gx, 0, gapW, counterH);
        cairo_fill(cr);
        cairo_restore(cr);
        for (const double ex : {gx - 4, gx + gapW}) {
            c.Fill([&](cairo_t* q) { Rect(q, ex, 0, 4, counterH * 0.5); }, ShadowOf(top, 0.25));
            c.Fill([&](cairo_t* q) { Rect(q, ex, counterH * 0.5, 4, counterH * 0.5); }, ShadowOf(pal.trim, 0.3));
        }
    }
}

} // namespace

void AddStagePainters(PainterTable& t) {
    t["level_street"] = PaintStageStreet;
    t["level_walls"] = PaintStageWalls;
    t["level_door"] = PaintStageDoor;
    t["client_floor"] = PaintStageClientFloor;
    t["staff_floor"] = PaintStageStaffFloor;
}

} // namespace ArtGen
