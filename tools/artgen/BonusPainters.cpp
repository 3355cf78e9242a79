// The bonuses won on the map: the coffee machine and its side table, the music
// box, the candy plates and candies, the sauce bottle and its table, the clown
// promoter's sign, the recharge bar and the music notes. Work cels animate
// (steam, lights, bouncing speakers) by their index.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

void Circle(cairo_t* q, double cx, double cy, double r) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }

// A small round side table seen from the front, its top at `top`.
void SideTable(const Canvas& c, double w, double h, double top, const Rgb& wood) {
    c.GroundShadow(w / 2, h - 3, w * 0.36, 3, 0.3);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w / 2 - 3, top + 6, 6, h - top - 9); }, ShadowOf(wood, 0.15), top, h - 3, 1.5);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w * 0.3, h - 7, w * 0.4, 4); }, ShadowOf(wood, 0.2), h - 7, h - 3, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(3, top, w - 6, 9, 4); }, wood, top, top + 9, 2);
    c.Gloss(5, top + 1, w - 10, 3, 2, 0.4);
}

// The coffee machine: a boxy body, a spout, a cup under it and steam rising in the work cels.
void Coffee(const Canvas& c, const Cel& cel, bool upgraded) {
    const double w = cel.w, h = cel.h;
    const Rgb body = upgraded ? Hex(0xC8D0DA) : Hex(Palette::kRed);
    const double left = w * 0.18, right = w * 0.82, top = h * 0.22, bottom = h * 0.86;
    c.GroundShadow(w / 2, bottom + 2, w * 0.34, 3, 0.3);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(left, top, right - left, bottom - top, 6); }, body, top, bottom);
    c.Gloss(left + 3, top + 3, (right - left) * 0.35, (bottom - top) * 0.5, 4, 0.4);
    // the bean hopper on top, a gold crown on the upgraded machine
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * 0.3, top - h * 0.12, w * 0.4, h * 0.14, 4); },
             upgraded ? Hex(Palette::kGold) : Hex(0x5E3419), top - h * 0.12, top + 2, 1.5);
    // the dark recess with the spout and the cup
    const double rx = w * 0.3, ry = h * 0.42, rw = w * 0.4, rh = h * 0.36;
    c.Fill([&](cairo_t*) { c.RoundedRectPath(rx, ry, rw, rh, 4); }, Hex(0x3A2418));
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w / 2 - 3, ry, 6, rh * 0.22); }, Hex(0x9AA2AC), ry, ry + rh * 0.22, 1);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, w / 2 - rw * 0.28, ry + rh * 0.5);
        cairo_line_to(q, w / 2 + rw * 0.28, ry + rh * 0.5);
        cairo_line_to(q, w / 2 + rw * 0.2, ry + rh * 0.95);
        cairo_line_to(q, w / 2 - rw * 0.2, ry + rh * 0.95);
        cairo_close_path(q);
    }, Hex(Palette::kWhite), ry + rh * 0.5, ry + rh, 1.5);
    // the brew indicator: green while it works
    const bool working = cel.index > 0;
    c.Shaded([&](cairo_t* q) { Circle(q, right - 7, top + 8, 3.5); }, working ? Hex(0x7CE05A) : Hex(0x8A8E96), top + 4, top + 12, 1);
    if (working) DrawSteam(c, w / 2, ry + rh * 0.35, h * 0.22, cel.index / double(std::max(1, cel.count - 1)));
}

// The upgraded music box: a wide radio whose speakers pulse in the work cels.
void Radio(const Canvas& c, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const double top = h * 0.18, bottom = h * 0.9;
    c.GroundShadow(w / 2, bottom + 2, w * 0.4, 3, 0.3);
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, w * 0.3, top);
        cairo_curve_to(q, w * 0.3, 2, w * 0.7, 2, w * 0.7, top);
    }, Hex(0x4A4E56), 3);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, top, w - 8, bottom - top, 8); }, Hex(0x2E9CA6), top, bottom);
    c.Gloss(6, top + 2, w - 12, (bottom - top) * 0.3, 6, 0.35);
    const double pulse = cel.index % 2 ? 1.12 : 1.0, r = (bottom - top) * 0.3;
    for (double sx : {w * 0.25, w * 0.75}) {
        c.Shaded([&](cairo_t* q) { Circle(q, sx, (top + bottom) / 2, r * pulse); }, Hex(0x3A3E46), top, bottom, 1.5);
        c.Fill([&](cairo_t* q) { Circle(q, sx, (top + bottom) / 2, r * 0.35 * pulse); }, Hex(Palette::kGold));
    }
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * 0.42, top + 6, w * 0.16, (bottom - top) * 0.4, 2); }, Hex(0xFFE9A0), top + 6,
             top + 6 + (bottom - top) * 0.4, 1);
}

// A bare plate (the candies are drawn on it one by one); "glow" is its highlighted look.
void Plate(const Canvas& c, const Cel& cel, bool upgraded, bool glow) {
    const double w = cel.w, h = cel.h, cy = h * 0.62;
    if (glow) c.Fill([&](cairo_t* q) { EllipsePath(q, w / 2, cy, w * 0.49, h * 0.3); }, Hex(0xFFE890, 0.6));
    c.GroundShadow(w / 2, cy + h * 0.14, w * 0.44, h * 0.1, 0.3);
    auto rim = [&](cairo_t* q) { EllipsePath(q, w / 2, cy, w * 0.46, h * 0.2); };
    c.Shaded(rim, upgraded ? Hex(Palette::kGold) : Hex(0xE8ECF2), cy - h * 0.2, cy + h * 0.2, 2);
    c.Fill([&](cairo_t* q) { EllipsePath(q, w / 2, cy - 1, w * 0.32, h * 0.12); }, Hex(0xFFFFFF, glow ? 0.9 : 0.6));
}

void Candy(const Canvas& c, const Cel& cel, bool upgraded) {
    const double w = cel.w, h = cel.h, cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.26;
    const Rgb color = upgraded ? Hex(0xF05AA8) : Hex(0xF08A24);
    for (int side = -1; side <= 1; side += 2)
        c.Flat([&](cairo_t* q) {
            cairo_move_to(q, cx + side * r * 0.8, cy);
            cairo_line_to(q, cx + side * (w / 2 - 1), cy - r * 0.9);
            cairo_line_to(q, cx + side * (w / 2 - 1), cy + r * 0.9);
            cairo_close_path(q);
        }, HighlightOf(color, 0.2), 1.5);
    c.Shaded([&](cairo_t* q) { Circle(q, cx, cy, r); }, color, cy - r, cy + r, 1.5);
    c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy, r * 0.55, M_PI * 1.1, M_PI * 1.6); }, Hex(Palette::kWhite, 0.8), 1.5);
}

// The sauce bottle: red squeeze bottle with a white cap.
void Sauce(const Canvas& c, const Cel& cel) {
    const double w = cel.w, h = cel.h, cx = w / 2;
    c.GroundShadow(cx, h - 4, w * 0.32, 3, 0.3);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - w * 0.28, h - 5);
        cairo_line_to(q, cx - w * 0.28, h * 0.4);
        cairo_curve_to(q, cx - w * 0.28, h * 0.3, cx - w * 0.14, h * 0.26, cx - w * 0.12, h * 0.24);
        cairo_line_to(q, cx + w * 0.12, h * 0.24);
        cairo_curve_to(q, cx + w * 0.14, h * 0.26, cx + w * 0.28, h * 0.3, cx + w * 0.28, h * 0.4);
        cairo_line_to(q, cx + w * 0.28, h - 5);
        cairo_close_path(q);
    }, Hex(0xD9302A), h * 0.24, h - 5);
    c.Gloss(cx - w * 0.22, h * 0.36, w * 0.12, h * 0.4, 3, 0.45);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.13, h * 0.12, w * 0.26, h * 0.13, 3); }, Hex(Palette::kWhite), h * 0.12,
             h * 0.25, 1.5);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - 3, h * 0.12);
        cairo_line_to(q, cx, 2);
        cairo_line_to(q, cx + 3, h * 0.12);
        cairo_close_path(q);
    }, Hex(Palette::kWhite), 2, h * 0.12, 1.5);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.2, h * 0.5, w * 0.4, h * 0.2, 3); }, Hex(Palette::kCream));
    DrawStar(c, cx, h * 0.6, h * 0.14, Hex(0xD9302A));
}

// A drop of sauce.
void Drop(const Canvas& c, const Cel& cel) {
    const double w = cel.w, h = cel.h, cx = w / 2;
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx, 1);
        cairo_curve_to(q, cx + w * 0.1, h * 0.3, w - 1, h * 0.5, w - 1, h * 0.68);
        cairo_arc(q, cx, h * 0.68, cx - 1, 0, M_PI);
        cairo_curve_to(q, 1, h * 0.5, cx - w * 0.1, h * 0.3, cx, 1);
        cairo_close_path(q);
    }, Hex(0xD9302A), 1, h - 1, 1.5);
}

// The promoter's board on a pole: a burger on a bright sign (no lettering); "glow" is its highlight.
void PromoSign(const Canvas& c, const Cel& cel, bool glow) {
    const double w = cel.w, h = cel.h;
    const double bx = w * 0.08, by = h * 0.06, bw = w * 0.84, bh = h * 0.62;
    if (glow) {
        c.Fill([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h * 0.72, 12); }, Hex(0xFFE890, 0.5));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(bx - 2, by - 2, bw + 4, bh + 4, 10); }, Hex(0xFFFFFF, 0.85), 3);
        return;
    }
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w / 2 - 3, by + bh - 2, 6, h - by - bh); }, Hex(0x8A5A32), by + bh, h, 1.5);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx, by, bw, bh, 9); }, Hex(0xFFD23A), by, by + bh);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(bx + 5, by + 5, bw - 10, bh - 10, 6); }, Hex(Palette::kRed), 3);
    DrawBurger(c, w / 2, by + bh / 2, bh * 0.62);
    for (int side = -1; side <= 1; side += 2) DrawStar(c, w / 2 + side * bw * 0.36, by + bh * 0.3, bh * 0.2, Hex(Palette::kRed));
}

// The recharge bar: its dark well with the inner bar's place at (1, 2), and the bar itself.
void ScaleWell(const Canvas& c, const Cel& cel) {
    c.Fill([&](cairo_t*) { c.RoundedRectPath(0, 0, cel.w, cel.h, cel.h / 2.0); }, Hex(0x3A2418, 0.85));
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(0.5, 0.5, cel.w - 1, cel.h - 1, cel.h / 2.0); }, Hex(Palette::kGold), 1);
}

// The bar lies in a picture of the well's size, at (1, 2) and 2 pixels short of
// each edge: the bonuses cut it from there by its filled share.
void ScaleBar(const Canvas& c, const Cel& cel) {
    const double w = cel.w - 2, h = cel.h - 4;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, 2, w, h, h / 2.0); }, Hex(0x7CE05A), 2, 2 + h, 0);
    c.Gloss(2, 2, w - 2, h * 0.45, h / 4.0, 0.5);
}

// A music note; "look" note2 is the double quaver.
void Note(const Canvas& c, const Cel& cel, bool twin) {
    const double w = cel.w, h = cel.h;
    const Rgb color = twin ? Hex(0x5CCBE8) : Hex(0xF05AA8);
    const double r = w * 0.2;
    const double heads[2] = {twin ? w * 0.28 : w * 0.4, w * 0.74};
    for (int i = 0; i < (twin ? 2 : 1); ++i) {
        c.Shaded([&](cairo_t* q) { EllipsePath(q, heads[i], h - r - 2, r, r * 0.8); }, color, h - 2 * r - 2, h - 2, 1.5);
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, heads[i] + r * 0.85, h - r - 2);
            cairo_line_to(q, heads[i] + r * 0.85, 3);
        }, OutlineOf(color), 2.5);
    }
    c.Stroke([&](cairo_t* q) {
        const double x0 = heads[0] + r * 0.85;
        cairo_move_to(q, x0, 3);
        if (twin) cairo_line_to(q, heads[1] + r * 0.85, 3);
        else cairo_curve_to(q, x0 + w * 0.3, h * 0.2, x0 + w * 0.2, h * 0.4, x0 + w * 0.25, h * 0.5);
    }, OutlineOf(color), 3);
}

void PaintBonusItem(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string look = p.Str("look");
    const bool upgraded = p.Int("upgraded") != 0;
    if (look == "coffee") Coffee(c, cel, upgraded);
    else if (look == "radio") Radio(c, cel);
    else if (look == "plate") Plate(c, cel, upgraded, p.Int("glow") != 0);
    else if (look == "candy") Candy(c, cel, upgraded);
    else if (look == "sauce") Sauce(c, cel);
    else if (look == "drop") Drop(c, cel);
    else if (look == "side_table") SideTable(c, cel.w, cel.h, p.Num("top", cel.h * 0.4), p.Color("wood", Palette::kWood));
    else if (look == "promo_sign") PromoSign(c, cel, false);
    else if (look == "promo_glow") PromoSign(c, cel, true);
    else if (look == "scale_bg") ScaleWell(c, cel);
    else if (look == "scale") ScaleBar(c, cel);
    else if (look == "note") Note(c, cel, false);
    else if (look == "note2") Note(c, cel, true);
}

} // namespace

void AddBonusPainters(PainterTable& t) { t["bonus_item"] = PaintBonusItem; }

} // namespace ArtGen
