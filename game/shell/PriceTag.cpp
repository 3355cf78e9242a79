#include "game/shell/PriceTag.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"

void WritePrice(Kivo::Graphics* g, Kivo::Font* font, Kivo::Image* coin, const std::string& figure, int centreX,
                int baselineY) {
    if (!font) return;
    constexpr int kGap = 2; // between the coin and the figure
    const int coinWidth = coin ? coin->GetWidth() + kGap : 0;
    const int left = centreX - (coinWidth + font->StringWidth(figure)) / 2;
    // The figures' middle lies about nine twenty-fifths of the ascent above the base line (the
    // ascent also holds the glyphs' rim and the room over the figures).
    if (coin) g->DrawImage(coin, left, baselineY - font->GetAscent() * 9 / 25 - coin->GetHeight() / 2);
    g->SetFont(font);
    g->DrawString(figure, left + coinWidth, baselineY);
}
