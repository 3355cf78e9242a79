// The in-level tutorial: its window's panel, the arrow, the OK button, the glows
// over the status panel and the mouse picture that asks for the right button.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

// The panel that slides to each window's place: a dark wooden board whose top strip,
// above the window, carries the skip box.
void PaintTutorialPanel(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, strip = p.Num("strip", 34);
    c.BoxShadow(4, 6, w - 8, h - 8, 16, 5, 0.35);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, 1, w - 2, h - 4, 16); }, Hex(Palette::kDarkWood), 0, h);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(6, 4, w - 12, strip - 4, 10); }, Hex(0x8A2418), 4, strip);
    c.Gloss(6, 4, w - 12, strip - 4, 10, 0.3);
    for (double x : {w - 40.0, w - 22.0})
        DrawStar(c, x, strip / 2.0 + 2, strip * 0.45, Hex(Palette::kGold));
}

// The pointer: an arrow pointing up whose tail (the turning point) sits at the bottom centre.
void PaintTutorialArrow(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h, head = p.Num("head", 34), shaft = w * 0.36;
    auto arrow = [&](cairo_t* q) {
        cairo_move_to(q, w / 2, 2);
        cairo_line_to(q, w - 2, head);
        cairo_line_to(q, (w + shaft) / 2, head);
        cairo_line_to(q, (w + shaft) / 2, h - 6);
        cairo_line_to(q, (w - shaft) / 2, h - 6);
        cairo_line_to(q, (w - shaft) / 2, head);
        cairo_line_to(q, 2, head);
        cairo_close_path(q);
    };
    c.Shaded(arrow, Hex(Palette::kGold), 0, h, 2.5);
    c.Gloss(w * 0.3, 6, w * 0.2, h - 16, 3, 0.35);
}

// The OK button: a button face inside a wider picture, at (face_x, face_y).
void PaintFramedButton(const Canvas& c, const Params& p, const Cel& cel) {
    const double x = p.Num("face_x"), y = p.Num("face_y"), w = p.Num("face_w", cel.w), h = p.Num("face_h", cel.h);
    const bool over = p.Str("look") == "over";
    Rgb base = p.Color("color", Palette::kGreen);
    if (over) base = HighlightOf(base, 0.12);
    const double r = std::min(h * 0.42, 14.0);
    // The game shows only the face (its cel rectangle): a glow around it would be cut to a
    // rectangle there, so the hovered look is the lighter face with a stronger gloss alone.
    c.Fill([&](cairo_t*) { c.RoundedRectPath(x, y + 2, w, h - 2, r); }, ShadowOf(base, 0.25));
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(x, y, w, h - 3, r); }, base, y, y + h - 3, 0);
    c.Gloss(x, y, w, h - 3, r, over ? 0.5 : 0.35);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(x + 1, y + 1, w - 2, h - 2, r); }, OutlineOf(base), 2);
}

// A soft gold glow around one part of the status panel. The picture is drawn at a fixed
// point (at_x, at_y), so the ring is placed where the part stands on the screen.
void PaintHudGlow(const Canvas& c, const Params& p, const Cel&) {
    const double x = p.Num("rect_x") - p.Num("at_x"), y = p.Num("rect_y") - p.Num("at_y");
    const double w = p.Num("rect_w"), h = p.Num("rect_h");
    for (int i = 6; i >= 1; --i) {
        const double grow = i * 3.0;
        c.Stroke([&](cairo_t*) { c.RoundedRectPath(x - grow, y - grow, w + 2 * grow, h + 2 * grow, 10 + grow); },
                 Hex(0xFFD75A, 0.10 + 0.05 * (6 - i)), 4);
    }
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(x - 1, y - 1, w + 2, h + 2, 10); }, Hex(0xFFF2B0, 0.9), 3);
}

// The mouse: cel 0 plain, cel 1 with its right button lit.
void PaintTutorialMouse(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const double mx = w * 0.14, my = h * 0.16, mw = w * 0.72, mh = h * 0.78;
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, w / 2, my);
        cairo_curve_to(q, w / 2, 4, w * 0.8, 6, w * 0.8, 1);
    }, Hex(0x3A3A40), 2);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(mx, my, mw, mh, mw * 0.48); }, Hex(0xE8E8EE), my, my + mh);
    const Rgb lit = Hex(Palette::kRed);
    if (cel.index == 1) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        c.RoundedRectPath(mx, my, mw, mh, mw * 0.48);
        cairo_clip(cr);
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, w / 2, my, mw / 2 + 2, mh * 0.4); }, lit);
        cairo_restore(cr);
    }
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, w / 2, my);
        cairo_line_to(q, w / 2, my + mh * 0.4);
        cairo_move_to(q, mx, my + mh * 0.4);
        cairo_line_to(q, mx + mw, my + mh * 0.4);
    }, Hex(0x5A5A66), 2);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(mx, my, mw, mh, mw * 0.48); }, Hex(0x4A4A56), 2);
}

// The plate under the mouse picture.
void PaintTextCover(const Canvas& c, const Params&, const Cel& cel) {
    c.BoxShadow(3, 5, cel.w - 6, cel.h - 6, 14, 4, 0.3);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(1, 1, cel.w - 2, cel.h - 4, 14); }, Hex(Palette::kCream), 0, cel.h);
    c.Stroke([&](cairo_t*) { c.RoundedRectPath(6, 6, cel.w - 12, cel.h - 14, 10); }, Hex(Palette::kGold, 0.6), 1.5);
}

} // namespace

void AddTutorialPainters(PainterTable& t) {
    t["tutorial_panel"] = PaintTutorialPanel;
    t["tutorial_arrow"] = PaintTutorialArrow;
    t["framed_button"] = PaintFramedButton;
    t["hud_glow"] = PaintHudGlow;
    t["tutorial_mouse"] = PaintTutorialMouse;
    t["text_cover"] = PaintTextCover;
}

} // namespace ArtGen
