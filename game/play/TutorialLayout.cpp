#include "game/play/TutorialLayout.h"

#include <map>

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"

namespace {

int Attribute(const std::map<std::string, std::string>& attributes, const char* name) {
    const auto it = attributes.find(name);
    int value = 0;
    if (it == attributes.end() || !Kivo::StringToInt(it->second, &value)) return 0;
    return value;
}

TutorialStep ReadStep(const std::map<std::string, std::string>& a) {
    TutorialStep step;
    step.x = Attribute(a, "x");
    step.y = Attribute(a, "y");
    step.arrowStartX = Attribute(a, "arrow_0_x");
    step.arrowStartY = Attribute(a, "arrow_0_y");
    step.arrowX = Attribute(a, "arrow_x");
    step.arrowY = Attribute(a, "arrow_y");
    step.ok = Attribute(a, "ok") == 1;
    step.mouseMove = Attribute(a, "mouse_move") == 1;
    return step;
}

} // namespace

TutorialLayout TutorialLayout::Load(const std::string& path, int level, int bonus) {
    TutorialLayout layout;
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) return layout;
    const std::string levelSection = "Game/Tutorial/Level_" + std::to_string(level);
    const std::string bonusName = "BonusWindow_" + std::to_string(bonus);
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag) continue;
        const std::string& name = element.mValue;
        const auto& a = element.mAttributes;
        if (element.mSection == "Game/Tutorial") {
            if (name == "Text") {
                layout.textX = Attribute(a, "rect_x");
                layout.textY = Attribute(a, "rect_y");
                layout.textWidth = Attribute(a, "rect_wid");
                layout.panelTextWidth = Attribute(a, "panel_rect_wid");
                layout.textHeight = Attribute(a, "rect_hei");
                layout.textAloneHeight = Attribute(a, "rect_hei_alone");
                layout.bonusTextY = Attribute(a, "bonus_rect_y");
            } else if (name == "Ok") {
                layout.okX = Attribute(a, "but_x");
                layout.okY = Attribute(a, "but_y");
            } else if (name == "Arrow") {
                layout.rotateX = Attribute(a, "rotate_c_x");
                layout.rotateY = Attribute(a, "rotate_c_y");
            } else if (name == "Skip") {
                layout.skipX = Attribute(a, "x");
                layout.skipY = Attribute(a, "y");
                layout.skipPicX = Attribute(a, "pic_x");
                layout.skipPicY = Attribute(a, "pic_y");
                layout.skipPicWidth = Attribute(a, "pic_wid");
                layout.skipPicHeight = Attribute(a, "pic_hei");
                layout.skipTextX = Attribute(a, "text_x");
                layout.skipTextY = Attribute(a, "text_y");
            } else if (bonus >= 0 && name == bonusName) {
                TutorialStep step = ReadStep(a);
                step.mouseMove = false;
                layout.steps.push_back(step);
            }
        } else if (level >= 0 && element.mSection == levelSection) {
            if (name.find("Step_") != std::string::npos) {
                layout.steps.push_back(ReadStep(a));
            } else if (name == "AnimImage") {
                layout.animX = Attribute(a, "x");
                layout.animY = Attribute(a, "y");
            } else if (name == "Cover") {
                layout.coverX = Attribute(a, "x");
                layout.coverY = Attribute(a, "y");
            }
        }
    }
    return layout;
}
