// The level's tasks: the icons of each kind of task (small on the board of the
// bottom bar, large in the task window and on the result window), the done
// mark, the board itself and the task window; and the dirty dishes a waiter
// carries away from a table.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {

using Values = std::map<std::string, std::string>;


// A small green arrow pointing up: "buy" on the purchase tasks.
void UpArrow(const Canvas& c, double cx, double cy, double s) {
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx, cy - s / 2);
        cairo_line_to(q, cx + s / 2, cy);
        cairo_line_to(q, cx + s * 0.2, cy);
        cairo_line_to(q, cx + s * 0.2, cy + s / 2);
        cairo_line_to(q, cx - s * 0.2, cy + s / 2);
        cairo_line_to(q, cx - s * 0.2, cy);
        cairo_line_to(q, cx - s / 2, cy);
        cairo_close_path(q);
    }, Hex(Palette::kGreen), cy - s / 2, cy + s / 2, std::max(1.0, s * 0.1));
}

// The done mark: a green disc with a white tick.
void CheckMark(const Canvas& c, double cx, double cy, double s) {
    const double r = s / 2 - 1;
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, Hex(0x3FA83A), cy - r, cy + r, std::max(1.2, s * 0.07));
    auto tick = [&](cairo_t* q) {
        cairo_move_to(q, cx - r * 0.5, cy + r * 0.02);
        cairo_line_to(q, cx - r * 0.12, cy + r * 0.42);
        cairo_line_to(q, cx + r * 0.55, cy - r * 0.42);
    };
    c.Stroke(tick, Hex(Palette::kWhite), std::max(2.0, r * 0.32));
}

// "look": money, clients, personnels, smiles, sell_food (a tray the food of the task
// is drawn on), resource, upgrade_stove, upgrade_foodupg (with "layer" 1..3),
// upgrade_single (with "kind" 1..5), check. Every look but the check stands on one
// round golden badge, so the kinds read as one family.
void PaintTaskIcon(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, s = std::min(w, h), cx = w / 2, cy = h / 2;
    const std::string look = p.Str("look", "money");
    const double line = s < 24 ? 1.2 : 1.8;
    if (look == "check") {
        CheckMark(c, cx, cy, s);
        return;
    }
    // a light badge in a red ring: it stands out on the cream board and on the dark window
    const double r = s / 2 - 1, ring = std::max(2.0, s * 0.08);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, Hex(Palette::kRed), cy - r, cy + r, line);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r - ring, 0, 2 * M_PI); }, Hex(0xFFF6E2), cy - r, cy + r, 0);
    const double inner = s * 0.7;
    if (look == "money") {
        DrawCoin(c, cx, cy, inner);
    } else if (look == "clients") {
        DrawClient(c, cx, cy + s * 0.04, s * 0.74, Hex(Palette::kTeal), Hex(0x4A2E1A), 0);
    } else if (look == "personnels") {
        DrawWaiter(c, cx, cy + s * 0.04, s * 0.76);
    } else if (look == "smiles") {
        PaintInto(c, "mark", Params(Values{{"look", "smile"}}), cx - inner / 2, cy - inner / 2, int(inner), int(inner));
    } else if (look == "sell_food") {
        // a red tray across the lower half and a price tag above it; the food sits on the tray
        const double ty = cy + s * 0.12, tw = s * 0.72, th = s * 0.2;
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(cx - tw / 2, ty, tw, th, th / 2); }, Hex(Palette::kRed), ty, ty + th, line);
        const double gx = cx - s * 0.22, gy = cy - s * 0.2, gs = s * 0.2;
        c.Shaded([&](cairo_t* q) {
            cairo_move_to(q, gx - gs, gy);
            cairo_line_to(q, gx - gs * 0.4, gy - gs * 0.6);
            cairo_line_to(q, gx + gs, gy - gs * 0.6);
            cairo_line_to(q, gx + gs, gy + gs * 0.6);
            cairo_line_to(q, gx - gs * 0.4, gy + gs * 0.6);
            cairo_close_path(q);
        }, Hex(Palette::kGold), gy - gs * 0.6, gy + gs * 0.6, line * 0.8);
        c.Fill([&](cairo_t* q) { cairo_arc(q, gx - gs * 0.45, gy, gs * 0.16, 0, 2 * M_PI); }, Hex(Palette::kBrown));
    } else if (look == "resource") {
        DrawPatty(c, cx, cy, inner, 0);
    } else if (look == "upgrade_stove") {
        // small enough that its corners stay inside the badge's ring
        DrawStove(c, cx - s * 0.04, cy + s * 0.04, s * 0.5, true);
        UpArrow(c, cx + s * 0.22, cy - s * 0.18, s * 0.26);
    } else if (look == "upgrade_foodupg") {
        const int layer = std::clamp(p.Int("layer", 1), 1, 3);
        // the layer on a bottom bun, at about the size of a burger
        const int bw = int(s * 0.72), bh = int(s * 0.5);
        const double bx = cx - bw / 2.0 - s * 0.04, by = cy - bh / 2.0 + s * 0.08;
        Params bun(Values{{"piece", "bottom"}, {"step", "4"}});
        PaintInto(c, "burger_piece", bun, bx, by, bw, bh);
        Params layerPiece(Values{{"piece", "layer"}, {"layer", std::to_string(layer)}, {"step", "4"}});
        PaintInto(c, "burger_piece", layerPiece, bx, by - 1, bw, bh);
        UpArrow(c, cx + s * 0.2, cy - s * 0.18, s * 0.26); // inside the ring, as the stove's
    } else if (look == "upgrade_single") {
        const int kind = std::clamp(p.Int("kind", 1), 1, 5);
        const int dw = int(s * 0.74);
        PaintInto(c, "side_dish", Params(Values{{"kind", std::to_string(kind)}, {"variant", "2"}}), cx - dw / 2.0 - s * 0.04,
                  cy - dw / 2.0 + s * 0.02, dw, dw);
        UpArrow(c, cx + s * 0.2, cy - s * 0.18, s * 0.26); // inside the ring, as the stove's
    }
}

// The task board on the bottom bar: a cream panel with a red title strip ("title_h")
// and a soft well behind each task ("well_N_x", "well_N_y", all "well_w" x "well_h").
// "look" over: lit, for the pointer over it; well: one task's soft well alone.
void PaintTaskBoard(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, title = p.Num("title_h", 16);
    if (p.Str("look") == "well") { // one task's well, the whole picture
        c.Fill([&](cairo_t*) { c.RoundedRectPath(0.5, 0.5, w - 1, h - 1, 7); }, Hex(0xE9D3A6));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(0.5, 0.5, w - 1, h - 1, 7); }, Hex(0xC9A870), 1.0);
        return;
    }
    const bool over = p.Str("look") == "over";
    const Rgb panel = over ? Hex(0xFFF4D8) : Hex(Palette::kCream);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h - 2, 8); }, panel, 0, h);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(4, 3, w * 0.46, title - 2, (title - 2) / 2); }, Hex(over ? 0xE8553C : 0xC23A28), 3,
             title + 1, 1.5);
    c.Gloss(4, 3, w * 0.46, title - 2, (title - 2) / 2, 0.3);
    const double ww = p.Num("well_w", 84), wh = p.Num("well_h", 30);
    for (int n = 1; p.Has("well_" + std::to_string(n) + "_x"); ++n) {
        const double x = p.Num("well_" + std::to_string(n) + "_x"), y = p.Num("well_" + std::to_string(n) + "_y");
        c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y, ww, wh, 7); }, Hex(0xE9D3A6));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(x, y, ww, wh, 7); }, Hex(0xC9A870), 1.0);
    }
    if (over)
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(2, 2, w - 4, h - 4, 7); }, Hex(Palette::kGold), 2.5);
}

// The task window: the game's window from "top" down with a title band, and a darker
// well behind each task row ("row_N_y", all from "row_x", "row_w" wide and "row_h" high).
void PaintTaskWindow(const Canvas& c, const Params& p, const Cel& cel) {
    const int top = p.Int("top", 0);
    PaintInto(c, "window", p, 0, top, cel.w, cel.h - top);
    const Rgb inside = p.Color("inside", 0x8B4A26);
    const double x = p.Num("row_x"), rw = p.Num("row_w"), rh = p.Num("row_h");
    for (int n = 1; p.Has("row_" + std::to_string(n) + "_y"); ++n) {
        const double y = p.Num("row_" + std::to_string(n) + "_y");
        c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y, rw, rh, 10); }, ShadowOf(inside, 0.1));
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(x, y, rw, rh, 10); }, OutlineOf(inside), 1.5);
    }
}

// The level's intro window: the game's window with a legend beside each score of the right
// column, so the numbers say what they reward: "legend_N" (gold_cup, silver_cup, star or smile)
// centred on ("legend_x", "legend_N_y"), "legend_size" across.
void PaintStatIntro(const Canvas& c, const Params& p, const Cel& cel) {
    PaintInto(c, "window", p, 0, 0, cel.w, cel.h);
    const double x = p.Num("legend_x"), s = p.Num("legend_size", 26);
    for (int n = 1; p.Has("legend_" + std::to_string(n)); ++n) {
        const std::string kind = p.Str("legend_" + std::to_string(n));
        const double y = p.Num("legend_" + std::to_string(n) + "_y");
        const double left = x - s / 2, top = y - s / 2;
        if (kind == "gold_cup" || kind == "silver_cup")
            PaintInto(c, "map_cup", Params(Values{{"color", kind == "gold_cup" ? "f4b93a" : "c4ccd6"}}), left, top, int(s),
                      int(s));
        else if (kind == "smile")
            PaintInto(c, "mark", Params(Values{{"look", "smile"}}), left, top, int(s), int(s));
        else if (kind == "star")
            DrawStar(c, x, y, s * 0.9, Hex(Palette::kGold));
    }
}

// Dirty dishes in a waiter's hand: two stacked plates with crumbs and an empty cup.
void PaintDirtyService(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    auto plate = [&](double cy) {
        c.Shaded([&](cairo_t* q) { EllipsePath(q, w * 0.42, cy, w * 0.38, h * 0.17); }, Hex(Palette::kWhite), cy - h * 0.17,
                 cy + h * 0.17, 1.5);
    };
    plate(h * 0.78);
    plate(h * 0.66);
    c.Stroke([&](cairo_t* q) { EllipsePath(q, w * 0.42, h * 0.66, w * 0.25, h * 0.1); }, Hex(0xD8D0C0), 1.0);
    const double crumbs[][2] = {{0.3, 0.64}, {0.45, 0.7}, {0.52, 0.62}, {0.38, 0.68}};
    for (const auto& cr : crumbs)
        c.Fill([&](cairo_t* q) { cairo_arc(q, w * cr[0], h * cr[1], 1.2, 0, 2 * M_PI); }, Hex(0xC8863A));
    // a smear of sauce on the top plate
    c.Fill([&](cairo_t* q) { EllipsePath(q, w * 0.5, h * 0.66, w * 0.07, h * 0.04); }, Hex(0xC83A2A, 0.8));
    // the empty cup at the back right, its straw bent
    const double cx = w * 0.8, top = h * 0.16, bottom = h * 0.7;
    c.Shaded([&](cairo_t* q) {
        cairo_move_to(q, cx - w * 0.12, top);
        cairo_line_to(q, cx + w * 0.12, top);
        cairo_line_to(q, cx + w * 0.09, bottom);
        cairo_line_to(q, cx - w * 0.09, bottom);
        cairo_close_path(q);
    }, Hex(Palette::kRed), top, bottom, 1.5);
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, cx - w * 0.1, top + (bottom - top) * 0.4, w * 0.2, (bottom - top) * 0.16); },
           Hex(Palette::kWhite));
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, cx + w * 0.02, top + 1);
        cairo_line_to(q, cx + w * 0.05, 2);
        cairo_line_to(q, cx + w * 0.15, 3.5);
    }, Hex(0xF2EEE4), 1.6);
}

} // namespace

void AddTaskPainters(PainterTable& t) {
    t["task_icon"] = PaintTaskIcon;
    t["task_board"] = PaintTaskBoard;
    t["task_window"] = PaintTaskWindow;
    t["dirty_service"] = PaintDirtyService;
    t["stat_intro"] = PaintStatIntro;
}

} // namespace ArtGen
