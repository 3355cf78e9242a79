// The in-level screens' small pictures that no other painter makes: the
// direction arrow of the purchase window, and the row of stars of the result's
// total.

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

} // namespace

void AddResultPainters(PainterTable& t) {
    t["direction_arrow"] = PaintDirectionArrow;
    t["star_row"] = PaintStarRow;
}

} // namespace ArtGen
