#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "tests/game/play/ShippedLevel.h"

// The shipped burger pictures as the game stacks them: a player must tell each stove's
// burger and each topping apart wherever a burger is drawn, so every piece shows a band
// of its own, whatever lies on it.
namespace PlayTest {
namespace {

const std::string kFoods = "data/images/gfx/objects/foods/";
constexpr int kWidth = 40, kHeight = 64, kBase = 40;

// The pieces of burger `kind` (1..3, the stove) with the toppings of `layers`, from the bottom.
std::vector<std::string> Pieces(int kind, const std::vector<int>& layers) {
    std::vector<std::string> pieces{"bottom", "foods_" + std::to_string(kind) + "_1"};
    for (int layer : layers) pieces.push_back("foods_upg_" + std::to_string(layer));
    pieces.push_back("top");
    return pieces;
}

// Piece k drawn k layer steps above the bottom one, leaving out piece `skip` (-1: none).
std::vector<uint32_t> Stack(const std::vector<std::string>& pieces, int step, int skip) {
    Kivo::MemoryImage target;
    target.Create(kWidth, kHeight);
    Kivo::Graphics g(&target);
    for (size_t k = 0; k < pieces.size(); ++k)
        if (int(k) != skip)
            if (Kivo::Image* image = Kivo::gKivoApp->GetSharedImage(kFoods + pieces[k]).GetImage())
                g.DrawImage(image, 0, kBase - int(k) * step);
    return std::vector<uint32_t>(target.GetBits(), target.GetBits() + kWidth * kHeight);
}

// The rows of the picture's middle column where leaving piece `piece` out changes the pixel:
// the band of that piece the others leave in sight.
int VisibleRows(const std::vector<std::string>& pieces, int step, int piece) {
    const std::vector<uint32_t> all = Stack(pieces, step, -1), without = Stack(pieces, step, piece);
    const int column = 17; // the middle of the 34 pixels wide pieces
    int rows = 0;
    for (int y = 0; y < kHeight; ++y) rows += all[size_t(y * kWidth + column)] != without[size_t(y * kWidth + column)];
    return rows;
}

TEST(BurgerLooks, EveryPattyAndToppingShowsABandOfItsOwnUnderWhateverLiesOnIt) {
    ShippedLevel level(1);
    TGame& game = level.Start();
    const int step = level.params.Food_dY;
    ASSERT_EQ(step, 5);
    // With the pieces 5 px apart the patty shows the step and three pixels more under a topping
    // (four under the bun), each topping the step under another and a pixel more under the bun.
    const std::vector<std::vector<int>> toppings = {{}, {1}, {2}, {3}, {1, 2}, {1, 3}, {2, 3}, {1, 2, 3}};
    for (int kind = 1; kind <= 3; ++kind)
        for (const auto& layers : toppings) {
            const std::vector<std::string> pieces = Pieces(kind, layers);
            SCOPED_TRACE("kind " + std::to_string(kind) + ", " + std::to_string(layers.size()) + " toppings");
            // The stack here is the game's own: its burger picture draws the same pixels.
            Kivo::MemoryImage drawn;
            drawn.Create(kWidth, kHeight);
            Kivo::Graphics g(&drawn);
            std::vector<int> values{kind, 0, 0, 0};
            for (int layer : layers) values[size_t(layer)] = 1;
            game.DrawBurgerPicture(&g, 0, kBase, values);
            EXPECT_EQ(std::vector<uint32_t>(drawn.GetBits(), drawn.GetBits() + kWidth * kHeight), Stack(pieces, step, -1));
            EXPECT_GE(VisibleRows(pieces, step, 1), layers.empty() ? 9 : 8) << "the patty";
            for (size_t n = 0; n < layers.size(); ++n)
                EXPECT_GE(VisibleRows(pieces, step, int(n) + 2), n + 1 == layers.size() ? 6 : 5)
                    << "topping " << layers[n];
        }
}

TEST(BurgerLooks, TheThreeStovesPattiesDifferAcrossTheirWholeBand) {
    ShippedLevel level(1);
    level.Start();
    const int step = level.params.Food_dY;
    // Side by side, two kinds' burgers differ in every row their patties show.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}})
        for (const auto& layers : std::vector<std::vector<int>>{{}, {1, 2, 3}}) {
            const std::vector<uint32_t> first = Stack(Pieces(a, layers), step, -1), second = Stack(Pieces(b, layers), step, -1);
            int rows = 0;
            for (int y = 0; y < kHeight; ++y) {
                bool differs = false;
                for (int x = 8; x < 26; ++x) differs = differs || first[size_t(y * kWidth + x)] != second[size_t(y * kWidth + x)];
                rows += differs;
            }
            EXPECT_GE(rows, layers.empty() ? 9 : 8) << a << " / " << b;
        }
}

} // namespace
} // namespace PlayTest
