#include "game/screens/MenuButton.h"

#include "engine/foundation/Color.h"
#include "engine/widgets/DialogButton.h"
#include "game/shell/Res.h"

namespace GameScreens {

std::unique_ptr<Kivo::DialogButton> MakeMenuButton(Kivo::Image* component, int id, Kivo::ButtonListener* listener,
                                                   const std::string& label, const Kivo::Rect& face) {
    auto button = std::make_unique<Kivo::DialogButton>(component, id, listener);
    if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) button->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    button->label = label;
    button->SetColor(0, Kivo::Color(255, 255, 255));
    button->SetColor(1, Kivo::Color(251, 194, 255));
    button->buttonImage = Res::IMAGE_BUTTON_MEDIUM_0;
    button->overImage = button->downImage = Res::IMAGE_BUTTON_MEDIUM_1;
    button->normalRect = button->overRect = button->downRect = face;
    button->doFinger = true;
    return button;
}

} // namespace GameScreens
