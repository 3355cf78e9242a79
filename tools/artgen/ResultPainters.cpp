// The in-level screens' small pictures that no other painter makes: the
// direction arrow of the purchase window, the row of stars of the result's
// total and the round arrow of the pause menu's restart button.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

// A fat arrow pointing right, from the present look to the next one.
void PaintDirectionArrow(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    DrawArrow(c, 4, h / 2, w - 3, h / 2, p.Color("color", Palette::kGreen), std::max(4.0, h * 0.28));
}

// "count" gold stars side by side, the middle one raised and larger.
void PaintStarRow(const Canvas& c, const Params& p, const Cel& cel) {
    const int count = std::max(1, p.Int("count", 3));
    const double step = double(cel.w) / count;
    for (int i = 0; i < count; ++i) {
        const bool middle = count % 2 == 1 && i == count / 2;
        const double s = std::min(step * (middle ? 1.05 : 0.9), cel.h * (middle ? 0.95 : 0.78));
        DrawStar(c, step * (i + 0.5), middle ? cel.h * 0.48 : cel.h * 0.58, s, Hex(Palette::kGold));
    }
}

// A round button with a circling arrow: start the level again.
void PaintRestartButton(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string look = p.Str("look", "normal");
    Rgb base = p.Color("color", Palette::kRed);
    if (look == "over") base = HighlightOf(base, 0.12);
    const double cx = cel.w / 2.0, cy = cel.h / 2.0, r = std::min(cel.w, cel.h) / 2.0 - 3;
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, base, cy - r, cy + r, 2);
    c.Gloss(cx - r * 0.7, cy - r * 0.85, r * 1.4, r * 0.7, r * 0.35, look == "over" ? 0.5 : 0.35);
    if (look == "over") c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy, r + 1, 0, 2 * M_PI); }, Hex(0xFFE27A), 2);
    const double a = r * 0.5, width = r * 0.16;
    auto ring = [&](cairo_t* q) { cairo_arc(q, cx, cy, a, -M_PI * 0.35, M_PI * 1.35); };
    c.Stroke(ring, OutlineOf(base), width + 3);
    c.Stroke(ring, Hex(Palette::kWhite), width);
    // the head at the ring's open end, pointing along the turn
    const double ex = cx + a * std::cos(-M_PI * 0.35), ey = cy + a * std::sin(-M_PI * 0.35), head = width * 2.2;
    c.Flat([&](cairo_t* q) {
        cairo_move_to(q, ex + head * 0.9, ey + head * 0.2);
        cairo_line_to(q, ex - head * 0.7, ey - head * 0.7);
        cairo_line_to(q, ex - head * 0.2, ey + head * 1.0);
        cairo_close_path(q);
    }, Hex(Palette::kWhite));
}

} // namespace

void AddResultPainters(PainterTable& t) {
    t["direction_arrow"] = PaintDirectionArrow;
    t["star_row"] = PaintStarRow;
    t["restart_button"] = PaintRestartButton;
}

} // namespace ArtGen
