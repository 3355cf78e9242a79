// The dining room's furniture: tables and chairs in a stage's plain and raised
// looks, the preview of a table with its chairs, and the decorative items
// (a potted plant, a jukebox whose lights run over its cels).

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

// A table seen from the front and above: a top with a cloth in the raised look, and a central pedestal.
void DrawTable(const Canvas& c, double x, double y, double w, double h, const Rgb& wood, const Rgb& cloth, bool rich) {
    const double topH = h * 0.42;
    c.GroundShadow(x + w / 2, y + h - 4, w * 0.42, 5, 0.3);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + w / 2 - 5, y + topH, 10, h - topH - 8); }, ShadowOf(wood, 0.1),
             y + topH, y + h - 8, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + w / 2 - 16, y + h - 12, 32, 7, 3); }, ShadowOf(wood, 0.1),
             y + h - 12, y + h - 5, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 2, y + 4, w - 4, topH, topH / 2.5); }, wood, y + 4, y + 4 + topH);
    if (rich) {
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, x + 4, y + 6);
            cairo_line_to(q, x + w - 4, y + 6);
            cairo_line_to(q, x + w - 1, y + topH + 12);
            cairo_line_to(q, x + 1, y + topH + 12);
            cairo_close_path(q);
        }, cloth, y + 6, y + topH + 12, 1.5);
        for (double cx = x + 8; cx < x + w - 4; cx += 12)
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, cx, y + topH + 7, 6, 4); }, Hex(Palette::kGold, 0.9));
    }
    c.Gloss(x + 6, y + 6, w - 12, topH * 0.5, topH / 3, 0.25);
}

// "piece": table, chair (with "side" 1: the chair left of the table, facing right; 3: right, facing left),
// preview (a table between its two chairs).
void PaintFurniture(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb wood = p.Color("wood", Palette::kWood), cloth = p.Color("cloth", Palette::kRed);
    const bool rich = p.Int("look") > 0;
    const std::string piece = p.Str("piece", "table");
    const double w = cel.w, h = cel.h;
    auto chair = [&](double x, double y, double cw, double ch, bool facingRight) {
        const Rgb seat = rich ? cloth : HighlightOf(wood, 0.05);
        c.GroundShadow(x + cw / 2, y + ch - 3, cw * 0.5, 3, 0.28);
        const double backX = facingRight ? x + 2 : x + cw - 8;
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(backX, y + 2, 6, ch * 0.62, 3); }, seat, y + 2, y + ch * 0.64, 1.5);
        for (double lx : {x + 4, x + cw - 6})
            c.Shaded([&](cairo_t* q) { cairo_rectangle(q, lx, y + ch * 0.6, 3, ch * 0.38); }, ShadowOf(wood, 0.1),
                     y + ch * 0.6, y + ch, 1.2);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 1, y + ch * 0.5, cw - 2, ch * 0.16, 3); }, seat,
                 y + ch * 0.5, y + ch * 0.66, 1.5);
    };
    if (piece == "chair") {
        chair(0, 0, w, h, p.Int("side", 1) == 1);
    } else if (piece == "preview") {
        const double cw = p.Num("chair_w", 26), ch = p.Num("chair_h", 48);
        chair(0, h - ch, cw, ch, true);
        chair(w - cw, h - ch, cw, ch, false);
        DrawTable(c, cw - 4, 0, w - 2 * cw + 8, h, wood, cloth, rich);
    } else {
        DrawTable(c, 0, 0, w, h, wood, cloth, rich);
    }
}

// A potted plant: a terracotta pot and a round bush of leaves.
void PaintPlant(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h, cx = w / 2;
    c.GroundShadow(cx, h - 4, w * 0.32, 4, 0.3);
    const double leaves[][3] = {{-0.22, 0.36, 0.22}, {0.22, 0.34, 0.22}, {0, 0.22, 0.26}, {-0.12, 0.46, 0.2},
                                {0.14, 0.48, 0.2}};
    for (const auto& l : leaves)
        c.Shaded([&](cairo_t* q) { cairo_arc(q, cx + l[0] * w, l[1] * h, l[2] * w, 0, 2 * M_PI); }, Hex(0x5DAE4A),
                 (l[1] - l[2]) * h, (l[1] + l[2]) * h, 1.5);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - w * 0.26, h * 0.62);
        cairo_line_to(q, cx + w * 0.26, h * 0.62);
        cairo_line_to(q, cx + w * 0.2, h - 4);
        cairo_line_to(q, cx - w * 0.2, h - 4);
        cairo_close_path(q);
    }, Hex(0xC86A3A), h * 0.62, h - 4);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.3, h * 0.6, w * 0.6, h * 0.08, 3); }, Hex(0xD87A48),
             h * 0.6, h * 0.68, 1.5);
}

// A jukebox: an arched cabinet whose coloured lights step round over the cels.
void PaintJukebox(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, cx = w / 2;
    const Rgb body = p.Color("body", Palette::kRed);
    c.GroundShadow(cx, h - 3, w * 0.42, 4, 0.3);
    auto cabinet = [&](cairo_t* q) {
        cairo_move_to(q, 4, h - 4);
        cairo_line_to(q, 4, h * 0.36);
        cairo_arc(q, cx, h * 0.36, cx - 4, M_PI, 2 * M_PI);
        cairo_line_to(q, w - 4, h - 4);
        cairo_close_path(q);
    };
    c.Shaded(cabinet, body, 4, h - 4);
    const unsigned lights[] = {0xFFD23A, 0x5CCBE8, 0xF05AA8, 0x7CE05A};
    for (int k = 0; k < 6; ++k) {
        const double a = M_PI + (k + 0.5) * M_PI / 6;
        const double lx = cx + (cx - 9) * std::cos(a), ly = h * 0.36 + (cx - 9) * std::sin(a);
        const Rgb on = Hex(lights[(k + cel.index) % 4]);
        c.Shaded([&](cairo_t* q) { cairo_arc(q, lx, ly, 3.5, 0, 2 * M_PI); }, on, ly - 3.5, ly + 3.5, 1);
    }
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.28, h * 0.34, w * 0.56, h * 0.26, 4); }, Hex(0xFFE9A0),
             h * 0.34, h * 0.6, 1.5);
    for (int k = 0; k < 3; ++k)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, cx - w * 0.2, h * (0.4 + k * 0.06));
            cairo_line_to(q, cx + w * 0.2, h * (0.4 + k * 0.06));
        }, Hex(0xC89A3A), 1.5);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.3, h * 0.68, w * 0.6, h * 0.2, 3); }, ShadowOf(body, 0.2));
    for (double gx = cx - w * 0.24; gx < cx + w * 0.26; gx += 6)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, gx, h * 0.7);
            cairo_line_to(q, gx, h * 0.86);
        }, OutlineOf(body), 1.5);
}

// A meal on a table seen from above: "look" meal (a tray with a burger, fries and a drink), dishes (an
// emptied plate with crumbs and a crumpled napkin) or glow (the soft halo the dishes show under the pointer).
void PaintTableMeal(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const std::string look = p.Str("look", "meal");
    if (look == "glow") {
        for (int ring = 4; ring >= 1; --ring)
            c.Fill([&](cairo_t* q) {
                cairo_save(q);
                cairo_translate(q, w / 2, h / 2);
                cairo_scale(q, (w / 2 - 1) * ring / 4.0, (h / 2 - 1) * ring / 4.0);
                cairo_arc(q, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(q);
            }, Hex(0xFFF2A0, 0.18));
        return;
    }
    auto plate = [&](double cx, double cy, double rx, double ry) {
        c.Shaded([&](cairo_t* q) {
            cairo_save(q);
            cairo_translate(q, cx, cy);
            cairo_scale(q, rx, ry);
            cairo_arc(q, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(q);
        }, Hex(Palette::kWhite), cy - ry, cy + ry, 1.5);
        c.Stroke([&](cairo_t* q) {
            cairo_save(q);
            cairo_translate(q, cx, cy);
            cairo_scale(q, rx * 0.7, ry * 0.7);
            cairo_arc(q, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(q);
        }, Hex(0xD8D0C0), 1.0);
    };
    if (look == "dishes") {
        plate(w * 0.45, h * 0.55, w * 0.36, h * 0.36);
        const double crumbs[][2] = {{0.35, 0.5}, {0.5, 0.62}, {0.55, 0.45}, {0.42, 0.66}};
        for (const auto& cr : crumbs)
            c.Fill([&](cairo_t* q) { cairo_arc(q, w * cr[0], h * cr[1], 1.3, 0, 2 * M_PI); }, Hex(0xC8863A));
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, w * 0.74, h * 0.2);
            cairo_line_to(q, w * 0.96, h * 0.32);
            cairo_line_to(q, w * 0.88, h * 0.56);
            cairo_line_to(q, w * 0.7, h * 0.44);
            cairo_close_path(q);
        }, Hex(0xF2EEE4), h * 0.2, h * 0.56, 1.2);
        return;
    }
    // The tray, then the drink at the back, the burger and the fries in front. Half
    // eaten, the burger has a bite out of its right side and two fries are gone.
    const bool half = look == "half";
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, h * 0.3, w - 2, h * 0.68, 4); }, Hex(Palette::kRed), h * 0.3, h * 0.98,
             1.5);
    const double cupX = w * 0.8;
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cupX - 5, 2);
        cairo_line_to(q, cupX + 5, 2);
        cairo_line_to(q, cupX + 4, h * 0.72);
        cairo_line_to(q, cupX - 4, h * 0.72);
        cairo_close_path(q);
    }, Hex(0xF0F4FA), 2, h * 0.72, 1.2);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, cupX - 4.5, h * 0.3, 9, h * 0.16); }, Hex(Palette::kRed));
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, cupX + 1, 2);
        cairo_line_to(q, cupX + 3, -2);
    }, Hex(0xE8334A), 1.5);
    const double bx = w * 0.38, by = h * 0.6, br = std::min(w * 0.22, h * 0.36);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, bx, by + 2, br, 0, M_PI); }, Hex(0xE8A04A), by, by + br + 2, 1.5);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, bx - br - 1, by - 1, 2 * br + 2, 3); }, Hex(0x5A9A2A));
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, bx - br, by + 1, 2 * br, 2.5); }, Hex(0x6A3A1E));
    c.Shaded([&](cairo_t* q) { cairo_arc(q, bx, by, br, M_PI, 2 * M_PI); }, Hex(0xEDA54C), by - br, by, 1.5);
    for (double sx : {-0.4, 0.0, 0.4})
        c.Fill([&](cairo_t* q) { cairo_arc(q, bx + sx * br, by - br * 0.55, 1.0, 0, 2 * M_PI); }, Hex(0xFFF1C8));
    if (half) {
        // The bite: two overlapping tooth arcs out of the bun's upper left (the fries
        // hide its right side), where the tray shows again; kept on the tray.
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), 1, h * 0.3 + 1, w - 2, h * 0.68 - 2);
        cairo_clip(c.cr());
        c.Fill([&](cairo_t* r) {
            cairo_arc(r, bx - br * 0.45, by - br * 0.7, br * 0.42, 0, 2 * M_PI);
            cairo_new_sub_path(r);
            cairo_arc(r, bx + br * 0.15, by - br * 0.8, br * 0.42, 0, 2 * M_PI);
        }, Hex(Palette::kRed));
        cairo_restore(c.cr());
    }
    const double fx = w * 0.64;
    for (int k = half ? 2 : 0; k < 4; ++k)
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, fx - 5 + k * 3, h * 0.36 - (k % 2) * 2, 2.2, h * 0.3); },
                 Hex(0xF6CE4A), h * 0.34, h * 0.66, 0.8);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(fx - 6, h * 0.56, 13, h * 0.34, 2); }, Hex(Palette::kRed), h * 0.56,
             h * 0.9, 1.2);
    c.Gloss(3, h * 0.32, w * 0.5, h * 0.18, 3, 0.25);
}

// A tip on a table: a little stack of coins with a glint that runs round them over the cels.
void PaintTipCoins(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h, s = std::min(w, h) * 0.62;
    c.GroundShadow(w / 2, h - 4, w * 0.36, 3, 0.3);
    DrawCoin(c, w * 0.36, h - s * 0.55, s);
    DrawCoin(c, w * 0.64, h - s * 0.62, s);
    DrawCoin(c, w * 0.5, h - s * 0.95, s);
    const double a = 2 * M_PI * cel.index / cel.count;
    const double gx = w * 0.5 + std::cos(a) * w * 0.28, gy = h * 0.5 + std::sin(a) * h * 0.28;
    const double g = 2.5 + 2.0 * (0.5 + 0.5 * std::sin(a * 2));
    c.Fill([&](cairo_t* q) {
        cairo_move_to(q, gx, gy - g * 1.6);
        cairo_line_to(q, gx + g * 0.35, gy - g * 0.35);
        cairo_line_to(q, gx + g * 1.6, gy);
        cairo_line_to(q, gx + g * 0.35, gy + g * 0.35);
        cairo_line_to(q, gx, gy + g * 1.6);
        cairo_line_to(q, gx - g * 0.35, gy + g * 0.35);
        cairo_line_to(q, gx - g * 1.6, gy);
        cairo_line_to(q, gx - g * 0.35, gy - g * 0.35);
        cairo_close_path(q);
    }, Hex(0xFFFDF0, 0.95));
}

} // namespace

void AddFurniturePainters(PainterTable& t) {
    t["furniture"] = PaintFurniture;
    t["plant"] = PaintPlant;
    t["jukebox"] = PaintJukebox;
    t["table_meal"] = PaintTableMeal;
    t["tip_coins"] = PaintTipCoins;
}

} // namespace ArtGen
