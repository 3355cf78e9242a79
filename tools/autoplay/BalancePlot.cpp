#include "tools/autoplay/BalancePlot.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/graphics/imagelib/ImageLib.h"

namespace {

constexpr int kWidth = 1040, kHeight = 640, kLeft = 60, kRight = 20;
constexpr int kPanelHeight = 260, kTimeTop = 30, kCashTop = 340;
constexpr uint32_t kBackground = 0xFFFFFFFF, kAxis = 0xFF404040, kStage = 0xFFC8C8C8, kGold = 0xFFD4A017,
                   kSilver = 0xFF8C8C9C, kTarget = 0xFF2E8B57, kExpert = 0xFF1F5FBF, kAverage = 0xFFE07020,
                   kMissed = 0xFFD02020;

// Letters for the labels: 3 by 5 cells, row by row from the top, drawn at twice the size.
struct Glyph {
    char c;
    uint16_t rows;
};
constexpr Glyph kGlyphs[] = {
    {'0', 0b111101101101111},
    {'1', 0b010110010010111},
    {'2', 0b111001111100111},
    {'3', 0b111001111001111},
    {'4', 0b101101111001001},
    {'5', 0b111100111001111},
    {'6', 0b111100111101111},
    {'7', 0b111001001001001},
    {'8', 0b111101111101111},
    {'9', 0b111101111001111},
    {'A', 0b010101111101101},
    {'B', 0b110101110101110},
    {'C', 0b011100100100011},
    {'D', 0b110101101101110},
    {'E', 0b111100110100111},
    {'F', 0b111100110100100},
    {'G', 0b011100101101011},
    {'H', 0b101101111101101},
    {'I', 0b111010010010111},
    {'J', 0b001001001101010},
    {'K', 0b101101110101101},
    {'L', 0b100100100100111},
    {'M', 0b101111111101101},
    {'N', 0b110101101101101},
    {'O', 0b010101101101010},
    {'P', 0b110101110100100},
    {'Q', 0b010101101110011},
    {'R', 0b110101110101101},
    {'S', 0b011100010001110},
    {'T', 0b111010010010010},
    {'U', 0b101101101101111},
    {'V', 0b101101101101010},
    {'W', 0b101101111111101},
    {'X', 0b101101010101101},
    {'Y', 0b101101010010010},
    {'Z', 0b111001010100111},
    {'(', 0b010100100100010},
    {')', 0b010001001001010},
    {'/', 0b001001010100100},
    {'-', 0b000000111000000},
    {'.', 0b000000000000010},
    {',', 0b000000000010100},
    {':', 0b000010000010000}};

struct Canvas {
    Kivo::ImageLib::Image image{kWidth, kHeight};
    void Pixel(int x, int y, uint32_t color) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) image.GetBits()[y * kWidth + x] = color;
    }
    void Fill(int x, int y, int w, int h, uint32_t color) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Pixel(i, j, color);
    }
    // Bresenham, two pixels thick.
    void Line(int x0, int y0, int x1, int y1, uint32_t color) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            Pixel(x0, y0, color), Pixel(x0, y0 + 1, color);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * error;
            if (e2 >= dy) error += dy, x0 += sx;
            if (e2 <= dx) error += dx, y0 += sy;
        }
    }
    void Dot(int x, int y, uint32_t color) { Fill(x - 3, y - 3, 7, 7, color); }
    // Upper-case text (lower case is raised), 8 pixels a letter, top left at (x, y); its width.
    int Text(int x, int y, const std::string& text, uint32_t color) {
        int at = x;
        for (char c : text) {
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            for (const Glyph& glyph : kGlyphs) {
                if (glyph.c != c) continue;
                for (int cell = 0; cell < 15; ++cell)
                    if (glyph.rows & (1 << (14 - cell))) Fill(at + 2 * (cell % 3), y + 2 * (cell / 3), 2, 2, color);
            }
            at += 8;
        }
        return at - x;
    }
    void Cross(int x, int y, uint32_t color) {
        for (int k = -4; k <= 4; ++k) Pixel(x + k, y + k, color), Pixel(x + k, y - k, color);
    }
};

// One panel: a value per level against one or two limit lines.
struct Panel {
    int top;
    double maxValue;
    int X(int level, int levels) const { return kLeft + (level - 1) * (kWidth - kLeft - kRight - 10) / std::max(levels - 1, 1) + 5; }
    int Y(double value) const {
        const double clamped = std::min(std::max(value, 0.0), maxValue);
        return top + kPanelHeight - int(clamped * kPanelHeight / maxValue);
    }
};

void Frame(Canvas& canvas, const Panel& panel, int levels, double step, double unit, const std::string& title) {
    for (int level = 1; level <= levels; ++level)
        if ((level - 1) % 8 == 0 && level > 1) {
            const int x = (panel.X(level - 1, levels) + panel.X(level, levels)) / 2;
            canvas.Fill(x, panel.top, 1, kPanelHeight, kStage);
        }
    // Light grid lines at every step of the value axis.
    for (double v = step; v < panel.maxValue; v += step) {
        canvas.Fill(kLeft, panel.Y(v), kWidth - kLeft - kRight, 1, 0xFFEEEEEE);
        const std::string label = std::to_string(int(v / unit));
        canvas.Text(kLeft - 6 - 8 * int(label.size()), panel.Y(v) - 5, label, kAxis);
    }
    canvas.Text(kLeft + 8, panel.top + 4, title, kAxis);
    // The stage numbers above each stage's levels.
    for (int first = 1; first <= levels; first += 8)
        canvas.Text(panel.X(first, levels) + 4, panel.top + kPanelHeight + 6, "stage " + std::to_string((first - 1) / 8 + 1), kAxis);
    canvas.Fill(kLeft, panel.top, 1, kPanelHeight + 1, kAxis);
    canvas.Fill(kLeft, panel.top + kPanelHeight, kWidth - kLeft - kRight, 1, kAxis);
}

} // namespace

bool WriteBalancePlot(const std::vector<Campaign::Row>& rows, const std::string& path) {
    Canvas canvas;
    canvas.Fill(0, 0, kWidth, kHeight, kBackground);
    std::vector<const Campaign::Row*> story;
    int levels = 1;
    double maxTime = 60, maxCash = 100;
    for (const Campaign::Row& row : rows) {
        if (row.mode != "story" || row.skill == "idle") continue;
        story.push_back(&row);
        levels = std::max(levels, row.level);
        maxTime = std::max({maxTime, row.master * 1.15, double(std::min(row.clock, 2 * std::max(row.master, 1)))});
        maxCash = std::max({maxCash, row.target * 1.5, double(row.cash)});
    }
    const Panel time{kTimeTop, maxTime}, cash{kCashTop, maxCash};
    Frame(canvas, time, levels, 6000, 100, "finishing time (s) by level");   // a line every minute
    Frame(canvas, cash, levels, 500, 1, "cash at the end by level");
    // The limits and the target, from the expert's rows (any skill's when he has none).
    std::vector<const Campaign::Row*> limits(size_t(levels) + 1, nullptr);
    for (const Campaign::Row* row : story)
        if (!limits[size_t(row->level)] || row->skill == "expert") limits[size_t(row->level)] = row;
    const Campaign::Row* last = nullptr;
    for (int level = 1; level <= levels; ++level) {
        const Campaign::Row* row = limits[size_t(level)];
        if (!row) continue;
        if (last && last->level == level - 1) {
            canvas.Line(time.X(last->level, levels), time.Y(last->expert), time.X(level, levels), time.Y(row->expert), kGold);
            canvas.Line(time.X(last->level, levels), time.Y(last->master), time.X(level, levels), time.Y(row->master), kSilver);
            canvas.Line(cash.X(last->level, levels), cash.Y(last->target), cash.X(level, levels), cash.Y(row->target), kTarget);
        } else {
            canvas.Fill(time.X(level, levels) - 6, time.Y(row->expert), 13, 2, kGold);
            canvas.Fill(time.X(level, levels) - 6, time.Y(row->master), 13, 2, kSilver);
            canvas.Fill(cash.X(level, levels) - 6, cash.Y(row->target), 13, 2, kTarget);
        }
        last = row;
    }
    // The players: a dot where they finished, a red cross on the axis where they did not.
    for (const Campaign::Row* row : story) {
        const uint32_t color = row->skill == "expert" ? kExpert : kAverage;
        const int x = time.X(row->level, levels) + (row->skill == "expert" ? -2 : 2);
        if (row->Completed()) canvas.Dot(x, time.Y(row->clock), color);
        else canvas.Cross(x, time.top + kPanelHeight - 6, kMissed);
        canvas.Dot(x, cash.Y(row->cash), color);
    }
    // A legend of colour swatches at the top: gold, silver, target, expert, average.
    int lx = kLeft;
    const std::pair<uint32_t, const char*> legend[] = {{kGold, "gold limit"}, {kSilver, "silver limit"}, {kTarget, "money target"},
                                                       {kExpert, "expert"}, {kAverage, "average"}, {kMissed, "not finished"}};
    for (const auto& [color, name] : legend) {
        canvas.Fill(lx, 8, 24, 10, color);
        lx += 30 + canvas.Text(lx + 30, 8, name, kAxis) + 24;
    }
    return Kivo::ImageLib::WritePNGImage(path, canvas.image);
}
