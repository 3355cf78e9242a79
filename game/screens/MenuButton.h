#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Rect.h"

namespace Kivo {
class ButtonListener;
class DialogButton;
class Image;
} // namespace Kivo

namespace GameScreens {

// A medium button of the main menu's dialogs: the gold small font, a white
// label turning pink under the mouse, the medium pictures' `face` part in
// every state, and the finger cursor. `component` is the picture it draws.
std::unique_ptr<Kivo::DialogButton> MakeMenuButton(Kivo::Image* component, int id, Kivo::ButtonListener* listener,
                                                   const std::string& label, const Kivo::Rect& face);

} // namespace GameScreens
