// The world map: its rooms, level points and cups, the rating panel's marks,
// the celebration's lights and the award pictures.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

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
        for (int s = 0; s < 4; ++s) {
            const double y = 150 + s * 130;
            c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 40, y, w - 80, 16); }, Hex(Palette::kDarkWood), y, y + 16, 2);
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
    // four plots per room, one per stage, between two crossing roads
    static const unsigned kPlots[] = {0xC9E08A, 0xE6D89A, 0xB9DDA0, 0xEBCB9A};
    for (int i = 0; i < 4; ++i) {
        const double x = 24 + (i % 2) * 286, y = 56 + (i / 2) * 232;
        c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y, 266, 214, 24); }, Hex(kPlots[(i + room * 2) % 4], 0.7));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(x, y, 266, 214, 24); }, Hex(0xFFF6D8, 0.8), 3);
    }
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 0, 276, 592, 10); }, Hex(0xE8D3A0));
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 296, 0, 10, h); }, Hex(0xE8D3A0));
    // trees along the edges
    for (int i = 0; i < 9; ++i) {
        const double x = 30 + i * 66, y = i % 2 ? 568 : 26;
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
void PaintMapCup(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb metal = p.Color("color", Palette::kGold);
    const double w = cel.w, h = cel.h, cx = w / 2;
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

// A stage's restaurant: a little house with an awning whose sign blinks over
// the cels; the locked look is the same house greyed, without the sign.
void PaintMapStage(const Canvas& c, const Params& p, const Cel& cel) {
    const bool locked = p.Str("look") == "locked";
    const int n = p.Int("n");
    static const unsigned kWalls[] = {0xF2B880, 0xE9A0A0, 0xA8D0E8, 0xF4D27A, 0xC8B0E0, 0xA8DCA8, 0xF0C0A0, 0xD8D8B0};
    const Rgb wall = locked ? Hex(0xB0ACA4) : Hex(kWalls[n % 8]);
    const Rgb awning = locked ? Hex(0x8C8880) : Hex(Palette::kRed);
    const double w = cel.w, h = cel.h, x = w * 0.12, y = h * 0.3, bw = w * 0.76, bh = h * 0.6;
    c.GroundShadow(w / 2, y + bh, bw * 0.55, 5);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x, y, bw, bh); }, wall, y, y + bh, 2);
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, x - 6, y);
        cairo_line_to(q, w / 2, h * 0.06);
        cairo_line_to(q, x + bw + 6, y);
        cairo_close_path(q);
    }, locked ? Hex(0x7A766E) : Hex(Palette::kBrown), h * 0.06, y, 2);
    for (int i = 0; i < 4; ++i)
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + i * bw / 4, y + 4, bw / 4, 10); },
                 i % 2 ? Hex(Palette::kWhite) : awning, y + 4, y + 14, 1);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, w / 2 - 8, y + bh - 24, 16, 24); }, Hex(Palette::kDarkWood), y + bh - 24,
             y + bh, 1.5);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + 8, y + 22, 18, 14); }, Hex(0x7FB6D8), y + 22, y + 36, 1);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, x + bw - 26, y + 22, 18, 14); }, Hex(0x7FB6D8), y + 22, y + 36, 1);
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
