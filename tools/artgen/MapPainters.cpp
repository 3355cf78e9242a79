// The world map: its rooms, level points and cups, the rating panel's marks,
// the celebration's lights and the award pictures.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

void Disc(cairo_t* q, double cx, double cy, double r) {
    cairo_new_sub_path(q);
    cairo_arc(q, cx, cy, r, 0, 2 * M_PI);
}

// A sunny town map: grass, a winding road through each stage's corner and a
// few roofs; room 3 (the award page) is a wooden shelf wall.
void PaintMapRoom(const Canvas& c, const Params& p, const Cel& cel) {
    const int room = p.Int("room");
    const double w = cel.w, h = cel.h;
    if (room == 3) {
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 0, 0, w, h); }, Hex(Palette::kWood), 0, h, 0);
        for (int i = 0; i < 12; ++i)
            c.Stroke([&](cairo_t* q) { cairo_move_to(q, i * w / 12, 0), cairo_line_to(q, i * w / 12, h); },
                     Hex(Palette::kDarkWood, 0.35), 2);
        // "shelf_1_y": the top shelf, where the two mode cups stand; "shelf_2_y" to "shelf_5_y": one
        // shelf under each row of medals (the others every 130 px from 280 where not given).
        // "shelf_1_w": the top shelf is instead two short shelves that long at the wall's two ends, one
        // for each cup, the left at "shelf_1_y", the right at "shelf_1r_y", so that two cups placed
        // at different heights both stand on a shelf of their own.
        for (int s = 0; s < 5; ++s) {
            const std::string key = "shelf_" + std::to_string(s + 1) + "_y";
            if (s == 4 && !p.Has(key)) break;
            const double y = p.Num(key, 150 + s * 130);
            if (s == 0 && p.Has("shelf_1_w")) continue;
            c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 40, y, w - 80, 16); }, Hex(Palette::kDarkWood), y, y + 16, 2);
        }
        if (p.Has("shelf_1_w")) {
            const double sw = p.Num("shelf_1_w");
            for (int side = 0; side < 2; ++side) {
                const double x = side ? w - 40 - sw : 40, y = side ? p.Num("shelf_1r_y") : p.Num("shelf_1_y", 150);
                c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x, y, sw, 16); }, Hex(Palette::kDarkWood), y, y + 16, 2);
            }
        }
        return;
    }
    const unsigned grass = room == 1 ? 0x8CC063 : 0x9CC65A;
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 0, 0, w, h); }, Hex(grass), 0, h, 0);
    // soft patches of lighter grass
    for (int i = 0; i < 18; ++i) {
        const double x = std::fmod(i * 173.0 + room * 61, w), y = std::fmod(i * 97.0 + room * 41, h);
        c.Fill([&](cairo_t* q) { Disc(q, x, y, 30 + (i % 4) * 10); }, Hex(0xB8D878, 0.45));
    }
    // four plots per room, one per stage, between two crossing roads; "lower_plots_y": where the
    // lower plots begin (they end at 502 as the upper ones are 214 high from 56), "road_y": the
    // cross road's top, so the room button's name has the road between the plots to itself
    static const unsigned kPlots[] = {0xC9E08A, 0xE6D89A, 0xB9DDA0, 0xEBCB9A};
    const double lower = p.Num("lower_plots_y", 288);
    for (int i = 0; i < 4; ++i) {
        const double x = 24 + (i % 2) * 286, y = i / 2 ? lower : 56, ph = i / 2 ? 502 - lower : 214;
        c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y, 266, ph, 24); }, Hex(kPlots[(i + room * 2) % 4], 0.7));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(x, y, 266, ph, 24); }, Hex(0xFFF6D8, 0.8), 3);
    }
    const double road = p.Num("road_y", 276);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 0, road, 592, 10); }, Hex(0xE8D3A0));
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 296, 0, 10, h); }, Hex(0xE8D3A0));
    // trees along the edges; "clear_x", "clear_w": a stretch of the bottom row a button covers,
    // where a tree would only peek out at its ends
    const double clearX = p.Num("clear_x", -1), clearW = p.Num("clear_w", 0);
    for (int i = 0; i < 9; ++i) {
        const double x = 30 + i * 66, y = i % 2 ? 568 : 26;
        if (i % 2 && x + 20 > clearX && x - 20 < clearX + clearW) continue;
        c.GroundShadow(x, y + 14, 16, 5);
        c.Shaded([&](cairo_t* q) { Disc(q, x, y, 15); }, Hex(0x3E8E3A), y - 15, y + 15, 2);
    }
    // the right-hand side stays plain: the rating panel stands there
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 592, 0, w - 592, h); }, Hex(0x5E3419, 0.25));
}

// A level point: a round badge, grey locked, orange current, green complete.
void PaintMapPoint(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string look = p.Str("look", "complete");
    const unsigned color = look == "locked" ? 0x9A9A92 : look == "current" ? 0xF08A24 : Palette::kGreen;
    const double cx = cel.w / 2.0, cy = cel.h / 2.0, r = cel.w / 2.0 - 3;
    c.GroundShadow(cx, cy + r * 0.7, r, r * 0.35);
    c.Shaded([&](cairo_t* q) { Disc(q, cx, cy, r); }, Hex(color), cy - r, cy + r, 2);
    c.Fill([&](cairo_t* q) { Disc(q, cx, cy, r * 0.45); }, Hex(Palette::kWhite, look == "locked" ? 0.5 : 0.9));
    if (look == "current") c.Stroke([&](cairo_t* q) { Disc(q, cx, cy, r + 1); }, Hex(0xFFE27A), 2);
}

// A cup: a point badge carrying a small trophy, silver or gold.
// "foot": where the foot ends (from the top), for a cup that must stand on a line of the
// picture it is placed on; the cup keeps its shape above it.
void PaintMapCup(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb metal = p.Color("color", Palette::kGold);
    const double w = cel.w, h = p.Has("foot") ? p.Num("foot") / 0.92 : cel.h, cx = w / 2;
    c.GroundShadow(cx, h - 4, w * 0.35, 3);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, w * 0.18, h * 0.12);
        cairo_line_to(q, w * 0.82, h * 0.12);
        cairo_curve_to(q, w * 0.82, h * 0.55, w * 0.6, h * 0.62, cx, h * 0.62);
        cairo_curve_to(q, w * 0.4, h * 0.62, w * 0.18, h * 0.55, w * 0.18, h * 0.12);
        cairo_close_path(q);
    }, metal, 0, h * 0.62, 2);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, cx - w * 0.07, h * 0.6, w * 0.14, h * 0.18); }, metal, h * 0.6, h * 0.8, 1.5);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w * 0.25, h * 0.78, w * 0.5, h * 0.14); }, ShadowOf(metal, 0.2), h * 0.78,
             h * 0.92, 1.5);
    c.Gloss(w * 0.25, h * 0.14, w * 0.2, h * 0.3, 3, 0.5);
}

// The rating's star; "low" puts it at the foot of a taller picture, level with
// the text of the line its top-left corner is placed above.
void PaintMapStar(const Canvas& c, const Params& p, const Cel& cel) {
    const double s = std::min(cel.w, cel.h) * 0.9;
    const double cy = p.Int("low") ? cel.h - cel.w / 2.0 : cel.h / 2.0;
    DrawStar(c, cel.w / 2.0, cy, s, p.Color("color", Palette::kGold));
}

// A soft radial light, for the celebration's lights, the wreath and glows.
void PaintMapGlow(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb color = p.Color("color", 0xFFE27A);
    const int rays = p.Int("rays");
    const double cx = cel.w / 2.0, cy = cel.h / 2.0, r = std::min(cel.w, cel.h) / 2.0;
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * M_PI / rays;
        c.Fill([&](cairo_t* q) {
            cairo_move_to(q, cx, cy);
            cairo_line_to(q, cx + r * std::cos(a - 0.08), cy + r * std::sin(a - 0.08));
            cairo_line_to(q, cx + r * std::cos(a + 0.08), cy + r * std::sin(a + 0.08));
            cairo_close_path(q);
        }, {color.r, color.g, color.b, 0.35});
    }
    for (int k = 6; k >= 1; --k)
        c.Fill([&](cairo_t* q) { Disc(q, cx, cy, r * k / 6.0 * (rays ? 0.5 : 1.0)); }, {color.r, color.g, color.b, 0.12});
}

// An award medal; the silhouette look is a flat dark shape of the same outline.
void PaintMapAward(const Canvas& c, const Params& p, const Cel& cel) {
    const bool shadow = p.Str("look") == "shadow";
    const int n = p.Int("n");
    static const unsigned kColors[] = {0xD9432F, 0x2E9CA6, 0x4CB050, 0x8A5AB8, 0xF08A24};
    const Rgb ribbon = Hex(kColors[n % 5]);
    const double w = cel.w, h = cel.h, cx = w / 2, cy = h * 0.6, r = std::min(w, h) * 0.32;
    auto medal = [&](cairo_t* q) { Disc(q, cx, cy, r); };
    if (shadow) {
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, cx - r * 0.6, 2, r * 1.2, cy - r); }, Hex(0x202020));
        c.Fill(medal, Hex(0x202020));
        return;
    }
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, cx - r * 0.6, 2, r * 1.2, cy - r + 4); }, ribbon, 0, cy, 1.5);
    c.Shaded(medal, Hex(Palette::kGold), cy - r, cy + r, 2);
    DrawStar(c, cx, cy, r * 1.1, Hex(0xFFF2B0));
}

// A stage's restaurant as the map shows it, the same place the level draws: a roadside diner with its
// striped awning, a boardwalk café over the sea, a brick corner shop, a log lodge under snow, an adobe
// stop with a cactus, a harbour shed on its quay with a boat, a striped fair booth with pennants and a
// rooftop bar under the moon. Its sign blinks over the cels; the locked look is the same drawing in grey,
// without the sign.
void PaintMapStage(const Canvas& c, const Params& p, const Cel& cel) {
    const bool locked = p.Str("look") == "locked";
    const int n = std::clamp(p.Int("n"), 1, 8);
    const double w = cel.w, h = cel.h, x = w * 0.16, y = h * 0.34, bw = w * 0.68, bh = h * 0.54;
    auto tone = [&](unsigned rgb) {
        if (!locked) return Hex(rgb);
        const Rgb col = Hex(rgb);
        const double grey = 0.3 * col.r + 0.59 * col.g + 0.11 * col.b;
        return Rgb{0.55 + grey * 0.3, 0.54 + grey * 0.3, 0.52 + grey * 0.3, 1};
    };
    // the ground the place stands on
    static const unsigned kGround[] = {0x86C35A, 0xE8D4A8, 0x8A8E96, 0xF2F6FA, 0xE6C08A, 0x9A9CA4, 0x7CB85A, 0x3A3E4A};
    static const unsigned kWall[] = {0xF8E8C4, 0xF4ECD8, 0xC9785E, 0xC8905A, 0xECC8A0, 0x3A5A8A, 0xFFE89A, 0x34345E};
    static const unsigned kTrim[] = {0xD9432F, 0x2E9CA6, 0x4A6A8E, 0x3E7A4A, 0xC8603A, 0xE8786A, 0x7A3A9A, 0xE84A9A};
    const Rgb ground = tone(kGround[n - 1]), wall = tone(kWall[n - 1]), trim = tone(kTrim[n - 1]);
    c.Fill([&](cairo_t*) { c.RoundedRectPath(2, h * 0.62, w - 4, h * 0.36, 10); }, ground);
    if (n == 2 || n == 6) // the sea behind
        c.Fill([&](cairo_t*) { c.RoundedRectPath(2, h * 0.5, w - 4, h * 0.2, 6); }, tone(0x4A8AC8));
    c.GroundShadow(w / 2, y + bh, bw * 0.55, 5);
    // the roof
    switch (n) {
    case 3: // a flat parapet over a taller block
    case 8:
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x - 3, y - 12, bw + 6, 14); }, ShadowOf(wall, 0.15), y - 12, y + 2, 2);
        break;
    case 4: // a steep roof with snow
        c.Shaded([&](cairo_t* q) { cairo_move_to(q, x - 8, y), cairo_line_to(q, w / 2, h * 0.04), cairo_line_to(q, x + bw + 8, y), cairo_close_path(q); },
                 tone(0x6E4526), h * 0.04, y, 2);
        c.Fill([&](cairo_t* q) { cairo_move_to(q, x - 4, y - 3), cairo_line_to(q, w / 2, h * 0.08), cairo_line_to(q, x + bw + 4, y - 3), cairo_line_to(q, x + bw - 6, y - 3), cairo_line_to(q, w / 2, h * 0.14), cairo_line_to(q, x + 6, y - 3), cairo_close_path(q); },
               Hex(0xFFFFFF, 0.95));
        break;
    case 5: // the adobe's flat roof with beams poking out
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(x - 2, y - 8, bw + 4, 10, 4); }, wall, y - 8, y + 2, 2);
        for (double bx = x + 8; bx < x + bw; bx += 14) c.Shaded([&](cairo_t* q) { cairo_rectangle(q, bx, y - 2, 4, 4); }, tone(0x6E4526), y - 2, y + 2, 1);
        break;
    case 7: // a peaked tent top
        for (int k = 0; k < 6; ++k)
            c.Flat([&](cairo_t* q) { cairo_move_to(q, w / 2, h * 0.04), cairo_line_to(q, x - 6 + k * (bw + 12) / 6, y), cairo_line_to(q, x - 6 + (k + 1) * (bw + 12) / 6, y), cairo_close_path(q); },
                   k % 2 ? tone(0xFFFDF6) : trim, 1.5);
        break;
    default: // a gable
        c.Shaded([&](cairo_t* q) { cairo_move_to(q, x - 6, y), cairo_line_to(q, w / 2, h * 0.08), cairo_line_to(q, x + bw + 6, y), cairo_close_path(q); },
                 n == 6 ? tone(0x5A6270) : tone(Palette::kBrown), h * 0.08, y, 2);
        break;
    }
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x, y, bw, bh); }, wall, y, y + bh, 2);
    // what the wall is made of
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, bw, bh);
    cairo_clip(cr);
    if (n == 3)
        for (int row = 0; row * 6 < bh; ++row)
            for (double bx = x - (row % 2) * 6; bx < x + bw; bx += 12) c.Stroke([&](cairo_t* q) { cairo_rectangle(q, bx, y + row * 6, 12, 6); }, ShadowOf(wall, 0.2), 1);
    else if (n == 4)
        for (double ly = y; ly < y + bh; ly += 7) c.Stroke([&](cairo_t* q) { cairo_move_to(q, x, ly), cairo_line_to(q, x + bw, ly); }, ShadowOf(wall, 0.3), 1.5);
    else if (n == 6)
        for (double lx = x; lx < x + bw; lx += 7) c.Stroke([&](cairo_t* q) { cairo_move_to(q, lx, y), cairo_line_to(q, lx, y + bh); }, ShadowOf(wall, 0.3), 1.2);
    else if (n == 7)
        for (double lx = x; lx < x + bw; lx += 12) c.Fill([&](cairo_t* q) { cairo_rectangle(q, lx, y, 6, bh); }, Mix(trim, wall, 0.55));
    cairo_restore(cr);
    // the awning or the sign band
    if (n == 1 || n == 2 || n == 6)
        for (int i = 0; i < 6; ++i)
            c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + i * bw / 6, y + 3, bw / 6, 9); }, i % 2 ? tone(Palette::kWhite) : trim, y + 3, y + 12, 1);
    else
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + 4, y + 3, bw - 8, 7); }, trim, y + 3, y + 10, 1);
    // windows and the door
    const Rgb glass = n == 8 ? tone(0xFFD27A) : tone(0x7FB6D8);
    for (double wx : {x + 6, x + bw - 24}) {
        if (n == 5) c.Shaded([&](cairo_t* q) { cairo_move_to(q, wx, y + 34), cairo_line_to(q, wx, y + 24), cairo_arc(q, wx + 9, y + 24, 9, M_PI, 2 * M_PI), cairo_line_to(q, wx + 18, y + 34), cairo_close_path(q); }, glass, y + 15, y + 34, 1);
        else c.Shaded([&](cairo_t* q) { cairo_rectangle(q, wx, y + 18, 18, 14); }, glass, y + 18, y + 32, 1);
    }
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w / 2 - 8, y + bh - 22, 16, 22); }, n == 4 || n == 6 ? tone(0x8A5A34) : tone(Palette::kDarkWood),
             y + bh - 22, y + bh, 1.5);
    // what stands beside it
    switch (n) {
    case 1: // a road sign post
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w - 10, h * 0.4, 3, h * 0.5); }, tone(0x8A8E96), h * 0.4, h * 0.9, 1);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(w - 16, h * 0.34, 15, 10, 2); }, tone(0xFFD23A), h * 0.34, h * 0.46, 1);
        break;
    case 2: // a palm
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, 9, h * 0.9), cairo_curve_to(q, 8, h * 0.6, 12, h * 0.45, 10, h * 0.34); }, tone(0xA8784A), 3);
        for (int k = 0; k < 4; ++k) c.Stroke([&](cairo_t* q) { cairo_move_to(q, 10, h * 0.34), cairo_rel_curve_to(q, 4 * (k - 1.5), -4, 8 * (k - 1.5), -2, 9 * (k - 1.5), 6); }, tone(0x4EB86A), 3);
        break;
    case 4: // a pine
    case 5: // a cactus
        if (n == 4)
            c.Shaded([&](cairo_t* q) { cairo_move_to(q, w - 11, h * 0.3), cairo_line_to(q, w - 2, h * 0.86), cairo_line_to(q, w - 20, h * 0.86), cairo_close_path(q); }, tone(0x2E6A3A), h * 0.3, h * 0.86, 1.5);
        else
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(w - 14, h * 0.44, 7, h * 0.44, 3.5); }, tone(0x4E9A5A), h * 0.44, h * 0.88, 1.5);
        break;
    case 6: // a boat
        c.Shaded([&](cairo_t* q) { cairo_move_to(q, w - 30, h * 0.58), cairo_line_to(q, w - 2, h * 0.58), cairo_line_to(q, w - 8, h * 0.68), cairo_line_to(q, w - 26, h * 0.68), cairo_close_path(q); },
                 tone(0xE8643C), h * 0.58, h * 0.68, 1.2);
        break;
    case 7: // pennants on a line
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, 2, h * 0.2), cairo_curve_to(q, w * 0.3, h * 0.3, w * 0.7, h * 0.3, w - 2, h * 0.2); }, tone(0x4A3A5A), 1);
        break;
    case 8: // the moon
        c.Fill([&](cairo_t* q) { Disc(q, 14, 12, 7); }, tone(0xFFF6D0));
        break;
    default:
        break;
    }
    if (locked) {
        c.Shaded([&](cairo_t* q) { Disc(q, w / 2, y + bh / 2, 9); }, Hex(0x6A665E), y, y + bh, 1.5);
        return;
    }
    // the sign lights up cel by cel
    const double lit = 0.35 + 0.65 * ((cel.index % 4) + 1) / 4.0;
    DrawStar(c, w / 2, h * 0.2, h * 0.14, {1, 0.85 * lit + 0.15, 0.3, 1});
}

// The info window's pointer: an arrow pointing up, its pivot at the base.
void PaintMapArrow(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, w / 2, 1);
        cairo_line_to(q, w - 1, h * 0.5);
        cairo_line_to(q, w * 0.68, h * 0.5);
        cairo_line_to(q, w * 0.68, h - 1);
        cairo_line_to(q, w * 0.32, h - 1);
        cairo_line_to(q, w * 0.32, h * 0.5);
        cairo_line_to(q, 1, h * 0.5);
        cairo_close_path(q);
    }, Hex(0xFFE27A), 0, h, 1.5);
}

// The tutorial's glow around a part of the map: a soft golden frame.
void PaintMapFrameGlow(const Canvas& c, const Params&, const Cel& cel) {
    for (int k = 0; k < 5; ++k)
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(4 + k * 2, 4 + k * 2, cel.w - 8 - k * 4, cel.h - 8 - k * 4, 18); },
                 Hex(0xFFE27A, 0.18 + k * 0.12), 4);
}

} // namespace

void AddMapPainters(PainterTable& t) {
    t["map_room"] = PaintMapRoom;
    t["map_point"] = PaintMapPoint;
    t["map_cup"] = PaintMapCup;
    t["map_star"] = PaintMapStar;
    t["map_glow"] = PaintMapGlow;
    t["map_award"] = PaintMapAward;
    t["map_stage"] = PaintMapStage;
    t["map_arrow"] = PaintMapArrow;
    t["map_frame_glow"] = PaintMapFrameGlow;
}

} // namespace ArtGen
