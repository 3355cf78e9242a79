#pragma once

// Small pictures shared by several painters: the symbols on buttons and the
// food, devices and people of the help pages and the logo. Each is drawn
// centred on (cx, cy) fitting a square of side s.

#include "tools/artgen/Canvas.h"

#include <string>

namespace ArtGen {

namespace Palette {
inline constexpr unsigned kCream = 0xF8E8C4;
inline constexpr unsigned kRed = 0xD9432F;
inline constexpr unsigned kGold = 0xF4B93A;
inline constexpr unsigned kBrown = 0x6E3C1E;
inline constexpr unsigned kWood = 0xB06A32;
inline constexpr unsigned kDarkWood = 0x5E3419;
inline constexpr unsigned kGreen = 0x4CB050;
inline constexpr unsigned kTeal = 0x2E9CA6;
inline constexpr unsigned kSky = 0x8FD3F2;
inline constexpr unsigned kWhite = 0xFFFDF6;
inline constexpr unsigned kSkin = 0xF2C29B;
} // namespace Palette

// An ellipse as a closed sub-path of the current path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Button symbols, light on a coloured button.
void DrawSymbol(const Canvas& c, const std::string& name, double cx, double cy, double s, const Rgb& color);

void DrawBurger(const Canvas& c, double cx, double cy, double s);
void DrawPatty(const Canvas& c, double cx, double cy, double s, int doneness); // 0 raw, 1 cooked, 2 burnt
// The patty of stove "kind" filling the box (x, y, w, h), told apart by colour and outline: 1 beef
// (brown, grill marks), 2 chicken (pale gold, crumbed bumpy edge), 3 fish (salmon, square, white
// stripes); any other kind a plain brown patty.
void DrawKindPatty(const Canvas& c, int kind, double x, double y, double w, double h);
Rgb KindPattyColor(int kind);
void DrawDrink(const Canvas& c, double cx, double cy, double s, const Rgb& color);
void DrawFries(const Canvas& c, double cx, double cy, double s);
void DrawIceCream(const Canvas& c, double cx, double cy, double s);
void DrawCoin(const Canvas& c, double cx, double cy, double s);
void DrawHeart(const Canvas& c, double cx, double cy, double s, bool full = true);
void DrawStar(const Canvas& c, double cx, double cy, double s, const Rgb& color);
void DrawStove(const Canvas& c, double cx, double cy, double s, bool hot = true);
// A client's head and shoulders; mood 0 happy, 1 impatient, 2 angry.
void DrawClient(const Canvas& c, double cx, double cy, double s, const Rgb& shirt, const Rgb& hair, int mood);
void DrawWaiter(const Canvas& c, double cx, double cy, double s);
void DrawArrow(const Canvas& c, double x0, double y0, double x1, double y1, const Rgb& color, double width);
void DrawSpeechBubble(const Canvas& c, double x, double y, double w, double h);
void DrawSteam(const Canvas& c, double cx, double cy, double s, double phase);
void DrawPadlock(const Canvas& c, double cx, double cy, double s);

} // namespace ArtGen
