// The client places' pictures: the mat a client stands on to order, the order
// balloon, the menu book the client leafs through while thinking, and the
// take-away box a waiter packs a burger in.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

// An oval mat in the stage's colour ("color"), with a lighter border.
void PaintClientPlace(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const Rgb mat = p.Color("color", Palette::kRed);
    c.Shaded([&](cairo_t* q) {
        cairo_save(q);
        cairo_translate(q, w / 2, h / 2);
        cairo_scale(q, w / 2 - 2, h / 2 - 2);
        cairo_arc(q, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(q);
    }, mat, 2, h - 2);
    c.Stroke([&](cairo_t* q) {
        cairo_save(q);
        cairo_translate(q, w / 2, h / 2);
        cairo_scale(q, w / 2 - 6, h / 2 - 5);
        cairo_arc(q, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(q);
    }, HighlightOf(mat, 0.3), 1.5);
}

// A white speech balloon with its tail down toward the client.
void PaintOrderBalloon(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h, tail = 12;
    c.BoxShadow(3, 3, w - 6, h - tail - 4, 14, 3, 0.25);
    c.Flat([&](cairo_t* q) {
        c.RoundedRectPath(3, 3, w - 6, h - tail - 6, 14);
        cairo_move_to(q, w * 0.42, h - tail - 4);
        cairo_line_to(q, w * 0.5, h - 2);
        cairo_line_to(q, w * 0.6, h - tail - 4);
        cairo_close_path(q);
    }, Hex(Palette::kWhite), 2);
    c.Gloss(8, 6, w - 16, (h - tail) * 0.3, 10, 0.35);
}

// The menu book: cels 0-7 open it, 8-16 turn its pages (the loop), 17-23 close it again.
void PaintMenuBook(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const int i = cel.index;
    double open = 1; // 0 shut, 1 wide open
    if (i < 8) open = i / 7.0;
    else if (i >= 17) open = 1 - (i - 16) / 7.0;
    const double cx = w / 2, top = 4, bottom = h - 4;
    const double half = (w / 2 - 3) * (0.25 + 0.75 * open);
    const Rgb cover = Hex(Palette::kRed), page = Hex(Palette::kWhite);
    // The cover behind, then the two page halves.
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - half - 2, top - 1, 2 * half + 4, bottom - top + 2, 3); }, cover, top, bottom, 1.5);
    if (open > 0.05) {
        c.Flat([&](cairo_t* q) { cairo_rectangle(q, cx - half + 1, top + 2, half - 1, bottom - top - 4); }, page, 1);
        c.Flat([&](cairo_t* q) { cairo_rectangle(q, cx, top + 2, half - 1, bottom - top - 4); }, page, 1);
        // Lines of dishes on both pages.
        for (int l = 0; l < 4; ++l) {
            const double y = top + 6 + l * (bottom - top - 10) / 4.0;
            for (double side : {-1.0, 1.0})
                c.Stroke([&](cairo_t* q) {
                    cairo_move_to(q, cx + side * 3, y);
                    cairo_line_to(q, cx + side * (half - 4), y);
                }, Hex(0x9AA4B0), 1.2);
        }
    }
    if (i >= 8 && i <= 16) {
        // A page turning over from right to left.
        const double t = (i - 8) / 8.0, px = cx + half * std::cos(t * M_PI);
        c.Flat([&](cairo_t* q) {
            cairo_move_to(q, cx, top + 2);
            cairo_line_to(q, px, top + 4);
            cairo_line_to(q, px, bottom - 4);
            cairo_line_to(q, cx, bottom - 2);
            cairo_close_path(q);
        }, Hex(0xF4F0E0), 1);
    }
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, cx, top);
        cairo_line_to(q, cx, bottom);
    }, ShadowOf(cover, 0.3), 2);
}

// The take-away box, cel by cel folding shut over 24 cels: "part" back (behind
// the food: the bottom and the rear flap) or front (the front wall and flaps).
void PaintFoodBox(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const double t = cel.count > 1 ? double(cel.index) / (cel.count - 1) : 1; // 0 open, 1 shut
    const Rgb card = Hex(0xE8C890);
    const double left = 4, right = w - 4, floor = h - 4, rim = h * 0.45;
    const bool front = p.Str("part") == "front";
    if (!front) {
        // The rear wall and its flap swinging up and over.
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, left + 2, rim - 6, right - left - 4, floor - rim + 6); }, ShadowOf(card, 0.15),
                 rim - 6, floor, 1.5);
        const double flapTop = rim - 6 - (rim - 10) * std::cos(t * M_PI * 0.5);
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, left + 2, rim - 6);
            cairo_line_to(q, right - 2, rim - 6);
            cairo_line_to(q, right - 4, flapTop);
            cairo_line_to(q, left + 4, flapTop);
            cairo_close_path(q);
        }, card, std::min(flapTop, rim - 6), std::max(flapTop, rim - 6), 1.5);
        return;
    }
    // The front wall rises with the folding; when shut the lid closes over the top.
    const double wallTop = floor - (floor - rim) * (0.5 + 0.5 * t);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, left, wallTop, right - left, floor - wallTop); }, card, wallTop, floor, 2);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, left + 2, wallTop + (floor - wallTop) * 0.45, right - left - 4, 3); }, Hex(Palette::kRed));
    if (t > 0.75) {
        const double lid = (t - 0.75) / 0.25;
        const double lidTop = wallTop - (wallTop - 4) * lid;
        c.Shaded([&](cairo_t* q) { cairo_rectangle(q, left, lidTop, right - left, wallTop - lidTop + 1); }, HighlightOf(card, 0.08), lidTop,
                 wallTop, 2);
    }
}

} // namespace

void AddPlacePainters(PainterTable& t) {
    t["client_place"] = PaintClientPlace;
    t["order_balloon"] = PaintOrderBalloon;
    t["menu_book"] = PaintMenuBook;
    t["food_box"] = PaintFoodBox;
}

} // namespace ArtGen
