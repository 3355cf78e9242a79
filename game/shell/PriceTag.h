#pragma once

#include <string>

namespace Kivo {
class Font;
class Graphics;
class Image;
} // namespace Kivo

// A price the player pays, as every price of the level reads: the game's coin, then the figure,
// the pair centred on centreX with the figure on baselineY and the coin on the figure's middle
// line. Without a coin picture the figure alone stands centred.
void WritePrice(Kivo::Graphics* g, Kivo::Font* font, Kivo::Image* coin, const std::string& figure, int centreX,
                int baselineY);

// The coin written before a price.
inline constexpr const char* kPriceCoinPicture = "data/images/gfx/ui/price_coin";
