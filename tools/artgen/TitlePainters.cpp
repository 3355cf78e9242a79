// The pictures with lettering (company and engine logos, the game title) and
// the full-screen pictures around them: loading backgrounds, help pages,
// credits, and the program's icon.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ArtGen {

namespace {

void Sunburst(const Canvas& c, double cx, double cy, double r, const Rgb& a, const Rgb& b, int rays) {
    c.Fill([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, a);
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * M_PI / rays, a1 = (i + 1) * 2 * M_PI / rays;
        c.Fill([&](cairo_t* q) {
            cairo_move_to(q, cx, cy);
            cairo_arc(q, cx, cy, r, a0, a1);
            cairo_close_path(q);
        }, b);
    }
}

void PaintCompanyLogo(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    // an orange swirl beside the name
    for (int i = 0; i < 3; ++i)
        c.Stroke([&](cairo_t* q) { cairo_arc(q, w * 0.17, h * 0.45, h * (0.12 + i * 0.09), M_PI * (0.2 + i * 0.5), M_PI * (1.5 + i * 0.5)); },
                 i == 1 ? Hex(0xF4B93A) : Hex(0xF06A2A), 9);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, w * 0.17, h * 0.45, h * 0.07, 0, 2 * M_PI); }, Hex(0xFFE27A), h * 0.38,
             h * 0.52);
    Lettering(c, BoldFace(), h * 0.3, w * 0.6, h * 0.52, "OrvanGames", Hex(0xFFFFFF), Hex(0xF06A2A));
}

void PaintEngineLogo(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    // a cog with a spark: the engine
    DrawSymbol(c, "gear", w / 2.0, h * 0.3, h * 0.4, Hex(0x8FD3F2));
    DrawStar(c, w / 2.0, h * 0.3, h * 0.15, Hex(0xFFE27A));
    Lettering(c, BoldFace(), h * 0.1, w / 2.0, h * 0.7, "powered by", Hex(0xE8F4FF), Hex(0x2E6AB0));
    Lettering(c, BoldFace(), h * 0.24, w / 2.0, h * 0.94, "Kivo", Hex(0xE8F4FF), Hex(0x2E6AB0));
}

// The game's title: "Zumbrel", gold on red, with a slight tilt.
void PaintTitle(const Canvas& c, const Params& p, const Cel& cel) {
    const double size = p.Num("size", cel.h * 0.72);
    Lettering(c, BoldFace(), size, p.Num("text_cx", cel.w / 2.0), cel.h * 0.5 + size * 0.36, p.Str("text", "Zumbrel"),
              Hex(Palette::kGold), Hex(Palette::kRed), p.Num("tilt", -0.04));
}

// The title's companion: a burger on a sunburst badge.
void PaintEmblem(const Canvas& c, const Params&, const Cel& cel) {
    const double s = std::min(cel.w, cel.h);
    const double cx = cel.w / 2.0, cy = cel.h / 2.0;
    c.Fill([&](cairo_t* q) { cairo_arc(q, cx + 3, cy + 5, s * 0.45, 0, 2 * M_PI); }, {0, 0, 0, 0.25});
    Sunburst(c, cx, cy, s * 0.45, Hex(0xFFD24A), Hex(0xFFB22A), 24);
    c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy, s * 0.45, 0, 2 * M_PI); }, Hex(Palette::kRed), s * 0.05);
    c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy, s * 0.475, 0, 2 * M_PI); }, OutlineOf(Hex(Palette::kRed)), 2);
    DrawBurger(c, cx, cy + s * 0.02, s * 0.62);
}

// A guest or a staff member as the level shows him: the level's own figure painter on its 56 x 100
// cel, enlarged by "scale" about the feet at (cx, foot).
void LevelFigure(const Canvas& c, std::map<std::string, std::string> look, const std::string& pose, double cx,
                 double foot, double scale) {
    look["pose"] = pose;
    look.emplace("dir", "S");
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx - 28 * scale, foot - 100 * scale);
    cairo_scale(cr, scale, scale);
    PaintInto(c, "person", Params(std::move(look)), 0, 0, 56, 100);
    cairo_restore(cr);
}

// A burger of the level's own pieces (stove "kind", the toppings of "layers"), stacked as the game
// stacks them, enlarged by "scale" with its bottom bun's middle at (cx, bottom).
void LevelBurger(const Canvas& c, int kind, const std::vector<int>& layers, double cx, double bottom, double scale) {
    using Values = std::map<std::string, std::string>;
    std::vector<Params> pieces{Params(Values{{"piece", "bottom"}}), Params(Values{{"piece", "patty"}, {"kind", std::to_string(kind)}})};
    for (int layer : layers) pieces.push_back(Params(Values{{"piece", "layer"}, {"layer", std::to_string(layer)}}));
    pieces.push_back(Params(Values{{"piece", "top"}}));
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx - 17 * scale, bottom - 22 * scale);
    cairo_scale(cr, scale, scale);
    for (size_t k = 0; k < pieces.size(); ++k) PaintInto(c, "burger_piece", pieces[k], 0, -5.0 * double(k), 34, 24);
    cairo_restore(cr);
}

// The looks of the level's first guest and of a waiter in his apron, as data/art/people.xml gives them.
const std::map<std::string, std::string> kGuest = {
    {"shirt", "5a7ab0"}, {"pants", "3e4a66"}, {"hair", "4a2e1a"}, {"accessory", "tie"}, {"accent", "d9432f"}};
const std::map<std::string, std::string> kWaiter = {
    {"hair", "5a3a1e"}, {"shirt", "fffdf6"}, {"accent", "d9432f"}, {"uniform", "1"}, {"pants", "3a3a48"}};

// Loading backgrounds: three scenes of the game's world.
void PaintLoadingBg(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    const int variant = p.Int("variant", 1);
    const Rgb tones[][2] = {{Hex(0xD9432F), Hex(0xF06A3A)}, {Hex(0x2E9CA6), Hex(0x46B8C0)}, {Hex(0x6A3AA8), Hex(0x8A5AC8)}};
    const auto& t = tones[(variant - 1) % 3];
    Sunburst(c, w / 2, h * 0.42, w, t[0], t[1], 32);
    // soft vignette
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h * 0.42, h * 0.2, w / 2, h * 0.42, w * 0.7);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(c.cr(), v);
    cairo_paint(c.cr());
    cairo_pattern_destroy(v);
    // a counter along the bottom with food on it
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, -4, h - 150, w + 8, 16); }, Hex(0xE8E2D8), h - 150, h - 134, 2);
    c.Shaded([&](cairo_t* q) { cairo_rectangle(q, -4, h - 134, w + 8, 140); }, Hex(Palette::kWood), h - 134, h, 2);
    // the empty groove the loading bar fills from the left
    if (p.Has("track_w")) {
        const double tx = p.Num("track_x"), ty = p.Num("track_y"), tw = p.Num("track_w"), th = p.Num("track_h");
        c.Fill([&](cairo_t*) { c.RoundedRectPath(tx - 3, ty - 3, tw + 6, th + 6, th / 2 + 3); }, Hex(0x2A140A, 0.9));
        c.Fill([&](cairo_t*) { c.RoundedRectPath(tx + 2, ty + 2, tw - 4, th - 4, th / 2 - 2); }, Hex(0x5A3418));
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, tx + th / 2, ty + th - 7, tw - th, 2); }, {1, 0.9, 0.7, 0.15});
    }
    const double y = h - 190;
    if (variant == 1) {
        DrawBurger(c, 150, y, 110);
        DrawDrink(c, 300, y - 6, 100, Hex(0xE84A3A));
        DrawFries(c, 660, y, 90);
        DrawIceCream(c, 540, y - 6, 90);
    } else if (variant == 2) {
        DrawStove(c, 170, y + 6, 140, true);
        DrawPatty(c, 170, y - 50, 80, 1);
        DrawSteam(c, 170, y - 100, 60, 1.0);
        DrawCoin(c, 560, y - 10, 60);
        DrawCoin(c, 620, y + 4, 60);
        DrawCoin(c, 680, y - 8, 60);
    } else {
        // a delighted guest and a waiter bringing his tray, the level's own figures on the counter
        const double top = h - 150, scale = 1.7;
        c.GroundShadow(150, top - 2, 40, 7);
        LevelFigure(c, kGuest, "joy", 150, top, scale);
        c.GroundShadow(650, top - 2, 40, 7);
        LevelFigure(c, kWaiter, "tray", 650, top, scale);
        DrawHeart(c, 250, y - 80, 40);
        DrawHeart(c, 290, y - 104, 34);
    }
}

void PaintCredits(const Canvas& c, const Params&, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.22, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.10, 0.24);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    // stage curtains either side of the scrolling lines
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? w - 150 : 0;
        for (int i = 0; i < 5; ++i) {
            const double x = x0 + i * 30;
            c.Shaded([&](cairo_t* q) {
                cairo_move_to(q, x, 0);
                cairo_curve_to(q, x + 10, h * 0.4, x - 10, h * 0.7, x + 4, h);
                cairo_line_to(q, x + 34, h);
                cairo_curve_to(q, x + 20, h * 0.7, x + 40, h * 0.4, x + 30, 0);
                cairo_close_path(q);
            }, Hex(0xB02A2A), 0, h, 1.5);
        }
    }
    for (int i = 0; i < 30; ++i) {
        const double x = 170 + (i * 173) % 460, y = 20 + (i * 97) % (int(h) - 40);
        c.Fill([&](cairo_t* q) { cairo_arc(q, x, y, 1.5 + (i % 3), 0, 2 * M_PI); }, Hex(0xFFF2C0, 0.5));
    }
}

// Help pages: pictures that show a rule each, framed on a cream page.
void PaintHelpPage(const Canvas& c, const Params& p, const Cel& cel) {
    const double w = cel.w, h = cel.h;
    c.Fill([&](cairo_t* q) { cairo_rectangle(q, 0, 0, w, h); }, Hex(0x8B4A26));
    for (double x = 0; x < w; x += 40)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, x, 0);
            cairo_line_to(q, x, h);
        }, Hex(0x7A4020), 2);
    c.BoxShadow(50, 50, w - 100, h - 150, 20, 8, 0.4);
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(40, 36, w - 80, h - 130, 22); }, Hex(Palette::kCream), 36, h - 94);
    // a red ribbon across the top of the page, with the page's caption when it has one, and a
    // row of tiles along its foot
    const std::string caption = p.Str("caption");
    const double ribbon = caption.empty() ? 0.25 : 0.06;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(w * ribbon, 20, w * (1 - 2 * ribbon), 40, 18); }, Hex(Palette::kRed), 20, 60);
    c.Gloss(w * ribbon, 20, w * (1 - 2 * ribbon), 40, 18, 0.35);
    if (caption.empty()) {
        for (int side = -1; side <= 1; side += 2) DrawStar(c, w / 2 + side * w * 0.2, 40, 26, Hex(Palette::kGold));
        DrawBurger(c, w / 2, 40, 34);
    } else {
        Lettering(c, BoldFace(), 21, w / 2, 48, caption, Hex(0xFFFFFF), Hex(0x8A1A10));
    }
    for (double x = 60; x < w - 60; x += 28)
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, x, h - 134, 14, 8); }, Hex(0xD9432F, 0.18));
    const int page = p.Int("page", 1);
    const double y = h * 0.42;
    const Rgb arrow = Hex(Palette::kGreen);
    // page markers: one dot per page, the current one gold
    const int pages = p.Int("pages", 5);
    for (int i = 0; i < pages; ++i)
        c.Shaded([&](cairo_t* q) { cairo_arc(q, w / 2 + (i - (pages - 1) / 2.0) * 26, h - 112, 7, 0, 2 * M_PI); },
                 i + 1 == page ? Hex(Palette::kGold) : Hex(0xC8B898), h - 119, h - 105, 1.5);
    switch (page) {
    case 1: // a guest shows the burger they want; it cooks on its stove and the waiter brings it to them
        LevelFigure(c, kGuest, "stand", 160, y + 150, 2.4);
        DrawSpeechBubble(c, 230, y - 190, 160, 120);
        LevelBurger(c, 1, {1, 2}, 310, y - 88, 2.0);
        DrawArrow(c, 370, y + 20, 250, y + 20, arrow, 10);
        LevelFigure(c, kWaiter, "tray", 440, y + 150, 2.4);
        // the guest's burger on the waiter's tray, small enough to leave his face clear
        LevelBurger(c, 1, {1, 2}, 440, y + 23, 0.8);
        DrawArrow(c, 600, y + 20, 510, y + 20, arrow, 10);
        DrawStove(c, 670, y + 90, 150, true);
        DrawPatty(c, 670, y + 50, 96, 1);
        DrawSteam(c, 670, y - 25, 60, 0.5);
        break;
    case 2: // cook the patty: raw, cooked (take it now), burnt
        for (int i = 0; i < 3; ++i) {
            const double x = 170 + i * 230;
            DrawStove(c, x, y + 80, 170, i > 0);
            DrawPatty(c, x, y + 40, 110, i);
            if (i == 1) {
                DrawSteam(c, x, y - 40, 70, 0.5);
                DrawStar(c, x + 70, y - 70, 56, Hex(Palette::kGold));
                // a tick: the moment to take it, clear of the stove above and the tiles below
                auto tick = [&](cairo_t* q) {
                    cairo_move_to(q, x - 20, y + 186);
                    cairo_line_to(q, x - 5, y + 200);
                    cairo_line_to(q, x + 22, y + 168);
                };
                c.Stroke(tick, Hex(0x1F4A1F), 14);
                c.Stroke(tick, Hex(Palette::kGreen), 8);
            }
            if (i == 2) {
                for (int k = 0; k < 3; ++k)
                    c.Fill([&](cairo_t* q) { cairo_arc(q, x - 20 + k * 22, y - 20 - k * 16, 16 + k * 4, 0, 2 * M_PI); },
                           Hex(0x4A4A50, 0.55));
                auto cross = [&](cairo_t* q) {
                    cairo_move_to(q, x - 17, y + 168);
                    cairo_line_to(q, x + 17, y + 200);
                    cairo_move_to(q, x + 17, y + 168);
                    cairo_line_to(q, x - 17, y + 200);
                };
                c.Stroke(cross, Hex(0x5A1010), 14);
                c.Stroke(cross, Hex(0xE04030), 8);
            }
            if (i < 2) DrawArrow(c, x + 80, y + 40, x + 150, y + 40, i == 0 ? arrow : Hex(0xC04030), 8);
        }
        break;
    case 3: { // a burger that grows a layer at each step; below it, added, a drink and sides
        for (int i = 0; i < 3; ++i) {
            const std::vector<int> layers = i == 0 ? std::vector<int>{} : i == 1 ? std::vector<int>{1} : std::vector<int>{1, 2};
            LevelBurger(c, 1, layers, 200 + i * 200, y - 10, 3.2);
            if (i < 2) DrawArrow(c, 272 + i * 200, y - 55, 328 + i * 200, y - 55, arrow, 10);
        }
        // a plus: the drink and the sides come with the burger, they are not made from it
        const double row = y + 110;
        auto plus = [&](cairo_t* q) {
            cairo_move_to(q, 196, row);
            cairo_line_to(q, 244, row);
            cairo_move_to(q, 220, row - 24);
            cairo_line_to(q, 220, row + 24);
        };
        c.Stroke(plus, Hex(0x1F4A1F), 18);
        c.Stroke(plus, arrow, 10);
        DrawDrink(c, 350, row, 125, Hex(0xE84A3A));
        DrawFries(c, 470, row, 115);
        DrawIceCream(c, 580, row, 115);
        break;
    }
    case 4: { // a waiting guest's patience runs out: serve quickly
        std::map<std::string, std::string> thinker = kGuest;
        thinker.emplace("trail", "0");
        LevelFigure(c, kGuest, "stand", 170, y + 150, 2.0);
        LevelFigure(c, thinker, "think", 400, y + 150, 2.0);
        // his thought trail (drawn here whole: the figure's own would be cut by its picture's top)
        // ends in a cloud holding the burger he waits for
        for (int k = 0; k < 3; ++k) {
            const double dx = 420 + k * 15, dy = y - 30 - k * 8.5, r = 3 + k * 1.5;
            c.Fill([&](cairo_t* q) { cairo_arc(q, dx, dy, r, 0, 2 * M_PI); }, Hex(Palette::kWhite));
            c.Stroke([&](cairo_t* q) { cairo_arc(q, dx, dy, r, 0, 2 * M_PI); }, Hex(0x8B4A26), 1.5);
        }
        c.Fill([&](cairo_t* q) { EllipsePath(q, 482, y - 72, 26, 20); }, Hex(Palette::kWhite));
        c.Stroke([&](cairo_t* q) { EllipsePath(q, 482, y - 72, 26, 20); }, Hex(0x8B4A26), 2.5);
        DrawBurger(c, 482, y - 72, 28);
        LevelFigure(c, kGuest, "fury", 630, y + 150, 2.0);
        // over each the mood face and patience bar the level shows beside a waiting guest,
        // his face falling as the bar runs down
        static const char* const kMoods[] = {"smile", "smile_middle", "smile_down"};
        for (int i = 0; i < 3; ++i) {
            const double fx = 120 + i * 230, fy = y - 70, bx = fx + 26, bw = 70, bh = 16;
            PaintInto(c, "mark", Params(std::map<std::string, std::string>{{"look", kMoods[i]}}), fx - 20, fy - 20, 40, 40);
            c.Fill([&](cairo_t*) { c.RoundedRectPath(bx, fy - bh / 2, bw, bh, bh / 2); }, Hex(0x5A3A22));
            const double fill = (bw - 4) * (3 - i) / 3.0;
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx + 2, fy - bh / 2 + 2, fill, bh - 4, (bh - 4) / 2); },
                     Hex(0xF2C230), fy - bh / 2, fy + bh / 2, 0);
        }
        // time runs on under their feet
        DrawArrow(c, 200, y + 180, 600, y + 180, Hex(0xC04030), 8);
        break;
    }
    default: // coins buy a machine, and more coins a better one
        DrawCoin(c, 120, y - 40, 80);
        DrawCoin(c, 180, y, 80);
        DrawCoin(c, 110, y + 50, 80);
        DrawArrow(c, 235, y, 310, y, arrow, 10);
        // the plain stove, then the upgraded one a size larger under its stars
        DrawStove(c, 390, y + 40, 120);
        DrawCoin(c, 505, y - 30, 40);
        DrawArrow(c, 468, y + 20, 545, y + 20, arrow, 10);
        DrawStove(c, 640, y + 30, 150, true);
        DrawStar(c, 610, y - 75, 60, Hex(Palette::kGold));
        DrawStar(c, 685, y - 55, 44, Hex(Palette::kGold));
        break;
    }
}

void PaintAppIcon(const Canvas& c, const Params&, const Cel& cel) {
    const double s = cel.w;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2); }, Hex(Palette::kRed),
             0, s, std::max(1.0, s / 64));
    if (s >= 32) {
        cairo_save(c.cr());
        c.RoundedRectPath(s * 0.08, s * 0.08, s * 0.84, s * 0.84, s * 0.17);
        cairo_clip(c.cr());
        Sunburst(c, s / 2, s / 2, s * 0.7, Hex(0xE85A3A, 0.0), Hex(0xF06A3A, 0.8), 16);
        cairo_restore(c.cr());
    }
    DrawBurger(c, s / 2, s * 0.52, s * 0.78);
}

} // namespace

void AddTitlePainters(PainterTable& t) {
    t["company_logo"] = PaintCompanyLogo;
    t["engine_logo"] = PaintEngineLogo;
    t["title"] = PaintTitle;
    t["emblem"] = PaintEmblem;
    t["loading_bg"] = PaintLoadingBg;
    t["credits"] = PaintCredits;
    t["help_page"] = PaintHelpPage;
    t["app_icon"] = PaintAppIcon;
}

} // namespace ArtGen
