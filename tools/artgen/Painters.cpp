#include "tools/artgen/Painters.h"

namespace ArtGen {

const PainterTable& AllPainters() {
    static const PainterTable table = [] {
        PainterTable t;
        AddInterfacePainters(t);
        AddScenePainters(t);
        AddTitlePainters(t);
        AddLevelPainters(t);
        AddFoodPainters(t);
        AddDevicePainters(t);
        AddFurniturePainters(t);
        AddPeoplePainters(t);
        AddMapPainters(t);
        AddPlacePainters(t);
        AddTutorialPainters(t);
        AddResultPainters(t);
        AddBonusPainters(t);
        AddTaskPainters(t);
        return t;
    }();
    return table;
}

std::string BoldFace() { return ARTGEN_FONT_DIR "/liberation2/LiberationSans-Bold.ttf"; }
std::string SerifBoldFace() { return ARTGEN_FONT_DIR "/dejavu/DejaVuSerif-Bold.ttf"; }

} // namespace ArtGen
