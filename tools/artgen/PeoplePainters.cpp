// The people of a level: clients and staff, drawn from one cartoon figure
// (big head, simple face, readable hands) whose clothes, hair and accessory
// tell the kinds apart and whose pose and facing follow the animation. The
// cels of a picture run one cycle of its movement.

#include "tools/artgen/Icons.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

struct Figure {
    Rgb skin, shirt, pants, hair, accent;
    std::string hairStyle, accessory;
    int uniform = 0; // staff: 0 none, 1 apron, 2 shirt and cap, 3 uniform with a gold trim
    bool trail = true; // the thinking pose's thought dots ("trail" 0: a picture draws its own)
};

Figure ReadFigure(const Params& p) {
    Figure f;
    f.skin = p.Color("skin", Palette::kSkin);
    f.shirt = p.Color("shirt", Palette::kTeal);
    f.pants = p.Color("pants", 0x3E4A66);
    f.hair = p.Color("hair", 0x4A2E1A);
    f.accent = p.Color("accent", Palette::kRed);
    f.hairStyle = p.Str("hair_style", "short");
    f.accessory = p.Str("accessory");
    f.uniform = p.Int("uniform");
    f.trail = p.Int("trail", 1) != 0;
    return f;
}

void Limb(const Canvas& c, double x0, double y0, double x1, double y1, const Rgb& color, double width) {
    auto path = [&](cairo_t* q) {
        cairo_move_to(q, x0, y0);
        cairo_line_to(q, x1, y1);
    };
    c.Stroke(path, OutlineOf(color), width + 3);
    c.Stroke(path, color, width);
}

void Hand(const Canvas& c, double x, double y, double r, const Rgb& skin) {
    c.Shaded([&](cairo_t* q) { cairo_arc(q, x, y, r, 0, 2 * M_PI); }, skin, y - r, y + r, 1.5);
}

// pose: stand, walk, think, fury, joy, dance, middle, tray, food, eat, work, greet, win; dir: S N E W;
// mood: 0 calm, 1 happy, 2 angry.
void DrawFigure(const Canvas& c, const Figure& f, const std::string& pose, char dir, const Cel& cel) {
    const double w = cel.w, h = cel.h, cx = w / 2;
    const double t = cel.count > 1 ? double(cel.index) / cel.count : 0;
    const double swing = std::sin(2 * M_PI * t);
    const bool walking = pose == "walk" || pose == "tray" || pose == "food";
    const bool side = dir == 'E' || dir == 'W';
    const double face = dir == 'E' ? 1 : dir == 'W' ? -1 : 0;
    const bool seated = pose == "eat";
    double bob = walking ? -std::fabs(swing) * h * 0.02 : 0;
    if (pose == "joy" || pose == "win") bob = -std::fabs(swing) * h * 0.07;
    if (pose == "stand" || pose == "middle" || pose == "think") bob = std::sin(2 * M_PI * t) * h * 0.006;
    const double sway = pose == "dance" ? swing * w * 0.08 : 0;
    const double foot = h - 3 + bob, headR = std::min(w * 0.27, h * 0.14);
    const double hip = seated ? h * 0.7 : h * 0.64 + bob, shoulder = seated ? h * 0.42 : h * 0.38 + bob;
    const double headY = shoulder - headR * 0.95, bx = cx + sway;
    const double bodyW = w * 0.44;
    if (!seated) c.GroundShadow(cx, h - 3, w * 0.32, 3, 0.28);
    // legs
    if (seated) {
        Limb(c, bx, hip, bx + (face == 0 ? 1 : face) * w * 0.3, hip + 2, f.pants, w * 0.14);
        Limb(c, bx + (face == 0 ? 1 : face) * w * 0.3, hip + 2, bx + (face == 0 ? 1 : face) * w * 0.3, h - 4, f.pants,
             w * 0.13);
    } else {
        for (int leg = -1; leg <= 1; leg += 2) {
            const double phase = walking ? swing * leg : 0;
            const double lx = side ? bx + phase * w * 0.16 : bx + leg * w * 0.1;
            const double lift = (!side && walking) ? std::max(0.0, phase) * h * 0.04 : 0;
            Limb(c, bx + (side ? 0 : leg * w * 0.08), hip, lx, foot - lift - 3, f.pants, w * 0.13);
            c.Shaded([&](cairo_t*) { c.RoundedRectPath(lx - w * 0.09 + face * w * 0.04, foot - lift - 5, w * 0.18,
                                                        5, 2); },
                     Hex(0x3A2A24), foot - lift - 5, foot - lift, 1.2);
        }
    }
    // torso and clothes
    const Rgb shirt = f.uniform == 1 ? Hex(Palette::kWhite) : f.shirt;
    c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx - bodyW / 2, shoulder - 2, bodyW, hip - shoulder + 6, bodyW * 0.3); },
             shirt, shoulder, hip + 4);
    if (f.uniform >= 1) { // apron over the front
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx - bodyW * 0.36, shoulder + (hip - shoulder) * 0.3,
                                                    bodyW * 0.72, (hip - shoulder) * 0.85, 3); },
                 f.uniform == 1 ? f.accent : Hex(Palette::kWhite), shoulder, hip + 6, 1.5);
        if (f.uniform == 3)
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, bx - bodyW / 2 + 1, shoulder + 1, bodyW - 2, 3); },
                   Hex(Palette::kGold));
    }
    if (f.accessory == "tie" && dir != 'N')
        c.Flat([&](cairo_t* q) {
            cairo_move_to(q, bx + face * 3, shoulder);
            cairo_line_to(q, bx + face * 3 + 3, shoulder + (hip - shoulder) * 0.5);
            cairo_line_to(q, bx + face * 3, shoulder + (hip - shoulder) * 0.6);
            cairo_line_to(q, bx + face * 3 - 3, shoulder + (hip - shoulder) * 0.5);
            cairo_close_path(q);
        }, f.accent, 1);
    if (f.accessory == "tracksuit")
        for (int s = -1; s <= 1; s += 2)
            c.Fill([&](cairo_t* q) { cairo_rectangle(q, bx + s * bodyW * 0.36 - 1.5, shoulder, 3, hip - shoulder); },
                   Hex(Palette::kWhite));
    if (f.accessory == "backpack" && dir != 'S')
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx - face * bodyW * 0.5 - bodyW * 0.3, shoulder + 4, bodyW * 0.6,
                                                    (hip - shoulder) * 0.7, 5); },
                 f.accent, shoulder, hip);
    if (f.accessory == "camera" && dir != 'N')
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(bx - 6 + face * 4, shoulder + 8, 12, 9, 2); }, Hex(0x3A3A40),
                 shoulder + 8, shoulder + 17, 1.2);
    // arms and hands, by pose
    double lhx = bx - bodyW * 0.62, lhy = hip - 2, rhx = bx + bodyW * 0.62, rhy = hip - 2;
    if (walking && side) {
        lhx = bx + swing * w * 0.18;
        rhx = bx - swing * w * 0.18;
    } else if (walking) {
        lhy -= swing * 4;
        rhy += swing * 4;
    }
    if (pose == "tray" || pose == "food" || pose == "work") {
        lhx = bx - bodyW * 0.35 + face * w * 0.2;
        rhx = bx + bodyW * 0.35 + face * w * 0.2;
        lhy = rhy = shoulder + (hip - shoulder) * 0.45;
        if (pose == "work") {
            lhy += std::sin(2 * M_PI * t) * 4;
            rhy -= std::sin(2 * M_PI * t) * 4;
        }
    }
    if (pose == "think") {
        rhx = bx + headR * 0.4;
        rhy = headY + headR * 0.9;
    }
    if (pose == "fury") {
        lhx = bx - bodyW * 0.8;
        rhx = bx + bodyW * 0.8;
        lhy = rhy = shoulder - 4 + (cel.index % 2) * 5;
    }
    if (pose == "joy" || pose == "win" || pose == "dance") {
        lhx = bx - bodyW * 0.8 + sway;
        rhx = bx + bodyW * 0.8 + sway;
        lhy = headY - headR * (pose == "dance" ? 0.2 + 0.6 * std::max(0.0, swing) : 0.9);
        rhy = headY - headR * (pose == "dance" ? 0.2 + 0.6 * std::max(0.0, -swing) : 0.9);
    }
    if (pose == "greet") {
        rhx = bx + bodyW * 0.75 + swing * 4;
        rhy = headY - headR * 0.6;
    }
    if (seated) {
        lhx = rhx = bx + (face == 0 ? 1 : face) * w * 0.36;
        lhy = rhy = shoulder + (hip - shoulder) * 0.55;
    }
    const double sy = shoulder + 3;
    Limb(c, bx - bodyW * 0.42, sy, lhx, lhy, shirt, w * 0.1);
    Limb(c, bx + bodyW * 0.42, sy, rhx, rhy, shirt, w * 0.1);
    if (pose == "tray")
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(std::min(lhx, rhx) - 5, lhy - 4, std::fabs(rhx - lhx) + 10, 4, 2); },
                 Hex(0xC8CDD4), lhy - 4, lhy, 1.2);
    if (pose == "food")
        c.Shaded([&](cairo_t*) { c.RoundedRectPath((lhx + rhx) / 2 - 8, lhy - 12, 16, 14, 2); }, Hex(0xC89A5A),
                 lhy - 12, lhy + 2, 1.2);
    Hand(c, lhx, lhy, w * 0.07, f.skin);
    Hand(c, rhx, rhy, w * 0.07, f.skin);
    if (f.accessory == "balloon") {
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, rhx, rhy);
            cairo_line_to(q, rhx + 2, h * 0.12 + headR);
        }, Hex(0x6A6A70), 1);
        c.Shaded([&](cairo_t* q) { EllipsePath(q, rhx + 2, h * 0.12, headR * 0.8, headR); }, f.accent, 0, h * 0.25);
    }
    if (f.accessory == "leash")
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, rhx, rhy);
            cairo_line_to(q, rhx + face * w * 0.25, h - 16);
        }, Hex(0x8A3A2A), 1.5);
    if (f.accessory == "handbag" && !seated)
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(lhx - 7, lhy, 14, 11, 3); }, f.accent, lhy, lhy + 11, 1.5);
    // head and hair
    const double hx = bx + face * headR * 0.15;
    if (f.hairStyle == "big")
        c.Shaded([&](cairo_t* q) { cairo_arc(q, hx, headY - headR * 0.2, headR * 1.35, 0, 2 * M_PI); }, f.hair,
                 headY - headR * 1.5, headY + headR);
    if (f.hairStyle == "long")
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(hx - headR * 1.05, headY - headR * 0.6, headR * 2.1, headR * 2.1,
                                                    headR * 0.8); },
                 f.hair, headY, headY + headR * 1.5);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, hx, headY, headR, 0, 2 * M_PI); },
             pose == "fury" ? Mix(f.skin, Hex(0xE84A3A), 0.35) : f.skin, headY - headR, headY + headR);
    if (f.hairStyle != "bald")
        c.Shaded([&](cairo_t* q) {
            if (dir == 'N') {
                cairo_arc(q, hx, headY, headR + 0.5, 0, 2 * M_PI);
            } else {
                cairo_arc(q, hx, headY, headR + 0.5, M_PI * 1.02, M_PI * 1.98);
                cairo_close_path(q);
            }
        }, f.hair, headY - headR, headY);
    // face
    if (dir != 'N') {
        const bool blink = (pose == "stand" || pose == "middle") && cel.count > 2 && cel.index == cel.count - 1;
        const double ex = headR * 0.38, ey = headY + headR * 0.14;
        for (int e = -1; e <= 1; e += 2) {
            if (side && e == -face) continue;
            const double x = hx + face * headR * 0.35 + e * ex;
            if (blink)
                c.Stroke([&](cairo_t* q) {
                    cairo_move_to(q, x - 2, ey);
                    cairo_line_to(q, x + 2, ey);
                }, Hex(0x3A2418), 1.5);
            else
                c.Fill([&](cairo_t* q) { EllipsePath(q, x, ey, headR * 0.11, headR * 0.16); }, Hex(0x3A2418));
        }
        const double mx = hx + face * headR * 0.4, my = headY + headR * 0.58;
        const bool happy = pose == "joy" || pose == "win" || pose == "dance" || pose == "greet" || pose == "eat";
        c.Stroke([&](cairo_t* q) {
            if (pose == "fury") cairo_arc(q, mx, my + headR * 0.3, headR * 0.3, 1.2 * M_PI, 1.8 * M_PI);
            else if (happy) cairo_arc(q, mx, my - headR * 0.15, headR * 0.32, 0.15 * M_PI, 0.85 * M_PI);
            else {
                cairo_move_to(q, mx - headR * 0.22, my);
                cairo_line_to(q, mx + headR * 0.22, my);
            }
        }, Hex(0x7A2A1E), 1.6);
        if (f.accessory == "glasses")
            for (int e = -1; e <= 1; e += 2)
                c.Stroke([&](cairo_t* q) { cairo_arc(q, hx + face * headR * 0.35 + e * ex, ey, headR * 0.26, 0,
                                                     2 * M_PI); },
                         Hex(0x2A2A30), 1.3);
    }
    // headwear
    const std::string hat = f.uniform >= 2 ? "cap" : f.accessory;
    const Rgb hatColor = f.uniform >= 2 ? (f.uniform == 3 ? Hex(Palette::kRed) : f.accent) : f.accent;
    if (hat == "hat")
        c.Shaded([&](cairo_t* q) {
            cairo_rectangle(q, hx - headR * 1.3, headY - headR * 0.75, headR * 2.6, headR * 0.22);
            cairo_rectangle(q, hx - headR * 0.75, headY - headR * 1.45, headR * 1.5, headR * 0.75);
        }, hatColor, headY - headR * 1.45, headY - headR * 0.5, 1.5);
    else if (hat == "cap")
        c.Shaded([&](cairo_t* q) {
            cairo_arc(q, hx, headY - headR * 0.3, headR * 0.95, M_PI, 2 * M_PI);
            cairo_close_path(q);
            cairo_rectangle(q, hx + (face >= 0 ? 0 : -headR * 1.5), headY - headR * 0.4, headR * 1.5, headR * 0.22);
        }, hatColor, headY - headR * 1.3, headY - headR * 0.2, 1.5);
    else if (hat == "beret")
        c.Shaded([&](cairo_t* q) { EllipsePath(q, hx - headR * 0.2, headY - headR * 0.8, headR * 1.0, headR * 0.4); },
                 hatColor, headY - headR * 1.2, headY - headR * 0.4, 1.5);
    if (f.uniform == 3 && hat == "cap")
        c.Fill([&](cairo_t* q) { cairo_rectangle(q, hx - headR * 0.9, headY - headR * 0.45, headR * 1.8, 2); },
               Hex(Palette::kGold));
    if (pose == "think" && f.trail && cel.index >= cel.count / 2)
        for (int k = 0; k < 3; ++k)
            c.Fill([&](cairo_t* q) { cairo_arc(q, hx + headR * (0.6 + k * 0.5), headY - headR * (1.1 + k * 0.35),
                                               1.5 + k, 0, 2 * M_PI); },
                   Hex(Palette::kWhite, 0.95));
}

void PaintPerson(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string d = p.Str("dir", "S");
    DrawFigure(c, ReadFigure(p), p.Str("pose", "stand"), d.empty() ? 'S' : d[0], cel);
    // A figure its device draws over itself while he stands behind it leaves the device's shape
    // clear: the band "clear_x" wide "clear_w" from "clear_y" down, and every row from "clear_top".
    if (p.Has("clear_top")) {
        cairo_t* q = c.cr();
        cairo_save(q);
        cairo_set_operator(q, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(q, p.Num("clear_x"), p.Num("clear_y"), p.Num("clear_w"), cel.h);
        cairo_rectangle(q, 0, p.Num("clear_top"), cel.w, cel.h);
        cairo_fill(q);
        cairo_restore(q);
    }
}

// A passer-by riding a bicycle or a scooter ("vehicle"), facing "dir" E or W; the wheels are separate
// pictures the game turns, drawn at the points "wheel_1_x/_y" and "wheel_2_x".
void PaintRider(const Canvas& c, const Params& p, const Cel& cel) {
    const std::string d = p.Str("dir", "E");
    // wheel points are relative to the passer's feet, the picture's corner at ("x0", "y0") from them
    const double x1 = p.Num("wheel_1_x") - p.Num("x0"), x2 = p.Num("wheel_2_x") - p.Num("x0");
    const double wy = p.Num("wheel_1_y") - p.Num("y0");
    const Rgb frame = p.Color("frame", Palette::kRed);
    const bool scooter = p.Str("vehicle") == "scooter";
    const double mid = (x1 + x2) / 2;
    c.GroundShadow(mid, cel.h - 3, std::fabs(x2 - x1) * 0.6, 3, 0.28);
    if (scooter) {
        c.Shaded([&](cairo_t*) { c.RoundedRectPath(std::min(x1, x2) - 6, wy - 22, std::fabs(x2 - x1) + 12, 16, 7); },
                 frame, wy - 22, wy - 6);
    } else {
        auto bars = [&](cairo_t* q) {
            cairo_move_to(q, x1, wy);
            cairo_line_to(q, mid, wy - 24);
            cairo_line_to(q, x2, wy);
            cairo_move_to(q, mid, wy - 24);
            cairo_line_to(q, mid, wy);
        };
        c.Stroke(bars, OutlineOf(frame), 5);
        c.Stroke(bars, frame, 3);
    }
    Cel rider = cel;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, mid - cel.w * 0.3, 0);
    cairo_scale(cr, 0.6, (wy - 8) / cel.h);
    rider.w = cel.w;
    DrawFigure(c, ReadFigure(p), "eat", d.empty() ? 'E' : d[0], rider);
    cairo_restore(cr);
}

// A spoked wheel.
void PaintWheel(const Canvas& c, const Params&, const Cel& cel) {
    const double cx = cel.w / 2.0, cy = cel.h / 2.0, r = std::min(cel.w, cel.h) / 2.0 - 2;
    c.Stroke([&](cairo_t* q) { cairo_arc(q, cx, cy, r - 1.5, 0, 2 * M_PI); }, Hex(0x2A2A30), 4);
    for (int k = 0; k < 6; ++k)
        c.Stroke([&](cairo_t* q) {
            cairo_move_to(q, cx, cy);
            cairo_line_to(q, cx + (r - 3) * std::cos(k * M_PI / 3), cy + (r - 3) * std::sin(k * M_PI / 3));
        }, Hex(0xB8C0C8), 1.2);
    c.Fill([&](cairo_t* q) { cairo_arc(q, cx, cy, 2.5, 0, 2 * M_PI); }, Hex(0x6A7380));
}

// The hand of a client eating at a table: a hand lifting a fork over the cels.
void PaintEatingHand(const Canvas& c, const Params& p, const Cel& cel) {
    const double t = cel.count > 1 ? double(cel.index) / cel.count : 0;
    const double lift = (1 - std::cos(2 * M_PI * t)) * 0.5 * cel.h * 0.35;
    const double x = cel.w * 0.5, y = cel.h * 0.7 - lift;
    c.Stroke([&](cairo_t* q) {
        cairo_move_to(q, x, y);
        cairo_line_to(q, x + cel.w * 0.25, y - cel.h * 0.3);
    }, Hex(0x8A929C), 2);
    Hand(c, x, y, std::min(cel.w, cel.h) * 0.2, p.Color("skin", Palette::kSkin));
}

} // namespace

// The badge a staff member wears on his bib: a round pin of "color" in a white ring, lit from the
// upper left, so that members of one look tell apart from across the room.
void PaintStaffBadge(const Canvas& c, const Params& p, const Cel& cel) {
    const double cx = cel.w / 2.0, cy = cel.h / 2.0, r = std::min(cel.w, cel.h) / 2.0 - 1;
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r, 0, 2 * M_PI); }, Hex(Palette::kWhite), cy - r, cy + r, 1.2);
    const Rgb color = p.Color("color", Palette::kRed);
    c.Shaded([&](cairo_t* q) { cairo_arc(q, cx, cy, r * 0.62, 0, 2 * M_PI); }, color, cy - r, cy + r, 1);
    c.Fill([&](cairo_t* q) { EllipsePath(q, cx - r * 0.22, cy - r * 0.25, r * 0.22, r * 0.15); }, Hex(0xFFFFFF, 0.75));
}

void AddPeoplePainters(PainterTable& t) {
    t["person"] = PaintPerson;
    t["staff_badge"] = PaintStaffBadge;
    t["eating_hand"] = PaintEatingHand;
    t["rider"] = PaintRider;
    t["wheel"] = PaintWheel;
}

} // namespace ArtGen
