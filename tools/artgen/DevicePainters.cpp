// The kitchen's devices: the stoves with their order icons and the food-upgrade
// machines, each at upgrade levels 1-3 (plain steel, red enamel, chrome with a
// gold trim), highlighted, and as the pale not-bought look; and the purchase
// tabs that sit above them.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ArtGen {

namespace {

// "state": 0 normal, 1 highlighted, 2 not bought.
struct DeviceLook {
    Rgb body, trim;
    int level = 1;
    int state = 0;
};

DeviceLook ReadLook(const Params& p) {
    DeviceLook look;
    look.level = std::clamp(p.Int("level", 1), 1, 3);
    look.state = p.Int("state");
    const unsigned bodies[] = {0x9AA4B0, 0xD9432F, 0xD8DEE6};
    const unsigned trims[] = {0x6A7380, 0xF8E8C4, 0xF4B93A};
    look.body = Hex(bodies[look.level - 1]);
    look.trim = Hex(trims[look.level - 1]);
    if (look.state == 1) {
        look.body = HighlightOf(look.body, 0.12);
        look.trim = HighlightOf(look.trim, 0.1);
    }
    return look;
}

// The not-bought look: the device's outline as a pale ghost, so the player sees where one can stand.
void Ghost(const Canvas& c, double x, double y, double w, double h) {
    c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y, w, h, 8); }, Hex(0xFFFFFF, 0.28));
    cairo_t* cr = c.cr();
    const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(x, y, w, h, 8); }, Hex(0x5E3419, 0.7), 2);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void HighlightRim(const Canvas& c, double x, double y, double w, double h) {
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(x - 1, y - 1, w + 2, h + 2, 8); }, Hex(0xFFF2A0, 0.9), 3);
}

// A stove: griddle plate on top (the burger spots), a body with knobs and a front where the order icon sits.
void PaintStove(const Canvas& c, const Params& p, const Cel& cel) {
    const DeviceLook look = ReadLook(p);
    const double w = cel.w, h = cel.h, top = p.Num("top", 8), plate = top + 26, foot = h - 6;
    if (look.state == 2) {
        Ghost(c, 3, top, w - 6, foot - top);
        return;
    }
    c.GroundShadow(w / 2, foot + 2, w / 2 - 2, 5, 0.32);
    // legs
    for (double lx : {10.0, w - 16.0})
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, lx, foot - 8, 6, 10); }, Hex(0x4A4F5A), foot - 8, foot + 2, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, plate - 4, w - 8, foot - plate - 2, 6); }, look.body, plate - 4,
             foot - 6, 2);
    c.Gloss(6, plate - 2, w - 12, 12, 5, 0.3);
    // knobs along the top of the front
    for (int k = 0; k < 3; ++k) {
        const double kx = w * (0.3 + k * 0.2), ky = plate + 5;
        c.Shaded([&](cairo_t* q) { cairo_arc(q, kx, ky, 3.5, 0, 2 * M_PI); }, Hex(0x3A3A40), ky - 3.5, ky + 3.5, 1.2);
    }
    // trim band at the bottom of the body
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 6, foot - 14, w - 12, 4); }, look.trim);
    // the griddle plate, dark steel with a hot glow
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, top, w - 2, plate - top, 5); }, Hex(0x4A4F5A), top, plate, 2);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.RoundedRectPath(5, top + 4, w - 10, plate - top - 8, 3);
    cairo_clip(cr);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 0, 0, w, h); }, Hex(0x2E3036));
    for (double gx = 10; gx < w - 6; gx += 8)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, gx, top + 4);
            cairo_line_to(q, gx, plate - 4);
        }, Hex(0x55585F), 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, plate);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.5, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.45, 0.1, look.state == 1 ? 0.45 : 0.28);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    if (look.level == 3)
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(1, top, w - 2, plate - top, 5); }, Hex(Palette::kGold), 1.5);
    if (look.state == 1) HighlightRim(c, 1, top, w - 2, foot - top);
}

// A food-upgrade machine: a worktop plate (the burger spot) before a dispenser showing the layer it adds.
void PaintFoodUpgrade(const Canvas& c, const Params& p, const Cel& cel) {
    const DeviceLook look = ReadLook(p);
    const int layer = std::clamp(p.Int("layer", 1), 1, 3);
    const double w = cel.w, h = cel.h, foot = h - 4;
    if (look.state == 2) {
        // narrower than the machine, so the stove cooks standing either side keep clear of it, and
        // below the slot's sign (the 36 px tab from row 6), so the two outlines do not run together
        Ghost(c, 8, 44, w - 16, foot - 44);
        return;
    }
    const unsigned accents[] = {0xFFC928, 0x6CC23A, 0xD8302A};
    const Rgb accent = Hex(accents[layer - 1]);
    c.GroundShadow(w / 2, foot, w / 2 - 2, 4, 0.3);
    // the dispenser behind, with a window showing its ingredient; it rises only a fifth of the
    // picture, so the cook standing behind it shows his chest and badge above it
    const double top = h * 0.22;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * 0.22, top, w * 0.56, h * 0.44 - top, 6); }, look.body, top, h * 0.44, 2);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * 0.32, top + 3, w * 0.36, h * 0.13, 4); }, accent, top + 3,
             top + 3 + h * 0.13, 1.5);
    c.Gloss(w * 0.32, top + 3, w * 0.36, h * 0.065, 4, 0.35);
    // the worktop and the cabinet below
    const double board = h * 0.4;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, board + 10, w - 8, foot - board - 12, 5); }, look.body,
             board + 10, foot, 2);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 8, foot - 10, w - 16, 3); }, look.trim);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, board, w - 2, 14, 5); }, Hex(0xE6EAF0), board, board + 14, 2);
    // the layer's sign on the cabinet front
    const double sx = w / 2, sy = board + (foot - board) * 0.55, r = std::min(w, h) * 0.13;
    c.Shaded([&](cairo_t* q) { cairo_arc(q, sx, sy, r, 0, 2 * M_PI); }, Hex(Palette::kWhite), sy - r, sy + r, 1.5);
    c.Shaded([&](cairo_t* q) {
        if (layer == 1) { // a cheese wedge
            cairo_move_to(q, sx - r * 0.6, sy + r * 0.4);
            cairo_line_to(q, sx + r * 0.6, sy + r * 0.4);
            cairo_line_to(q, sx + r * 0.6, sy - r * 0.1);
            cairo_line_to(q, sx - r * 0.6, sy - r * 0.4);
            cairo_close_path(q);
        } else if (layer == 2) { // a leaf
            cairo_move_to(q, sx - r * 0.6, sy + r * 0.5);
            cairo_curve_to(q, sx - r * 0.6, sy - r * 0.4, sx + r * 0.2, sy - r * 0.6, sx + r * 0.6, sy - r * 0.6);
            cairo_curve_to(q, sx + r * 0.6, sy + r * 0.2, sx, sy + r * 0.6, sx - r * 0.6, sy + r * 0.5);
            cairo_close_path(q);
        } else { // a drop
            cairo_move_to(q, sx, sy - r * 0.65);
            cairo_curve_to(q, sx + r * 0.5, sy, sx + r * 0.55, sy + r * 0.55, sx, sy + r * 0.55);
            cairo_curve_to(q, sx - r * 0.55, sy + r * 0.55, sx - r * 0.5, sy, sx, sy - r * 0.65);
            cairo_close_path(q);
        }
    }, accent, sy - r * 0.6, sy + r * 0.6, 1.2);
    if (look.level == 3)
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(4, board + 10, w - 8, foot - board - 12, 5); },
                 Hex(Palette::kGold), 1.5);
    if (look.state == 1) HighlightRim(c, 1, 2, w - 2, foot - 2);
}

// The order button on a stove's front: a round cream button with the stove's patty ("kind" 1..3: beef,
// chicken, fish, cooked); "look" glow draws the warm ring shown behind it while the stove is highlighted.
void PaintStoveIcon(const Canvas& c, const Params& p, const Cel& cel) {
    const double cx = cel.w / 2.0, cy = cel.h / 2.0, r = std::min(cel.w, cel.h) / 2.0 - p.Num("margin", 3);
    if (p.Str("look") == "glow") {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r + 3);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.1, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        return;
    }
    const unsigned rims[] = {0xD9432F, 0xF4B93A, 0x2E9CA6};
    const int kind = std::clamp(p.Int("kind", 1), 1, 3) - 1;
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, Hex(rims[kind]), cy - r, cy + r, 2);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r * 0.74, 0, 2 * M_PI); }, Hex(Palette::kCream), cy - r,
             cy + r, 1.5);
    // The patty its burgers carry, as the order bubble and the counters show it.
    DrawKindPatty(c, kind + 1, cx - r * 0.52, cy - r * 0.2, r * 1.04, r * 0.46);
    c.Gloss(cx - r * 0.7, cy - r * 0.9, r * 1.4, r * 0.7, r * 0.35, 0.35);
}

// The purchase tab over a device: a gold tag with an up arrow ("look" tab), its glow (tab_glow), or the
// empty-slot sign (a faint dashed plate).
void PaintTab(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const std::string look = p.Str("look", "tab");
    if (look == "tab_glow") {
        c.Fill([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h - 2, 9); }, Hex(0xFFE890, 0.55));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(3, 3, w - 6, h - 6, 7); }, Hex(0xFFFFFF, 0.8), 2);
        return;
    }
    if (look == "arrow") {
        const double r = std::min(w, h) / 2 - 2;
        c.Shaded([&](cairo_t* q) { cairo_arc(q, w / 2, h / 2, r, 0, 2 * M_PI); }, Hex(Palette::kGold), h / 2 - r,
                 h / 2 + r);
        DrawArrow(c, w / 2, h / 2 + r * 0.55, w / 2, h / 2 - r * 0.6, Hex(0x4CB050), r * 0.35);
        return;
    }
    if (look == "out_of_order") {
        // A slot this level does not sell: a faint dashed plate with a small padlock, calm so it
        // reads as room kept for later, closed for now, and not as a fault or a place with no price.
        c.Fill([&](cairo_t*) { c.RoundedRectPath(3, 5, w - 6, h - 10, 6); }, Hex(0xFFF6E2, 0.35));
        cairo_t* cr = c.cr();
        const double dash[] = {4, 3};
        cairo_set_dash(cr, dash, 2, 0);
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(3, 5, w - 6, h - 10, 6); }, Hex(0x7A5A3A, 0.6), 1.5);
        cairo_set_dash(cr, nullptr, 0, 0);
        const double u = std::min(w, h) / 36.0, cx = w / 2, top = h / 2 - 1 * u; // the lock's body top
        const Rgb lock = Hex(0x7A5A3A, 0.8);
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, cx - 4.5 * u, top);
            cairo_arc(q, cx, top - 3 * u, 4.5 * u, M_PI, 2 * M_PI);
            cairo_line_to(q, cx + 4.5 * u, top);
        }, lock, 2 * u);
        c.Fill([&](cairo_t*) { c.RoundedRectPath(cx - 7 * u, top, 14 * u, 10 * u, 2 * u); }, lock);
        c.Fill([&](cairo_t* q) { cairo_arc(q, cx, top + 4 * u, 1.6 * u, 0, 2 * M_PI); }, Hex(0xFFF6E2, 0.9));
        return;
    }
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(2, 2, w - 4, h - 6, 8); }, Hex(Palette::kGold), 2, h - 4);
    c.Gloss(2, 2, w - 4, (h - 6) * 0.45, 8, 0.4);
    // "subject" tells the interior's tabs apart: checkered floor, a wall with a picture, a table.
    const std::string subject = p.Str("subject");
    const double sx = w * 0.16, sy = h * 0.22, sw = w * 0.5, sh = h * 0.5;
    const Rgb ink = Hex(0x8A2418);
    if (subject == "floor") {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                c.Fill([&](cairo_t* q) { cairo_rectangle(q, sx + i * sw / 3, sy + j * sh / 3, sw / 3, sh / 3); },
                       (i + j) % 2 ? Hex(Palette::kCream) : ink);
        c.Stroke([&](cairo_t* q) { cairo_rectangle(q, sx, sy, sw, sh); }, OutlineOf(ink), 1.5);
    } else if (subject == "walls") {
        c.Flat([&](cairo_t* q) { cairo_rectangle(q, sx, sy, sw, sh); }, Hex(Palette::kCream), 1.5);
        c.Flat([&](cairo_t* q) { cairo_rectangle(q, sx + sw * 0.25, sy + sh * 0.2, sw * 0.5, sh * 0.45); }, Hex(Palette::kSky), 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, sx, sy + sh * 0.8, sw, sh * 0.2); }, ink);
    } else if (subject == "tables") {
        c.Flat([&](cairo_t* q) { EllipsePath(q, sx + sw / 2, sy + sh * 0.3, sw / 2, sh * 0.18); }, Hex(Palette::kWood), 1.5);
        c.Flat([&](cairo_t* q) { cairo_rectangle(q, sx + sw / 2 - 2, sy + sh * 0.45, 4, sh * 0.45); }, Hex(Palette::kDarkWood), 1);
        c.Flat([&](cairo_t* q) { cairo_rectangle(q, sx + sw * 0.25, sy + sh * 0.88, sw * 0.5, 3); }, Hex(Palette::kDarkWood), 1);
    }
    DrawArrow(c, w - 7, h * 0.42, w - 7, h * 0.1, Hex(0x4CB050), 3);
}

// What a side-dish machine of "kind" 1..5 keeps in stock, shown behind its glass in the box (x, y, w, h):
// tubs of the three ice creams, a whole cake, three juice tanks, a basket of fries, a teapot and a coffee pot.
void DrawMachineStock(const Canvas& c, int kind, double x, double y, double w, double h) {
    const double bottom = y + h;
    switch (kind) {
    case 1: {
        const unsigned scoops[] = {0xF8D268, 0xF27FB0, 0x8A5030};
        const double tw = w / 3 - 2;
        for (int k = 0; k < 3; ++k) {
            const double tx = x + 1 + k * (tw + 2), top = y + h * 0.45;
            // a heaped mound of the flavour over the tub's rim, then the tub's front
            c.Shaded([&](cairo_t* q) {
                cairo_move_to(q, tx + 1, top + 2);
                cairo_curve_to(q, tx + 1, y + 1, tx + tw - 1, y + 1, tx + tw - 1, top + 2);
                cairo_close_path(q);
            }, Hex(scoops[k]), y + 1, top + 2, 1.5);
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(tx, top, tw, bottom - top, 2); }, Hex(0xC8D0DA), top, bottom, 1.5);
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, tx + 2, top + 3, tw - 4, 2.5); }, Hex(scoops[k]));
        }
        break;
    }
    case 2: {
        const double cx = x + w / 2, rx = w * 0.42, top = y + h * 0.34, base = bottom - 4;
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - rx - 3, base, 2 * rx + 6, 4, 2); }, Hex(0xE6EAF0), base, bottom, 1.5);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, cx - rx, top);
            cairo_line_to(q, cx - rx, base);
            cairo_curve_to(q, cx - rx * 0.5, base + 2, cx + rx * 0.5, base + 2, cx + rx, base);
            cairo_line_to(q, cx + rx, top);
            cairo_close_path(q);
        }, Hex(0xF4B8C0), top, base, 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, cx - rx + 1, (top + base) / 2, 2 * rx - 2, 2.5); }, Hex(0xFFFDF6));
        c.Shaded([&](cairo_t* q) { EllipsePath(q, cx, top, rx, 3.5); }, Hex(0xFFFDF6), top - 3.5, top + 3.5, 1.5);
        for (double dx : {-0.55, 0.0, 0.55})
            c.Shaded([&](cairo_t* q) { cairo_arc(q, cx + dx * rx, top - 2.5, 2.6, 0, 2 * M_PI); }, Hex(0xE02A3A),
                     top - 5, top, 1.2);
        break;
    }
    case 3: {
        const unsigned juices[] = {0xFF9A2A, 0xB8D84A, 0x8A3AA0};
        const double tw = w / 3 - 2;
        for (int k = 0; k < 3; ++k) {
            const double tx = x + 1 + k * (tw + 2), level = y + h * 0.3;
            c.Fill([&](cairo_t*) { c.RoundedRectPath(tx, y + 1, tw, h - 4, 4); }, Hex(0xFFFFFF, 0.55));
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(tx + 1, level, tw - 2, bottom - 4 - level, 3); }, Hex(juices[k]),
                     level, bottom - 4, 0);
            c.Stroke([&](cairo_t*) { c.RoundedRectPath(tx, y + 1, tw, h - 4, 4); }, OutlineOf(Hex(juices[k])), 1.5);
            // the tap under each tank
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, tx + tw / 2 - 1.5, bottom - 4, 3, 4); }, Hex(0x6A7380));
        }
        break;
    }
    case 4: {
        const double top = y + h * 0.55;
        // the fries heaped above the basket's rim, stick by stick, the back row first
        const double sticks[][3] = {{0.14, 0.22, -0.25}, {0.3, 0.02, -0.1}, {0.46, 0.1, 0.05}, {0.62, 0.0, 0.12},
                                    {0.78, 0.18, 0.28}, {0.22, 0.3, 0.2}, {0.38, 0.26, -0.2}, {0.54, 0.3, 0.25},
                                    {0.7, 0.28, -0.15}, {0.86, 0.34, -0.3}};
        for (const auto& st : sticks) {
            const double sx = x + w * st[0], sy = y + h * st[1];
            const auto stick = [&](cairo_t* q) {
                cairo_move_to(q, sx, sy);
                cairo_line_to(q, sx + st[2] * 8, top + 4);
            };
            c.Stroke(stick, Hex(0x9A6A10), 5.5);
            c.Stroke(stick, Hex(0xFFD23A), 3.5);
        }
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 2, top, w - 6, bottom - top, 2); }, Hex(0x9AA4B0), top, bottom, 1.5);
        for (double gx = x + 7; gx < x + w - 6; gx += 6)
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, gx, top + 2, 1.5, bottom - top - 4); }, Hex(0x5A6270));
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, x + w - 5, top + 2, 5, 2.5); }, Hex(0x3A3A44)); // the handle
        break;
    }
    default: {
        // a white teapot on the left, a glass coffee pot on the right, both steaming
        const double pcx = x + w * 0.3, pcy = y + h * 0.62, pr = h * 0.34;
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, pcx - pr * 0.8, pcy);
            cairo_line_to(q, pcx - pr * 1.45, pcy - pr * 0.75);
        }, OutlineOf(Hex(0xFFFDF6)), 4);
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, pcx - pr * 0.8, pcy);
            cairo_line_to(q, pcx - pr * 1.45, pcy - pr * 0.75);
        }, Hex(0xFFFDF6), 2);
        c.Stroke([&](cairo_t* q) { cairo_arc(q, pcx + pr * 0.95, pcy, pr * 0.45, -M_PI / 2, M_PI / 2); },
                 OutlineOf(Hex(0xFFFDF6)), 3.5);
        c.Shaded([&](cairo_t* q) { EllipsePath(q, pcx, pcy, pr, pr * 0.9); }, Hex(0xFFFDF6), pcy - pr, pcy + pr, 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, pcx - pr, pcy - 1, 2 * pr, 2.5); }, Hex(Palette::kRed));
        c.Shaded([&](cairo_t* q) { cairo_arc(q, pcx, pcy - pr * 0.9, 2, 0, 2 * M_PI); }, Hex(0xFFFDF6), pcy - pr - 2,
                 pcy - pr + 2, 1.2);
        const double gx = x + w * 0.72, gw = w * 0.3, gtop = y + h * 0.28;
        // the coffee pot's glass, filled light, then outlined over the coffee in it
        const auto pot = [&](cairo_t* q) {
            cairo_move_to(q, gx - gw * 0.32, gtop);
            cairo_line_to(q, gx + gw * 0.32, gtop);
            cairo_line_to(q, gx + gw / 2, bottom - 1);
            cairo_line_to(q, gx - gw / 2, bottom - 1);
            cairo_close_path(q);
        };
        c.Fill(pot, Hex(0xFFFFFF, 0.6));
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, gx - gw * 0.44, y + h * 0.6);
            cairo_line_to(q, gx + gw * 0.44, y + h * 0.6);
            cairo_line_to(q, gx + gw / 2, bottom - 1);
            cairo_line_to(q, gx - gw / 2, bottom - 1);
            cairo_close_path(q);
        }, Hex(0x5A3418), y + h * 0.6, bottom - 1, 0);
        c.Stroke(pot, Hex(0x3A3A44), 1.5);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, gx - gw * 0.36, gtop - 3, gw * 0.72, 3); }, Hex(0x3A3A44));
        break;
    }
    }
}

// A side-dish machine: a cabinet with a glass display case, a sign band in its dish's colour on top and the
// three variant buttons' panel low on the front. Ready dishes stand on the case's shelf: their boxes start at
// "shelf_y" past the shared item point "item_y" less the dishes' own 7 px lift, "dish_h" tall; under the shelf the machine's stock shows what it makes. "state" 2 is the
// highlighted look, also shown for a machine not yet bought, so it stays recognisable: lighter, with a warm rim.
void PaintSideMachine(const Canvas& c, const Params& p, const Cel& cel) {
    DeviceLook look = ReadLook(p);
    const bool lit = look.state == 2;
    if (lit) look.body = HighlightOf(look.body, 0.14);
    const double w = cel.w, h = cel.h, foot = h - 4, panel = p.Num("panel_y", 74);
    const int kind = std::clamp(p.Int("kind", 1), 1, 5);
    c.GroundShadow(w / 2, foot, w / 2 - 2, 4, 0.3);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(3, 4, w - 6, foot - 4, 7); }, look.body, 4, foot);
    // each kind's own colour on the cabinet's sign band and side stripes, so a pale cabinet still reads as painted
    const unsigned accents[] = {0xE8609A, 0xF4B93A, 0x9A5B34, 0x4CB050, 0x3F86D0};
    const Rgb accent = Hex(accents[kind - 1]);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(3, 4, w - 6, 12, 6); }, lit ? HighlightOf(accent, 0.14) : accent, 4, 16);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 3, 16, 4, panel - 19); }, ShadowOf(accent, 0.1));
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, w - 7, 16, 4, panel - 19); }, ShadowOf(accent, 0.1));
    c.Gloss(5, 6, w - 10, 14, 6, 0.3);
    // the display case: a pale back wall in the kind's colour, the shelf, the stock below it, then the glass
    const double gx = 9, gy = 18, gw = w - 18, gh = panel - 5 - gy;
    const double shelf = std::clamp(p.Num("shelf_y", 0) + p.Num("item_y", 20) - 7 + p.Num("dish_h", 28), gy + 8, gy + gh - 12);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(gx, gy, gw, gh, 4); }, Mix(accent, Hex(0xFFFDF6), 0.72), gy, gy + gh, 0);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.RoundedRectPath(gx, gy, gw, gh, 4);
    cairo_clip(cr);
    DrawMachineStock(c, kind, gx + 2, shelf + 4, gw - 4, gy + gh - shelf - 5);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, gx, shelf, gw, 3.5); }, Hex(0xE6EAF0), shelf, shelf + 3.5, 1.2);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(gx, gy, gw, gh, 4); }, Hex(0xA9D4EE, 0.14));
    // the glass's sheen: two slanted strips from the upper left
    c.Fill([&](cairo_t* q) {
        cairo_move_to(q, gx + 4, gy);
        cairo_line_to(q, gx + 16, gy);
        cairo_line_to(q, gx, gy + 22);
        cairo_line_to(q, gx, gy + 6);
        cairo_close_path(q);
    }, Hex(0xFFFFFF, 0.45));
    c.Fill([&](cairo_t* q) {
        cairo_move_to(q, gx + 21, gy);
        cairo_line_to(q, gx + 26, gy);
        cairo_line_to(q, gx + 4, gy + 30);
        cairo_line_to(q, gx + 1, gy + 26);
        cairo_close_path(q);
    }, Hex(0xFFFFFF, 0.3));
    cairo_restore(cr);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(gx, gy, gw, gh, 4); }, ShadowOf(look.body, 0.3), 2);
    // the panel of the variant buttons
    c.Fill([&](cairo_t*) { c.RoundedRectPath(3, panel - 3, w - 6, 28, 5); }, ShadowOf(look.body, 0.18));
    // "kind" 1..5: each button shows its variant on a cream disc, at "button_x_1".."_3", "button_w" wide
    if (p.Has("kind")) {
        const double bw = p.Num("button_w", 22), r = bw / 2 - 1;
        const Painter dish = AllPainters().at("side_dish");
        for (int b = 1; b <= 3; ++b) {
            const double bx = p.Num("button_x_" + std::to_string(b), 4 + 23.0 * (b - 1));
            c.Shaded([&](cairo_t* q) { cairo_arc(q, bx + bw / 2, panel + bw / 2, r, 0, 2 * M_PI); }, Hex(Palette::kCream),
                     panel, panel + bw, 1.2);
            cairo_save(cr);
            cairo_translate(cr, bx + 2, panel + 2);
            Cel inner;
            inner.w = int(bw) - 4, inner.h = int(bw) - 4;
            dish(c, Params({{"kind", p.Str("kind")}, {"variant", std::to_string(b)}}), inner);
            cairo_restore(cr);
        }
    }
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 6, foot - 6, w - 12, 3); }, look.trim);
    if (look.level == 3)
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(3, 4, w - 6, foot - 4, 7); }, Hex(Palette::kGold), 1.5);
    if (lit) HighlightRim(c, 3, 4, w - 6, foot - 4);
}

// A round button of a side-dish machine, shown while hovered over the machine's own button:
// a light wash and a gold rim, so the variant on the button shows through.
void PaintDishButton(const Canvas& c, const Params&, const Cel& cel) {
    const double cx = cel.w / 2.0, cy = cel.h / 2.0, r = std::min(cel.w, cel.h) / 2.0 - 1;
    c.Fill([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, Hex(0xFFF6C8, 0.3));
    c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy, r - 1, 0, 2 * M_PI); }, Hex(0xFFC21A), 2);
}

// The bin for unwanted food: two cels (lid shut, lid open); "state" 1 is the highlighted look.
void PaintRecycler(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    Rgb body = Hex(0x4CA050);
    if (p.Int("state") == 1) body = HighlightOf(body, 0.12);
    const bool open = cel.index == 1;
    c.GroundShadow(w / 2, h - 4, w * 0.4, 4, 0.3);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, w * 0.14, h * 0.3);
        cairo_line_to(q, w * 0.86, h * 0.3);
        cairo_line_to(q, w * 0.78, h - 4);
        cairo_line_to(q, w * 0.22, h - 4);
        cairo_close_path(q);
    }, body, h * 0.3, h - 4);
    for (double x : {0.36, 0.5, 0.64})
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, w * x, h * 0.4);
            cairo_line_to(q, w * x, h * 0.85);
        }, ShadowOf(body, 0.15), 2.5);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    if (open) {
        cairo_translate(cr, w * 0.12, h * 0.28);
        cairo_rotate(cr, -0.7);
        cairo_translate(cr, -w * 0.12, -h * 0.28);
    }
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * 0.1, h * 0.2, w * 0.8, h * 0.1, 3); }, ShadowOf(body, 0.05),
             h * 0.2, h * 0.3, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * 0.42, h * 0.14, w * 0.16, h * 0.07, 2); }, ShadowOf(body, 0.1),
             h * 0.14, h * 0.21, 1.5);
    cairo_restore(cr);
}

// A small steel table (the spare place for one food): "state" 0 normal, 1 highlighted, 2 not bought.
void PaintCenterTable(const Canvas& c, const Params& p, const Cel& cel) {
    const DeviceLook look = ReadLook(p);
    const double w = cel.w, h = cel.h;
    if (look.state == 2) {
        Ghost(c, 3, 3, w - 6, h - 6);
        return;
    }
    c.GroundShadow(w / 2, h - 4, w * 0.42, 4, 0.3);
    for (double lx : {8.0, w - 12.0})
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, lx, h * 0.4, 4, h * 0.56); }, Hex(0x6A7380), h * 0.4, h - 4, 1.2);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(2, h * 0.2, w - 4, h * 0.26, 5); }, look.state == 1 ? HighlightOf(Hex(0xC8D0DA), 0.1) : Hex(0xC8D0DA),
             h * 0.2, h * 0.46);
    c.Gloss(4, h * 0.2, w - 8, h * 0.1, 4, 0.4);
    if (look.state == 1) HighlightRim(c, 2, h * 0.2, w - 4, h * 0.26);
}

// An order counter's top on the service counter: a cream board with a red edge and the spot for the box;
// "state" 1 is the highlighted look.
void PaintOrderTable(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const bool lit = p.Int("state") == 1;
    const Rgb board = lit ? HighlightOf(Hex(Palette::kCream), 0.06) : Hex(Palette::kCream);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(2, 2, w - 4, h * 0.55, 6); }, board, 2, 2 + h * 0.55);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 4, 2 + h * 0.55, w - 8, h * 0.4); }, Hex(Palette::kRed),
             2 + h * 0.55, h - 2);
    // The light tray lies where the counter's food is put ("tray_x", its middle), in the middle by default.
    const double trayX = std::clamp(p.Num("tray_x", w / 2), w * 0.2 + 2, w * 0.8 - 2);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(trayX - w * 0.2, 7, w * 0.4, h * 0.35, 4); }, Hex(0xE8D8B0));
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 4, 2 + h * 0.55, w - 8, 2.5); }, Hex(0xE6EAF0, 0.9));
    if (lit) HighlightRim(c, 2, 2, w - 4, h - 4);
}

} // namespace

void AddDevicePainters(PainterTable& t) {
    t["side_machine"] = PaintSideMachine;
    t["dish_button"] = PaintDishButton;
    t["recycler"] = PaintRecycler;
    t["center_table"] = PaintCenterTable;
    t["order_table"] = PaintOrderTable;
    t["stove"] = PaintStove;
    t["food_upgrade"] = PaintFoodUpgrade;
    t["stove_icon"] = PaintStoveIcon;
    t["upgrade_tab"] = PaintTab;
}

} // namespace ArtGen
