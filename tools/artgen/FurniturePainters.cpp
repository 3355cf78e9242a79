// The dining room's furniture: tables and chairs in a stage's plain and raised
// looks, the preview of a table with its chairs, and the decorative items
// (a potted green, a music box whose lights run over its cels), each in the
// style of its stage's place.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

// The furniture of each stage's place ("style": diner, boardwalk, downtown, lodge, desert, harbour, fair,
// rooftop); the raised look adds cloth, cushions and trim within the same style.
int StyleOf(const Params& p) {
    static const char* const kStyles[] = {"diner", "boardwalk", "downtown", "lodge", "desert", "harbour", "fair", "rooftop"};
    const std::string style = p.Str("style", "diner");
    for (int i = 0; i < 8; ++i)
        if (style == kStyles[i]) return i;
    return 0;
}

enum { kDiner, kBoardwalk, kDowntown, kLodge, kDesert, kHarbour, kFair, kRooftop };

void Disc(cairo_t* q, double cx, double cy, double r) {
    cairo_new_sub_path(q);
    cairo_arc(q, cx, cy, r, 0, 2 * M_PI);
}

// A table seen from the front and above: its top, and what holds it up in the place's style.
void DrawTable(const Canvas& c, double x, double y, double w, double h, const Rgb& wood, const Rgb& cloth, bool rich,
               int style) {
    const double topH = h * 0.42, cx = x + w / 2;
    const Rgb leg = style == kDowntown || style == kRooftop ? Hex(0x4A5060) : ShadowOf(wood, 0.1);
    c.GroundShadow(cx, y + h - 4, w * 0.42, 5, 0.3);
    switch (style) {
    case kBoardwalk: // crossed trestle legs
    case kLodge:     // two thick log legs
        if (style == kBoardwalk)
            c.Stroke([&](cairo_t* q) {
                cairo_move_to(q, x + 12, y + topH), cairo_line_to(q, x + 26, y + h - 6);
                cairo_move_to(q, x + 26, y + topH), cairo_line_to(q, x + 12, y + h - 6);
                cairo_move_to(q, x + w - 12, y + topH), cairo_line_to(q, x + w - 26, y + h - 6);
                cairo_move_to(q, x + w - 26, y + topH), cairo_line_to(q, x + w - 12, y + h - 6);
            }, leg, 4);
        else
            for (double lx : {x + 10, x + w - 22})
                c.Shaded([&](cairo_t*) { c.RoundedRectPath(lx, y + topH, 12, h - topH - 5, 4); }, leg, y + topH, y + h - 5, 1.5);
        break;
    case kDowntown: // four thin metal legs
    case kDesert:
    case kRooftop:
        for (double lx : {x + 8, x + 20, x + w - 23, x + w - 11})
            c.Shaded([&](cairo_t* q) { cairo_rectangle(q, lx, y + topH, 3, h - topH - 6); }, leg, y + topH, y + h - 6, 1);
        break;
    case kHarbour: // a barrel
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 16, y + topH - 2, 32, h - topH - 3, 8); }, Hex(0xA8703A), y + topH, y + h - 5, 1.5);
        for (double by : {y + topH + 6, y + h - 14})
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, cx - 16, by, 32, 3); }, Hex(0x5A5E68));
        break;
    default: // a central pedestal (diner, fair)
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, cx - 5, y + topH, 10, h - topH - 8); }, style == kFair ? cloth : leg,
                 y + topH, y + h - 8, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 16, y + h - 12, 32, 7, 3); }, leg, y + h - 12, y + h - 5, 1.5);
        break;
    }
    // the top
    auto top = [&](cairo_t* q) {
        if (style == kFair || style == kRooftop) {
            cairo_save(q);
            cairo_translate(q, cx, y + 4 + topH / 2);
            cairo_scale(q, w / 2 - 2, topH / 2);
            cairo_arc(q, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(q);
        } else {
            c.RoundedRectPath(x + 2, y + 4, w - 4, topH, style == kDiner ? topH / 2.5 : style == kLodge ? 6 : 3);
        }
    };
    const Rgb surface = style == kRooftop ? Hex(0x9AD8F0, 0.75) : wood;
    c.Shaded(top, surface, y + 4, y + 4 + topH);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    top(cr);
    cairo_clip(cr);
    switch (style) {
    case kBoardwalk: // planks across
        for (double px = x + 14; px < x + w - 4; px += 13) c.Fill([&](cairo_t* q) { cairo_rectangle(q, px, y, 1.5, topH + 6); }, ShadowOf(wood, 0.3));
        break;
    case kLodge: // the log's rings
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, x, y + 4 + topH * 0.5), cairo_line_to(q, x + w, y + 4 + topH * 0.5); }, ShadowOf(wood, 0.2), 1.5);
        break;
    case kDesert: // tiles
        for (double px = x + 2; px < x + w; px += 12)
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, px, y + 4, 1.5, topH); }, Hex(0xFFF4E0, 0.8));
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, x, y + 4 + topH / 2, w, 1.5); }, Hex(0xFFF4E0, 0.8));
        break;
    case kFair: // candy stripes
        for (double px = x - 20; px < x + w; px += 16)
            c.Fill([&](cairo_t* q) { cairo_move_to(q, px, y + 4 + topH), cairo_line_to(q, px + 8, y + 4 + topH), cairo_line_to(q, px + 20, y), cairo_line_to(q, px + 12, y), cairo_close_path(q); },
                   Hex(0xFFFDF6, 0.8));
        break;
    case kRooftop: // a neon rim
        break;
    default:
        break;
    }
    cairo_restore(cr);
    if (style == kRooftop) c.Stroke(top, HighlightOf(cloth, 0.2), 2);
    if (rich) {
        if (style == kRooftop || style == kFair) {
            c.Stroke(top, Hex(Palette::kGold), 2.5);
        } else {
            c.Shaded([&](cairo_t* q) {
                cairo_move_to(q, x + 4, y + 6);
                cairo_line_to(q, x + w - 4, y + 6);
                cairo_line_to(q, x + w - 1, y + topH + 12);
                cairo_line_to(q, x + 1, y + topH + 12);
                cairo_close_path(q);
            }, cloth, y + 6, y + topH + 12, 1.5);
            for (double fx = x + 8; fx < x + w - 4; fx += 12)
                c.Fill([&](cairo_t* q) { cairo_rectangle(q, fx, y + topH + 7, 6, 4); }, Hex(Palette::kGold, 0.9));
        }
    }
    c.Gloss(x + 6, y + 6, w - 12, topH * 0.5, topH / 3, 0.25);
}

// A chair seen from the side, its back away from the table, in the place's style.
void DrawChair(const Canvas& c, double x, double y, double cw, double ch, bool facingRight, const Rgb& wood,
               const Rgb& cloth, bool rich, int style) {
    const Rgb seat = rich ? cloth : HighlightOf(wood, 0.05);
    const Rgb leg = style == kDowntown || style == kRooftop ? Hex(0x4A5060) : ShadowOf(wood, 0.1);
    c.GroundShadow(x + cw / 2, y + ch - 3, cw * 0.5, 3, 0.28);
    const double backX = facingRight ? x + 2 : x + cw - 8;
    switch (style) {
    case kBoardwalk: // a slatted deck chair back, leaning
    case kDesert:    // a ladder back
        for (double sy = y + 4; sy < y + ch * 0.5; sy += style == kBoardwalk ? 7 : 9)
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(backX - 1, sy, 8, 4, 1.5); }, seat, sy, sy + 4, 1.2);
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, backX + (facingRight ? 0 : 5), y + 2, 2.5, ch * 0.6); }, leg, y, y + ch * 0.6, 1);
        break;
    case kLodge: // a log back with a rounded top
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(backX - 1, y + 2, 9, ch * 0.62, 4.5); }, wood, y + 2, y + ch * 0.64, 1.5);
        break;
    case kDowntown: // a bent metal bistro back
    case kRooftop:
        c.Stroke([&](cairo_t* q) {
            const double bx = backX + 3;
            cairo_move_to(q, bx, y + ch * 0.55);
            cairo_curve_to(q, bx, y + 4, bx, y + 4, bx + (facingRight ? 4 : -4), y + 4);
        }, style == kRooftop ? HighlightOf(cloth, 0.1) : leg, 3);
        if (rich) c.Shaded([&](cairo_t*) { c.RoundedRectPath(backX, y + 8, 7, ch * 0.3, 3); }, cloth, y + 8, y + 8 + ch * 0.3, 1.2);
        break;
    case kHarbour: // a low rope-bound back
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(backX, y + ch * 0.22, 6, ch * 0.42, 3); }, seat, y + ch * 0.22, y + ch * 0.64, 1.5);
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, backX, y + ch * 0.3), cairo_line_to(q, backX + 6, y + ch * 0.36); }, Hex(0xE8D0A0), 2);
        break;
    case kFair: // a round lollipop back
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, backX + 2, y + ch * 0.22, 2.5, ch * 0.4); }, leg, y, y + ch * 0.6, 1);
        c.Shaded([&](cairo_t* q) { Disc(q, backX + 3, y + ch * 0.18, 7); }, seat, y, y + ch * 0.36, 1.5);
        break;
    default: // the diner's padded back
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(backX, y + 2, 6, ch * 0.62, 3); }, seat, y + 2, y + ch * 0.64, 1.5);
        break;
    }
    for (double lx : {x + 4, x + cw - 6})
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, lx, y + ch * 0.6, style == kLodge ? 4 : 3, ch * 0.38); }, leg, y + ch * 0.6, y + ch, 1.2);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x + 1, y + ch * 0.5, cw - 2, ch * 0.16, style == kFair ? 5 : 3); }, seat, y + ch * 0.5,
             y + ch * 0.66, 1.5);
}

// "piece": table, chair (with "side" 1: the chair left of the table, facing right; 3: right, facing left),
// preview (a table between its two chairs).
void PaintFurniture(const Canvas& c, const Params& p, const Cel& cel) {
    const Rgb wood = p.Color("wood", Palette::kWood), cloth = p.Color("cloth", Palette::kRed);
    const bool rich = p.Int("look") > 0;
    const int style = StyleOf(p);
    const std::string piece = p.Str("piece", "table");
    const double w = cel.w, h = cel.h;
    if (piece == "chair") {
        DrawChair(c, 0, 0, w, h, p.Int("side", 1) == 1, wood, cloth, rich, style);
    } else if (piece == "preview") {
        const double cw = p.Num("chair_w", 26), ch = p.Num("chair_h", 48);
        DrawChair(c, 0, h - ch, cw, ch, true, wood, cloth, rich, style);
        DrawChair(c, w - cw, h - ch, cw, ch, false, wood, cloth, rich, style);
        DrawTable(c, cw - 4, 0, w - 2 * cw + 8, h, wood, cloth, rich, style);
    } else {
        DrawTable(c, 0, 0, w, h, wood, cloth, rich, style);
    }
}

// The potted green of each place: a round bush (diner), a palm in a bucket (boardwalk), a clipped ball in a
// grey planter (downtown), a little pine in a tub (lodge), a cactus (desert), ferns in half a barrel (harbour),
// a bunch of balloons tied to a weight (fair) and tall grass with a string of lights (rooftop).
void PaintPlant(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, cx = w / 2;
    const int style = StyleOf(p);
    const Rgb green = p.Color("leaves", 0x5DAE4A), pot = p.Color("pot", 0xC86A3A);
    c.GroundShadow(cx, h - 4, w * 0.32, 4, 0.3);
    const double potTop = h * 0.62;
    auto potShape = [&](cairo_t* q) {
        if (style == kHarbour || style == kLodge) {
            c.RoundedRectPath(cx - w * 0.3, potTop, w * 0.6, h - 4 - potTop, 4);
        } else if (style == kDowntown || style == kRooftop) {
            cairo_rectangle(q, cx - w * 0.24, potTop, w * 0.48, h - 4 - potTop);
        } else {
            cairo_move_to(q, cx - w * 0.26, potTop);
            cairo_line_to(q, cx + w * 0.26, potTop);
            cairo_line_to(q, cx + w * 0.2, h - 4);
            cairo_line_to(q, cx - w * 0.2, h - 4);
            cairo_close_path(q);
        }
    };
    switch (style) {
    case kBoardwalk: // a palm
        c.Shaded([&](cairo_t* q) { cairo_move_to(q, cx - 3, potTop), cairo_curve_to(q, cx - 2, h * 0.4, cx + 4, h * 0.25, cx + 3, h * 0.16), cairo_line_to(q, cx + 7, h * 0.16), cairo_curve_to(q, cx + 8, h * 0.3, cx + 3, h * 0.45, cx + 3, potTop), cairo_close_path(q); },
                 Hex(0xA8784A), h * 0.16, potTop, 1.5);
        for (int k = 0; k < 6; ++k) {
            const double a = M_PI + k * M_PI / 5;
            c.Shaded([&](cairo_t* q) {
                const double ex = cx + 2 + std::cos(a) * w * 0.34, ey = h * 0.2 + std::sin(a) * h * 0.12 + h * 0.1;
                cairo_move_to(q, cx + 5, h * 0.16);
                cairo_curve_to(q, (cx + 5 + ex) / 2, h * 0.05, ex, ey - 6, ex, ey);
                cairo_curve_to(q, ex - 2, ey - 2, (cx + 5 + ex) / 2, h * 0.16, cx + 5, h * 0.2);
                cairo_close_path(q);
            }, green, 0, h * 0.4, 1.5);
        }
        break;
    case kDowntown: // a clipped ball on a stem
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, cx, potTop), cairo_line_to(q, cx, h * 0.4); }, Hex(0x6E4526), 3);
        c.Shaded([&](cairo_t* q) { Disc(q, cx, h * 0.28, w * 0.3); }, green, h * 0.28 - w * 0.3, h * 0.28 + w * 0.3, 1.5);
        break;
    case kLodge: { // a little pine
        for (int k = 0; k < 3; ++k) {
            const double top = h * (0.04 + k * 0.16), bottom = h * (0.3 + k * 0.12), half = w * (0.2 + k * 0.08);
            c.Shaded([&](cairo_t* q) { cairo_move_to(q, cx, top), cairo_line_to(q, cx + half, bottom), cairo_line_to(q, cx - half, bottom), cairo_close_path(q); },
                     green, top, bottom, 1.5);
        }
        break;
    }
    case kDesert: // a saguaro in a pot
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 7, h * 0.1, 14, potTop - h * 0.1 + 2, 7); }, green, h * 0.1, potTop, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 19, h * 0.24, 9, h * 0.22, 4.5); }, green, h * 0.24, h * 0.46, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 19, h * 0.4, 14, 7, 3.5); }, green, h * 0.4, h * 0.48, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx + 10, h * 0.18, 9, h * 0.2, 4.5); }, green, h * 0.18, h * 0.38, 1.5);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx + 4, h * 0.32, 15, 7, 3.5); }, green, h * 0.32, h * 0.4, 1.5);
        c.Fill([&](cairo_t* q) { Disc(q, cx, h * 0.1, 3.5); }, Hex(0xF05AA8));
        break;
    case kHarbour: // ferns spilling over
        for (int k = 0; k < 7; ++k) {
            const double a = M_PI * (1.05 + k * 0.15);
            c.Shaded([&](cairo_t* q) {
                const double ex = cx + std::cos(a) * w * 0.48, ey = potTop + std::sin(a) * h * 0.5;
                cairo_move_to(q, cx - 3, potTop), cairo_curve_to(q, cx - 3, ey, ex, ey, ex, ey + 6), cairo_curve_to(q, ex, ey + 10, cx + 3, ey + 6, cx + 3, potTop);
                cairo_close_path(q);
            }, green, h * 0.1, potTop, 1.2);
        }
        break;
    case kFair: { // balloons on strings
        const double bl[][3] = {{-0.2, 0.2, 0xF05A5A}, {0.16, 0.14, 0xFFD23A}, {0.0, 0.3, 0x5CCBE8}, {0.24, 0.34, 0x7CE05A}, {-0.24, 0.4, 0xB070E0}};
        for (const auto& b : bl)
            c.Stroke([&](cairo_t* q) { cairo_move_to(q, cx, potTop + 2), cairo_line_to(q, cx + b[0] * w, b[1] * h + 8); }, Hex(0x6A6A74), 1);
        for (const auto& b : bl) {
            const Rgb col = Hex(unsigned(b[2]));
            c.Shaded([&](cairo_t* q) { Disc(q, cx + b[0] * w, b[1] * h, w * 0.15); }, col, b[1] * h - w * 0.15, b[1] * h + w * 0.15, 1.5);
            c.Fill([&](cairo_t* q) { Disc(q, cx + b[0] * w - 3, b[1] * h - 3, 2); }, {1, 1, 1, 0.7});
        }
        break;
    }
    case kRooftop: // tall grass with fairy lights
        for (int k = 0; k < 9; ++k) {
            const double tx = cx + (k - 4) * w * 0.07, tip = h * (0.05 + 0.12 * std::fabs(k - 4) / 4);
            c.Stroke([&](cairo_t* q) { cairo_move_to(q, cx + (k - 4) * 2, potTop), cairo_curve_to(q, tx, potTop - h * 0.2, tx + (k - 4) * 2, tip + 10, tx + (k - 4) * 3, tip); }, green, 3);
        }
        for (int k = 0; k < 7; ++k) c.Fill([&](cairo_t* q) { Disc(q, cx - w * 0.3 + k * w * 0.1, h * (0.3 + 0.05 * (k % 2)), 2.2); }, Hex(0xFFE9A0));
        break;
    default: { // a round bush
        const double leaves[][3] = {{-0.22, 0.36, 0.22}, {0.22, 0.34, 0.22}, {0, 0.22, 0.26}, {-0.12, 0.46, 0.2}, {0.14, 0.48, 0.2}};
        for (const auto& l : leaves)
            c.Shaded([&](cairo_t* q) { cairo_arc(q, cx + l[0] * w, l[1] * h, l[2] * w, 0, 2 * M_PI); }, green, (l[1] - l[2]) * h,
                     (l[1] + l[2]) * h, 1.5);
        break;
    }
    }
    if (style == kFair) {
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - 10, potTop, 20, h - 4 - potTop, 4); }, pot, potTop, h - 4);
        return;
    }
    c.Shaded(potShape, pot, potTop, h - 4);
    if (style == kHarbour || style == kLodge)
        for (double by : {potTop + 5, h - 10}) c.Fill([&](cairo_t* q) { cairo_rectangle(q, cx - w * 0.3, by, w * 0.6, 3); }, Hex(0x5A5E68));
    else if (style != kDowntown && style != kRooftop)
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - w * 0.3, potTop - 2, w * 0.6, h * 0.08, 3); }, HighlightOf(pot, 0.1), potTop - 2,
                 potTop - 2 + h * 0.08, 1.5);
}

// The music box of each place, whose coloured lights step round over the cels: an arched jukebox (diner),
// a beach radio (boardwalk), a tall chrome jukebox (downtown), a wooden radio cabinet (lodge), a jukebox
// with a star crown (desert), a barrel organ (harbour), a calliope with pipes (fair), a speaker tower (rooftop).
void PaintJukebox(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, cx = w / 2;
    const Rgb body = p.Color("body", Palette::kRed);
    const int style = StyleOf(p);
    const unsigned lights[] = {0xFFD23A, 0x5CCBE8, 0xF05AA8, 0x7CE05A};
    auto light = [&](double lx, double ly, int k, double r = 3.5) {
        const Rgb on = Hex(lights[(k + cel.index) % 4]);
        c.Shaded([&](cairo_t* q) { Disc(q, lx, ly, r); }, on, ly - r, ly + r, 1);
    };
    c.GroundShadow(cx, h - 3, w * 0.42, 4, 0.3);
    switch (style) {
    case kBoardwalk: { // a chunky beach radio on a crate
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, 6, h * 0.62, w - 12, h * 0.36); }, Hex(0xC89050), h * 0.62, h - 2, 1.5);
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, 14, h * 0.3), cairo_curve_to(q, 14, 4, w - 14, 4, w - 14, h * 0.3); }, Hex(0x5A5E68), 3);
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, h * 0.24, w - 8, h * 0.38, 6); }, body, h * 0.24, h * 0.62);
        for (double sx : {cx - w * 0.22, cx + w * 0.22}) {
            c.Shaded([&](cairo_t* q) { Disc(q, sx, h * 0.45, w * 0.14); }, Hex(0x3A3E48), h * 0.32, h * 0.58, 1.5);
            c.Fill([&](cairo_t* q) { Disc(q, sx, h * 0.45, w * 0.05); }, Hex(0x8A8E98));
        }
        for (int k = 0; k < 4; ++k) light(cx - 6 + k * 4, h * 0.3, k, 1.8);
        return;
    }
    case kLodge: { // a wooden radio cabinet with a round dial
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(6, h * 0.18, w - 12, h * 0.78, 10); }, body, h * 0.18, h - 2);
        c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, h * 0.42, w * 0.26, M_PI, 2 * M_PI), cairo_close_path(q); }, Hex(0xE8D4A8), h * 0.28, h * 0.42, 1.5);
        for (int k = 0; k < 5; ++k) {
            const double a = M_PI + (k + 0.5) * M_PI / 5;
            light(cx + w * 0.2 * std::cos(a), h * 0.42 + w * 0.2 * std::sin(a), k, 2.2);
        }
        for (double gy = h * 0.52; gy < h * 0.86; gy += 5) c.Fill([&](cairo_t* q) { cairo_rectangle(q, 12, gy, w - 24, 2); }, ShadowOf(body, 0.3));
        return;
    }
    case kHarbour: { // a barrel organ with its crank
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(6, h * 0.3, w - 12, h * 0.56, 6); }, body, h * 0.3, h * 0.86);
        for (double wx : {16.0, w - 16.0}) c.Shaded([&](cairo_t* q) { Disc(q, wx, h * 0.88, 7); }, Hex(0x6E4526), h * 0.8, h - 2, 1.5);
        for (int k = 0; k < 5; ++k) c.Shaded([&](cairo_t*) { c.RoundedRectPath(12 + k * (w - 24) / 5, h * 0.1 + (k % 2) * 4, (w - 24) / 5 - 2, h * 0.22, 2); }, Hex(0xE8C060), h * 0.1, h * 0.32, 1.2);
        c.Stroke([&](cairo_t* q) { cairo_move_to(q, w - 8, h * 0.5), cairo_line_to(q, w - 2, h * 0.5), cairo_line_to(q, w - 2, h * 0.4); }, Hex(0x5A5E68), 2.5);
        for (int k = 0; k < 4; ++k) light(14 + k * (w - 28) / 3, h * 0.5, k, 3);
        return;
    }
    case kFair: { // a calliope: a row of pipes over a painted box
        for (int k = 0; k < 6; ++k) {
            const double px = 8 + k * (w - 16) / 6, top = h * (0.06 + 0.05 * std::fabs(k - 2.5));
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(px, top, (w - 16) / 6 - 2, h * 0.42 - top, 3); }, Hex(0xF4C050), top, h * 0.42, 1.2);
        }
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, h * 0.4, w - 8, h * 0.56, 6); }, body, h * 0.4, h - 2);
        for (int k = 0; k < 6; ++k) light(10 + k * (w - 20) / 5, h * 0.52, k, 3);
        DrawStar(c, cx, h * 0.76, h * 0.2, Hex(0xFFE066));
        return;
    }
    case kRooftop: { // a speaker tower with neon rings
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(8, 4, w - 16, h - 8, 5); }, Hex(0x2A2A40), 4, h - 4);
        for (int k = 0; k < 2; ++k) {
            const double sy = h * (0.3 + k * 0.38), r = w * (0.2 + k * 0.06);
            c.Stroke([&](cairo_t* q) { Disc(q, cx, sy, r); }, Hex(lights[(k * 2 + cel.index) % 4]), 3);
            c.Fill([&](cairo_t* q) { Disc(q, cx, sy, r * 0.6); }, Hex(0x14141E));
        }
        return;
    }
    default:
        break;
    }
    // the jukeboxes: arched (diner), tall and square-shouldered (downtown), crowned with a star (desert)
    auto cabinet = [&](cairo_t* q) {
        if (style == kDowntown) {
            c.RoundedRectPath(6, 4, w - 12, h - 8, 8);
            return;
        }
        cairo_move_to(q, 4, h - 4);
        cairo_line_to(q, 4, h * 0.36);
        cairo_arc(q, cx, h * 0.36, cx - 4, M_PI, 2 * M_PI);
        cairo_line_to(q, w - 4, h - 4);
        cairo_close_path(q);
    };
    c.Shaded(cabinet, body, 4, h - 4);
    if (style == kDowntown) {
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(10, 8, w - 20, h - 16, 6); }, Hex(0xE6EAF0), 2.5);
        for (int k = 0; k < 4; ++k) light(cx - 12 + k * 8, h * 0.16, k, 3);
    } else {
        for (int k = 0; k < 6; ++k) {
            const double a = M_PI + (k + 0.5) * M_PI / 6;
            light(cx + (cx - 9) * std::cos(a), h * 0.36 + (cx - 9) * std::sin(a), k);
        }
        if (style == kDesert) DrawStar(c, cx, h * 0.12, h * 0.2, Hex(0xFFD23A));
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
