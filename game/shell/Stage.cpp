#include "game/shell/Stage.h"

namespace GameTheater {

Stage& Stage::GetInstance()
{
    static Stage stage;
    return stage;
}

} // namespace GameTheater
